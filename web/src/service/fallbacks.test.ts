// The wrappers that hold a browser fallback: inside the program each makes its native call; in a
// browser each answers its fallback without one, so no caller needs to ask where it runs.
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { signInAvailable } from './auth';
import { localFilesAvailable, pickFile, postFileMultipart } from './files';
import { showDesktopNotification } from './notifications';
import { fakeInternals } from './shell.fake';
import { programVersion, updatesAvailable } from './updates';
import { closeProgramWindow, programWindowTitle, setWindowBadge, startWindowDrag } from './windows';

vi.mock('./shell', async (real) => (await import('./shell.fake')).mockShellModule(await real()));

interface Case {
  name: string;
  run: () => unknown;
  /** The native calls it makes inside the program, with their arguments. */
  calls: Array<[string, unknown]>;
  /** What it answers inside the program (the fake answers each command as below). */
  program: unknown;
  /** What it answers in a browser, where it makes no call. */
  browser: unknown;
}

const PLEADING = { name: 'Pleading', extensions: ['pdf', 'docx'] };

const CASES: Case[] = [
  { name: 'localFilesAvailable', run: localFilesAvailable, calls: [], program: true, browser: false },
  { name: 'signInAvailable', run: signInAvailable, calls: [], program: true, browser: false },
  { name: 'updatesAvailable', run: updatesAvailable, calls: [], program: true, browser: false },
  { name: 'programVersion', run: programVersion, calls: [['plugin:app|version', undefined]], program: '0.1.29', browser: null },
  { name: 'programWindowTitle', run: programWindowTitle, calls: [['plugin:window|title', undefined]], program: 'EX 1', browser: null },
  { name: 'closeProgramWindow', run: closeProgramWindow, calls: [['plugin:window|close', undefined]], program: undefined, browser: undefined },
  { name: 'startWindowDrag', run: startWindowDrag, calls: [['plugin:window|start_dragging', undefined]], program: undefined, browser: undefined },
  { name: 'setWindowBadge', run: () => setWindowBadge(3), calls: [['plugin:window|set_badge_count', { value: 3 }]], program: undefined, browser: undefined },
  {
    name: 'pickFile',
    run: () => pickFile(PLEADING),
    calls: [['plugin:dialog|open', { options: { multiple: false, filters: [PLEADING] } }]],
    program: '/home/u/complaint.pdf',
    browser: null,
  },
  {
    name: 'showDesktopNotification',
    run: () => showDesktopNotification('Uploaded', 'EX 1'),
    calls: [
      ['plugin:notification|is_permission_granted', undefined],
      ['plugin:notification|notify', { options: { title: 'Uploaded', body: 'EX 1' } }],
    ],
    program: undefined,
    browser: undefined,
  },
];

function answerEveryCommand(): void {
  fakeInternals
    .handle('plugin:app|version', () => '0.1.29')
    .handle('plugin:window|title', () => 'EX 1')
    .handle('plugin:window|close', () => null)
    .handle('plugin:window|start_dragging', () => null)
    .handle('plugin:window|set_badge_count', () => null)
    .handle('plugin:dialog|open', () => ['/home/u/complaint.pdf'])
    .handle('plugin:notification|is_permission_granted', () => true)
    .handle('plugin:notification|notify', () => null);
}

/** What the wrapper answers and the native calls it made (a call it does not wait for included). */
async function callsOf(run: () => unknown): Promise<{ answer: unknown; calls: Array<[string, unknown]> }> {
  const answer = await run();
  return { answer, calls: fakeInternals.calls.map((call) => [call.cmd, call.args]) };
}

describe('the wrappers with a browser fallback', () => {
  beforeEach(() => {
    fakeInternals.reset();
    answerEveryCommand();
  });

  it.each(CASES)('$name makes its call inside the program', async ({ run, calls, program }) => {
    expect(await callsOf(run)).toEqual({ answer: program, calls });
  });

  it.each(CASES)('$name answers without a call in a browser', async ({ run, browser }) => {
    fakeInternals.desktop = false;
    expect(await callsOf(run)).toEqual({ answer: browser, calls: [] });
  });

  it('keeps a refused drag to itself', async () => {
    fakeInternals.handle('plugin:window|start_dragging', () => Promise.reject('Command plugin:window|start_dragging not allowed by ACL'));
    const unhandled = vi.fn();
    process.on('unhandledRejection', unhandled);
    try {
      startWindowDrag();
      await vi.waitFor(() => expect(fakeInternals.argsOf('plugin:window|start_dragging')).toHaveLength(1));
      await new Promise((resolve) => setImmediate(resolve));
      expect(unhandled).not.toHaveBeenCalled();
    } finally {
      process.off('unhandledRejection', unhandled);
    }
  });

  it('posts a local file as a multipart form inside the program, and refuses in a browser', async () => {
    fakeInternals.handle('api_multipart', () => ({ caption: null }));
    await expect(postFileMultipart('/api/v1/firms/f%201/caption', '/home/u/c.pdf', 'file')).resolves.toEqual({ caption: null });
    expect(fakeInternals.argsOf('api_multipart')).toEqual([{ path: '/api/v1/firms/f%201/caption', file: '/home/u/c.pdf', field: 'file' }]);

    fakeInternals.reset();
    fakeInternals.desktop = false;
    await expect(postFileMultipart('/api/v1/firms/f/caption', '/home/u/c.pdf', 'file')).rejects.toBe('Not running in the desktop app.');
    expect(fakeInternals.calls).toEqual([]);
  });
});
