// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('../../service/shell', async (real) => (await import('../../service/shell.fake')).mockShellModule(await real()));

import { fakeInternals as fake } from '../../service/shell.fake';
import { applyIngestion, COULD_NOT_START, NOT_NAMED, readPleading, uploadPleading } from './calls';

interface Tagged {
  id: string;
}

describe('uploading a pleading', () => {
  beforeEach(() => fake.reset());

  it('listens before it uploads, passes only its own progress and stops listening', async () => {
    const progress: Array<[number, number]> = [];
    fake.handle('api_upload', (args) => {
      const { id } = args as Tagged;
      // Listening already when the command starts.
      expect(fake.listenerCount('upload')).toBe(1);
      fake.emit('upload', { id: 'up-1-1', stage: 'sending', sent: 9, total: 9 });
      fake.emit('upload', { id, stage: 'sending', sent: 50, total: 200 });
      fake.emit('upload', { id, stage: 'done', sent: 200, total: 200 });
      return { id: 'ev-9', code: 'HL-000009', title: 'Complaint', duplicateOf: null, reReadAs: null };
    });
    await expect(uploadPleading('m 1', '/tmp/Complaint.pdf', (sent, total) => progress.push([sent, total]))).resolves.toEqual({
      id: 'ev-9',
      code: 'HL-000009',
    });
    expect(progress).toEqual([
      [50, 200],
      [200, 200],
    ]);
    expect(fake.listenerCount('upload')).toBe(0);
    const [args] = fake.argsOf('api_upload') as Array<Record<string, unknown>>;
    expect(args).toEqual({
      id: expect.stringMatching(/^nc-\d+-\d+$/),
      matterId: 'm 1',
      file: '/tmp/Complaint.pdf',
      fields: { custodian: null, source: null },
    });
  });

  it.each([
    ['a duplicate is read under the existing item', { code: 'HL-000002', duplicateOf: 'ev-2' }, { id: 'ev-2', code: 'HL-000002' }],
    ['a new item under its own id', { id: 'ev-3', code: 'HL-000003', duplicateOf: null }, { id: 'ev-3', code: 'HL-000003' }],
  ])('%s', async (_, answer, expected) => {
    fake.handle('api_upload', () => answer);
    await expect(uploadPleading('m1', '/tmp/a.pdf', () => {})).resolves.toEqual(expected);
  });

  it('refuses an answer that names no item, and stops listening after a failure too', async () => {
    fake.handle('api_upload', () => ({ code: 'HL-000004' }));
    await expect(uploadPleading('m1', '/tmp/a.pdf', () => {})).rejects.toEqual({
      status: 0,
      code: 'bad_response',
      message: NOT_NAMED,
    });
    fake.handle('api_upload', () => Promise.reject({ status: 0, code: 'too_large', message: 'Files over 100 MB can\'t be added.' }));
    await expect(uploadPleading('m1', '/tmp/a.pdf', () => {})).rejects.toMatchObject({ code: 'too_large' });
    expect(fake.listenerCount('upload')).toBe(0);
  });
});

describe('reading a pleading', () => {
  beforeEach(() => fake.reset());

  function streaming(events: (id: string) => Array<[string, string, unknown]>, finish: unknown = 'resolve') {
    fake.handle('api_stream', async (args) => {
      const { id } = args as Tagged;
      expect(fake.listenerCount('stream')).toBe(1);
      for (const [which, event, data] of events(id)) {
        await Promise.resolve();
        fake.emit('stream', { id: which === 'mine' ? id : 'read-1-999', event, data });
      }
      if (finish !== 'resolve') throw finish;
      return null;
    });
  }

  it('streams the review reading of the item, keeps only its own id and returns at "end"', async () => {
    streaming((id) => [
      ['mine', 'parsed', { paragraphs: [], headings: [], money: [] }],
      ['other', 'part', { type: 'party', name: 'Not ours', role: 'PLAINTIFF' }],
      ['mine', 'part', { type: 'party', name: 'Acme Inc.', role: 'PLAINTIFF' }],
      ['mine', 'done', { ingestionId: 'ing-1', referenced: [] }],
      ['mine', 'end', null],
      ['mine', 'part', { type: 'party', name: 'Too late', role: 'DEFENDANT' }],
      [id, 'x', null],
    ]);
    const seen: string[] = [];
    await readPleading('m/1', 'ev 2', 'review', (event) => seen.push(event));
    expect(seen).toEqual(['parsed', 'part', 'done']);
    expect(fake.listenerCount('stream')).toBe(0);
    const [args] = fake.argsOf('api_stream') as Array<Record<string, unknown>>;
    expect(args).toEqual({
      id: expect.stringMatching(/^read-\d+-\d+$/),
      path: '/api/v1/matters/m%2F1/evidence/ev%202/read?mode=review',
      body: {},
    });
  });

  it('reads without the mode for "apply"', async () => {
    streaming(() => [['mine', 'end', null]]);
    await readPleading('m1', 'ev1', 'apply', () => {});
    expect((fake.argsOf('api_stream')[0] as { path: string }).path).toBe('/api/v1/matters/m1/evidence/ev1/read');
  });

  it.each([
    [
      'an "error" event then a rejection gives that one error',
      (): Array<[string, string, unknown]> => [['mine', 'error', { error: 'You can’t read pleadings in this case.' }]],
      { status: 403, code: 'forbidden', message: 'You can’t read pleadings in this case.' },
      [['error', { error: 'You can’t read pleadings in this case.' }]],
    ],
    [
      'a rejection without an event gives its message',
      (): Array<[string, string, unknown]> => [],
      { status: 401, code: 'signed_out', message: 'Signed out.' },
      [['error', { error: 'Signed out.' }]],
    ],
    [
      'a rejection without a message gives the fallback',
      (): Array<[string, string, unknown]> => [],
      'Command api_stream not found',
      [['error', { error: COULD_NOT_START }]],
    ],
  ])('%s, and returns without "end"', async (_, events, rejection, expected) => {
    streaming(events, rejection);
    const seen: Array<[string, unknown]> = [];
    await readPleading('m1', 'ev1', 'review', (event, data) => seen.push([event, data]));
    expect(seen.filter(([event]) => event === 'error')).toEqual(expected);
    expect(fake.listenerCount('stream')).toBe(0);
  });

  it('applies the picks through the service', async () => {
    localStorage.setItem('qv.backend', 'live');
    try {
      fake.handle('api_request', () => ({ ok: true }));
      const picks = { caseDetails: true, pleading: false, referenced: false, parties: ['Acme Inc.'], counts: [1], people: [], facts: [0], dates: [] };
      await applyIngestion('m1', 'ing/1', picks);
      expect(fake.argsOf('api_request')).toEqual([
        { method: 'POST', path: '/api/v1/matters/m1/ingestions/ing%2F1/apply', body: { picks } },
      ]);
    } finally {
      localStorage.removeItem('qv.backend');
    }
  });
});
