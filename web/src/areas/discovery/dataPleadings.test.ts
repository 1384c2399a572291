import { describe, expect, it } from 'vitest';

import { PleadingDetail, PleadingList, PleadingMatrix, PleadingResponses } from '../../service/contract';
import { buildMatrix, mapPleadingDetail, mapResponses, matrixPleadings, paragraphType } from './dataPleadings';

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
