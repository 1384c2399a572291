// The list every area shows: fitted columns, one sortable column at a time, a selection driven by
// pointer and keys, the context menu and the loading and empty states.
import { ArrowDown, ArrowUp, SearchX } from 'lucide-react';
import {
  useEffect,
  useMemo,
  useRef,
  useState,
  type KeyboardEvent,
  type MouseEvent,
  type ReactNode,
  type RefObject,
} from 'react';

import { isMac, shortcutLabel } from '../../service/menu';
import { countOf } from '../format/format';
import { fitColumns, gridTemplate, type Column } from './columns';
import { ContextMenu, type MenuEntry } from './ContextMenu';
import {
  click,
  contextClick,
  lastSelected,
  move,
  NO_SELECTION,
  prune,
  selectAll,
  selectedInOrder,
  type MoveKey,
  type Selection,
} from './selection';
import { nextSort, sortRows, type SortState } from './sort';
import './grid.css';

export interface ListGridProps<Row> {
  /** The rows after the toolbar's filter. */
  rows: readonly Row[];
  rowId: (row: Row) => string;
  columns: ReadonlyArray<Column<Row>>;
  defaultSort?: SortState;
  label: string;
  loading?: boolean;
  /** Whether the toolbar's filter is set, so that no rows means "No matches". */
  filtered?: boolean;
  /** The area's own words for an empty list. */
  empty?: ReactNode;
  onOpen?: (row: Row) => void;
  onOpenWindow?: (row: Row) => void;
  onQuickLook?: (row: Row) => void;
  /** The area's own context-menu items for the selected rows. */
  menuItems?: (rows: Row[]) => MenuEntry[];
  onSelectionChange?: (rows: Row[]) => void;
  /** Reports "<n> selected" or the total to the status bar. */
  setStatus?: (text: string | null) => void;
  noun?: readonly [singular: string, plural: string];
}

const MOVE_KEYS: Readonly<Record<string, MoveKey>> = { ArrowDown: 'down', ArrowUp: 'up', Home: 'home', End: 'end' };

function useWidth(element: RefObject<HTMLElement | null>): number {
  const [width, setWidth] = useState(0);
  useEffect(() => {
    const target = element.current;
    if (!target) return;
    setWidth(target.clientWidth);
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(() => setWidth(target.clientWidth));
    observer.observe(target);
    return () => observer.disconnect();
  }, [element]);
  return width;
}

function toggleHeld(event: { metaKey: boolean; ctrlKey: boolean }): boolean {
  return isMac() ? event.metaKey : event.ctrlKey;
}

export function ListGrid<Row>({
  rows,
  rowId,
  columns,
  defaultSort,
  label,
  loading = false,
  filtered = false,
  empty,
  onOpen,
  onOpenWindow,
  onQuickLook,
  menuItems,
  onSelectionChange,
  setStatus,
  noun = ['item', 'items'],
}: ListGridProps<Row>) {
  const grid = useRef<HTMLDivElement>(null);
  const width = useWidth(grid);
  const [sort, setSort] = useState<SortState | null>(defaultSort ?? null);
  const [selection, setSelection] = useState<Selection>(NO_SELECTION);
  const [menu, setMenu] = useState<{ x: number; y: number } | null>(null);

  const shown = useMemo(() => fitColumns(columns, width), [columns, width]);
  const sorted = useMemo(() => {
    const column = sort ? columns.find((candidate) => candidate.key === sort.key) : undefined;
    return column?.sort && sort ? sortRows(rows, column.sort, sort.direction) : [...rows];
  }, [rows, columns, sort]);
  const order = useMemo(() => sorted.map(rowId), [sorted, rowId]);
  const byId = useMemo(() => new Map(sorted.map((row) => [rowId(row), row])), [sorted, rowId]);

  // Rows a filter or a refresh took away leave the selection.
  const current = useMemo(() => prune(selection, order), [selection, order]);
  const selectedRows = useMemo(
    () => selectedInOrder(current, order).map((id) => byId.get(id)!),
    [current, order, byId],
  );
  const lead = lastSelected(current, order);

  const latestSelectionChange = useRef(onSelectionChange);
  latestSelectionChange.current = onSelectionChange;
  useEffect(() => {
    latestSelectionChange.current?.(selectedRows);
  }, [selectedRows]);

  const [singular, plural] = noun;
  useEffect(() => {
    setStatus?.(selectedRows.length > 0 ? `${selectedRows.length} selected` : countOf(rows.length, singular, plural));
  }, [setStatus, selectedRows.length, rows.length, singular, plural]);

  useEffect(() => {
    const active = document.activeElement;
    if (!active || active === document.body) grid.current?.focus();
  }, []);

  useEffect(() => {
    if (lead === null) return;
    const element = [...(grid.current?.querySelectorAll<HTMLElement>('[data-row]') ?? [])].find(
      (candidate) => candidate.dataset.row === lead,
    );
    element?.scrollIntoView?.({ block: 'nearest' });
  }, [lead]);

  const leadRow = lead === null ? undefined : byId.get(lead);
  const single = selectedRows.length === 1 ? selectedRows[0] : undefined;

  const menuEntries = (): MenuEntry[] => {
    const standard: MenuEntry[] = [];
    if (onOpen) standard.push({ label: 'Open', shortcut: '↵', disabled: !single, run: () => single && onOpen(single) });
    if (onOpenWindow) {
      standard.push({
        label: 'Open in New Window',
        shortcut: shortcutLabel('↵'),
        disabled: !single,
        run: () => single && onOpenWindow(single),
      });
    }
    if (onQuickLook) {
      standard.push({ label: 'Quick Look', shortcut: 'Space', disabled: !single, run: () => single && onQuickLook(single) });
    }
    const own = menuItems?.(selectedRows) ?? [];
    return standard.length > 0 && own.length > 0 ? [...standard, 'separator', ...own] : [...standard, ...own];
  };

  const onKeyDown = (event: KeyboardEvent) => {
    const moveKey = MOVE_KEYS[event.key];
    if (moveKey) {
      setSelection(move(current, order, moveKey, event.shiftKey));
    } else if (event.key.toLowerCase() === 'a' && toggleHeld(event)) {
      setSelection(selectAll(order));
    } else if (event.key === 'Escape') {
      setSelection(NO_SELECTION);
    } else if (event.key === 'Enter') {
      if (!leadRow) return;
      if (toggleHeld(event)) {
        if (!onOpenWindow) return;
        onOpenWindow(leadRow);
      } else {
        if (!onOpen) return;
        onOpen(leadRow);
      }
    } else if (event.key === ' ') {
      if (!onQuickLook || !leadRow) return;
      onQuickLook(leadRow);
    } else {
      return;
    }
    event.preventDefault();
  };

  const onRowMouseDown = (event: MouseEvent, id: string) => {
    if (event.button === 2) {
      setSelection(contextClick(current, id));
      return;
    }
    if (event.button !== 0) return;
    if (event.shiftKey) event.preventDefault(); // no text selection across rows
    setSelection(click(current, order, id, { extend: event.shiftKey, toggle: toggleHeld(event) }));
  };

  const onContextMenu = (event: MouseEvent) => {
    event.preventDefault();
    const onRow = (event.target as HTMLElement).closest('[data-row]');
    if (!onRow && current.selected.size === 0) return;
    setMenu({ x: event.clientX, y: event.clientY });
  };

  const template = gridTemplate(shown);
  let body: ReactNode;
  if (loading) {
    body = <div className="grid-state">Loading…</div>;
  } else if (sorted.length === 0) {
    body = filtered ? (
      <div className="grid-state">
        <SearchX aria-hidden />
        <span>No matches</span>
      </div>
    ) : (
      <div className="grid-state">{empty ?? 'Nothing here yet'}</div>
    );
  } else {
    body = sorted.map((row) => {
      const id = rowId(row);
      const selected = current.selected.has(id);
      return (
        <div
          key={id}
          data-row={id}
          role="row"
          aria-selected={selected}
          className={selected ? 'grid-row selected' : 'grid-row'}
          style={{ gridTemplateColumns: template }}
          onMouseDown={(event) => onRowMouseDown(event, id)}
          onDoubleClick={() => onOpen?.(row)}
        >
          {shown.map((column) => (
            <div key={column.key} role="gridcell" className={`grid-cell ${column.align ?? 'start'}`}>
              {column.cell(row)}
            </div>
          ))}
        </div>
      );
    });
  }

  return (
    <div
      ref={grid}
      className="grid"
      role="grid"
      aria-label={label}
      aria-multiselectable
      tabIndex={0}
      onKeyDown={onKeyDown}
      onContextMenu={onContextMenu}
    >
      <div className="grid-head" role="row" style={{ gridTemplateColumns: template }}>
        {shown.map((column) => {
          const sortedBy = sort?.key === column.key ? sort.direction : null;
          return (
            <div
              key={column.key}
              role="columnheader"
              aria-sort={sortedBy === 'asc' ? 'ascending' : sortedBy === 'desc' ? 'descending' : undefined}
              className={`grid-cell ${column.align ?? 'start'}`}
            >
              {column.sort ? (
                <button type="button" className="grid-sort" onClick={() => setSort((was) => nextSort(was, column.key))}>
                  {column.label}
                  {sortedBy === 'asc' && <ArrowUp aria-hidden />}
                  {sortedBy === 'desc' && <ArrowDown aria-hidden />}
                </button>
              ) : (
                column.label
              )}
            </div>
          );
        })}
      </div>
      <div className="grid-body">{body}</div>
      {menu && (
        <ContextMenu
          x={menu.x}
          y={menu.y}
          entries={menuEntries()}
          onClose={() => {
            setMenu(null);
            grid.current?.focus();
          }}
        />
      )}
    </div>
  );
}
