// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { queryClient } from '../../service/queryClient';
import { requestApi, serviceWrite } from '../../service/request';
import { noticeStore } from '../../shared/notices';
import { resetSampleData, SAMPLE_MATTER_ID } from '../../shared/sample';
import { redoStore, undoLast, undoStore } from '../../shared/undo';
import {
  addWitness,
  changedText,
  designate,
  editPerson,
  editWitness,
  merge,
  moveWitnessQuestion,
  resolve,
  review,
} from './actions';
import { readPeople, readPerson } from './data';
import {
  NOT_SUBMITTED,
  SIGNED_FINAL,
  sampleAffidavits,
  samplePeople,
  samplePerson,
  sampleWitness,
  sampleWitnesses,
} from './sample';

const backend = vi.hoisted(() => ({ kind: 'sample' as 'sample' | 'live' }));
vi.mock('../../service/backendChoice', () => ({ currentBackendKind: () => backend.kind, noteLiveUse: () => undefined }));
vi.mock('../../service/request', async (real) => {
  const actual = await real<typeof import('../../service/request')>();
  const requestApi = vi.fn();
  return {
    ...actual,
    requestApi,
    serviceWrite: vi.fn((method: string, path: string, body: unknown, sample: () => unknown) =>
      backend.kind === 'live' ? requestApi(method, path, body) : actual.sampleWrite(sample),
    ),
  };
});

const M = SAMPLE_MATTER_ID;
const base = `/api/v1/matters/${M}`;
const writes = () => vi.mocked(serviceWrite).mock.calls.map(([method, path, body]) => [method, path.replace(base, ''), body]);
const notices = () => noticeStore.get().map((notice) => notice.text);

beforeEach(() => {
  backend.kind = 'sample';
  resetSampleData();
  undoStore.set([]);
  redoStore.set([]);
  noticeStore.set([]);
  queryClient.clear();
  vi.mocked(serviceWrite).mockClear();
  vi.mocked(requestApi).mockReset();
});

describe('the sample people', () => {
  it('hold the case as loaded and agree with its badges', () => {
    const people = samplePeople(M).items;
    const witnesses = sampleWitnesses(M).items;
    expect([witnesses.length, people.length, sampleAffidavits(M).total]).toEqual([23, 41, 3]);
    expect(witnesses.every((row) => people.some((person) => person.id === row.id))).toBe(true);
    expect(people.filter((row) => row.identity === 'POSSIBLE_DUPLICATE' || row.identity === 'INITIALS_ONLY')).toHaveLength(2);
    expect(sampleAffidavits(M).items.filter((row) => row.status === 'SUBMITTED')).toHaveLength(1);
    expect(sampleWitnesses('another-case').total).toBe(0);
  });

  it('refuses reviews of a signed and of a draft statement', async () => {
    expect(await review(M, { id: 'aff-2', title: 'Statement of Marcus Hale' }, 'ACCEPT', null)).toBe(false);
    expect(notices()).toContain(SIGNED_FINAL);
    const draft = sampleAffidavits(M).items[0]!;
    (await import('../../shared/sample')).sampleTable('people').affidavits[0]!.status = 'DRAFT';
    expect(await review(M, draft, 'RETURN', 'Please fix')).toBe(false);
    expect(notices()).toContain(NOT_SUBMITTED);
  });

  it('merges a possible duplicate: mentions and aliases joined, counts added, the record gone', async () => {
    const duplicate = samplePeople(M).items.find((row) => row.identity === 'POSSIBLE_DUPLICATE')!;
    const gone = samplePerson(M, duplicate.id)!;
    const kept = structuredClone(samplePerson(M, 'person-dana-whitfield')!);
    expect(await merge(M, gone, { id: kept.id, fullName: kept.fullName })).toBe(true);
    const after = samplePerson(M, kept.id)!;
    expect(after.aliases).toEqual(expect.arrayContaining([gone.fullName, ...gone.aliases]));
    expect(after.mentionedIn.map((doc) => doc.id)).toEqual(expect.arrayContaining(gone.mentionedIn.map((doc) => doc.id)));
    expect([after.facts, after.evidence]).toEqual([kept.facts + gone.facts, kept.evidence + gone.evidence]);
    expect(samplePerson(M, gone.id)).toBeNull();
    expect(notices()).toContain(`Merged ${gone.fullName} into Dana Whitfield`);
    expect(undoStore.get()).toHaveLength(0);
  });

  it('adds a witness with a client id and a person with it; undo removes both', async () => {
    const before = samplePeople(M).total;
    const id = await addWitness(M, { fullName: ' Ada Quill ', role: '', organization: 'Quill LLC', stance: 'NEUTRAL' });
    expect(id).toMatch(/^w-[0-9a-z]+$/);
    expect(writes()[0]).toEqual(['POST', '/witnesses', { id, fullName: 'Ada Quill', role: null, organization: 'Quill LLC', stance: 'NEUTRAL' }]);
    expect(samplePeople(M).total).toBe(before + 1);
    expect(notices()).toContain('Added Ada Quill');
    await undoLast();
    expect(samplePeople(M).total).toBe(before);
    expect(sampleWitness(M, id!)).toBeNull();
  });

  it('sends a cleared e-mail as null and clears it', async () => {
    const witness = structuredClone(sampleWitness(M, 'person-marcus-hale')!);
    await editWitness(M, witness, { ...witness, email: '  ' });
    expect(writes()).toEqual([['PATCH', '/witnesses/person-marcus-hale', { email: null, ifVersion: '1' }]]);
    expect(sampleWitness(M, witness.id)!.email).toBeNull();
    expect(notices()).toContain('Updated Marcus Hale');
  });

  it('answers a stale edit with the sentence of a 409 and reads again', async () => {
    const witness = { ...structuredClone(sampleWitness(M, 'person-marcus-hale')!), version: '0' };
    const refresh = vi.spyOn(queryClient, 'invalidateQueries');
    expect(await editWitness(M, witness, { ...witness, role: 'COO' })).toBe(false);
    expect(notices()).toContain(changedText('Marcus Hale'));
    expect(refresh).toHaveBeenCalled();
  });

  it('refreshes when the second PATCH of a move fails, so the stored order shows', async () => {
    const witness = structuredClone(sampleWitness(M, 'person-marcus-hale')!);
    const refresh = vi.spyOn(queryClient, 'invalidateQueries');
    vi.mocked(serviceWrite).mockImplementationOnce((_m, _p, _b, sample) => Promise.resolve(sample()));
    vi.mocked(serviceWrite).mockImplementationOnce(() => Promise.reject({ status: 500, code: 'server', message: 'Broken.' }));
    expect(await moveWitnessQuestion(M, witness, 'q-1-2', -1)).toBe(false);
    expect(refresh).toHaveBeenCalled();
    expect(notices()).toContain('Broken.');
  });

  it('moves a question up with two PATCHes and undoes both', async () => {
    const witness = structuredClone(sampleWitness(M, 'person-marcus-hale')!);
    expect(await moveWitnessQuestion(M, witness, 'q-1-2', -1)).toBe(true);
    expect(writes()).toEqual([
      ['PATCH', '/witnesses/person-marcus-hale/questions/q-1-2', { ordinal: 1 }],
      ['PATCH', '/witnesses/person-marcus-hale/questions/q-1-1', { ordinal: 2 }],
    ]);
    expect(sampleWitness(M, witness.id)!.questions.map((row) => row.id)).toEqual(['q-1-2', 'q-1-1', 'q-1-3']);
    await undoLast();
    expect(sampleWitness(M, witness.id)!.questions.map((row) => row.id)).toEqual(['q-1-1', 'q-1-2', 'q-1-3']);
  });
});

describe('on the live service', () => {
  beforeEach(() => {
    backend.kind = 'live';
  });

  it('designating an expert sends the stance; a client leaves it out', async () => {
    vi.mocked(requestApi).mockResolvedValue({});
    const witness = structuredClone(sampleWitness(M, 'person-alan-cho')!);
    const next = { disclosureStatus: 'BOTH' as const, designations: ['Expert' as const], attorneyApproved: true };
    await designate(M, witness, { ...next, stance: 'EXPERT' });
    await designate(M, witness, { ...next, stance: 'CLIENT' });
    expect(vi.mocked(requestApi).mock.calls.map(([, , body]) => (body as { stance?: string }).stance)).toEqual(['EXPERT', undefined]);
  });

  it('never sends kind, category or identity in a person edit', async () => {
    backend.kind = 'sample';
    const person = structuredClone(samplePerson(M, 'p-17')!);
    backend.kind = 'live';
    vi.mocked(requestApi).mockResolvedValue({ version: '2' });
    await editPerson(M, person, { ...person, kind: 'ENTITY', category: 'COUNSEL', fullName: 'Rosa M. Marquez', aliases: [] });
    const [method, path, body] = vi.mocked(requestApi).mock.calls[0] as unknown as [string, string, Record<string, unknown>];
    expect([method, path.replace(base, '')]).toEqual(['PATCH', '/people/p-17']);
    expect(body).toEqual({ fullName: 'Rosa M. Marquez', ifVersion: '1' });
  });

  it('resolves and undoes with the version the resolve answered', async () => {
    backend.kind = 'sample';
    const person = structuredClone(samplePerson(M, 'p-16')!);
    backend.kind = 'live';
    vi.mocked(requestApi).mockResolvedValueOnce({ version: 'v9' }).mockResolvedValueOnce({ version: 'v10' });
    await resolve(M, person, 'Jordan Kemp', 'BLG000115 p. 2');
    await undoLast();
    const calls = vi.mocked(requestApi).mock.calls.map(([method, path, body]) => [method, path.replace(base, ''), body]);
    expect(calls).toEqual([
      ['POST', '/people/p-16/resolve', { fullName: 'Jordan Kemp', verificationSource: 'BLG000115 p. 2' }],
      ['PATCH', '/people/p-16', { fullName: 'J. K.', identityVerified: false, verificationSource: null, ifVersion: 'v9' }],
    ]);
    expect(notices()).toContain('Resolved J. K.');
  });

  it('reads a party-only row from the list and never puts "party:" in a path', async () => {
    vi.mocked(requestApi).mockImplementation((_method, path) =>
      Promise.resolve(
        path.endsWith('/witnesses')
          ? { items: [], total: 0 }
          : { items: [], total: 0, parties: [{ id: 'x/2', name: 'Nominal Co.', kind: 'ENTITY', role: 'NOMINAL', personId: null }] },
      ) as never,
    );
    const rows = await readPeople(M);
    expect(rows.items[0]).toMatchObject({ id: 'party:x/2', partyOnly: true });
    const one = await readPerson(M, 'party:x/2');
    expect(one.fullName).toBe('Nominal Co.');
    await expect(readPerson(M, 'party:gone')).rejects.toMatchObject({ status: 404, message: 'Not found.' });
    expect(vi.mocked(requestApi).mock.calls.every(([, path]) => !path.includes('party'))).toBe(true);
  });

  it('puts each id into its path as one segment', async () => {
    vi.mocked(requestApi).mockResolvedValue({});
    const witness = { ...structuredClone(sampleWitness(M, 'person-marcus-hale')!), id: 'w/1?x' };
    await editWitness(M, witness, { ...witness, role: 'New' });
    expect(vi.mocked(requestApi).mock.calls[0]![1]).toBe(`${base}/witnesses/w%2F1%3Fx`);
  });
});
