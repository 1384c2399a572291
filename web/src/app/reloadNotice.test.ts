import { afterEach, describe, expect, it, vi } from 'vitest';

import { noticeStore } from '../shared/notices';
import { noticeReloadedPage, RELOADED_MS, RELOADED_TEXT } from './reloadNotice';

describe('the start of a page the shell loaded again', () => {
  afterEach(() => {
    noticeStore.set([]);
    vi.useRealTimers();
  });

  it('says the window was reloaded, long enough to be read while the view draws', () => {
    vi.useFakeTimers();
    noticeReloadedPage(true);
    expect(noticeStore.get()).toEqual([expect.objectContaining({ text: RELOADED_TEXT, tone: 'error' })]);
    vi.advanceTimersByTime(RELOADED_MS - 1);
    expect(noticeStore.get()).toHaveLength(1);
    vi.advanceTimersByTime(1);
    expect(noticeStore.get()).toEqual([]);
  });

  it('says nothing on an ordinary start', () => {
    noticeReloadedPage(false);
    expect(noticeStore.get()).toEqual([]);
  });
});
