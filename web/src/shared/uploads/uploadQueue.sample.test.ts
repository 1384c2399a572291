// @vitest-environment jsdom
// Apart from the live tests: a page that has once used the service stays on it.
import { QueryClient } from '@tanstack/react-query';
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { fakeInternals } from '../../service/shell.fake';
import { driveKey } from '../../service/localSettings';
import { evidenceRows, SAMPLE_MATTER_ID } from '../sample';
import { createUploadQueue } from './uploadQueue';

vi.mock('../../service/shell', async (real) => (await import('../../service/shell.fake')).mockShellModule(await real()));

const NO_FIELDS = { custodian: '', source: '' };

beforeEach(() => fakeInternals.reset());

describe('on the sample backend', () => {
  it('simulates sending a firm-drive item and marks it uploaded', async () => {
    const onDrive = evidenceRows().find((row) => row.location === 'FIRM_DRIVE')!;
    const seen: number[] = [];
    const queue = createUploadQueue({ notify: vi.fn(), queryClient: new QueryClient(), sleep: async () => {} });
    queue.store.subscribe((items) => {
      if (items[0]!.state === 'sending') seen.push(items[0]!.sent);
    });

    queue.enqueueUploadLater(SAMPLE_MATTER_ID, onDrive.id, onDrive.code, '/cases/m1/Evidence/x.pdf');
    await vi.waitFor(() => expect(['done', 'failed']).toContain(queue.store.get()[0]!.state));

    expect(queue.store.get()[0]!.state).toBe('done');
    expect(seen).toEqual([0, 250_000, 500_000, 750_000]);
    expect(queue.store.get()[0]!.code).toBe(onDrive.code);
    expect(evidenceRows().find((row) => row.id === onDrive.id)).toMatchObject({ location: 'QUORVANE', path: null });
    expect(fakeInternals.argsOf('api_upload')).toEqual([]);
  });

  it('registers a firm-drive file with the sample data, and the same file again as a duplicate', async () => {
    window.localStorage.setItem(driveKey(SAMPLE_MATTER_ID), '/cases/sample');
    fakeInternals.handle('drive_add', () => ({ relativePath: 'Evidence/memo.txt', filename: 'memo.txt', size: 5, sha256: 'cd'.repeat(32), inPlace: false }));
    const queue = createUploadQueue({ notify: vi.fn(), queryClient: new QueryClient() });
    queue.enqueueUploads(SAMPLE_MATTER_ID, ['/home/a/memo.txt', '/home/b/memo.txt'], NO_FIELDS, 'drive');
    await vi.waitFor(() => expect(queue.store.get().map((item) => item.state)).not.toContain('hashing'), { timeout: 2000 });
    const [first, second] = queue.store.get();
    expect(first!.state).toBe('done');
    expect(second).toMatchObject({ state: 'duplicate', code: first!.code });
  });
});
