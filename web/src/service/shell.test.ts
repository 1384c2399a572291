import { beforeEach, describe, expect, it, vi } from 'vitest';

import { createShell, type Internals } from './shell';
import { FakeInternals } from './shell.fake';

describe('the door to the shell', () => {
  let fake: FakeInternals;
  let shell: ReturnType<typeof createShell>;
  beforeEach(() => {
    fake = new FakeInternals();
    shell = createShell(() => (fake.desktop ? fake : undefined));
  });

  it('delivers the events a command emits while it is under way, before it answers', async () => {
    const seen: string[] = [];
    fake.handle('api_upload', async (args) => {
      const { id } = args as { id: string };
      for (const stage of ['hashing', 'sending', 'done']) {
        await Promise.resolve();
        fake.emit('upload', { id, stage });
      }
      return { id: 'e1' };
    });
    const stop = shell.listen('upload', (payload) => seen.push((payload as { stage: string }).stage));
    const answer = await shell.invoke('api_upload', { id: 'up-1-1' });
    seen.push('answered');
    stop();
    stop();
    expect(answer).toEqual({ id: 'e1' });
    expect(seen).toEqual(['hashing', 'sending', 'done', 'answered']);
    expect(fake.listenerCount('upload')).toBe(0);
  });

  it('loads each plugin’s calls on first use and sends them by their plugin names', async () => {
    fake.handle('plugin:app|version', () => '0.1.29');
    fake.handle('plugin:path|join', (args) => (args as { paths: string[] }).paths.join('/'));
    fake.handle('plugin:updater|check', () => ({ rid: 4, version: '0.2.0', currentVersion: '0.1.29' }));
    fake.handle('plugin:updater|download_and_install', () => null);
    fake.handle('plugin:process|restart', () => null);

    await expect(shell.appVersion()).resolves.toBe('0.1.29');
    await expect(shell.pathJoin('/cases', 'acme')).resolves.toBe('/cases/acme');
    const update = await shell.updater.check();
    await shell.updater.downloadAndInstall(update!);
    await shell.restart();
    expect(fake.calls.slice(-2)).toEqual([
      { cmd: 'plugin:updater|download_and_install', args: { rid: 4 } },
      { cmd: 'plugin:process|restart', args: undefined },
    ]);
  });

  it('freezes dialog options so a later change by the caller cannot alter the question', async () => {
    fake.handle('plugin:dialog|open', (args) => {
      expect(Object.isFrozen((args as { options: object }).options)).toBe(true);
      return null;
    });
    const options = { multiple: true };
    await shell.dialog.open(options);
    expect(fake.argsOf('plugin:dialog|open')).toEqual([{ options: { multiple: true } }]);
  });

  it('tells a page that took the place of a lost one, and only that page', () => {
    const internals = (reloaded?: boolean): Internals => ({
      invoke: () => Promise.resolve(null),
      listen: () => 1,
      unlisten: () => {},
      metadata: { windowLabel: 'prefs', ...(reloaded === undefined ? {} : { reloaded }) },
      convertFileSrc: (path) => path,
    });
    expect(createShell(() => internals(true)).wasReloaded()).toBe(true);
    expect(createShell(() => internals(false)).wasReloaded()).toBe(false);
    expect(createShell(() => internals()).wasReloaded()).toBe(false);
    expect(createShell(() => undefined).wasReloaded()).toBe(false);
  });

  it('outside the program says so, listens to nothing and rejects any command', async () => {
    fake.desktop = false;
    const handler = vi.fn();
    shell.listen('menu', handler)();
    expect(shell.isDesktop()).toBe(false);
    expect(shell.convertFileSrc('/tmp/a.pdf')).toBeNull();
    await expect(shell.invoke('show_cases')).rejects.toBeTypeOf('string');
    expect(fake.calls).toEqual([]);
  });
});
