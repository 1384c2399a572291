// The three ways a row opens from a list: Enter or a double-click opens it in a tab, Ctrl+Enter in
// a window of its own, Space in the Quick Look preview. A tab has little room for a title, so it
// takes the short one; a window and the preview name the row in full.
import type { ListGridProps } from '../grid';

/** What opens a row, in whichever of the three ways. */
export interface RowOpener<Kind extends string> {
  openItem(kind: Kind, id: string, title: string): void;
  openWindow(kind: Kind, id: string, title: string): void;
  quickLook(kind: Kind, id: string, title: string): void;
}

/** The item a row opens as. */
export interface OpenTarget<Kind extends string> {
  kind: Kind;
  id: string;
  /** The tab's title. */
  title: string;
  /** The window's and the preview's title, when it is not the tab's. */
  longTitle?: string;
}

export type OpenWay = 'tab' | 'window' | 'look';

export function openAs<Kind extends string>(opener: RowOpener<Kind>, target: OpenTarget<Kind>, way: OpenWay): void {
  const long = target.longTitle ?? target.title;
  if (way === 'window') opener.openWindow(target.kind, target.id, long);
  else if (way === 'look') opener.quickLook(target.kind, target.id, long);
  else opener.openItem(target.kind, target.id, target.title);
}

export type OpenHandlers<Row> = Pick<ListGridProps<Row>, 'onOpen' | 'onOpenWindow' | 'onQuickLook'>;

/** The grid's three open handlers for rows that open as `target` says; a row it answers null for does not open. */
export function openWays<Row, Kind extends string>(
  opener: RowOpener<Kind>,
  target: (row: Row) => OpenTarget<Kind> | null,
): Required<OpenHandlers<Row>> {
  const way = (how: OpenWay) => (row: Row) => {
    const wanted = target(row);
    if (wanted) openAs(opener, wanted, how);
  };
  return { onOpen: way('tab'), onOpenWindow: way('window'), onQuickLook: way('look') };
}
