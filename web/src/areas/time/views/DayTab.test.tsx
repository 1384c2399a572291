// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { fireEvent, render, screen, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { noticeStore } from '../../../shared/notices';
import { resetSampleData } from '../../../shared/sample';
import { SAMPLE_MATTER_ID } from '../../../shared/sample/world';
import type { AreaContext } from '../../../shared/viewContext/context';
import { TimeList } from './List';
import { UNSAVED_DOES_NOT_OPEN } from './DayTab';

function caseContext(): AreaContext {
  return {
    matterId: SAMPLE_MATTER_ID,
    openArea: vi.fn(),
    openItem: vi.fn(),
    openWindow: vi.fn(),
    quickLook: vi.fn(),
    inspector: true,
    toggleInspector: vi.fn(),
    setStatus: vi.fn(),
    can: () => true,
    readOnly: false,
    askAi: vi.fn(),
  };
}

// The area and its sample reads take their time on a loaded machine; this is how long they may.
const LOADED = { timeout: 20_000 };
const AT_MOST_MS = 40_000;

beforeEach(() => {
  resetSampleData();
  noticeStore.set([]);
});

async function showDay() {
  const context = caseContext();
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <TimeList context={context} />
    </QueryClientProvider>,
  );
  const grid = await screen.findByRole('grid', { name: /^Time for / }, LOADED);
  // Today's sample time begins with what the service captured from the morning's activity,
  // 9:00–10:24 AM, which no one has kept yet; the day's other entries are stored.
  await within(grid).findByText(/^9:00–10:24/, undefined, LOADED);
  const captured = grid.querySelector<HTMLElement>('[data-row^="captured:"]')!;
  const stored = grid.querySelector<HTMLElement>('[data-row^="te-"]')!;
  return { context, grid, captured, stored };
}

const notices = () => noticeStore.get().map((notice) => notice.text);

function menuOf(row: HTMLElement): Array<[string, boolean]> {
  fireEvent.mouseDown(row, { button: 2 });
  fireEvent.contextMenu(row);
  const items = screen.getAllByRole('menuitem').map((item): [string, boolean] => [item.textContent ?? '', (item as HTMLButtonElement).disabled]);
  fireEvent.keyDown(screen.getByRole('menu'), { key: 'Escape' });
  return items;
}

describe('captured time not yet kept', () => {
  it('offers no way to open it, and says why when a key or double-click asks', async () => {
    const { context, grid, captured } = await showDay();
    expect(captured.textContent).toMatch(/^9:00–10:24 AM.*Captured$/);
    expect(menuOf(captured).slice(0, 3)).toEqual([
      ['Open↵', true],
      ['Open in New WindowCtrl+↵', true],
      ['Quick LookSpace', true],
    ]);

    fireEvent.mouseDown(captured, { button: 0 });
    const presses: Array<() => void> = [
      () => fireEvent.keyDown(grid, { key: 'Enter' }),
      () => fireEvent.keyDown(grid, { key: 'Enter', ctrlKey: true }),
      () => fireEvent.keyDown(grid, { key: ' ' }),
      () => fireEvent.doubleClick(captured),
    ];
    for (const press of presses) {
      noticeStore.set([]);
      press();
      expect(notices()).toEqual([UNSAVED_DOES_NOT_OPEN]);
    }
    expect(context.openItem).not.toHaveBeenCalled();
    expect(context.openWindow).not.toHaveBeenCalled();
    expect(context.quickLook).not.toHaveBeenCalled();
  }, AT_MOST_MS);

  it('leaves the day’s stored entries opening every way', async () => {
    const { context, grid, stored } = await showDay();
    expect(menuOf(stored).slice(0, 3).map(([, disabled]) => disabled)).toEqual([false, false, false]);
    fireEvent.mouseDown(stored, { button: 0 });
    fireEvent.keyDown(grid, { key: 'Enter' });
    fireEvent.keyDown(grid, { key: 'Enter', ctrlKey: true });
    fireEvent.keyDown(grid, { key: ' ' });
    expect(context.openItem).toHaveBeenCalledWith('timeEntry', expect.stringMatching(/^te-/), expect.stringMatching(/ h · /));
    expect(context.openWindow).toHaveBeenCalledTimes(1);
    expect(context.quickLook).toHaveBeenCalledTimes(1);
    expect(notices()).toEqual([]);
  }, AT_MOST_MS);
});
