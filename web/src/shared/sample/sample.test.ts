// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { Suggestion } from '../../service/contract';
import { fakeInternals } from '../../service/shell.fake';
import {
  CLOSED_CAPABILITIES,
  FULL_CAPABILITIES,
  SAMPLE_MATTER_ID,
  addSampleRows,
  defineSampleTable,
  evidenceRows,
  openSampleCase,
  pollSampleAgentJob,
  registerSampleFile,
  resetSampleData,
  sampleCaseId,
  sampleEvidenceItem,
  sampleEvidenceList,
  sampleMatter,
  sampleMatters,
  sampleTable,
  simulateSampleUpload,
  startSampleAgentRun,
} from './index';

vi.mock('../../service/shell', async (real) => (await import('../../service/shell.fake')).mockShellModule(await real()));

const seed: Suggestion = {
  id: 'seed-1', agent: 'gaps', kind: 'FACT', title: 'Seed', rationale: null, payload: {}, citations: [],
  status: 'PENDING', evidenceId: null, tone: 'green', reasons: [], held: null, reviewedBy: null,
  reviewedAt: null, reviewNote: null, createdAt: '2024-10-01T00:00:00.000Z',
};

const CLOSED_ID = 'sample-veldt-supply-review';
const OTHER_OPEN_ID = 'sample-okafor-v-meridian';

function file(name: string, sha: string) {
  return { filename: name, size: 1000, sha256: sha, relativePath: `Intake/${name}` };
}

beforeEach(() => {
  fakeInternals.reset();
  resetSampleData();
});

describe('the case detail', () => {
  it('answers an unknown id with the sample case', () => {
    expect(sampleMatter('no-such-case')).toEqual(sampleMatter(SAMPLE_MATTER_ID));
    expect(sampleMatter('no-such-case')).toMatchObject({ id: SAMPLE_MATTER_ID, judge: 'Hon. [JUDGE]' });
  });

  it('gives a closed case only the four read-only capabilities and no evidence', () => {
    expect(sampleMatter(CLOSED_ID)).toMatchObject({ capabilities: CLOSED_CAPABILITIES, standing: { closed: true } });
    expect(sampleMatter(OTHER_OPEN_ID).capabilities).toHaveLength(42);
    expect(sampleEvidenceList(CLOSED_ID)).toEqual({ items: [], nextCursor: null, total: 0 });
    expect(sampleEvidenceItem(CLOSED_ID, 'hfi-0001')).toBeNull();
  });

  it('counts the sample case’s evidence and pending suggestions as they are now', () => {
    expect(sampleMatter(SAMPLE_MATTER_ID).badges).toEqual({
      evidence: 48, unresolved: 2, gaps: 9, affidavits: 1, review: 6, tasks: 4, deadlines: 2,
    });
    registerSampleFile(SAMPLE_MATTER_ID, file('Memo.docx', 'a'.repeat(64)));
    expect(sampleMatter(SAMPLE_MATTER_ID).badges.evidence).toBe(49);
    expect(sampleMatter(OTHER_OPEN_ID).badges).toMatchObject({ gaps: 1, tasks: 1, evidence: 0, review: 0 });
  });
});

describe('the evidence', () => {
  it('holds 20 client items and 28 of the other side with Bates-style codes', () => {
    const rows = evidenceRows();
    const generated = rows.filter((row) => row.batesBegin !== null);
    expect(rows).toHaveLength(48);
    expect(generated.slice(0, 3).map((row) => row.code)).toEqual(['BLG000101', 'BLG000108', 'BLG000115']);
    expect(generated.filter((row) => row.productionStatus === 'POTENTIALLY_RESPONSIVE')).toHaveLength(6);
    expect(generated.filter((row) => row.significance === 'IMPORTANT')).toHaveLength(10);
    expect(rows.every((row) => row.id === row.code.toLowerCase())).toBe(true);
  });

  it('derives sizes, pages and drive paths from the item and its place', () => {
    const [first, second, third] = evidenceRows();
    expect(first).toMatchObject({
      byteSize: 140_000, pageCount: 2, location: 'FIRM_DRIVE',
      path: 'Evidence/HFI-0001 Master Logistics Services Agreement.pdf', significance: 'CRITICAL',
      linkCounts: { facts: 4, counts: 1 }, confidentiality: 'CONFIDENTIAL',
    });
    expect(second).toMatchObject({ byteSize: 163_117, pageCount: null, location: 'QUORVANE', path: null });
    expect(third!.path).toBe('Evidence/HFI-0003 Cold chain temperature log, July 2024.csv');
  });

  it.each([
    ['  PRIYA ', 6],
    ['blg000108', 1],
    ['', 48],
    ['nothing like it', 0],
  ])('finds %j in code, title or custodian: %i items', (q, count) => {
    const page = sampleEvidenceList(SAMPLE_MATTER_ID, q);
    expect(page.items).toHaveLength(count);
    expect(page).toMatchObject({ nextCursor: null, total: count });
  });

  it('lays the item’s overrides over its synthesized detail', () => {
    const plain = sampleEvidenceItem(SAMPLE_MATTER_ID, 'hfi-0002')!;
    expect(plain).toMatchObject({ version: '1', originalFilename: 'HFI-0002 Schedule B rate card', previewable: true });
    expect(plain.sha256).toMatch(/^[0-9a-f]{64}$/);
    sampleTable('evidence').overrides.set('hfi-0002', { title: 'Rate card' });
    expect(sampleEvidenceItem(SAMPLE_MATTER_ID, 'hfi-0002')).toMatchObject({ title: 'Rate card', sha256: plain.sha256 });
    expect(sampleEvidenceItem(SAMPLE_MATTER_ID, 'hfi-9999')).toBeNull();
  });
});

describe('new client codes', () => {
  it('go on from 214 and answer a file registered twice with its first code', () => {
    expect(registerSampleFile(SAMPLE_MATTER_ID, file('Lease.pdf', 'A'.repeat(64)))).toEqual({ code: 'HFI-0214', duplicateOf: null });
    expect(registerSampleFile(SAMPLE_MATTER_ID, file('Lease copy.pdf', 'a'.repeat(64)))).toEqual({
      code: 'HFI-0214',
      duplicateOf: 'hfi-0214',
    });
    expect(registerSampleFile(SAMPLE_MATTER_ID, file('Notes.txt', 'b'.repeat(64))).code).toBe('HFI-0215');
    expect(sampleEvidenceItem(SAMPLE_MATTER_ID, 'hfi-0214')).toMatchObject({
      title: 'Lease', evidenceType: 'OTHER', productionStatus: 'COLLECTED', location: 'FIRM_DRIVE', path: 'Intake/Lease.pdf',
    });
  });

  it('never repeat once the numbers pass 299', () => {
    const codes = Array.from({ length: 100 }, (_, i) =>
      registerSampleFile(SAMPLE_MATTER_ID, file(`f${i}.pdf`, i.toString(16).padStart(64, '0'))).code,
    );
    expect(new Set(codes).size).toBe(100);
    expect(codes.slice(85, 89)).toEqual(['HFI-0299', 'HFI-0300', 'HFI-0301', 'HFI-0302']);
  });

  it('are refused for a case without data', () => {
    expect(() => registerSampleFile(OTHER_OPEN_ID, file('a.pdf', 'c'.repeat(64)))).toThrow(
      expect.objectContaining({ code: 'not_found' }),
    );
  });
});

describe('a simulated upload', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('sends in steps, finishes at the full size, then adds the item', async () => {
    const progress: Array<[string, number]> = [];
    const done = simulateSampleUpload(SAMPLE_MATTER_ID, 'Call notes.msg', (p) => progress.push([p.stage, p.sent]), {
      random: () => 0,
    });
    await vi.advanceTimersByTimeAsync(140 * 3);
    expect(progress).toEqual([['sending', 0], ['sending', 400_000], ['sending', 800_000], ['finishing', 1_200_000]]);
    expect(evidenceRows()).toHaveLength(48);
    await vi.advanceTimersByTimeAsync(140);
    await expect(done).resolves.toEqual({ id: 'hfi-0214', code: 'HFI-0214', title: 'Call notes', duplicateOf: null, reReadAs: null });
    expect(sampleEvidenceItem(SAMPLE_MATTER_ID, 'hfi-0214')).toMatchObject({
      evidenceType: 'EMAIL', mimeType: 'application/octet-stream', byteSize: 1_200_000, location: 'QUORVANE',
    });
  });

  it('adds nothing when stopped', async () => {
    const stop = new AbortController();
    const done = simulateSampleUpload(SAMPLE_MATTER_ID, 'a.pdf', () => {}, { signal: stop.signal });
    stop.abort();
    await expect(done).rejects.toMatchObject({ name: 'AbortError' });
    await vi.runAllTimersAsync();
    expect(evidenceRows()).toHaveLength(48);
  });
});

describe('opening a case', () => {
  it('makes its id from the name and the time', () => {
    expect(sampleCaseId('  Acme, Inc. v. Roe & Sons!  ', 36 ** 3)).toBe('sample-acme-inc-v-roe-sons-1000');
    expect(sampleCaseId('x'.repeat(50), 0)).toBe(`sample-${'x'.repeat(40)}-0`);
  });

  it('keeps it for every window, lists it last and tells the other windows', () => {
    const heard: unknown[] = [];
    fakeInternals.listen('matters-changed', (message) => heard.push(message.event));
    const made = openSampleCase({ from: 'pleading', name: 'Acme v. Roe', plaintiffs: 'Acme', defendants: 'Roe', court: '  ' });
    expect(made).toMatchObject({ caption: 'Acme v. Roe', court: null, practiceArea: 'LITIGATION', role: 'LEAD_ATTORNEY' });
    expect(sampleMatters().map((matter) => matter.id).slice(-1)).toEqual([made.id]);
    expect(JSON.parse(window.localStorage.getItem('qv.sample.opened')!)).toEqual([made]);
    expect(heard).toEqual(['matters-changed']);
    expect(sampleMatter(made.id)).toMatchObject({ id: made.id, badges: { gaps: 0, tasks: 0 }, judge: null });
  });

  it('takes the form’s caption, else the name', () => {
    expect(openSampleCase({ from: 'form', name: 'Lease review', practiceArea: 'REAL_ESTATE' })).toMatchObject({
      caption: 'Lease review',
      practiceArea: 'REAL_ESTATE',
    });
  });

  it('lists only the built-in cases when the stored list is broken', () => {
    window.localStorage.setItem('qv.sample.opened', '[{"id":');
    expect(sampleMatters()).toHaveLength(4);
  });
});

describe('an agent run', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('is done on the first poll more than 2.5 s after the first, with three suggestions in front', () => {
    sampleTable('suggestions').push(seed);
    const job = startSampleAgentRun(SAMPLE_MATTER_ID, 'facts')!;
    expect(job).toMatchObject({ id: `job-${Date.now()}`, status: 'RUNNING', found: 0 });
    const polls = [0, 2000, 2000].map((ms) => {
      vi.advanceTimersByTime(ms);
      return pollSampleAgentJob(SAMPLE_MATTER_ID, job.id)!.status;
    });
    expect(polls).toEqual(['RUNNING', 'RUNNING', 'DONE']);
    expect(pollSampleAgentJob(SAMPLE_MATTER_ID, job.id)).toMatchObject({ status: 'DONE', found: 3 });
    const suggestions = sampleTable('suggestions');
    // The three found go in front of the six the case starts with and the one added here.
    expect(suggestions.map((s) => s.kind).slice(0, 3)).toEqual(['FACT', 'ISSUE', 'LINK']);
    expect(suggestions).toHaveLength(10);
    expect(suggestions.at(-1)).toBe(seed);
    expect(suggestions.every((s) => Suggestion.safeParse(s).success)).toBe(true);
    expect(sampleMatter(SAMPLE_MATTER_ID).badges.review).toBe(10);
  });

  it('gives two runs started at once two ids, and none for a case without data', () => {
    const first = startSampleAgentRun(SAMPLE_MATTER_ID, 'facts')!;
    expect(startSampleAgentRun(SAMPLE_MATTER_ID, 'gaps')!.id).not.toBe(first.id);
    expect(startSampleAgentRun(OTHER_OPEN_ID, 'facts')).toBeNull();
    expect(pollSampleAgentJob(SAMPLE_MATTER_ID, 'job-0')).toBeNull();
  });
});

describe('the tables', () => {
  it('refuse a second definition and rows added once in use', () => {
    expect(() => defineSampleTable('evidence', () => ({ rows: [], overrides: new Map() }))).toThrow(/twice/);
    sampleTable('suggestions');
    expect(() => addSampleRows('suggestions', () => [])).toThrow(/in use/);
  });

  it('list every capability of an open case once', () => {
    expect(new Set(FULL_CAPABILITIES).size).toBe(42);
  });
});
