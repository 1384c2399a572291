// @vitest-environment jsdom
import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { NoticeList } from './NoticeList';
import { dismissNotice, noticeStore, showNotice } from './notices';

function texts(): string[] {
  return noticeStore.get().map((notice) => notice.text);
}

describe('notices', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    noticeStore.set([]);
  });
  afterEach(() => vi.useRealTimers());

  it('shows at most three, the oldest pushed out at once', () => {
    for (const text of ['one', 'two', 'three', 'four']) showNotice(text);
    expect(texts()).toEqual(['two', 'three', 'four']);
  });

  it('counts ids up and never reuses one', () => {
    const first = showNotice('a');
    dismissNotice(first);
    expect(showNotice('b')).toBe(first + 1);
  });

  it.each([
    ['info', 5_000],
    ['error', 8_000],
  ] as const)('keeps an %s notice %d ms', (tone, ms) => {
    showNotice('x', { tone });
    vi.advanceTimersByTime(ms - 1);
    expect(texts()).toEqual(['x']);
    vi.advanceTimersByTime(1);
    expect(texts()).toEqual([]);
  });

  it('keeps a notice for the time the caller gives', () => {
    showNotice('Quorvane 0.2.0 is ready', { ms: 20_000 });
    vi.advanceTimersByTime(19_999);
    expect(texts()).toHaveLength(1);
  });

  it('lets a timer of a notice dismissed by hand change nothing later', () => {
    const early = showNotice('early');
    dismissNotice(early);
    showNotice('later', { tone: 'error' });
    const listener = vi.fn();
    const unsubscribe = noticeStore.subscribe(listener);
    vi.advanceTimersByTime(5_000);
    unsubscribe();
    expect(listener).not.toHaveBeenCalled();
    expect(texts()).toEqual(['later']);
  });
});

describe('NoticeList', () => {
  beforeEach(() => noticeStore.set([]));

  it('dismisses a notice before running its action', async () => {
    const seen: string[][] = [];
    render(<NoticeList />);
    act(() => {
      showNotice('Updated EX-1', { action: { label: 'Undo', run: () => seen.push(texts()) } });
      showNotice('Upload failed.', { tone: 'error' });
    });
    expect(screen.getByRole('status')).toHaveProperty('className', 'notices');
    expect(screen.getByText('Upload failed.').closest('.notice')?.className).toBe('notice error');

    await userEvent.click(screen.getByRole('button', { name: 'Undo' }));
    expect(seen).toEqual([['Upload failed.']]);
    expect(screen.queryByText('Updated EX-1')).toBeNull();
  });

  it('renders service text as text, never as markup', () => {
    render(<NoticeList />);
    act(() => {
      showNotice('<img src=x onerror="alert(1)">');
    });
    expect(screen.getByText('<img src=x onerror="alert(1)">')).toBeTruthy();
    expect(document.querySelector('.notices img')).toBeNull();
  });
});
