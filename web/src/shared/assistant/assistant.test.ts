// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../service/shell', async (real) => (await import('../../service/shell.fake')).mockShellModule(await real()));

import { fakeInternals as fake } from '../../service/shell.fake';
import { askAssistant, askBody, COULD_NOT_ANSWER, CUT_OFF, cutByCodePoint, focusBody, runAgent, type AskProgress } from './assistant';

interface StreamArgs {
  id: string;
  path: string;
  body: { question: string; focus: unknown; localContext?: Array<{ text: string }> };
}

const ANSWER = {
  segments: [{ role: 'answer', text: 'It failed.', citations: [], inference: false, trust: { status: 'VERIFIED', failures: [], notes: [], derived: [] } }],
  missing: null,
  followUps: [],
  actions: [],
  sources: [],
  conversationId: 'c-2',
};

/** `api_stream` emitting these events for its id (and one of another stream first), then resolving or rejecting. */
function stream(events: Array<[string, unknown]>, rejection?: unknown) {
  fake.handle('api_stream', async (args) => {
    const { id } = args as StreamArgs;
    await Promise.resolve();
    fake.emit('stream', { id: 'ask-0-0', event: 'answer', data: { segments: [] } });
    for (const [event, data] of events) {
      await Promise.resolve();
      fake.emit('stream', { id, event, data });
    }
    if (rejection !== undefined) throw rejection;
    return null;
  });
}

function ask(progress: AskProgress[] = []) {
  return askAssistant('m-1', '  Why did it fail?  ', null, 'c-1', (step) => progress.push(step));
}

describe('asking the assistant through the service', () => {
  beforeEach(() => {
    fake.reset();
    window.localStorage.setItem('qv.backend', 'live');
  });

  it('posts the question to the case’s assistant and settles on its own answer, passing progress on', async () => {
    stream([
      ['status', { type: 'status', stage: 'searching', sources: 0 }],
      ['draft', { type: 'draft', texts: ['It'] }],
      ['answer', ANSWER],
      ['end', null],
    ]);
    const progress: AskProgress[] = [];
    const answer = await ask(progress);
    expect(answer.conversationId).toBe('c-2');
    expect(answer.segments[0]!.text).toBe('It failed.');
    expect(progress.map((step) => step.type)).toEqual(['status', 'draft']);
    const args = fake.argsOf('api_stream')[0] as StreamArgs;
    expect(args.path).toBe('/api/v1/matters/m-1/assistant');
    expect(args.id).toMatch(/^ask-\d+-\d+$/);
    expect(args.body).toEqual({ question: 'Why did it fail?', conversationId: 'c-1', focus: null });
    expect(fake.listenerCount('stream')).toBe(0);
  });

  it.each([
    ['a stream ending after "status"', [['status', { type: 'status', stage: 'writing' }], ['end', null]], undefined, CUT_OFF],
    ['an "error" without text', [['error', {}]], undefined, COULD_NOT_ANSWER],
    ['an "error" with text, then the rejection', [['error', { error: 'Not on this case.' }]], { status: 403, code: 'forbidden', message: 'Forbidden.' }, 'Not on this case.'],
    ['a rejected api_stream', [], { status: 0, code: 'network', message: 'Can’t reach Quorvane: timeout' }, 'Can’t reach Quorvane: timeout'],
  ] as const)('fails on %s with its message and leaves no listener', async (_name, events, rejection, message) => {
    stream(events.map((event) => [...event] as [string, unknown]), rejection);
    await expect(ask()).rejects.toMatchObject({ message });
    expect(fake.listenerCount('stream')).toBe(0);
  });

  it('sends at most ten local texts, each cut to 200,000 characters by code point', () => {
    const entry = (n: number, text = 'x') => ({ evidenceId: `e${n}`, sha256: 'a'.repeat(64), text });
    const eleven = Array.from({ length: 11 }, (_, n) => entry(n));
    expect(askBody('Why?', null, null, eleven).localContext?.map((item) => item.evidenceId)).toEqual(
      Array.from({ length: 10 }, (_, n) => `e${n}`),
    );
    const long = askBody('Why?', null, null, [entry(1, 'y'.repeat(250_000))]);
    expect(long.localContext?.[0]?.text).toHaveLength(200_000);
    expect(askBody('Why?', null, null, []).localContext).toBeUndefined();
    // A character outside the basic plane counts once and is never cut in half.
    expect(cutByCodePoint('a😀b', 2)).toBe('a😀');
  });

  it.each([
    [{ label: 'Ann and Count I', personId: 'p1', countId: 'c1' }, { kind: 'witness', id: 'p1' }],
    [{ label: 'Count I', countId: 'c1', evidenceId: 'e1' }, { kind: 'count', id: 'c1' }],
    [{ label: 'HFI-0004', evidenceId: 'e1' }, { kind: 'evidence', id: 'e1' }],
    [{ label: 'Fact 3', factId: 'f3' }, { kind: 'fact', id: 'f3' }],
    [{ label: 'Brief', documentId: 'd1' }, { kind: 'composer', id: 'd1' }],
    [{ label: 'Nothing' }, null],
    [null, null],
  ])('sends the focus %j as %j', (focus, body) => {
    expect(focusBody(focus)).toEqual(body);
  });

  it('turns a count given by its number into its id before starting the Elements agent', async () => {
    fake.handle('api_request', (args) => {
      const { method, path } = args as { method: string; path: string };
      if (method === 'GET' && path === '/api/v1/matters/m-1/counts/2') return { id: 'count-uuid-2' };
      if (method === 'POST' && path === '/api/v1/matters/m-1/agents/run') {
        return { id: 'job-1', agent: 'ELEMENTS', status: 'QUEUED', found: 0, nothingFound: null, error: null, queuedAt: 'x', finishedAt: null };
      }
      throw { status: 404, code: 'not_found', message: 'Not found.' };
    });
    await runAgent('m-1', 'ELEMENTS', 'Elements agent on Count II', { countId: '2' });
    const posted = fake.argsOf('api_request').at(-1) as { body: unknown };
    expect(posted.body).toEqual({ agent: 'ELEMENTS', task: 'Elements agent on Count II', countId: 'count-uuid-2' });
  });
});
