import { describe, expect, it } from 'vitest';

import { Disclosure, GapRow, PleadingDetail, PleadingList, PleadingMatrix, PleadingResponses } from '../../service/contract';
import { buildMatrix, insuranceStatus, mapDraft, mapGap, mapPleadingDetail, mapResponses, matrixPleadings, parseAmount, paragraphType } from './data';

const readiness = {
  a: { peopleTotal: 0, peopleWithContact: 0, peopleWithSubjects: 0, peopleApproved: 0, trialWitnesses: 0, trialWitnessesWithTestimony: 0 },
  b: { evidenceTotal: 0, evidenceProductionReady: 0 },
  c: { damagesTotal: 0, damagesDisclosureReady: 0 },
  d: { indemnityTotal: 0, indemnityResolved: 0 },
  e: { referencedTotal: 0, referencedResolved: 0 },
};

const draft = (damages: string[], insurance: string[]) =>
  Disclosure.parse({
    rule: 'Rule 26(a)(1)',
    readiness,
    draft: {
      people: [{ name: 'Priya Anand', contact: '', subjects: 'Loading' }],
      peopleAwaiting: 0,
      documents: [{ category: 'Contracts', count: 2, bates: 'HFI-0001–HFI-0002' }],
      damages: damages.map((amount, at) => ({ category: `Line ${at + 1}`, theory: '', amount, computation: 'c', support: '' })),
      damagesAwaiting: 0,
      insurance: insurance.map((status) => ({ description: 'Policy', party: null, status })),
    },
  });

describe('the live draft as the one disclosure', () => {
  it('is the draft “Initial disclosures” served by us, without party or date', () => {
    const view = mapDraft(draft(['$1,200.50', '$300'], []));
    expect(view).toMatchObject({ id: 'draft', title: 'Initial disclosures', direction: 'SERVED', party: null, servedAt: null, draft: true, people: 1, documents: 1 });
    expect(view.damagesTotal).toBe(1500.5);
    expect(view.documentList[0]).toMatchObject({ description: 'Contracts', range: 'HFI-0001–HFI-0002', count: 2 });
  });

  it.each<[string[], number | null]>([
    [['$184,220.00', 'about $12,000'], null],
    [['$1,000', '$12400'], 13400],
    [['$1,00'], null],
    [[], 0],
  ])('totals %j as %s', (amounts, total) => {
    expect(mapDraft(draft(amounts, [])).damagesTotal).toBe(total);
  });

  it.each([
    ['DOES_NOT_EXIST', 'NONE'],
    ['LOCATED', 'LOCATED'],
    ['ATTORNEY_REVIEWING', 'ATTORNEY_REVIEWING'],
    ['SOMETHING_NEW', 'NOT_LOCATED'],
  ])('reads insurance status %s as %s', (status, expected) => {
    expect(insuranceStatus(status)).toBe(expected);
    expect(mapDraft(draft([], [status])).insuranceList[0]!.status).toBe(expected);
  });

  it('reads amounts only as a dollar sign and digits', () => {
    expect([parseAmount('$12,400.00'), parseAmount('12,400'), parseAmount('$ 5'), parseAmount('$5.5')]).toEqual([12400, null, null, 5.5]);
  });
});

describe('gaps from the service', () => {
  it('turns " — " in a count label into " · " and keeps the stored count and fact', () => {
    const row = GapRow.parse({
      id: 'g1', kind: 'OTHER', title: 'T', description: 'D', suggestedAction: null, severity: 'LOW', status: 'OPEN', aiGenerated: false,
      countNumber: 2, elementId: null, factId: 'f9', personId: null, createdAt: '2024-10-01T00:00:00Z',
      count: { id: 'c2', label: 'Count II — Negligence' }, element: null, fact: { id: 'f9', label: 'Fact 9' }, person: null, assignee: null, resolvedAt: null,
    });
    expect(mapGap(row)).toMatchObject({ count: { id: 'c2', label: 'Count II · Negligence' }, countNumber: 2, factId: 'f9', evidence: [], paragraph: null });
  });
});

const pleadingRow = (id: string, kind: string, respondsTo: string | null) => ({
  id, title: id, kind, filedAt: null, court: null, docketNo: null, paragraphs: 1, respondsTo: respondsTo ? { id: respondsTo, label: respondsTo } : null, evidenceId: null,
});

const paragraph = (id: string, number: string, extra: Record<string, unknown> = {}) => ({
  id, number, ordinal: Number(number) || 1, page: 1, text: `Text ${number}`, defense: false, counts: [{ id: 'c1', number: 1 }], facts: [],
  responses: [], answers: null, ...extra,
});

describe('pleadings from the service', () => {
  it.each<[string, boolean, boolean, string | null]>([
    ['COMPLAINT', false, false, 'ALLEGATION'],
    ['AMENDED_PLEADING', false, false, 'ALLEGATION'],
    ['ANSWER', false, false, 'RESPONSE'],
    ['REPLY', false, false, 'RESPONSE'],
    ['MOTION', false, true, 'RESPONSE'],
    ['ANSWER', true, false, 'DEFENSE'],
    ['MOTION', false, false, null],
  ])('a paragraph of a %s (defense %s, answering %s) is %s', (kind, defense, answering, type) => {
    expect(paragraphType(kind as never, { defense, answers: answering ? {} : null })).toBe(type);
  });

  it('labels linked counts by number and takes the first response', () => {
    const detail = PleadingDetail.parse({
      ...pleadingRow('c', 'COMPLAINT', null),
      notes: null,
      paragraphList: [paragraph('p1', '1', { responses: [{ kind: 'DENIED', confirmed: true, pleading: { id: 'a', label: 'Answer' }, number: '1', text: 'Denied.', note: null }] })],
    });
    const view = mapPleadingDetail(detail);
    expect(view.paragraphList[0]).toMatchObject({ type: 'ALLEGATION', counts: [{ id: '1', label: 'Count 1' }], response: { kind: 'DENIED', number: '1' } });
  });

  it('finds no matrix when no answer responds to a complaint', () => {
    const list = PleadingList.parse({ items: [pleadingRow('c', 'COMPLAINT', null), pleadingRow('r', 'REPLY', 'c')], total: 2 });
    expect(matrixPleadings(list.items)).toBeNull();
    const withAnswer = PleadingList.parse({ items: [pleadingRow('x', 'COMPLAINT', null), pleadingRow('c', 'COMPLAINT', null), pleadingRow('a', 'ANSWER', 'c')], total: 3 });
    expect(matrixPleadings(withAnswer.items)?.complaint.id).toBe('c');
  });

  it('builds one row per complaint paragraph with witnesses gathered by id and the answer’s response', () => {
    const complaint = PleadingDetail.parse({ ...pleadingRow('c', 'COMPLAINT', null), notes: null, paragraphList: [paragraph('p1', '1'), paragraph('p2', '2')] });
    const allegation = (id: string, number: string) => ({ id, number, text: `Text ${number}` });
    const responses = PleadingResponses.parse({
      items: [
        { answer: { id: 'a', label: 'Answer' }, complaint: { id: 'c', label: 'c' }, allegation: allegation('p1', '1'), response: allegation('ap1', '7'), kind: 'ADMITTED', confirmed: true, note: null },
        { answer: { id: 'a', label: 'Answer' }, complaint: { id: 'c', label: 'c' }, allegation: allegation('p2', '2'), response: null, kind: 'NOT_ANSWERED', confirmed: false, note: null },
      ],
      total: 2,
      defenses: [],
    });
    const entry = (id: string, paragraphs: string[], witnesses: string[]) => ({
      id, code: id, statement: '', status: 'ALLEGED', paragraphs: paragraphs.map((p) => ({ id: p, number: p })), counts: [], elements: [], supporting: [], contrary: [],
      witnesses: witnesses.map((w) => ({ id: w, label: w.toUpperCase() })), authenticated: false, disclosure: [], openGaps: 0, timelineEvents: 0,
    });
    const matrix = PleadingMatrix.parse({ items: [entry('f1', ['p1'], ['w1', 'w2']), entry('f2', ['p1', 'p2'], ['w2', 'w3'])], total: 2, paragraphsWithoutFacts: 0 });
    const view = buildMatrix(complaint, { id: 'a', label: 'Answer' }, responses, matrix);
    expect(view.rows.map((row) => [row.number, row.witnesses.map((w) => w.id), row.response, row.answeredAt])).toEqual([
      ['1', ['w1', 'w2', 'w3'], 'ADMITTED', '7'],
      ['2', ['w2', 'w3'], null, null],
    ]);
    expect(mapResponses(responses).items.map((row) => row.id)).toEqual(['a:p1']);
  });
});
