// @vitest-environment jsdom
import { fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';

import type { Column } from '../grid';
import { Inspector } from '../inspector';
import { READ_DONE, type ReadState } from '../readFailed';
import { ListView, type ListHost, type ListViewProps } from './ListView';
import { useListView } from './useListView';

interface Row {
  id: string;
  code: string;
  title: string;
}

const ROWS: Row[] = [
  { id: 'a', code: 'EX-1', title: 'Lease' },
  { id: 'b', code: 'EX-2', title: 'Invoice' },
  { id: 'c', code: 'EX-3', title: 'Lease renewal' },
];
const COLUMNS: Column<Row>[] = [{ key: 'code', label: 'Code', width: '1fr', cell: (row) => row.code, sort: (row) => row.code }];

type Open = (kind: 'exhibit', id: string, title: string) => void;

function fakeHost(inspector = true) {
  return {
    inspector,
    toggleInspector: vi.fn(),
    setStatus: vi.fn<(text: string | null) => void>(),
    openItem: vi.fn<Open>(),
    openWindow: vi.fn<Open>(),
    quickLook: vi.fn<Open>(),
  };
}

type Extra = Partial<Omit<ListViewProps<Row, 'exhibit'>, 'host' | 'view'>>;

function Screen({ host, extra }: { host: ListHost<'exhibit'>; extra: Extra }) {
  const [shown, setShown] = useState(host.inspector);
  const live = { ...host, inspector: shown, toggleInspector: () => setShown((was) => !was) };
  const view = useListView(ROWS, (row) => [row.code, row.title], shown);
  return (
    <ListView
      host={live}
      view={view}
      read={READ_DONE}
      title="Exhibits"
      total={ROWS.length}
      grid={{ label: 'Exhibits', rowId: (row) => row.id, columns: COLUMNS, defaultSort: { key: 'code', direction: 'asc' }, noun: ['exhibit', 'exhibits'] }}
      open={(row) => ({ kind: 'exhibit', id: row.id, title: row.code, longTitle: `${row.code} · ${row.title}` })}
      inspector={(row) => <Inspector title={row.title} />}
      {...extra}
    />
  );
}

function renderList(extra: Extra = {}, inspector = true) {
  const host = fakeHost(inspector);
  render(<Screen host={host} extra={extra} />);
  return host;
}

const listed = () => screen.getAllByRole('row').slice(1).map((element) => element.textContent);
const row = (code: string) => screen.getByText(code).closest('[role="row"]')!;
const filterTo = (text: string) => fireEvent.change(screen.getByRole('searchbox', { name: 'Filter' }), { target: { value: text } });

describe('the list view', () => {
  it('filters its rows and counts what the filter leaves in the status bar', () => {
    const host = renderList();
    expect(listed()).toEqual(['EX-1', 'EX-2', 'EX-3']);
    expect(host.setStatus).toHaveBeenLastCalledWith('3 exhibits');
    filterTo('  lease ');
    expect(listed()).toEqual(['EX-1', 'EX-3']);
    expect(host.setStatus).toHaveBeenLastCalledWith('2 exhibits');
    filterTo('nothing like it');
    expect(screen.getByText('No matches')).toBeTruthy();
    expect(host.setStatus).toHaveBeenLastCalledWith('0 exhibits');
  });

  it('says the area’s own words for an empty list only when no filter is set', () => {
    renderList({ grid: { label: 'Exhibits', rowId: (row) => row.id, columns: COLUMNS, empty: 'No exhibits yet' } });
    filterTo('zzz');
    expect(screen.queryByText('No exhibits yet')).toBeNull();
    expect(screen.getByText('No matches')).toBeTruthy();
  });

  it.each([
    ['Enter opens in a tab with the short title', { key: 'Enter' }, 'openItem', 'EX-2'],
    ['Ctrl+Enter opens in a window with the long title', { key: 'Enter', ctrlKey: true }, 'openWindow', 'EX-2 · Invoice'],
    ['Space previews with the long title', { key: ' ' }, 'quickLook', 'EX-2 · Invoice'],
  ] as const)('%s', (_name, key, way, title) => {
    const host = renderList();
    fireEvent.mouseDown(row('EX-2'), { button: 0 });
    fireEvent.keyDown(screen.getByRole('grid'), key);
    expect(host[way]).toHaveBeenCalledExactlyOnceWith('exhibit', 'b', title);
    for (const other of (['openItem', 'openWindow', 'quickLook'] as const).filter((name) => name !== way)) expect(host[other]).not.toHaveBeenCalled();
  });

  it('opens nothing for a row the area says does not open', () => {
    const host = renderList({ open: (item) => (item.id === 'b' ? null : { kind: 'exhibit', id: item.id, title: item.code }) });
    fireEvent.mouseDown(row('EX-2'), { button: 0 });
    fireEvent.keyDown(screen.getByRole('grid'), { key: 'Enter' });
    fireEvent.keyDown(screen.getByRole('grid'), { key: ' ' });
    expect(host.openItem).not.toHaveBeenCalled();
    expect(host.quickLook).not.toHaveBeenCalled();
  });

  it('shows the inspector for the one selected row, follows the selection and hides with the switch', () => {
    renderList();
    const inspector = () => screen.queryByRole('complementary', { name: 'Inspector' });
    expect(inspector()).toBeNull();
    fireEvent.mouseDown(row('EX-1'), { button: 0 });
    expect(inspector()?.textContent).toContain('Lease');
    fireEvent.keyDown(screen.getByRole('grid'), { key: 'ArrowDown' });
    expect(inspector()?.textContent).toContain('Invoice');
    fireEvent.mouseDown(row('EX-3'), { button: 0, shiftKey: true });
    expect(inspector()).toBeNull();
    fireEvent.mouseDown(row('EX-3'), { button: 0 });
    expect(inspector()?.textContent).toContain('Lease renewal');
    fireEvent.click(screen.getByRole('button', { name: 'Show or hide inspector' }));
    expect(inspector()).toBeNull();
  });

  it('puts its own status in the status bar and clears it when it goes', () => {
    const host = fakeHost();
    const { unmount } = render(<Screen host={host} extra={{ status: (chosen, shown) => `${chosen.length} of ${shown}` }} />);
    expect(host.setStatus).toHaveBeenLastCalledWith('0 of 3');
    fireEvent.mouseDown(row('EX-1'), { button: 0 });
    expect(host.setStatus).toHaveBeenLastCalledWith('1 of 3');
    expect(host.setStatus).not.toHaveBeenCalledWith('1 selected');
    unmount();
    expect(host.setStatus).toHaveBeenLastCalledWith(null);
  });

  it.each([
    ['list', 'list-split', '.list-split > .list-view > .list-toolbar'],
    ['grid', 'list-body', '.list-view > .list-toolbar + .list-body'],
  ] as const)('with the inspector beside the %s, stands in a .%s', (beside, parent, toolbarAt) => {
    const { container } = render(<Screen host={fakeHost()} extra={{ inspectorBeside: beside }} />);
    fireEvent.mouseDown(row('EX-1'), { button: 0 });
    expect(screen.getByRole('complementary', { name: 'Inspector' }).parentElement?.className).toBe(parent);
    expect(container.querySelector(toolbarAt)).toBeTruthy();
  });

  describe('before its rows are read', () => {
    const SERVER_ERROR = { status: 500, code: 'http', message: 'The server answered 500.' };
    const failed = (retry = vi.fn()): ReadState => ({ loading: false, failed: true, error: SERVER_ERROR, retry });
    const loading: ReadState = { loading: true, failed: false, error: null, retry: () => {} };

    function Unread({ host, read, status }: { host: ListHost<'exhibit'>; read: ReadState; status?: ListViewProps<Row, 'exhibit'>['status'] }) {
      const view = useListView<Row>([], (item) => [item.code], host.inspector);
      return (
        <ListView
          host={host}
          view={view}
          read={read}
          title="Exhibits"
          total={0}
          status={status}
          footer={<p>Total 0</p>}
          grid={{ label: 'Exhibits', rowId: (item) => item.id, columns: COLUMNS, empty: 'No exhibits yet', noun: ['exhibit', 'exhibits'] }}
        />
      );
    }

    it.each([
      ['the grid’s own count', undefined],
      ['a status of the area’s own', (chosen: readonly Row[], shown: number) => `${chosen.length} of ${shown}`],
    ])('a failed read says why and offers to read again, counting nothing: %s', (_name, status) => {
      const host = fakeHost();
      const retry = vi.fn();
      const { container } = render(<Unread host={host} read={failed(retry)} status={status} />);
      expect(screen.getByRole('alert').textContent).toBe('The server answered 500.');
      expect(screen.queryByRole('grid')).toBeNull();
      expect(screen.queryByText('No exhibits yet')).toBeNull();
      expect(screen.queryByText('Total 0')).toBeNull();
      expect(container.querySelector('.list-toolbar .total')).toBeNull();
      expect(host.setStatus).toHaveBeenLastCalledWith(null);
      expect(host.setStatus.mock.calls.some(([text]) => text !== null && /\b0\b/.test(text))).toBe(false);
      const button = screen.getByRole('button', { name: 'Try again' });
      expect(document.activeElement).toBe(button);
      fireEvent.click(button);
      expect(retry).toHaveBeenCalledOnce();
    });

    it('while read, or read again, shows loading and no count', () => {
      const host = fakeHost();
      const { container, rerender } = render(<Unread host={host} read={failed()} />);
      rerender(<Unread host={host} read={loading} />);
      expect(screen.queryByRole('alert')).toBeNull();
      expect(screen.getByRole('grid').textContent).toContain('Loading…');
      expect(container.querySelector('.list-toolbar .total')).toBeNull();
      expect(screen.queryByText('Total 0')).toBeNull();
      expect(host.setStatus).toHaveBeenLastCalledWith(null);
      rerender(<Unread host={host} read={READ_DONE} />);
      expect(screen.getByText('No exhibits yet')).toBeTruthy();
      expect(container.querySelector('.list-toolbar .total')?.textContent).toBe('0');
      expect(host.setStatus).toHaveBeenLastCalledWith('0 exhibits');
    });
  });
});
