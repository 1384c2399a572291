import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';

import { fakeInternals } from './shell.fake';
import { CLOSE_WAIT_MS, installCloseGuard, registerPendingSave } from './closeGuard';

vi.mock('./shell', async (real) => (await import('./shell.fake')).mockShellModule(await real()));

function destroyed(): number {
  return fakeInternals.argsOf('plugin:window|destroy').length;
}

function requestClose(): void {
  fakeInternals.emit('window-close-requested', null);
}

describe('the close guard in the program', () => {
  beforeAll(() => {
    installCloseGuard();
    installCloseGuard();
  });
  beforeEach(() => {
    vi.useFakeTimers();
    fakeInternals.calls.length = 0;
    fakeInternals.handle('plugin:window|destroy', () => null);
  });
  afterEach(() => vi.useRealTimers());

  it('listens once, however often it is installed', () => {
    expect(fakeInternals.listenerCount('window-close-requested')).toBe(1);
  });

  it('closes at once with nothing pending', async () => {
    requestClose();
    await vi.advanceTimersByTimeAsync(0);
    expect(destroyed()).toBe(1);
  });

  it('waits for a save that takes 2 seconds', async () => {
    const done = registerPendingSave(() => new Promise((resolve) => setTimeout(resolve, 2_000)));
    requestClose();
    await vi.advanceTimersByTimeAsync(1_999);
    expect(destroyed()).toBe(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(destroyed()).toBe(1);
    done();
  });

  it('gives up on saves that never finish or fail after 5 seconds, and closes only once', async () => {
    registerPendingSave(() => new Promise(() => {}));
    registerPendingSave(() => Promise.reject(new Error('disk')));
    registerPendingSave(() => {
      throw new Error('sync');
    });
    requestClose();
    requestClose();
    await vi.advanceTimersByTimeAsync(CLOSE_WAIT_MS - 1);
    expect(destroyed()).toBe(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(destroyed()).toBe(1);
  });

  it('forgets a save once its work is safe', async () => {
    const unregister = registerPendingSave(() => new Promise(() => {}));
    unregister();
    requestClose();
    await vi.advanceTimersByTimeAsync(0);
    expect(destroyed()).toBe(1);
  });
});

describe('the close guard in a browser', () => {
  it('is not installed', async () => {
    vi.resetModules();
    const fresh = await import('./shell.fake');
    fresh.fakeInternals.desktop = false;
    const guard = await import('./closeGuard');
    guard.installCloseGuard();
    fresh.fakeInternals.desktop = true;
    expect(fresh.fakeInternals.listenerCount('window-close-requested')).toBe(0);
  });
});
