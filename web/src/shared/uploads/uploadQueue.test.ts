// @vitest-environment jsdom
import { QueryClient } from '@tanstack/react-query';
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { fakeInternals } from '../../service/shell.fake';
import { driveKey, StorageKey } from '../../service/localSettings';
import { createUploadQueue } from './uploadQueue';

vi.mock('../../service/shell', async (real) => (await import('../../service/shell.fake')).mockShellModule(await real()));

interface Pending {
  args: { id: string; matterId: string; file: string; fields: unknown };
  resolve: (value: unknown) => void;
  reject: (reason: unknown) => void;
}

/** Every "api_upload" call stays under way until the test answers it. */
function holdUploads(): Pending[] {
  const pending: Pending[] = [];
  fakeInternals.handle(
    'api_upload',
    (args) =>
      new Promise((resolve, reject) => pending.push({ args: args as Pending['args'], resolve, reject })),
  );
  return pending;
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
const NO_FIELDS = { custodian: '', source: '' };

function setup() {
  const notify = vi.fn();
  const queryClient = new QueryClient();
  const invalidate = vi.spyOn(queryClient, 'invalidateQueries');
  const queue = createUploadQueue({ notify, queryClient, now: () => 1700000000000 });
  const states = () => queue.store.get().map((item) => item.state);
  const names = () => queue.store.get().map((item) => item.name);
  return { queue, notify, invalidate, states, names };
}

beforeEach(() => {
  fakeInternals.reset();
  window.localStorage.setItem(StorageKey.backend, 'live');
});

describe('running uploads', () => {
  it('runs two at a time and starts the next as each one ends', async () => {
    const pending = holdUploads();
    const { queue, states } = setup();
    queue.enqueueUploads('m1', ['/a/1.pdf', '/a/2.pdf', 'C:\\b\\3.pdf', '/a/4.pdf', '/a/5.pdf'], NO_FIELDS);

    expect(states()).toEqual(['hashing', 'hashing', 'queued', 'queued', 'queued']);
    expect(queue.store.get().map((item) => item.name)).toEqual(['1.pdf', '2.pdf', '3.pdf', '4.pdf', '5.pdf']);
    expect(queue.store.get().map((item) => item.id)).toEqual([0, 1, 2, 3, 4].map((n) => `up-1700000000000-${n}`));
    await settle();
    expect(pending.map((call) => call.args.file)).toEqual(['/a/1.pdf', '/a/2.pdf']);

    pending[1]!.resolve({ code: 'PX-0002', duplicateOf: null });
    await settle();
    expect(states()).toEqual(['hashing', 'done', 'hashing', 'queued', 'queued']);
    expect(pending.map((call) => call.args.file)).toEqual(['/a/1.pdf', '/a/2.pdf', 'C:\\b\\3.pdf']);
  });

  it('installs one progress listener, just before the first upload, and follows only its own ids', async () => {
    const pending = holdUploads();
    const { queue } = setup();
    expect(fakeInternals.listenerCount('upload')).toBe(0);

    queue.enqueueUploads('m1', ['/a/1.pdf'], NO_FIELDS);
    await settle();
    expect(fakeInternals.listenerCount('upload')).toBe(1);
    const id = pending[0]!.args.id;
    fakeInternals.emit('upload', { id: 'nc-1-0', stage: 'sending', sent: 9, total: 9 });
    fakeInternals.emit('upload', { id, stage: 'sending', sent: 4, total: 10 });
    expect(queue.store.get()[0]).toMatchObject({ state: 'sending', sent: 4, total: 10 });

    queue.enqueueUploads('m1', ['/a/2.pdf'], NO_FIELDS);
    await settle();
    expect(fakeInternals.listenerCount('upload')).toBe(1);
  });

  it('shows an item whose upload reported "done" as finishing until the command answers', async () => {
    const pending = holdUploads();
    const { queue, states } = setup();
    queue.enqueueUploads('m1', ['/a/1.pdf'], NO_FIELDS);
    await settle();
    const { id } = pending[0]!.args;

    for (const [stage, sent] of [['hashing', 0], ['sending', 0], ['waiting', 4], ['sending', 4], ['finishing', 10], ['done', 10]] as const) {
      fakeInternals.emit('upload', { id, stage, sent, total: 10 });
    }
    expect(queue.store.get()[0]).toMatchObject({ state: 'finishing', sent: 10, total: 10 });

    pending[0]!.resolve({ id: 'ev9', code: 'PX-0009', title: '1', duplicateOf: null, reReadAs: null });
    await settle();
    expect(states()).toEqual(['done']);
    expect(queue.store.get()[0]!.code).toBe('PX-0009');
  });

  it('sends blank descriptive fields as null', async () => {
    const pending = holdUploads();
    const { queue } = setup();
    queue.enqueueUploads('m1', ['/a/1.pdf'], { custodian: '  ', source: 'Client laptop' });
    queue.enqueueUploadLater('m1', 'ev4', 'PX-0004', '/cases/m1/Evidence/x.pdf');
    await settle();
    expect(pending.map((call) => call.args)).toEqual([
      { id: 'up-1700000000000-0', matterId: 'm1', file: '/a/1.pdf', fields: { custodian: null, source: 'Client laptop' } },
      { id: 'up-1700000000000-1', matterId: 'm1', file: '/cases/m1/Evidence/x.pdf', fields: { custodian: null, source: null } },
    ]);
  });

  it.each([
    ['the native record', { status: 0, code: 'network', message: 'The connection kept dropping. The upload will resume when you retry.' }, 'The connection kept dropping. The upload will resume when you retry.'],
    ['a record without a text', { code: 'x', message: null }, 'Upload failed.'],
    ['nothing', undefined, 'Upload failed.'],
  ])('keeps a failed item with the text of %s and runs the others on', async (_, reason, text) => {
    const pending = holdUploads();
    const { queue, states } = setup();
    queue.enqueueUploads('m1', ['/a/1.pdf', '/a/2.pdf', '/a/3.pdf'], NO_FIELDS);
    await settle();
    pending[0]!.reject(reason);
    await settle();
    expect(states()).toEqual(['failed', 'hashing', 'hashing']);
    expect(queue.store.get()[0]!.error).toBe(text);
  });
});

describe('the list', () => {
  it('keeps only the failed items ahead of a new batch', async () => {
    const pending = holdUploads();
    const { queue, names } = setup();
    queue.enqueueUploads('m1', ['/done.pdf', '/dup.pdf'], NO_FIELDS);
    await settle();
    pending[0]!.resolve({ code: 'PX-1', duplicateOf: null });
    pending[1]!.resolve({ code: 'PX-0', duplicateOf: 'ev0' });
    queue.enqueueUploads('m1', ['/bad.pdf'], NO_FIELDS);
    await settle();
    pending[2]!.reject({ code: 'file', message: 'That isn’t a file.' });
    await settle();
    expect(queue.store.get().map((item) => [item.name, item.state])).toEqual([
      ['done.pdf', 'done'],
      ['dup.pdf', 'duplicate'],
      ['bad.pdf', 'failed'],
    ]);

    queue.enqueueUploads('m1', ['/new.pdf'], NO_FIELDS);
    expect(names()).toEqual(['bad.pdf', 'new.pdf']);
    queue.clearFinishedUploads();
    expect(names()).toEqual(['bad.pdf', 'new.pdf']);
  });

  it('lets a retried item wait in its place until fewer than two are active', async () => {
    const pending = holdUploads();
    const { queue, states } = setup();
    queue.enqueueUploads('m1', ['/1.pdf', '/2.pdf', '/3.pdf'], NO_FIELDS);
    await settle();
    pending[0]!.reject({ code: 'network', message: 'Offline.' });
    await settle();
    expect(states()).toEqual(['failed', 'hashing', 'hashing']);

    queue.retryUpload(queue.store.get()[0]!.id);
    expect(states()).toEqual(['queued', 'hashing', 'hashing']);
    expect(queue.store.get()[0]!.error).toBeUndefined();

    pending[1]!.resolve({ code: 'PX-2', duplicateOf: null });
    await settle();
    expect(states()).toEqual(['hashing', 'done', 'hashing']);
    expect(pending.map((call) => call.args.file)).toEqual(['/1.pdf', '/2.pdf', '/3.pdf', '/1.pdf']);
  });

  it('refreshes the case and its evidence after each file', async () => {
    const pending = holdUploads();
    const { queue, invalidate } = setup();
    queue.enqueueUploads('m1', ['/1.pdf'], NO_FIELDS);
    await settle();
    pending[0]!.resolve({ code: 'PX-1', duplicateOf: null });
    await settle();
    expect(invalidate.mock.calls.map(([filters]) => filters?.queryKey)).toEqual([['evidence', 'm1'], ['matter', 'm1']]);
  });
});

describe('the finished notification', () => {
  it.each([
    ['one file added', [{ code: 'PX-1', duplicateOf: null }], '1 file added to evidence'],
    [
      'all duplicates',
      [
        { code: 'PX-1', duplicateOf: 'ev1' },
        { code: 'PX-2', duplicateOf: 'ev2' },
      ],
      '0 files added to evidence',
    ],
    [
      'two added',
      [
        { code: 'PX-1', duplicateOf: null },
        { code: 'PX-2', duplicateOf: '' },
      ],
      '2 files added to evidence',
    ],
  ])('counts the files added: %s', async (_, answers, body) => {
    const pending = holdUploads();
    const { queue, notify } = setup();
    queue.enqueueUploads('m1', answers.map((_, n) => `/${n}.pdf`), NO_FIELDS);
    await settle();
    answers.forEach((answer, n) => pending[n]!.resolve(answer));
    await settle();
    expect(notify.mock.calls).toEqual([['Uploads finished', body]]);
  });

  it('is not sent when the last file to end fails', async () => {
    const pending = holdUploads();
    const { queue, notify } = setup();
    queue.enqueueUploads('m1', ['/1.pdf', '/2.pdf'], NO_FIELDS);
    await settle();
    pending[0]!.resolve({ code: 'PX-1', duplicateOf: null });
    await settle();
    pending[1]!.reject({ code: 'http', message: 'The server answered 500.' });
    await settle();
    expect(notify).not.toHaveBeenCalled();
  });
});

describe('files kept on the firm drive', () => {
  const added = { relativePath: 'Evidence/a (2).pdf', filename: 'a (2).pdf', size: 12, sha256: 'ab'.repeat(32), inPlace: false };

  beforeEach(() => {
    window.localStorage.setItem(driveKey('m1'), '/cases/m1');
    fakeInternals.handle('drive_add', () => added);
  });

  it('copies the file into the case folder and registers it with its path', async () => {
    fakeInternals.handle('api_request', () => ({ code: 'PX-0212' }));
    const { queue } = setup();
    queue.enqueueUploads('m1', ['/home/a/a.pdf'], { custodian: ' Ann ', source: '' }, 'drive');
    expect(queue.store.get()[0]!.state).toBe('hashing');
    await vi.waitFor(() => expect(queue.store.get()[0]!.state).toBe('done'));
    expect(fakeInternals.argsOf('drive_add')).toEqual([{ root: '/cases/m1', subfolder: 'Evidence', file: '/home/a/a.pdf' }]);
    expect(fakeInternals.argsOf('api_request')).toEqual([
      {
        method: 'POST',
        path: '/api/v1/matters/m1/evidence/register',
        body: { filename: 'a (2).pdf', size: 12, sha256: added.sha256, mimeType: 'application/pdf', relativePath: 'Evidence/a (2).pdf', custodian: 'Ann' },
      },
    ]);
    expect(queue.store.get()[0]!.code).toBe('PX-0212');
  });

  it('registers the copy it already made when a failed registration is retried', async () => {
    let refuse = true;
    fakeInternals.handle('api_request', () => {
      if (refuse) throw { status: 0, code: 'network', message: 'Can’t reach Quorvane: timed out' };
      return { code: 'PX-0212' };
    });
    const { queue } = setup();
    queue.enqueueUploads('m1', ['/home/a/a.pdf'], NO_FIELDS, 'drive');
    await vi.waitFor(() => expect(queue.store.get()[0]!.state).toBe('failed'));
    expect(queue.store.get()[0]!.error).toBe('Can’t reach Quorvane: timed out');

    refuse = false;
    queue.retryUpload(queue.store.get()[0]!.id);
    await vi.waitFor(() => expect(queue.store.get()[0]!.state).toBe('done'));
    expect(fakeInternals.argsOf('drive_add')).toHaveLength(1);
    const bodies = fakeInternals.argsOf('api_request').map((args) => (args as { body: { relativePath: string } }).body.relativePath);
    expect(bodies).toEqual(['Evidence/a (2).pdf', 'Evidence/a (2).pdf']);
  });

  it('shows a registration the service refuses as a duplicate as already in evidence', async () => {
    fakeInternals.handle('api_request', () => {
      throw { status: 409, code: 'duplicate', message: 'Already in evidence.', duplicateOf: { id: 'ev3', code: 'PX-0003' } };
    });
    const { queue, notify } = setup();
    queue.enqueueUploads('m1', ['/home/a/a.pdf'], NO_FIELDS, 'drive');
    await vi.waitFor(() => expect(queue.store.get()[0]!.state).toBe('duplicate'));
    expect(queue.store.get()[0]!.code).toBe('PX-0003');
    expect(notify).toHaveBeenCalledWith('Uploads finished', '0 files added to evidence');
  });

  it('fails without a case folder and copies nothing', async () => {
    window.localStorage.removeItem(driveKey('m1'));
    const { queue } = setup();
    queue.enqueueUploads('m1', ['/home/a/a.pdf'], NO_FIELDS, 'drive');
    await vi.waitFor(() => expect(queue.store.get()[0]!.state).toBe('failed'));
    expect(queue.store.get()[0]!.error).toBe('Choose this case’s folder on the firm drive first.');
    expect(fakeInternals.argsOf('drive_add')).toEqual([]);
  });
});
