// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { fakeInternals } from '../../service/shell.fake';
import { noticeStore } from '../../shared/notices';
import {
  INSTALL_FAILED,
  UPDATE_NOTICE_MS,
  checkForUpdates,
  checkForUpdatesAtLaunch,
  forgetAvailableUpdate,
  installUpdate,
} from './updates';

vi.mock('../../service/shell', async (real) => (await import('../../service/shell.fake')).mockShellModule(await real()));

const HOUR = 3_600_000;
const NOW = Date.UTC(2025, 0, 10, 12);
const UPDATE = { rid: 7, version: '0.2.0', currentVersion: '0.1.29', body: 'Faster search.' };

const texts = () => noticeStore.get().map((notice) => [notice.text, notice.tone]);
const commands = () => fakeInternals.calls.map((call) => call.cmd);

beforeEach(() => {
  fakeInternals.reset();
  forgetAvailableUpdate();
  noticeStore.set([]);
  vi.useFakeTimers({ now: NOW });
  fakeInternals.handle('plugin:updater|download_and_install', () => null);
  fakeInternals.handle('plugin:process|restart', () => null);
});
afterEach(() => vi.useRealTimers());

describe('the check at launch', () => {
  it('waits a day after the last check', async () => {
    window.localStorage.setItem('qv.updates.lastCheck', String(NOW - 10 * HOUR));
    await checkForUpdatesAtLaunch();
    expect(fakeInternals.calls).toEqual([]);
  });

  it('stores no time when the check fails, so the next launch checks again', async () => {
    fakeInternals.handle('plugin:updater|check', () => Promise.reject('offline'));
    await checkForUpdatesAtLaunch();
    expect(window.localStorage.getItem('qv.updates.lastCheck')).toBeNull();
    expect(texts()).toEqual([]);
    await checkForUpdatesAtLaunch();
    expect(commands()).toEqual(['plugin:updater|check', 'plugin:updater|check']);
  });

  it('shows a found update for 20 seconds with the way to install it', async () => {
    window.localStorage.setItem('qv.updates.lastCheck', 'not a number');
    fakeInternals.handle('plugin:updater|check', () => UPDATE);
    await checkForUpdatesAtLaunch();
    expect(window.localStorage.getItem('qv.updates.lastCheck')).toBe(String(NOW));
    const [notice] = noticeStore.get();
    expect(notice).toMatchObject({ text: 'Quorvane 0.2.0 is ready', action: { label: 'Restart to Update' } });
    notice!.action!.run();
    await vi.waitFor(() =>
      expect(commands().slice(-2)).toEqual(['plugin:updater|download_and_install', 'plugin:process|restart']),
    );
    await vi.advanceTimersByTimeAsync(UPDATE_NOTICE_MS);
    expect(noticeStore.get().some((n) => n.id === notice!.id)).toBe(false);
  });

  it('does nothing in a browser', async () => {
    fakeInternals.desktop = false;
    await checkForUpdatesAtLaunch();
    await expect(checkForUpdates()).resolves.toBeNull();
  });
});

describe('installing', () => {
  it('installs what the last check found, then restarts', async () => {
    fakeInternals.handle('plugin:updater|check', () => UPDATE);
    await expect(checkForUpdates()).resolves.toEqual({ version: '0.2.0', notes: 'Faster search.' });
    await installUpdate();
    expect(texts()).toEqual([['Downloading Quorvane 0.2.0…', 'info']]);
    expect(fakeInternals.argsOf('plugin:updater|download_and_install')).toEqual([{ rid: 7 }]);
    expect(commands().slice(-1)).toEqual(['plugin:process|restart']);
  });

  it('says it is up to date only after a check that found nothing', async () => {
    fakeInternals.handle('plugin:updater|check', () => null);
    await installUpdate();
    expect(texts()).toEqual([['Quorvane is up to date', 'info']]);
  });

  it('says why when the check before installing fails', async () => {
    fakeInternals.handle('plugin:updater|check', () => Promise.reject('the manifest could not be read'));
    await installUpdate();
    expect(texts()).toEqual([['Couldn’t check for updates. the manifest could not be read', 'error']]);
    expect(commands()).toEqual(['plugin:updater|check']);
  });

  it.each([
    [{ code: 'signature', message: 'The installer’s signature is not valid.' }, 'The installer’s signature is not valid.'],
    ['  disk full ', `${INSTALL_FAILED} disk full`],
    ['', INSTALL_FAILED],
    [null, INSTALL_FAILED],
  ])('shows the failure %j of the download as an error', async (reason, text) => {
    fakeInternals.handle('plugin:updater|check', () => UPDATE);
    fakeInternals.handle('plugin:updater|download_and_install', () => Promise.reject(reason));
    await installUpdate();
    expect(texts().slice(-1)).toEqual([[text, 'error']]);
    expect(commands()).not.toContain('plugin:process|restart');
  });
});
