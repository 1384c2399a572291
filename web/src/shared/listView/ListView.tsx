// An area's list screen: the toolbar (title, total, the area's buttons, the inspector's switch
// and the filter), the sub-tabs under it, the grid of the rows the filter leaves, the inspector
// for the one selected row, and the status bar's count. The area hands it its rows, columns, menu
// and inspector; the state lives in `useListView`, so the area can read the selection for its own
// buttons. A list that could not be read says why and offers to read again, in place of the grid:
// an empty grid and a count of 0 would tell the user the case holds nothing.
//
// The pieces stand apart for the screens whose tabs are lists of different rows, or whose body is
// not always a grid (the timeline): `ListFrame` is the screen around its body, `ListRows` the grid
// in it, and `ListView` the two together.
import { useEffect, type KeyboardEvent, type ReactNode } from 'react';

import { ListGrid, ListToolbar, SubTabs, type ListGridProps, type SubTabsProps } from '../grid';
import { isRead, ReadFailed, type ReadState } from '../readFailed';
import { openWays, type OpenTarget, type RowOpener } from './openWays';
import type { ListViewState } from './useListView';
import './listView.css';

/** What a list asks of the window that shows it. */
export interface ListHost<Kind extends string> extends RowOpener<Kind> {
  inspector: boolean;
  toggleInspector(): void;
  setStatus(text: string | null): void;
}

export type ListGridOptions<Row> = Omit<ListGridProps<Row>, 'rows' | 'filtered' | 'onSelectionChange' | 'setStatus' | 'loading'>;

export interface ListFrameProps {
  host: Pick<ListHost<string>, 'inspector' | 'toggleInspector'>;
  /** Where the reads of the rows the total counts stand: the total shows once they are read. */
  read: ReadState;
  title: string;
  total?: number;
  /** The area's own toolbar buttons. */
  buttons?: ReactNode;
  /** The toolbar takes more lines when its controls need them. */
  wrapping?: boolean;
  /** The toolbar's filter field; none where the screen searches in its own way. */
  filter?: { value: string; onChange: (text: string) => void };
  /** Whether the toolbar offers the inspector's switch (not where nothing can be inspected). */
  inspectable?: boolean;
  /** Between the toolbar and the body: the lists, or the parts of one, the screen switches between. */
  subTabs?: SubTabsProps;
  /** The grid (`ListRows`), or what the screen shows in its place. */
  body: ReactNode;
  /** Beside the body: the inspector. */
  aside?: ReactNode;
  /**
   * "list": the inspector stands beside the whole list, toolbar included; "grid": the toolbar
   * runs across and the inspector stands beside the body under it (where the body may also bring
   * its own inspector beside its grid).
   */
  inspectorBeside?: 'list' | 'grid';
  /** Under the body, beside the inspector (totals); shown once the rows are read. */
  footer?: ReactNode;
  className?: string;
  onKeyDownCapture?: (event: KeyboardEvent<HTMLDivElement>) => void;
  /** The sheets the screen opens. */
  children?: ReactNode;
}

/** The list screen around its body: toolbar, sub-tabs, the inspector beside and the footer under it. */
export function ListFrame({
  host,
  read,
  title,
  total,
  buttons,
  wrapping,
  filter,
  inspectable = true,
  subTabs,
  body,
  aside,
  inspectorBeside = 'list',
  footer,
  className,
  onKeyDownCapture,
  children,
}: ListFrameProps) {
  const settled = isRead(read);
  const top = (
    <>
      <ListToolbar
        wrapping={wrapping}
        title={title}
        total={settled ? total : undefined}
        inspector={inspectable ? { shown: host.inspector, toggle: host.toggleInspector } : undefined}
        filter={filter}
      >
        {buttons}
      </ListToolbar>
      {subTabs && <SubTabs {...subTabs} />}
    </>
  );
  const below = settled ? footer : null;
  const named = (base: string) => (className ? `${base} ${className}` : base);

  if (inspectorBeside === 'grid') {
    return (
      <div className={named('list-view')} onKeyDownCapture={onKeyDownCapture}>
        {top}
        <div className="list-body">
          {body}
          {aside}
        </div>
        {below}
        {children}
      </div>
    );
  }
  return (
    <div className={named('list-split')}>
      <div className="list-view" onKeyDownCapture={onKeyDownCapture}>
        {top}
        {body}
        {below}
      </div>
      {aside}
      {children}
    </div>
  );
}

/**
 * The status bar's text of a screen that counts in its own way, once its rows are read; cleared
 * while they are not (nothing read, nothing counted) and when the screen goes.
 */
export function useListStatus({ setStatus }: Pick<ListHost<string>, 'setStatus'>, read: ReadState, text: string | null): void {
  const settled = isRead(read);
  const shown = settled ? text : null;
  useEffect(() => {
    if (shown !== null) setStatus(shown);
  }, [setStatus, shown]);
  useEffect(() => {
    if (!settled) setStatus(null);
  }, [setStatus, settled]);
  useEffect(() => () => setStatus(null), [setStatus]);
}

export interface ListRowsProps<Row, Kind extends string> {
  host: ListHost<Kind>;
  view: ListViewState<Row>;
  /** Where the reads of the rows stand (`readOf` of the list's queries). */
  read: ReadState;
  grid: ListGridOptions<Row>;
  /** What a row opens as; the grid's own handlers, where given, take its place. */
  open?: (row: Row) => OpenTarget<Kind> | null;
  /** The status bar's text, when the grid's "<n> selected" or count is not enough. */
  status?: (selected: readonly Row[], shown: number) => string;
}

/** The grid of the rows the filter leaves, or why they could not be read. */
export function ListRows<Row, Kind extends string>({ host, view, read, grid, open, status }: ListRowsProps<Row, Kind>) {
  useListStatus(host, read, status ? status(view.selected, view.rows.length) : null);
  if (read.failed) return <ReadFailed error={read.error} onRetry={read.retry} />;
  // A list the screen switches to is a grid of its own, with its own sort and selection.
  return (
    <ListGrid
      key={grid.label}
      {...(open ? openWays(host, open) : {})}
      {...grid}
      rows={view.rows}
      loading={read.loading}
      filtered={view.filtered}
      onSelectionChange={view.setSelected}
      setStatus={status ? undefined : host.setStatus}
    />
  );
}

export interface ListViewProps<Row, Kind extends string>
  extends ListRowsProps<Row, Kind>,
    Omit<ListFrameProps, 'host' | 'filter' | 'body' | 'aside'> {
  inspector?: (row: Row) => ReactNode;
}

/** A list screen whose body is one grid at a time. */
export function ListView<Row, Kind extends string>({ host, view, read, grid, open, status, inspector, ...frame }: ListViewProps<Row, Kind>) {
  return (
    <ListFrame
      {...frame}
      host={host}
      read={read}
      filter={{ value: view.filter, onChange: view.setFilter }}
      // Each sub-tab's rows are a grid of their own, with their own sort and selection.
      body={<ListRows key={frame.subTabs?.active} host={host} view={view} read={read} grid={grid} open={open} status={status} />}
      aside={view.inspected !== null && inspector ? inspector(view.inspected) : null}
    />
  );
}
