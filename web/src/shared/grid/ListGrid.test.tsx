// @vitest-environment jsdom
import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';

import type { Column } from './columns';
import { ListGrid, ROW_MARGIN, rowWindow, scrollFor } from './ListGrid';

interface Row {
  id: string;
  code: string;
}

const rows: Row[] = ['EX-3', 'EX-1', 'EX-2'].map((code) => ({ id: code.toLowerCase(), code }));
const columns: Column<Row>[] = [{ key: 'code', label: 'Code', width: '1fr', cell: (row) => row.code, sort: (row) => row.code }];

function renderGrid(extra: Partial<Parameters<typeof ListGrid<Row>>[0]> = {}) {
  const handlers = { onOpen: vi.fn(), onQuickLook: vi.fn(), setStatus: vi.fn() };
  render(
    <ListGrid
      rows={rows}
      rowId={(row) => row.id}
      columns={columns}
      defaultSort={{ key: 'code', direction: 'asc' }}
      label="Evidence"
      menuItems={() => [{ label: 'Flag', run: () => {} }]}
      {...handlers}
      {...extra}
    />,
  );
  return handlers;
}

const row = (code: string) => screen.getByText(code).closest('[role="row"]')!;
const selected = () =>
  screen.queryAllByRole('row').filter((element) => element.getAttribute('aria-selected') === 'true').map((element) => element.textContent);

describe('the list grid', () => {
  it('sorts by its default column and flips on a header click', () => {
    renderGrid();
    expect(screen.getAllByRole('row').slice(1).map((element) => element.textContent)).toEqual(['EX-1', 'EX-2', 'EX-3']);
    fireEvent.click(screen.getByRole('button', { name: 'Code' }));
    expect(screen.getAllByRole('row').slice(1).map((element) => element.textContent)).toEqual(['EX-3', 'EX-2', 'EX-1']);
  });

  it('selects by pointer and keys, opens with Enter and previews with Space', () => {
    const { onOpen, onQuickLook, setStatus } = renderGrid();
    fireEvent.mouseDown(row('EX-1'), { button: 0 });
    fireEvent.mouseDown(row('EX-3'), { button: 0, shiftKey: true });
    expect(selected()).toEqual(['EX-1', 'EX-2', 'EX-3']);
    expect(setStatus).toHaveBeenLastCalledWith('3 selected');
    const grid = screen.getByRole('grid');
    fireEvent.keyDown(grid, { key: 'ArrowUp' });
    expect(selected()).toEqual(['EX-2']);
    fireEvent.keyDown(grid, { key: 'Enter' });
    expect(onOpen).toHaveBeenCalledWith(rows[2]);
    fireEvent.keyDown(grid, { key: ' ' });
    expect(onQuickLook).toHaveBeenCalledWith(rows[2]);
    fireEvent.keyDown(grid, { key: 'Escape' });
    expect(selected()).toEqual([]);
    expect(setStatus).toHaveBeenLastCalledWith('3 items');
  });

  it('opens the row a double-click began on, when its first press moved another row under the pointer', () => {
    const { onOpen } = renderGrid();
    // A double-click on one row opens it.
    fireEvent.mouseDown(row('EX-2'), { button: 0, detail: 1 });
    fireEvent.mouseDown(row('EX-2'), { button: 0, detail: 2 });
    fireEvent.doubleClick(row('EX-2'));
    expect(onOpen).toHaveBeenLastCalledWith(rows[2]);
    // The second press lands on another row: the first press's row stays chosen and opens.
    fireEvent.mouseDown(row('EX-1'), { button: 0, detail: 1 });
    fireEvent.mouseDown(row('EX-3'), { button: 0, detail: 2 });
    expect(selected()).toEqual(['EX-1']);
    fireEvent.doubleClick(row('EX-3'));
    expect(onOpen).toHaveBeenLastCalledWith(rows[1]);
    // A press that extends the selection is never taken for the second half of a double-click.
    fireEvent.mouseDown(row('EX-1'), { button: 0, detail: 1 });
    fireEvent.mouseDown(row('EX-3'), { button: 0, detail: 2, shiftKey: true });
    expect(selected()).toEqual(['EX-1', 'EX-2', 'EX-3']);
  });

  it('selects a row it is asked to as soon as the row is listed, once per request', () => {
    const request = { id: 'ex-4' };
    const props = {
      rowId: (candidate: Row) => candidate.id,
      columns,
      defaultSort: { key: 'code', direction: 'asc' as const },
      label: 'Evidence',
      select: request,
    };
    const { rerender } = render(<ListGrid rows={rows} {...props} />);
    expect(selected()).toEqual([]);
    const withNew = [...rows, { id: 'ex-4', code: 'EX-4' }];
    rerender(<ListGrid rows={withNew} {...props} />);
    expect(selected()).toEqual(['EX-4']);
    fireEvent.mouseDown(row('EX-1'), { button: 0 });
    rerender(<ListGrid rows={[...withNew]} {...props} />);
    expect(selected()).toEqual(['EX-1']);
  });

  it('opens its menu only over a selection, keeping a multi-selection it falls in', () => {
    renderGrid();
    const grid = screen.getByRole('grid');
    fireEvent.contextMenu(grid);
    expect(screen.queryByRole('menu')).toBeNull();

    fireEvent.mouseDown(row('EX-1'), { button: 0 });
    fireEvent.mouseDown(row('EX-2'), { button: 0, shiftKey: true });
    fireEvent.mouseDown(row('EX-2'), { button: 2 });
    fireEvent.contextMenu(row('EX-2'));
    expect(selected()).toEqual(['EX-1', 'EX-2']);
    const items = screen.getAllByRole('menuitem');
    expect(items.map((item) => [item.textContent, (item as HTMLButtonElement).disabled])).toEqual([
      ['Open↵', true],
      ['Quick LookSpace', true],
      ['Flag', false],
    ]);
    fireEvent.keyDown(screen.getByRole('menu'), { key: 'Escape' });
    expect(screen.queryByRole('menu')).toBeNull();
  });

  it('keeps the links a cell holds out of the Tab order and offers them from the row’s menu', () => {
    const opened = vi.fn();
    const linked: Column<Row>[] = [
      ...columns,
      {
        key: 'fact',
        label: 'Fact',
        width: '80px',
        cell: (row) => (
          <button type="button" title={`Open F-${row.id}`} onClick={() => opened(row.id)}>
            F-{row.id}
          </button>
        ),
      },
    ];
    renderGrid({ columns: linked });
    const links = screen.getAllByRole('button').filter((button) => button.title.startsWith('Open F-'));
    expect(links.map((link) => link.tabIndex)).toEqual([-1, -1, -1]);

    fireEvent.mouseDown(row('EX-2'), { button: 2 });
    fireEvent.contextMenu(row('EX-2'));
    expect(screen.getAllByRole('menuitem').map((item) => item.textContent)).toEqual(['Open↵', 'Quick LookSpace', 'Open F-ex-2', 'Flag']);
    fireEvent.click(screen.getByRole('menuitem', { name: 'Open F-ex-2' }));
    expect(opened).toHaveBeenCalledWith('ex-2');

    // A row among several has no one link to offer.
    fireEvent.mouseDown(row('EX-3'), { button: 0, shiftKey: true });
    fireEvent.contextMenu(row('EX-3'));
    expect(screen.getAllByRole('menuitem').map((item) => item.textContent)).toEqual(['Open↵', 'Quick LookSpace', 'Flag']);
  });

  it('offers the open ways disabled for a row that has nothing to open, and still hands it a key press', () => {
    const onOpenWindow = vi.fn();
    const { onOpen } = renderGrid({ onOpenWindow, opens: (candidate: Row) => candidate.id !== 'ex-2' });
    const menuOf = (code: string) => {
      fireEvent.mouseDown(row(code), { button: 2 });
      fireEvent.contextMenu(row(code));
      const items = screen.getAllByRole('menuitem').map((item) => [item.textContent, (item as HTMLButtonElement).disabled]);
      fireEvent.keyDown(screen.getByRole('menu'), { key: 'Escape' });
      return items;
    };
    expect(menuOf('EX-2')).toEqual([
      ['Open↵', true],
      ['Open in New WindowCtrl+↵', true],
      ['Quick LookSpace', true],
      ['Flag', false],
    ]);
    expect(menuOf('EX-1').slice(0, 3).map(([, disabled]) => disabled)).toEqual([false, false, false]);
    // The list says why a press opens nothing; the grid does not swallow it.
    fireEvent.mouseDown(row('EX-2'), { button: 0 });
    fireEvent.keyDown(screen.getByRole('grid'), { key: 'Enter' });
    expect(onOpen).toHaveBeenLastCalledWith(rows[2]);
  });

  it('draws a cell’s text in its written order, whatever controls it carries', async () => {
    const titled: Column<Row>[] = [
      { key: 'code', label: 'Code', width: '1fr', cell: (candidate) => <span title={`\u202E${candidate.code}`}>{`Invoice \u202E${candidate.code}`}</span> },
    ];
    renderGrid({ columns: titled, rows: [{ id: 'x', code: 'txt.exe' }] });
    const cell = await screen.findByText('Invoice txt.exe');
    expect(cell.closest('[role="gridcell"]')!.textContent).toBe('Invoice txt.exe');
    expect(cell.getAttribute('title')).toBe('txt.exe');
  });

  it('keeps a selection through a sort without reporting it again, and passes over the list once for it', () => {
    const many: Row[] = Array.from({ length: 2_000 }, (_, index) => ({ id: `r${index}`, code: `EX-${index}` }));
    let idCalls = 0;
    const onSelectionChange = vi.fn();
    render(
      <ListGrid
        rows={many}
        rowId={(candidate) => (idCalls++, candidate.id)}
        columns={columns}
        label="Evidence"
        onSelectionChange={onSelectionChange}
      />,
    );
    const header = screen.getByRole('button', { name: 'Code' });
    idCalls = 0;
    fireEvent.click(header);
    // One pass for the new order; the rest are the rows drawn.
    expect(idCalls).toBeLessThan(many.length + 200);
    fireEvent.mouseDown(row('EX-1'), { button: 0 });
    expect(onSelectionChange).toHaveBeenLastCalledWith([many[1]]);
    const reports = onSelectionChange.mock.calls.length;
    fireEvent.click(header);
    expect(selected()).toEqual(['EX-1']);
    expect(onSelectionChange).toHaveBeenCalledTimes(reports);
  });

  it.each([
    [{ loading: true }, 'Loading…'],
    [{ rows: [], filtered: true }, 'No matches'],
    [{ rows: [] }, 'Nothing here yet'],
    [{ rows: [], empty: 'No evidence yet' }, 'No evidence yet'],
  ])('shows %j as %s', (props, text) => {
    renderGrid(props);
    expect(screen.getByText(text)).toBeTruthy();
  });
});

describe('the rows the grid draws', () => {
  it.each([
    // count, scroll top, view height → first drawn, one past the last
    [20_000, 0, 0, [0, 40]],
    [3, 0, 0, [0, 3]],
    [20_000, 0, 0, [19_960, 20_000], 19_999],
    [20_000, 0, 30 + 320, [0, 10 + ROW_MARGIN]],
    [20_000, 32 * 1000, 30 + 320, [1000 - ROW_MARGIN, 1010 + ROW_MARGIN]],
    [20_000, 32 * 19_990, 30 + 320, [19_990 - ROW_MARGIN, 20_000]],
  ] as const)('of %i rows at %i px in %i px', (count, top, height, [first, end], lead: number = -1) => {
    expect(rowWindow(count, top, height, lead)).toEqual({ first, end });
  });

  it.each([
    // row, scroll top, view height → the new scroll top, or null when the row is in view
    [0, 0, 350, null],
    [9, 0, 350, null],
    [10, 0, 350, 32 * 11 - 320],
    [5, 32 * 8, 350, 32 * 5],
    [19_999, 0, 350, 32 * 20_000 - 320],
  ] as const)('brings row %i into view from %i px in %i px', (index, top, height, next) => {
    expect(scrollFor(index, top, height)).toBe(next);
  });

  it('puts only a window of a long list in the page, and keeps every row selectable', () => {
    const many: Row[] = Array.from({ length: 5000 }, (_, n) => ({ id: `r${n}`, code: `EX-${String(n).padStart(4, '0')}` }));
    const { setStatus } = renderGrid({ rows: many });
    expect(screen.getAllByRole('row').length - 1).toBeLessThanOrEqual(40);
    const grid = screen.getByRole('grid');
    fireEvent.keyDown(grid, { key: 'End' });
    expect(selected()).toEqual(['EX-4999']);
    fireEvent.keyDown(grid, { key: 'a', ctrlKey: true });
    expect(setStatus).toHaveBeenLastCalledWith('5000 selected');
  });

  it('keeps the focus on the grid and names its current row as the active descendant', () => {
    const many: Row[] = Array.from({ length: 5000 }, (_, n) => ({ id: `r ${n}`, code: `EX-${String(n).padStart(4, '0')}` }));
    renderGrid({ rows: many });
    const grid = screen.getByRole('grid');
    grid.focus();
    const current = () => {
      const id = grid.getAttribute('aria-activedescendant');
      return id === null ? null : document.getElementById(id);
    };
    expect(current()).toBeNull();
    for (const [key, code] of [
      ['ArrowDown', 'EX-0000'],
      ['End', 'EX-4999'],
      ['ArrowUp', 'EX-4998'],
      ['Home', 'EX-0000'],
    ] as const) {
      fireEvent.keyDown(grid, { key });
      expect(current()?.textContent).toBe(code);
      expect(current()?.getAttribute('aria-selected')).toBe('true');
      expect(document.activeElement).toBe(grid);
    }
    fireEvent.keyDown(grid, { key: 'Escape' });
    expect(grid.hasAttribute('aria-activedescendant')).toBe(false);
  });

  it('keeps a list its minimum width, scrolling sideways below it', () => {
    renderGrid({ minWidth: 760 });
    const head = screen.getAllByRole('row')[0]!;
    expect(head.style.minWidth).toBe('760px');
  });
});

describe('what a grid draws again', () => {
  afterEach(() => {
    vi.restoreAllMocks();
  });

  const many: Row[] = Array.from({ length: 30 }, (_, n) => ({ id: `r${n}`, code: `EX-${String(n).padStart(2, '0')}` }));

  it('draws again only the rows a selection move changes, and none when the list around it draws again', () => {
    // Each cell drawn, through a counting stand-in for the area's cells.
    const drawn: string[] = [];
    const counting: Column<Row>[] = [
      { key: 'code', label: 'Code', width: '1fr', cell: (candidate) => (drawn.push(candidate.code), candidate.code), sort: (candidate) => candidate.code },
    ];
    const props = { rows: many, rowId: (candidate: Row) => candidate.id, columns: counting, label: 'Evidence' };
    // The list around the grid hands it new handlers each time it draws, as an area's list does.
    const { rerender } = render(<ListGrid {...props} onOpen={() => {}} />);
    const grid = screen.getByRole('grid');
    const movedTo = (move: () => void) => {
      drawn.length = 0;
      move();
      return [...drawn].sort();
    };
    expect(movedTo(() => fireEvent.mouseDown(row('EX-03'), { button: 0 }))).toEqual(['EX-03']);
    expect(movedTo(() => fireEvent.keyDown(grid, { key: 'ArrowDown' }))).toEqual(['EX-03', 'EX-04']);
    expect(movedTo(() => fireEvent.keyDown(grid, { key: 'End' }))).toEqual(['EX-04', 'EX-29']);
    const onOpen = vi.fn();
    expect(movedTo(() => rerender(<ListGrid {...props} onOpen={onOpen} />))).toEqual([]);
    // The rows drawn before still answer with the list's handlers of now.
    expect(movedTo(() => fireEvent.mouseDown(row('EX-10'), { button: 0, detail: 1 }))).toEqual(['EX-10', 'EX-29']);
    fireEvent.doubleClick(row('EX-10'));
    expect(onOpen).toHaveBeenCalledWith(many[10]);
  });

  it('measures its headers when its columns or its width change, not as it scrolls up and down', () => {
    const wide: Column<Row>[] = [...columns, { key: 'title', label: 'Title', width: '120px', text: true, cell: (candidate) => candidate.code }];
    renderGrid({ rows: many, columns: wide });
    const grid = screen.getByRole('grid');
    // Each read of a header's layout, through counting stand-ins.
    let reads = 0;
    const scrollWidth = Object.getOwnPropertyDescriptor(Element.prototype, 'scrollWidth')!.get!;
    vi.spyOn(Element.prototype, 'scrollWidth', 'get').mockImplementation(function (this: Element) {
      if (this.closest('[role="columnheader"]')) reads += 1;
      return scrollWidth.call(this);
    });
    const computed = window.getComputedStyle.bind(window);
    vi.spyOn(window, 'getComputedStyle').mockImplementation((element, pseudo) => {
      if ((element as Element).classList.contains('grid-head')) reads += 1;
      return computed(element, pseudo);
    });
    const view = { top: 0, width: 600 };
    Object.defineProperty(grid, 'scrollTop', { configurable: true, get: () => view.top, set: () => {} });
    Object.defineProperty(grid, 'clientWidth', { configurable: true, get: () => view.width });
    fireEvent.scroll(grid);
    const measured = reads;
    expect(measured).toBeGreaterThan(0);
    for (const top of [32, 320, 3200]) {
      view.top = top;
      fireEvent.scroll(grid);
    }
    expect(reads).toBe(measured);
    view.width = 420;
    fireEvent.scroll(grid);
    expect(reads).toBeGreaterThan(measured);
  });
});
