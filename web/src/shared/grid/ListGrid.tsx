// The list every area shows: fitted columns, one sortable column at a time, a selection driven by
// pointer and keys, the context menu and the loading and empty states. Only the rows in view (and a
// margin either side) are in the page, so a list of tens of thousands scrolls like one of ten.
// The keyboard focus stays on the grid itself, which names its current row (the one selected last)
// to assistive technology as its active descendant: rows come and go as the list scrolls, and the
// focus must not go with them. The current row is therefore always drawn, in view or not.
import { ArrowDown, ArrowUp, SearchX } from 'lucide-react';
import {
  memo,
  useCallback,
  useEffect,
  useLayoutEffect,
  useId,
  useMemo,
  useRef,
  useState,
  type CSSProperties,
  type KeyboardEvent,
  type MouseEvent,
  type ReactNode,
  type RefObject,
} from 'react';

import { isMac, shortcutLabel } from '../../service/menu';
import { countOf } from '../format/format';
import { useWrittenOrder } from '../format/writtenOrder';
import { layoutColumns, partlyShown, type Column } from './columns';
import { ContextMenu, type MenuEntry } from './ContextMenu';
import {
  click,
  contextClick,
  lastSelected,
  move,
  NO_SELECTION,
  placeOf,
  prune,
  selectAll,
  selectedInOrder,
  type MoveKey,
  type Selection,
} from './selection';
import { scrollToRow, windowOfRows, type RowGeometry, type RowWindow } from './rowWindow';
import { useViewport, type Viewport } from './useViewport';
import { nextSort, sortRows, type SortState } from './sort';
import './grid.css';

/** The controls a cell may hold: links to other records, each a click away. */
const CELL_LINKS = '[role="row"][data-row] [role="gridcell"] button, [role="row"][data-row] [role="gridcell"] a[href]';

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
  /**
   * Whether a row has anything to open; the menu offers the three ways disabled for one that has
   * not. A key or double-click still reaches the handlers, which say why it does not open.
   */
  opens?: (row: Row) => boolean;
  /** The area's own context-menu items for the selected rows. */
  menuItems?: (rows: Row[]) => MenuEntry[];
  onSelectionChange?: (rows: Row[]) => void;
  /** Reports "<n> selected" or the total to the status bar. */
  setStatus?: (text: string | null) => void;
  noun?: readonly [singular: string, plural: string];
  /**
   * The width the list is laid out at when it must scroll sideways: when even its first, last and
   * flexible columns, its text given way, do not fit the grid.
   */
  minWidth?: number;
  /**
   * Selects this row alone as soon as it is listed: a record just added, which arrives with the
   * refresh after its write. Each new object is a new request.
   */
  select?: { id: string } | null;
}

/** Every row is one line of this height, which is what lets the grid place rows it has not drawn. */
export const ROW_HEIGHT_PX = 32;
/** Rows drawn beyond each edge of the view, so a quick scroll does not show blank space. */
export const ROW_MARGIN = 12;
const GRID_ROWS: RowGeometry = { rowHeight: ROW_HEIGHT_PX, headHeight: 30, margin: ROW_MARGIN, unmeasured: 40 };

export type { RowWindow };

/** The grid's rows to draw for a scroll offset and a view height (see `windowOfRows`). */
export function rowWindow(count: number, scrollTop: number, viewHeight: number, lead = -1, margin = ROW_MARGIN): RowWindow {
  return windowOfRows({ ...GRID_ROWS, margin }, count, scrollTop, viewHeight, lead);
}

/** The scroll offset that brings row `index` fully into view with the least movement, or null when it is. */
export function scrollFor(index: number, scrollTop: number, viewHeight: number): number | null {
  return scrollToRow(GRID_ROWS, index, scrollTop, viewHeight);
}

const MOVE_KEYS: Readonly<Record<string, MoveKey>> = {
  ArrowDown: 'down',
  ArrowUp: 'up',
  Home: 'home',
  End: 'end',
  PageDown: 'pageDown',
  PageUp: 'pageUp',
};

/** The id of a row's element: the grid's own prefix and the row's id, which may hold any character. */
function rowElementId(prefix: string, id: string): string {
  return `${prefix}-${encodeURIComponent(id)}`;
}

/**
 * The headers whose label the column cannot show whole, by key, measured again when the columns
 * or the list's width change (not as it scrolls, which moves no header's edge).
 */
function useCutHeaders(head: RefObject<HTMLElement | null>, template: string, width: number): ReadonlySet<string> {
  const [cut, setCut] = useState<ReadonlySet<string>>(() => new Set());
  useLayoutEffect(() => {
    const header = head.current;
    if (!header) return;
    const found = [...header.querySelectorAll<HTMLElement>('[data-column]')]
      .filter((cell) => {
        const label = cell.querySelector<HTMLElement>('.grid-head-label') ?? cell;
        return label.scrollWidth > label.clientWidth + 1;
      })
      .map((cell) => cell.dataset.column!);
    setCut((was) => (was.size === found.length && found.every((key) => was.has(key)) ? was : new Set(found)));
  }, [head, template, width]);
  return cut;
}

/**
 * A cell whose text its column cuts short shows the whole text as its tooltip, unless what it
 * draws has a tooltip of its own.
 */
function titleCutCell(event: MouseEvent) {
  const cell = (event.target as Element).closest?.('.grid-row .grid-cell');
  if (!(cell instanceof HTMLElement) || cell.querySelector('[title]')) return;
  const text = cell.textContent ?? '';
  if (cell.scrollWidth > cell.clientWidth + 1 && text) {
    if (cell.title !== text) cell.title = text;
  } else if (cell.hasAttribute('title')) {
    cell.removeAttribute('title');
  }
}

const NONE_BEYOND: ReadonlyMap<string, number> = new Map();

/**
 * The columns that a list scrolled sideways shows only in part, by key, with the pixels shown
 * from each one's start (0 when its start is out of view), measured from its header when the
 * columns, the list's width or its sideways scroll change, so that none is seen cut at the list's
 * edge. Scrolling up and down moves no column's edge, and measuring lays out the page.
 */
function useColumnsBeyondView(
  grid: RefObject<HTMLElement | null>,
  head: RefObject<HTMLElement | null>,
  shown: ReadonlyArray<{ key: string }>,
  { width, scrollLeft }: Pick<Viewport, 'width' | 'scrollLeft'>,
): ReadonlyMap<string, number> {
  const [beyond, setBeyond] = useState<ReadonlyMap<string, number>>(NONE_BEYOND);
  useLayoutEffect(() => {
    const target = grid.current;
    const header = head.current;
    if (!target || !header) return;
    const left = target.getBoundingClientRect().left + target.clientLeft;
    // The columns' edges from the header's tracks, which a narrowed cell does not move.
    const tracks = (getComputedStyle(header).gridTemplateColumns ?? '').split(' ').map(parseFloat);
    if (tracks.length !== shown.length || !tracks.every(Number.isFinite)) return;
    let at = header.getBoundingClientRect().left;
    const edges = tracks.map((width) => {
      const edge = [at, at + width] as const;
      at = edge[1];
      return edge;
    });
    const parts = partlyShown(edges, left, left + target.clientWidth).flatMap(({ place, seen }) =>
      shown[place] ? [[shown[place].key, seen] as const] : [],
    );
    setBeyond((was) =>
      was.size === parts.length && parts.every(([key, seen]) => was.get(key) === seen)
        ? was
        : parts.length === 0
          ? NONE_BEYOND
          : new Map(parts),
    );
  }, [grid, head, shown, width, scrollLeft]);
  return beyond;
}

/** A cell's class and style, for a column the list may show only in part. */
function cellLook(align: string, seen: number | undefined): { className: string; style?: CSSProperties } {
  if (seen === undefined) return { className: `grid-cell ${align}` };
  if (seen === 0) return { className: `grid-cell ${align} beyond` };
  return { className: `grid-cell ${align} at-edge`, style: { '--seen': `${seen}px` } as CSSProperties };
}

function toggleHeld(event: { metaKey: boolean; ctrlKey: boolean }): boolean {
  return isMac() ? event.metaKey : event.ctrlKey;
}

interface GridRowProps<Row> {
  row: Row;
  id: string;
  elementId: string;
  index: number;
  selected: boolean;
  isLead: boolean;
  template: string;
  shown: ReadonlyArray<Column<Row>>;
  beyond: ReadonlyMap<string, number>;
  /** Where the current row stands when it is drawn away from the rows in view. */
  top?: number;
  onMouseDown: (event: MouseEvent, id: string, row: Row) => void;
  onDoubleClick: (row: Row) => void;
}

/**
 * One row and its cells. A selection that moves changes two rows of the many drawn: the others
 * keep their props and are not drawn again, so a key press costs the rows it changes, not the list.
 */
function GridRowOf<Row>({ row, id, elementId, index, selected, isLead, template, shown, beyond, top, onMouseDown, onDoubleClick }: GridRowProps<Row>) {
  const away: CSSProperties | undefined = top === undefined ? undefined : { position: 'absolute', top, left: 0, right: 0 };
  return (
    <div
      id={elementId}
      data-row={id}
      role="row"
      aria-rowindex={index + 2}
      aria-selected={selected}
      className={`grid-row${selected ? ' selected' : ''}${isLead ? ' current' : ''}`}
      style={{ gridTemplateColumns: template, ...away }}
      onMouseDown={(event) => onMouseDown(event, id, row)}
      onDoubleClick={() => onDoubleClick(row)}
    >
      {shown.map((column) => (
        <div key={column.key} role="gridcell" {...cellLook(column.align ?? 'start', beyond.get(column.key))}>
          {column.cell(row)}
        </div>
      ))}
    </div>
  );
}

const GridRow = memo(GridRowOf) as typeof GridRowOf;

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
  opens,
  menuItems,
  onSelectionChange,
  setStatus,
  noun = ['item', 'items'],
  minWidth = 0,
  select = null,
}: ListGridProps<Row>) {
  const grid = useRef<HTMLDivElement>(null);
  useWrittenOrder(grid);
  const [viewport, measure] = useViewport(grid);
  const prefix = `grid${useId().replace(/[^a-zA-Z0-9_-]/g, '')}`;
  const [sort, setSort] = useState<SortState | null>(defaultSort ?? null);
  const [selection, setSelection] = useState<Selection>(NO_SELECTION);
  const [menu, setMenu] = useState<{ x: number; y: number } | null>(null);

  const layout = useMemo(() => layoutColumns(columns, viewport.width, minWidth), [columns, viewport.width, minWidth]);
  const { shown, template } = layout;
  const contentWidth = layout.contentWidth ?? undefined;
  const head = useRef<HTMLDivElement>(null);
  const beyond = useColumnsBeyondView(grid, head, shown, viewport);
  const cutHeaders = useCutHeaders(head, template, viewport.width);
  const sorted = useMemo(() => {
    const column = sort ? columns.find((candidate) => candidate.key === sort.key) : undefined;
    return column?.sort && sort ? sortRows(rows, column.sort, sort.direction) : [...rows];
  }, [rows, columns, sort]);
  const order = useMemo(() => sorted.map(rowId), [sorted, rowId]);
  // A row by its id, through its place in the order (found only when something asks).
  const rowOf = useCallback((id: string) => sorted[placeOf(order, id)], [sorted, order]);

  // Rows a filter or a refresh took away leave the selection.
  const current = useMemo(() => prune(selection, order), [selection, order]);
  // The same rows in the same order keep the same list, so a sort that moves none of them
  // tells no one that the selection changed.
  const previousRows = useRef<Row[]>([]);
  const selectedRows = useMemo(() => {
    const next = selectedInOrder(current, order).map((id) => rowOf(id)!);
    const was = previousRows.current;
    if (next.length === was.length && next.every((row, index) => row === was[index])) return was;
    previousRows.current = next;
    return next;
  }, [current, order, rowOf]);
  const lead = lastSelected(current, order);

  const wanted = useRef<{ id: string } | null>(null);
  useEffect(() => {
    if (select) wanted.current = select;
  }, [select]);
  useEffect(() => {
    const want = wanted.current;
    if (!want || placeOf(order, want.id) < 0) return;
    wanted.current = null;
    setSelection(click(NO_SELECTION, order, want.id));
  }, [select, order]);

  const latestSelectionChange = useRef(onSelectionChange);
  latestSelectionChange.current = onSelectionChange;
  useEffect(() => {
    latestSelectionChange.current?.(selectedRows);
  }, [selectedRows]);

  const [singular, plural] = noun;
  // Rows still on their way are not a count of none.
  useEffect(() => {
    if (loading) setStatus?.(null);
    else setStatus?.(selectedRows.length > 0 ? `${selectedRows.length} selected` : countOf(rows.length, singular, plural));
  }, [setStatus, loading, selectedRows.length, rows.length, singular, plural]);

  useEffect(() => {
    const active = document.activeElement;
    if (!active || active === document.body) grid.current?.focus();
  }, []);

  // The lead row may not be drawn yet, so it is brought into view by its place in the order.
  const leadIndex = lead === null ? -1 : placeOf(order, lead);
  useLayoutEffect(() => {
    const target = grid.current;
    if (leadIndex < 0 || !target) return;
    const next = scrollFor(leadIndex, target.scrollTop, target.clientHeight);
    if (next === null) return;
    target.scrollTop = next;
    measure();
  }, [leadIndex, lead, measure]);

  const leadRow = lead === null ? undefined : rowOf(lead);
  const single = selectedRows.length === 1 ? selectedRows[0] : undefined;
  const openable = single !== undefined && (opens?.(single) ?? true) ? single : undefined;

  // What a cell links to (a record's chip) is a click for the pointer. The keyboard stays on the
  // grid, one stop of the Tab order, and reaches the same links from the row's menu.
  useLayoutEffect(() => {
    for (const link of grid.current?.querySelectorAll<HTMLElement>(CELL_LINKS) ?? []) if (link.tabIndex !== -1) link.tabIndex = -1;
  });
  const linksOfRow = (id: string): MenuEntry[] => {
    const drawn = [...(grid.current?.querySelectorAll<HTMLElement>('[role="row"][data-row]') ?? [])].find((element) => element.dataset.row === id);
    return [...(drawn?.querySelectorAll<HTMLElement>(CELL_LINKS) ?? [])]
      .filter((link) => !(link as HTMLButtonElement).disabled)
      .map((link) => ({ label: link.getAttribute('aria-label') || link.title || `Open ${(link.textContent ?? '').trim()}`, run: () => link.click() }));
  };

  const menuEntries = (): MenuEntry[] => {
    const standard: MenuEntry[] = [];
    if (onOpen) standard.push({ label: 'Open', shortcut: '↵', disabled: !openable, run: () => openable && onOpen(openable) });
    if (onOpenWindow) {
      standard.push({
        label: 'Open in New Window',
        shortcut: shortcutLabel('↵'),
        disabled: !openable,
        run: () => openable && onOpenWindow(openable),
      });
    }
    if (onQuickLook) {
      standard.push({
        label: 'Quick Look',
        shortcut: 'Space',
        disabled: !openable,
        run: () => openable && onQuickLook(openable),
      });
    }
    const links = single !== undefined && lead !== null ? linksOfRow(lead) : [];
    const own = menuItems?.(selectedRows) ?? [];
    return [standard, links, own].filter((part) => part.length > 0).flatMap((part, index) => (index > 0 ? ['separator' as const, ...part] : part));
  };

  const onKeyDown = (event: KeyboardEvent) => {
    const moveKey = MOVE_KEYS[event.key];
    if (moveKey) {
      const page = Math.floor(Math.max(0, (grid.current?.clientHeight ?? 0) - GRID_ROWS.headHeight) / ROW_HEIGHT_PX) - 1;
      setSelection(move(current, order, moveKey, event.shiftKey, page));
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

  // The row a plain press picked. A double-click opens it even when the first press changed the
  // layout (an inspector opening beside the list, a toolbar wrapping) and put another row under
  // the pointer for the second.
  const pressed = useRef<Row | null>(null);
  const rowMouseDown = (event: MouseEvent, id: string, row: Row) => {
    if (event.button === 2) {
      setSelection(contextClick(current, id));
      return;
    }
    if (event.button !== 0) return;
    if (event.shiftKey) {
      event.preventDefault(); // no text selection across rows, which also keeps the focus where it was
      grid.current?.focus({ preventScroll: true });
    }
    const plain = !event.shiftKey && !toggleHeld(event);
    if (plain && event.detail >= 2 && pressed.current !== null) return;
    pressed.current = plain ? row : null;
    setSelection(click(current, order, id, { extend: event.shiftKey, toggle: toggleHeld(event) }));
  };
  const rowDoubleClick = (row: Row) => {
    onOpen?.(pressed.current ?? row);
  };
  // The rows get handlers that stay the same from render to render and call the latest ones, so
  // that a row whose own state did not change is not drawn again.
  const latestRowHandlers = useRef({ rowMouseDown, rowDoubleClick });
  latestRowHandlers.current = { rowMouseDown, rowDoubleClick };
  const onRowMouseDown = useCallback((event: MouseEvent, id: string, row: Row) => latestRowHandlers.current.rowMouseDown(event, id, row), []);
  const onRowDoubleClick = useCallback((row: Row) => latestRowHandlers.current.rowDoubleClick(row), []);

  const onContextMenu = (event: MouseEvent) => {
    event.preventDefault();
    const onRow = (event.target as HTMLElement).closest('[data-row]');
    if (!onRow && current.selected.size === 0) return;
    // The keyboard's menu key (or Shift+F10) opens the menu on the focused grid: at its current
    // row rather than wherever the engine puts it.
    const byKey = event.button !== 2;
    const row = byKey && lead !== null ? document.getElementById(rowElementId(prefix, lead)) : null;
    const box = row?.getBoundingClientRect();
    setMenu(box ? { x: box.left + 24, y: box.bottom } : { x: event.clientX, y: event.clientY });
  };

  const drawRow = (row: Row, index: number, top?: number) => {
    const id = rowId(row);
    return (
      <GridRow
        key={id}
        row={row}
        id={id}
        elementId={rowElementId(prefix, id)}
        index={index}
        selected={current.selected.has(id)}
        isLead={id === lead}
        template={template}
        shown={shown}
        beyond={beyond}
        top={top}
        onMouseDown={onRowMouseDown}
        onDoubleClick={onRowDoubleClick}
      />
    );
  };

  // A state in place of rows is itself a row of the grid, so that it is read as the list's content.
  const state = (content: ReactNode) => (
    <div role="row" aria-rowindex={2}>
      <div role="gridcell" className="grid-state">
        {content}
      </div>
    </div>
  );
  let body: ReactNode;
  if (loading) {
    body = state('Loading…');
  } else if (sorted.length === 0) {
    body = filtered
      ? state(
          <>
            <SearchX aria-hidden />
            <span>No matches</span>
          </>,
        )
      : state(empty ?? 'Nothing here yet');
  } else {
    const { first, end } = rowWindow(sorted.length, viewport.scrollTop, viewport.height, leadIndex);
    const drawn = sorted.slice(first, end).map((row, offset) => drawRow(row, first + offset));
    // The current row scrolled out of the window stays in the page, in its own place, so that the
    // grid never names a row that is not there.
    const away = leadIndex >= 0 && (leadIndex < first || leadIndex >= end);
    body = (
      <div className="grid-rows" style={{ height: sorted.length * ROW_HEIGHT_PX }}>
        <div className="grid-window" style={{ transform: `translateY(${first * ROW_HEIGHT_PX}px)` }}>
          {drawn}
        </div>
        {away && drawRow(sorted[leadIndex]!, leadIndex, leadIndex * ROW_HEIGHT_PX)}
      </div>
    );
  }
  const active = leadIndex >= 0 && !loading ? rowElementId(prefix, lead!) : undefined;

  return (
    <div
      ref={grid}
      className="grid"
      role="grid"
      aria-label={label}
      aria-multiselectable
      aria-activedescendant={active}
      tabIndex={0}
      aria-rowcount={sorted.length + 1}
      onKeyDown={onKeyDown}
      onContextMenu={onContextMenu}
      onMouseOver={titleCutCell}
      onScroll={measure}
    >
      <div ref={head} className="grid-head" role="row" aria-rowindex={1} style={{ gridTemplateColumns: template, minWidth: contentWidth }}>
        {shown.map((column) => {
          const sortedBy = sort?.key === column.key ? sort.direction : null;
          const title = cutHeaders.has(column.key) ? column.label : undefined;
          return (
            <div
              key={column.key}
              role="columnheader"
              data-column={column.key}
              title={title}
              aria-sort={sortedBy === 'asc' ? 'ascending' : sortedBy === 'desc' ? 'descending' : undefined}
              {...cellLook(column.align ?? 'start', beyond.get(column.key))}
            >
              {column.sort ? (
                <button type="button" className="grid-sort" onClick={() => setSort((was) => nextSort(was, column.key))}>
                  <span className="grid-head-label">{column.label}</span>
                  {sortedBy === 'asc' && <ArrowUp aria-hidden />}
                  {sortedBy === 'desc' && <ArrowDown aria-hidden />}
                </button>
              ) : (
                <span className="grid-head-label">{column.label}</span>
              )}
            </div>
          );
        })}
      </div>
      <div className="grid-body" style={{ minWidth: contentWidth }}>
        {body}
      </div>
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
