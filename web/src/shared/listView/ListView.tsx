// An area's list screen: the toolbar (title, total, the area's buttons, the inspector's switch
// and the filter), the grid of the rows the filter leaves, the inspector for the one selected
// row, and the status bar's count. The area hands it its rows, columns, menu and inspector; the
// state lives in `useListView`, so the area can read the selection for its own buttons. A list
// that could not be read says why and offers to read again, in place of the grid: an empty grid
// and a count of 0 would tell the user the case holds nothing.
import { useEffect, type KeyboardEvent, type ReactNode } from 'react';

import { ListGrid, ListToolbar, type ListGridProps } from '../grid';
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

export interface ListViewProps<Row, Kind extends string> {
  host: ListHost<Kind>;
  view: ListViewState<Row>;
  /** Where the reads of the rows stand (`readOf` of the list's queries). */
  read: ReadState;
  title: string;
  /** Shown once the rows are read. */
  total?: number;
  /** The area's own toolbar buttons. */
  buttons?: ReactNode;
  /** The toolbar takes more lines when its controls need them. */
  wrapping?: boolean;
  grid: ListGridOptions<Row>;
  /** What a row opens as; the grid's own handlers, where given, take its place. */
  open?: (row: Row) => OpenTarget<Kind> | null;
  /** The status bar's text, when the grid's "<n> selected" or count is not enough. */
  status?: (selected: readonly Row[], shown: number) => string;
  inspector?: (row: Row) => ReactNode;
  /**
   * "list": the inspector stands beside the whole list, toolbar included; "grid": the toolbar
   * runs across and the inspector stands beside the grid under it.
   */
  inspectorBeside?: 'list' | 'grid';
  /** Under the grid, beside the inspector (totals); shown once the rows are read. */
  footer?: ReactNode;
  className?: string;
  onKeyDownCapture?: (event: KeyboardEvent<HTMLDivElement>) => void;
  /** The sheets the list opens. */
  children?: ReactNode;
}

export function ListView<Row, Kind extends string>({
  host,
  view,
  read,
  title,
  total,
  buttons,
  wrapping,
  grid,
  open,
  status,
  inspector,
  inspectorBeside = 'list',
  footer,
  className,
  onKeyDownCapture,
  children,
}: ListViewProps<Row, Kind>) {
  const { selected, rows } = view;
  const settled = isRead(read);
  const text = settled ? (status?.(selected, rows.length) ?? null) : null;
  useEffect(() => {
    if (text !== null) host.setStatus(text);
  }, [host, text]);
  const ownStatus = status !== undefined;
  useEffect(() => (ownStatus ? () => host.setStatus(null) : undefined), [host, ownStatus]);
  // Nothing read, nothing counted: the grid that would count is not there, or is still waiting.
  useEffect(() => {
    if (!settled) host.setStatus(null);
  }, [host, settled]);

  const toolbar = (
    <ListToolbar
      wrapping={wrapping}
      title={title}
      total={settled ? total : undefined}
      inspector={{ shown: host.inspector, toggle: host.toggleInspector }}
      filter={{ value: view.filter, onChange: view.setFilter }}
    >
      {buttons}
    </ListToolbar>
  );
  // A list the toolbar switches to is a grid of its own, with its own sort and selection.
  const list = read.failed ? (
    <ReadFailed error={read.error} onRetry={read.retry} />
  ) : (
    <ListGrid
      key={grid.label}
      {...(open ? openWays(host, open) : {})}
      {...grid}
      rows={rows}
      loading={read.loading}
      filtered={view.filtered}
      onSelectionChange={view.setSelected}
      setStatus={ownStatus ? undefined : host.setStatus}
    />
  );
  const below = settled ? footer : null;
  const shown = view.inspected !== null && inspector ? inspector(view.inspected) : null;
  const named = (base: string) => (className ? `${base} ${className}` : base);

  if (inspectorBeside === 'grid') {
    return (
      <div className={named('list-view')} onKeyDownCapture={onKeyDownCapture}>
        {toolbar}
        <div className="list-body">
          {list}
          {shown}
        </div>
        {below}
        {children}
      </div>
    );
  }
  return (
    <div className={named('list-split')}>
      <div className="list-view" onKeyDownCapture={onKeyDownCapture}>
        {toolbar}
        {list}
        {below}
      </div>
      {shown}
      {children}
    </div>
  );
}
