import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';

import type { Column } from './columns';
import { ListGrid } from './ListGrid';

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
