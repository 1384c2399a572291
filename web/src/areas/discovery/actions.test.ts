// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { queryClient } from '../../service/queryClient';
import { serviceWrite } from '../../service/request';
import { noticeStore } from '../../shared/notices';
import { resetSampleData, SAMPLE_MATTER_ID } from '../../shared/sample';
import { undoLast, undoStore, redoStore } from '../../shared/undo';
import { setGapStatus } from '../../shared/gapStatus';
import { addRequests, editRequest, markAnswered, recordResponse, removeGap, type RespondingParagraph } from './actions';
import { mergeById } from './data';
import { sampleGaps, sampleMatrix, sampleSet, sampleSets } from './sample';

vi.mock('../../service/request', async (real) => {
  const actual = await real<typeof import('../../service/request')>();
  return { ...actual, serviceWrite: vi.fn(actual.serviceWrite) };
});

const M = SAMPLE_MATTER_ID;
const writes = () => vi.mocked(serviceWrite).mock.calls.map(([method, path, body]) => [method, path.replace(`/api/v1/matters/${M}`, ''), body]);
const notices = () => noticeStore.get().map((notice) => notice.text);
const allGaps = () => mergeById([sampleGaps(M), sampleGaps(M, 'RESOLVED'), sampleGaps(M, 'WONT_FIX')]).items;
const rowsOf = (numbers: string[]): RespondingParagraph[] =>
  sampleMatrix(M).rows.filter((row) => numbers.includes(row.number)).map((row) => ({ id: row.id, number: row.number, kind: row.response, note: row.note, confirmed: row.confirmed }));

beforeEach(() => {
  resetSampleData();
  undoStore.set([]);
  redoStore.set([]);
  noticeStore.set([]);
  queryClient.clear();
  vi.mocked(serviceWrite).mockClear();
});

describe('gaps', () => {
  it('resolves two open gaps and one resolved one with two requests, and undoes each', async () => {
    const chosen = allGaps().filter((gap) => ['gap-5', 'gap-6', 'gap-7'].includes(gap.id));
    await setGapStatus(M, chosen, 'RESOLVED');
    expect(writes()).toEqual([
      ['PATCH', '/gaps/gap-5', { status: 'RESOLVED' }],
      ['PATCH', '/gaps/gap-6', { status: 'RESOLVED' }],
    ]);
    expect(notices()).toContain('Resolved 2 gaps');
    await undoLast();
    expect(writes().slice(2)).toEqual([
      ['PATCH', '/gaps/gap-5', { status: 'OPEN' }],
      ['PATCH', '/gaps/gap-6', { status: 'OPEN' }],
    ]);
  });

  it('removes a gap one-way, with no undo', async () => {
    await removeGap(M, { id: 'gap-8', title: 'Delivery time differs' });
    expect(writes()).toEqual([['DELETE', '/gaps/gap-8', null]]);
    expect(undoStore.get()).toEqual([]);
    expect(allGaps().some((gap) => gap.id === 'gap-8')).toBe(false);
  });
});

describe('requests', () => {
  it.each<[string, string, string]>([
    ['one request', 'The dock camera footage.', 'Added request No. 6'],
    ['two numbered ones', '1. The footage.\n2. The checklist.', 'Added 2 requests'],
  ])('labels %s', async (_, text, label) => {
    await addRequests(M, sampleSet(M, 'set-1')!, text);
    expect(notices()).toContain(label);
    const numbers = sampleSet(M, 'set-1')!.items.map((item) => item.number);
    expect(numbers.slice(5)).toEqual(label === 'Added 2 requests' ? [6, 7] : [6]);
  });

  it('undoes added requests by deleting each one the answer named', async () => {
    await addRequests(M, sampleSet(M, 'set-1')!, '1. A.\n2. B.');
    const made = sampleSet(M, 'set-1')!.items.slice(5).map((item) => item.id);
    await undoLast();
    expect(writes().slice(1)).toEqual(made.map((id) => ['DELETE', `/requests/set-1/items/${id}`, null]));
  });

  it('names a response alone “Recorded the response”, and anything more an edit', async () => {
    const item = sampleSet(M, 'set-2')!.items[3]!;
    await editRequest(M, 'set-2', item, { text: item.text, objections: '  ', response: 'Greg Novak worked for a contractor.', admission: null });
    expect(writes()).toEqual([['PATCH', '/requests/set-2/items/set-2-4', { response: 'Greg Novak worked for a contractor.' }]]);
    expect(notices()).toContain('Recorded the response to No. 4');
    const again = sampleSet(M, 'set-2')!.items[3]!;
    await editRequest(M, 'set-2', again, { ...again, text: 'Identify the driver’s employer.' });
    expect(notices()).toContain('Edited No. 4');
  });

  it('marks a set answered today, and undo clears the date', async () => {
    const set = sampleSets(M).items.find((row) => row.id === 'set-3')!;
    await markAnswered(M, set);
    expect(writes()[0]).toEqual(['PATCH', '/requests/set-3', { respondedAt: expect.stringMatching(/^\d{4}-\d{2}-\d{2}$/) }]);
    expect(notices()).toContain('Marked “Plaintiff’s First Requests for Admission” answered');
    await undoLast();
    expect(writes()[1]).toEqual(['PATCH', '/requests/set-3', { respondedAt: null }]);
  });
});

describe('pleading responses', () => {
  const path = (id: string) => `/pleadings/pl-complaint/paragraphs/${id}/response`;

  it('records Deny for three paragraphs, one already denied, with two requests', async () => {
    await recordResponse(M, 'pl-complaint', 'pl-answer', rowsOf(['1', '2', '3']), 'DENIED');
    expect(writes()).toEqual([
      ['PUT', path('cp-1'), { answerId: 'pl-answer', kind: 'DENIED', note: null }],
      ['PUT', path('cp-2'), { answerId: 'pl-answer', kind: 'DENIED', note: null }],
    ]);
    expect(notices()).toContain('Recorded deny for 2 paragraphs');
    await undoLast();
    expect(writes().slice(2).map(([method, , body]) => [method, (body as { kind: string }).kind])).toEqual([
      ['PUT', 'ADMITTED'],
      ['PUT', 'ADMITTED'],
    ]);
  });

  it.each([
    ['a first response', '74'],
    ['a response the read-in left unconfirmed', '50'],
  ])('undoes %s by deleting it', async (_, number) => {
    await recordResponse(M, 'pl-complaint', 'pl-answer', rowsOf([number]), 'PARTIAL');
    expect(notices()).toContain(`Recorded partial for ¶ ${number}`);
    await undoLast();
    expect(writes()[1]).toEqual(['DELETE', `${path(`cp-${number}`)}?answerId=pl-answer`, null]);
  });

  it('keeps the former note unless one is given, and sends a changed note alone', async () => {
    await recordResponse(M, 'pl-complaint', 'pl-answer', rowsOf(['18']), 'DENIED', 'Denial covers the time only.');
    expect(writes()).toEqual([['PUT', path('cp-18'), { answerId: 'pl-answer', kind: 'DENIED', note: 'Denial covers the time only.' }]]);
    await recordResponse(M, 'pl-complaint', 'pl-answer', rowsOf(['18']), 'PARTIAL');
    expect(writes()[1]).toEqual(['PUT', path('cp-18'), { answerId: 'pl-answer', kind: 'PARTIAL', note: 'Denial covers the time only.' }]);
  });
});

describe('a conflict', () => {
  it('shows the service’s sentence and that the case was reloaded', async () => {
    vi.mocked(serviceWrite).mockRejectedValueOnce({ status: 409, code: 'conflict', message: 'This gap changed.' });
    await removeGap(M, { id: 'gap-1', title: 'No carrier temperature download' });
    expect(notices()).toContain('This gap changed. The case has been reloaded to show where it stands.');
  });
});
