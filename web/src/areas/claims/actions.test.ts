// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { queryClient } from '../../service/queryClient';
import { serviceWrite } from '../../service/request';
import { noticeStore } from '../../shared/notices';
import { resetSampleData, SAMPLE_MATTER_ID } from '../../shared/sample';
import { redoLast, redoStore, undoLast, undoStore } from '../../shared/undo';
import {
  addFact,
  canDecide,
  canLink,
  decideContradiction,
  editCount,
  linkEvidenceToFact,
  raiseIssue,
  setIssueStatus,
  unlinkEvidenceFromFact,
} from './actions';
import { sampleCount, sampleFact, sampleFacts, sampleIssue } from './sample';

vi.mock('../../service/request', async (real) => {
  const actual = await real<typeof import('../../service/request')>();
  return { ...actual, serviceWrite: vi.fn(actual.serviceWrite) };
});

const M = SAMPLE_MATTER_ID;
const writes = () => vi.mocked(serviceWrite).mock.calls.map(([method, path, body]) => [method, path.replace(`/api/v1/matters/${M}`, ''), body]);
const notices = () => noticeStore.get().map((notice) => notice.text);

beforeEach(() => {
  resetSampleData();
  undoStore.set([]);
  redoStore.set([]);
  noticeStore.set([]);
  queryClient.clear();
  vi.mocked(serviceWrite).mockClear();
});

describe('counts', () => {
  it('sends a cleared theory as null, and only the changed fields', async () => {
    const count = sampleCount(M, 1)!;
    await editCount(M, 1, count, { title: count.title, claimText: count.claimText, theory: '  ', notes: count.notes });
    expect(writes()).toEqual([['PATCH', '/counts/1', { theory: null }]]);
    expect(sampleCount(M, 1)!.theory).toBeNull();
    expect(notices()).toContain('Updated Count 1');
  });
});

describe('facts', () => {
  it('allows Supports beside Context, not twice', () => {
    const links = [{ id: 'hfi-0009', relation: 'CONTEXT' as const }];
    expect(canLink(links, 'hfi-0009', 'SUPPORTS')).toBe(true);
    expect(canLink([...links, { id: 'hfi-0009', relation: 'SUPPORTS' }], 'hfi-0009', 'SUPPORTS')).toBe(false);
  });

  it('goes on the undo list once posted; redo makes a new id and number', async () => {
    const id = await addFact(M, { statement: 'The seal on trailer 2291 was broken.', occurredAt: '', status: 'ALLEGED', attorneyNotes: '' });
    expect(id).toBe('fact-30');
    expect(notices()).toContain('Added Fact 30');
    expect(undoStore.get()).toHaveLength(1);
    await undoLast();
    expect(sampleFact(M, 'fact-30')).toBeNull();
    await redoLast();
    const numbers = sampleFacts(M).items.map((fact) => [fact.id, fact.number]).slice(-1);
    expect(numbers).toEqual([['fact-31', 31]]);
  });

  it('puts nothing on the list when the post fails', async () => {
    await expect(addFact(M, { statement: '  ', occurredAt: '', status: 'ALLEGED', attorneyNotes: '' })).resolves.toBeNull();
    expect(undoStore.get()).toHaveLength(0);
  });

  it('undoes an unlink under a new link id, and a second cycle uses it', async () => {
    const fact = sampleFact(M, 'fact-7')!;
    const link = fact.evidenceLinks[0]!;
    await unlinkEvidenceFromFact(M, { id: fact.id, number: 7 }, { linkId: link.id, evidenceId: link.evidenceId, code: link.code, relation: link.relation, pinCite: link.pinCite });
    await undoLast();
    const relinked = sampleFact(M, 'fact-7')!.evidenceLinks.find((row) => row.evidenceId === link.evidenceId)!;
    expect(relinked.id).not.toBe(link.id);
    await redoLast();
    await undoLast();
    const unlinks = writes().filter(([method]) => method === 'DELETE').map(([, path]) => path);
    expect(unlinks).toEqual([`/facts/fact-7/evidence/${link.id}`, `/facts/fact-7/evidence/${relinked.id}`]);
  });

  it('links a document and takes it back', async () => {
    await linkEvidenceToFact(M, { id: 'fact-13', number: 13 }, { id: 'hfi-0006', code: 'HFI-0006' }, 'SUPPORTS', ' p. 2 ');
    expect(notices()).toContain('Linked HFI-0006 to Fact 13');
    expect(sampleFact(M, 'fact-13')!.evidenceLinks.map((row) => [row.code, row.pinCite])).toEqual([['HFI-0006', 'p. 2']]);
    await undoLast();
    expect(sampleFact(M, 'fact-13')!.evidenceLinks).toEqual([]);
  });

  it('puts every id into the path as one segment', async () => {
    await unlinkEvidenceFromFact(M, { id: 'a/b', number: 1 }, { linkId: 'x?y', evidenceId: 'e', code: 'E', relation: 'SUPPORTS', pinCite: null });
    expect(writes()[0]![1]).toBe('/facts/a%2Fb/evidence/x%3Fy');
  });
});

describe('issues and contradictions', () => {
  it('saves a 400-character title cut to 300', async () => {
    const id = await raiseIssue(M, { title: 'x'.repeat(400), kind: 'OTHER', severity: 'MEDIUM', note: '' });
    expect(sampleIssue(M, id!)!.title).toHaveLength(300);
  });

  it('names one issue by its code and several by number', async () => {
    await setIssueStatus(M, [{ id: 'issue-1', code: 'ISS-1', title: 'Email', status: 'OPEN' }], 'RESOLVED', 'Logged');
    await setIssueStatus(M, [{ id: 'issue-5', code: 'ISS-5', title: 'a', status: 'RESOLVED' }, { id: 'issue-12', code: null, title: 'b', status: 'RESOLVED' }], 'OPEN', null);
    expect(notices().slice(-2)).toEqual(['Resolved ISS-1', 'Reopened 2 issues']);
    expect(sampleIssue(M, 'issue-1')!.resolution).toBe('Logged');
  });

  it('refuses Dismissed with an empty note and accepts reopening', async () => {
    expect([canDecide('DISMISSED', '  '), canDecide('OPEN', ''), canDecide('CONFIRMED', 'Seen')]).toEqual([false, true, true]);
    const c = { id: 'contra-2', code: 'C-2', status: 'EXPLAINED' as const, attorneyNote: 'Planned time.' };
    await expect(decideContradiction(M, c, 'DISMISSED', '')).resolves.toBe(false);
    expect(writes()).toEqual([]);
    await expect(decideContradiction(M, c, 'OPEN', '')).resolves.toBe(true);
    expect(writes()).toEqual([['PATCH', '/contradictions/contra-2', { status: 'OPEN', attorneyNote: null }]]);
    expect(notices()).toContain('Reopened C-2');
  });
});
