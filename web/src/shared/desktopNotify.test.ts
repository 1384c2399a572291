// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { fakeInternals } from '../service/shell.fake';
import { notifyDesktop, setReviewBadge } from './desktopNotify';

vi.mock('../service/shell', async (real) => (await import('../service/shell.fake')).mockShellModule(await real()));

function notified(): unknown[] {
  return fakeInternals.argsOf('plugin:notification|notify');
}

describe('notifyDesktop', () => {
  let focused: { mockReturnValue(value: boolean): unknown };
  beforeEach(() => {
    fakeInternals.reset();
    fakeInternals.handle('plugin:notification|is_permission_granted', () => true);
    fakeInternals.handle('plugin:notification|notify', () => null);
    focused = vi.spyOn(document, 'hasFocus').mockReturnValue(false);
  });
  afterEach(() => vi.restoreAllMocks());

  it('tells a user who is in another window', async () => {
    await notifyDesktop('Uploads finished', '3 files added to evidence');
    expect(notified()).toEqual([{ options: { title: 'Uploads finished', body: '3 files added to evidence' } }]);
  });

  it.each([
    ['the window has the focus', (): void => void focused.mockReturnValue(true), 'upload'],
    ['upload notifications are off', () => window.localStorage.setItem('qv.notify.uploads', 'off'), 'upload'],
    ['AI notifications are off', () => window.localStorage.setItem('qv.notify.ai', 'off'), 'ai'],
    ['the page is in a browser', (): void => void (fakeInternals.desktop = false), 'upload'],
  ] as const)('stays silent when %s', async (_, arrange, kind) => {
    arrange();
    await notifyDesktop('t', 'b', kind);
    expect(fakeInternals.calls).toEqual([]);
  });

  it('keeps one kind’s switch from silencing the other', async () => {
    window.localStorage.setItem('qv.notify.uploads', 'off');
    await notifyDesktop('Agent finished', '2 suggestions are waiting for review', 'ai');
    expect(notified()).toHaveLength(1);
  });

  it.each([
    ['granted', 1],
    ['denied', 0],
  ])('asks for permission first and goes on only when %s', async (answer, count) => {
    fakeInternals.handle('plugin:notification|is_permission_granted', () => false);
    fakeInternals.handle('plugin:notification|request_permission', () => answer);
    await notifyDesktop('t', 'b');
    expect(notified()).toHaveLength(count);
  });

  it('swallows a failing notification', async () => {
    fakeInternals.handle('plugin:notification|notify', () => Promise.reject('no daemon'));
    await expect(notifyDesktop('t', 'b')).resolves.toBeUndefined();
  });
});

describe('setReviewBadge', () => {
  beforeEach(() => fakeInternals.reset());

  it('sets a positive count and clears for none', async () => {
    fakeInternals.handle('plugin:window|set_badge_count', () => null);
    await setReviewBadge(4);
    await setReviewBadge(0);
    expect(fakeInternals.argsOf('plugin:window|set_badge_count')).toEqual([{ value: 4 }, { value: null }]);
  });
});
