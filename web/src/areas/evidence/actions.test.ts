// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

import type { EvidenceDetail } from '../../service/contract';
import { queryClient } from '../../service/queryClient';
import { noticeStore } from '../../shared/notices';
import { buildEvidenceRows, synthesizeDetail } from '../../shared/sample/evidence';
import { redoLast, redoStore, undoLast, undoStore } from '../../shared/undo';

// The service as the live path meets it: every write recorded, each answer a new version.
const sent: Array<{ method: string; path: string; body: unknown }> = [];
let version = 1;
let refuse: ((method: string, path: string) => unknown) | null = null;
vi.mock('../../service/request', () => ({
  serviceWrite: vi.fn(async (method: string, path: string, body: unknown) => {
    sent.push({ method, path, body });
    const refusal = refuse?.(method, path);
    if (refusal) throw refusal;
    version += 1;
    return path.endsWith('/annotations') ? { id: `n-${version}` } : { version: String(version) };
  }),
  serviceRead: vi.fn(),
}));

const { detailChanges, editValuesOf, markPrivilege, privilegeMarkLabel, updateDetails, addNote } = await import('./actions');
const { CONFLICT_SENTENCE } = await import('./labels');

const item = (changes: Partial<EvidenceDetail> = {}): EvidenceDetail => ({
  ...synthesizeDetail(buildEvidenceRows()[4]!),
  custodian: 'Priya Anand',
  description: 'Signed by the inspector.',
  significance: 'IMPORTANT',
  significanceNote: 'Shows the loss.',
  ...changes,
});

beforeEach(() => {
  sent.length = 0;
  version = 1;
  refuse = null;
  undoStore.set([]);
  redoStore.set([]);
  noticeStore.set([]);
  queryClient.clear();
});

describe('the changed fields of a save', () => {
  const base = item();
  const values = editValuesOf(base);
  it.each([
    ['an unchanged form', true, {}, { patch: {} }],
    ['the same day written as a date', true, { date: base.dateCreated!.slice(0, 10) }, { patch: {} }],
    ['a new day on ten characters', true, { date: '2024-07-23' }, { patch: { dateCreated: '2024-07-23' } }],
    ['a cleared custodian', true, { custodian: '  ' }, { patch: { custodian: null } }],
    ['a cleared description, sample', false, { description: '' }, { patch: { description: null } }],
    ['a blank title keeps the old one', true, { title: '   ' }, { patch: {} }],
    ['a trimmed title', false, { title: ' New title ' }, { patch: { title: 'New title' } }],
    [
      'the significance note alone',
      true,
      { significanceNote: 'The only written notice.' },
      { patch: {}, flag: { significance: 'IMPORTANT', note: 'The only written notice.' } },
    ],
    ['significance cleared, live', true, { significance: '' }, { patch: {}, flag: null }],
    ['significance, sample', false, { significance: 'CRITICAL' }, { patch: { significance: 'CRITICAL' } }],
    ['notes are the sample’s', true, { notes: 'x' }, { patch: {} }],
    ['notes, sample', false, { notes: 'Work product.' }, { patch: { notes: 'Work product.' } }],
    ['authentication is the service’s', false, { authenticationNote: 'By the custodian.' }, { patch: {} }],
    ['privilege', true, { privilege: 'ATTORNEY_CLIENT' }, { patch: { privilege: 'ATTORNEY_CLIENT' } }],
  ] as const)('%s', (_name, live, change, expected) => {
    expect(detailChanges(base, { ...values, ...change }, live)).toEqual(expected);
  });
});

describe('updating details on the live service', () => {
  it('sends nothing for an unchanged form and still succeeds', async () => {
    const before = item();
    await expect(updateDetails({ matterId: 'm1', item: before, values: editValuesOf(before), live: true })).resolves.toBe(true);
    expect(sent).toEqual([]);
    expect(undoStore.get()).toEqual([]);
  });

  it('carries each answer’s version into the next request: save, undo, redo', async () => {
    const before = item({ version: '1' });
    const values = { ...editValuesOf(before), title: 'Inspection report', significanceNote: 'Now the key one.' };
    await updateDetails({ matterId: 'm 1', item: before, values, live: true });
    await undoLast();
    await redoLast();
    expect(sent.map(({ method, path, body }) => [method, path, body])).toEqual([
      ['PATCH', '/api/v1/matters/m%201/evidence/hfi-0005', { title: 'Inspection report', ifVersion: '1' }],
      ['POST', '/api/v1/matters/m%201/evidence/hfi-0005/flag', { significance: 'IMPORTANT', note: 'Now the key one.' }],
      ['PATCH', '/api/v1/matters/m%201/evidence/hfi-0005', { title: before.title, ifVersion: '3' }],
      ['POST', '/api/v1/matters/m%201/evidence/hfi-0005/flag', { significance: 'IMPORTANT', note: 'Shows the loss.' }],
      ['PATCH', '/api/v1/matters/m%201/evidence/hfi-0005', { title: 'Inspection report', ifVersion: '5' }],
      ['POST', '/api/v1/matters/m%201/evidence/hfi-0005/flag', { significance: 'IMPORTANT', note: 'Now the key one.' }],
    ]);
    expect(noticeStore.get().map((notice) => notice.text)).toEqual([
      'Updated HFI-0005',
      'Undid updated HFI-0005',
      'Redid updated HFI-0005',
    ]);
  });

  it('puts an id into its path as one segment', async () => {
    const before = item({ id: 'a/../b' });
    await updateDetails({ matterId: 'm1', item: before, values: { ...editValuesOf(before), title: 'T' }, live: true });
    expect(sent[0]!.path).toBe('/api/v1/matters/m1/evidence/a%2F..%2Fb');
  });

  it('refreshes the list and item when the flag fails after the PATCH landed', async () => {
    const invalidate = vi.spyOn(queryClient, 'invalidateQueries');
    refuse = (method) => (method === 'POST' ? { status: 500, code: 'server', message: 'The service failed.' } : null);
    const before = item();
    const values = { ...editValuesOf(before), title: 'Renamed', significance: 'CRITICAL' as const };
    await expect(updateDetails({ matterId: 'm1', item: before, values, live: true })).resolves.toBe(false);
    expect(invalidate.mock.calls.map(([filters]) => filters?.queryKey)).toEqual([
      ['evidence', 'm1'],
      ['evidence-item', 'm1', 'hfi-0005'],
    ]);
    expect(noticeStore.get().at(-1)).toMatchObject({ text: 'The service failed.', tone: 'error' });
  });

  it('answers a 409 with the area’s sentence and the other version on screen', async () => {
    const invalidate = vi.spyOn(queryClient, 'invalidateQueries');
    refuse = () => ({ status: 409, code: 'conflict', message: 'Version mismatch.' });
    const before = item();
    await updateDetails({ matterId: 'm1', item: before, values: { ...editValuesOf(before), title: 'X' }, live: true });
    expect(noticeStore.get().at(-1)).toMatchObject({ text: CONFLICT_SENTENCE, tone: 'error' });
    expect(invalidate).toHaveBeenCalled();
  });
});

describe('privilege marks', () => {
  it('gives each of three rows marked work product its own former privilege back', async () => {
    const rows = [
      { id: 'a', code: 'HFI-0001', privilege: 'NON_PRIVILEGED' },
      { id: 'b', code: 'HFI-0002', privilege: 'ATTORNEY_CLIENT' },
      { id: 'c', code: 'HFI-0003', privilege: 'POTENTIALLY_PRIVILEGED' },
    ] as const;
    await markPrivilege('m1', rows, 'ATTORNEY_WORK_PRODUCT', true);
    await undoLast();
    expect(sent.map(({ method, path, body }) => [method, path.split('/').at(-1), body])).toEqual([
      ['PATCH', 'a', { privilege: 'ATTORNEY_WORK_PRODUCT' }],
      ['PATCH', 'b', { privilege: 'ATTORNEY_WORK_PRODUCT' }],
      ['PATCH', 'c', { privilege: 'ATTORNEY_WORK_PRODUCT' }],
      ['PATCH', 'a', { privilege: 'NON_PRIVILEGED' }],
      ['PATCH', 'b', { privilege: 'ATTORNEY_CLIENT' }],
      ['PATCH', 'c', { privilege: 'POTENTIALLY_PRIVILEGED' }],
    ]);
    expect(noticeStore.get()[0]!.text).toBe('Marked 3 items work product');
  });

  it('refreshes when one of several rows fails', async () => {
    const invalidate = vi.spyOn(queryClient, 'invalidateQueries');
    refuse = (_method, path) => (path.endsWith('/b') ? { status: 403, code: 'forbidden', message: 'Not yours.' } : null);
    await markPrivilege('m1', [{ id: 'a', code: 'A', privilege: 'NON_PRIVILEGED' }, { id: 'b', code: 'B', privilege: 'NON_PRIVILEGED' }], 'ATTORNEY_CLIENT', true);
    expect(invalidate).toHaveBeenCalled();
    expect(noticeStore.get().at(-1)).toMatchObject({ text: 'Not yours.', tone: 'error' });
  });

  it.each([
    [[{ code: 'HFI-0004' }], 'ATTORNEY_CLIENT', 'Marked HFI-0004 attorney–client'],
    [[{ code: 'A' }, { code: 'B' }], 'NON_PRIVILEGED', 'Marked 2 items not privileged'],
  ] as const)('labels %j %s as %s', (rows, privilege, label) => {
    expect(privilegeMarkLabel(rows, privilege)).toBe(label);
  });
});

describe('notes', () => {
  it('posts the live body, and undo deletes the note by the id the answer gave', async () => {
    await addNote('m1', { id: 'hfi-0004', code: 'HFI-0004' }, ' Matches the alarm. ', 2, true);
    await undoLast();
    expect(sent.map(({ method, path, body }) => [method, path, body])).toEqual([
      ['POST', '/api/v1/matters/m1/evidence/hfi-0004/annotations', { text: 'Matches the alarm.', page: 2 }],
      ['DELETE', '/api/v1/matters/m1/evidence/hfi-0004/annotations/n-2', undefined],
    ]);
    expect(noticeStore.get()[0]!.text).toBe('Added a note to HFI-0004');
  });

  it('posts the sample body with its layer', async () => {
    await addNote('m1', { id: 'hfi-0004', code: 'HFI-0004' }, 'Note', null, false);
    expect(sent[0]!.body).toEqual({ layer: 'ATTORNEY', page: null, text: 'Note' });
  });
});
