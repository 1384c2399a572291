import { beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('./shell', async (real) => (await import('./shell.fake')).mockShellModule(await real()));

import { fakeInternals as fake } from './shell.fake';
import { nextStreamId, openStream } from './stream';

interface StreamArgs {
  id: string;
  path: string;
  body: unknown;
}

/** Answers `api_stream` by emitting `events` (another stream's events interleaved), then `end`. */
function streams(script: (id: string) => Array<[string, unknown] | ['other', string, unknown]>, finish: 'resolve' | unknown = 'resolve') {
  fake.handle('api_stream', async (args) => {
    const { id } = args as StreamArgs;
    for (const step of script(id)) {
      await Promise.resolve();
      if (step[0] === 'other') fake.emit('stream', { id: 'ask-1-999', event: step[1], data: step[2] });
      else fake.emit('stream', { id, event: step[0], data: step[1] });
    }
    if (finish !== 'resolve') throw finish;
    return null;
  });
}

describe('a stream over api_stream', () => {
  beforeEach(() => fake.reset());

  it('keeps only its own events and settles on the answer', async () => {
    const seen: Array<[string, unknown]> = [];
    streams(() => [
      ['status', { type: 'status', stage: 'searching', sources: 2 }],
      ['other', 'answer', { segments: ['not ours'] }],
      ['draft', { type: 'draft', texts: ['So far'] }],
      ['answer', { segments: [] }],
      ['end', null],
    ]);
    const ending = await openStream({ prefix: 'ask', path: '/api/v1/matters/m1/assistant', body: { question: 'Who?' }, onEvent: (e, d) => seen.push([e, d]) });
    expect(ending).toEqual({ how: 'answer', data: { segments: [] } });
    expect(seen.map(([event]) => event)).toEqual(['status', 'draft']);
    const args = fake.argsOf('api_stream')[0] as StreamArgs;
    expect(args.id).toMatch(/^ask-\d+-\d+$/);
    expect(args.path).toBe('/api/v1/matters/m1/assistant');
    expect(args.body).toEqual({ question: 'Who?' });
    expect(fake.listenerCount('stream')).toBe(0);
  });

  it.each([
    ['an end after status', [['status', {}], ['end', null]], { how: 'end' }],
    ['an error with its text', [['error', { error: 'Forbidden.' }]], { how: 'error', message: 'Forbidden.' }],
    ['an error without text', [['error', null]], { how: 'error', message: '' }],
    ['a resolution without any event', [], { how: 'end' }],
  ] as const)('settles on %s and leaves no listener', async (_name, events, expected) => {
    streams(() => events.map((event) => [...event] as [string, unknown]));
    const ending = await openStream({ prefix: 'read', path: '/api/v1/x', body: {} });
    expect(ending).toEqual(expected);
    expect(fake.listenerCount('stream')).toBe(0);
  });

  it('settles on the command’s rejection with its reason, after an error event or none', async () => {
    const refusal = { status: 0, code: 'bad_path', message: 'Only Desktop API paths are allowed.' };
    streams(() => [], refusal);
    expect(await openStream({ prefix: 'ask', path: '/x', body: null })).toEqual({ how: 'rejected', reason: refusal });
    expect(fake.listenerCount('stream')).toBe(0);

    const forbidden = { status: 403, code: 'forbidden', message: 'Not on this case.' };
    streams(() => [['error', { error: 'Not on this case.' }]], forbidden);
    expect(await openStream({ prefix: 'ask', path: '/api/v1/x', body: null })).toEqual({ how: 'error', message: 'Not on this case.' });
    expect(fake.listenerCount('stream')).toBe(0);
  });

  it('sends a missing body as null and rejects outside the program without listening', async () => {
    streams(() => [['end', null]]);
    await openStream({ prefix: 'ask', path: '/api/v1/x', body: undefined });
    expect((fake.argsOf('api_stream')[0] as StreamArgs).body).toBeNull();
    fake.desktop = false;
    const ending = await openStream({ prefix: 'ask', path: '/api/v1/x', body: {} });
    expect(ending).toEqual({ how: 'rejected', reason: 'Not running in the desktop app.' });
  });

  it('forms ids that differ within one millisecond', () => {
    const now = vi.spyOn(Date, 'now').mockReturnValue(1700000000000);
    const a = nextStreamId('read');
    const b = nextStreamId('read');
    now.mockRestore();
    expect(a).toMatch(/^read-1700000000000-\d+$/);
    expect(a).not.toBe(b);
  });
});
