import { describe, expect, it } from 'vitest';

import type { PeopleList, SourceRef, WitnessDetail } from '../../service/contract';
import {
  designationBody,
  foldBasis,
  foldPrivilege,
  interviewSections,
  mapPeople,
  mapWitnessDetail,
  nameSortKey,
  offendingSentence,
  personInitials,
  planMove,
  sourceText,
  type QuestionView,
} from './records';

describe('names', () => {
  it.each([
    ['Marcus Hale', 'MH'],
    ['Hon. Patricia Lindqvist', 'PL'],
    ['Dr. Alan Cho', 'DA'],
    ['Whitfield, Dana', 'WD'],
    ['van der Berg Anna', 'BA'],
    ['j. k.', '?'],
    ['Cher', 'C'],
  ])('%s has the initials %s', (name, expected) => {
    expect(personInitials(name)).toBe(expected);
  });

  it.each([
    ['Marcus Hale', 'hale marcus'],
    ['Mary Ann Lee Smith', 'smith mary'],
    ['Whitfield, Dana', 'whitfield whitfield'],
    ['Harlow Foods, Inc.', 'foods harlow'],
    ['Cher', 'cher cher'],
  ])('%s sorts as %s', (name, key) => {
    expect(nameSortKey(name)).toBe(key);
  });
});

describe('folds', () => {
  it.each([
    [' direct ', { basis: 'DIRECT', basisText: null }],
    ['DOCUMENT_SUPPORTED', { basis: 'DOCUMENT_SUPPORTED', basisText: null }],
    ['Heard it from the driver', { basis: null, basisText: 'Heard it from the driver' }],
    [null, { basis: null, basisText: null }],
  ])('basis %j', (basis, expected) => {
    expect(foldBasis(basis)).toEqual(expected);
  });

  it.each([
    ['NON_PRIVILEGED', 'NON_PRIVILEGED'],
    ['ATTORNEY_CLIENT', 'PRIVILEGED'],
    ['COMMON_INTEREST', 'PRIVILEGED'],
    ['ATTORNEY_WORK_PRODUCT', 'WORK_PRODUCT'],
    ['ATTORNEY_REVIEW_REQUIRED', 'POTENTIALLY_PRIVILEGED'],
    ['SOMETHING_NEW', 'POTENTIALLY_PRIVILEGED'],
  ])('privilege %s folds to %s', (privilege, folded) => {
    expect(foldPrivilege(privilege)).toBe(folded);
  });
});

const src = (label: string, page?: number | null, paragraph?: string | null, kind: SourceRef['kind'] = 'EVIDENCE'): SourceRef => ({ kind, id: label.toLowerCase(), label, page, paragraph });

describe('source texts', () => {
  it.each([
    [[], '—'],
    [[src('HFI-0004', 3, '12')], 'HFI-0004 p. 3 ¶ 12'],
    [[src('HFI-0004', null, '12')], 'HFI-0004 ¶ 12'],
    [[src('HFI-0004', 0)], 'HFI-0004 p. 0'],
    [[src('Hale depo', 41), src('HFI-0012')], 'Hale depo p. 41; HFI-0012'],
  ])('%j reads %s', (sources, text) => {
    expect(sourceText(sources)).toBe(text);
  });
});

describe('interview notes', () => {
  it('makes one section per interview, bullets and blank lines dropped', () => {
    const sections = interviewSections(
      [
        { id: 'i1', occurredAt: '2024-10-01T10:00:00Z', interviewer: 'A. Brandt', location: null, notes: '- First\n\n•  Second\n* Third\nplain' },
        { id: 'i2', occurredAt: null, interviewer: null, location: 'Phone', notes: null },
      ],
      () => 'Oct 1, 2024',
    );
    expect(sections).toEqual([
      { id: 'i1', heading: 'Oct 1, 2024 · A. Brandt', items: ['First', 'Second', 'Third', 'plain'] },
      { id: 'i2', heading: 'Undated · Phone', items: [] },
    ]);
  });
});

describe('the wording check', () => {
  it.each([
    ['Dana may have information concerning the rate card.', null],
    ['She knows the rates. She WILL TESTIFY that the unit failed! Then more.', 'She WILL TESTIFY that the unit failed!'],
    ['First line\nhe will confirm the timing', 'he will confirm the timing'],
    ['He testified that he called. Fine.', 'He testified that he called.'],
    ['The willstate mark is not a phrase.', null],
    ['Ok.Will state it', 'Ok.Will state it'],
  ])('%j → %j', (summary, sentence) => {
    expect(offendingSentence(summary)).toBe(sentence);
  });
});

const q = (id: string, ordinal: number, position: number | null, category: QuestionView['category'] = 'BACKGROUND'): QuestionView => ({
  id, ordinal, position, category, question: id, rationale: null, leading: false, aiDrafted: false, answer: null,
});

describe('question moves', () => {
  it.each([
    ['swaps distinct positions', [q('a', 1, 10), q('b', 2, 20)], 'b', -1, false, { ordinal: 10, neighbourOrdinal: 20 }],
    ['parts equal positions', [q('a', 1, 5), q('b', 2, 5)], 'b', -1, false, { ordinal: 4, neighbourOrdinal: 5 }],
    ['parts equal positions downwards', [q('a', 1, 5), q('b', 2, 5)], 'a', 1, false, { ordinal: 6, neighbourOrdinal: 5 }],
    ['uses the ordinal without a position', [q('a', 1, null), q('b', 2, null)], 'a', 1, false, { ordinal: 2, neighbourOrdinal: 1 }],
  ] as const)('%s', (_name, questions, id, direction, live, expected) => {
    expect(planMove(questions, id, direction, live)).toMatchObject(expected);
  });

  it('cannot move the first up or the last down', () => {
    const list = [q('a', 1, 1), q('b', 2, 2)];
    expect(planMove(list, 'a', -1, false)).toBeNull();
    expect(planMove(list, 'b', 1, false)).toBeNull();
  });

  it('on the live service stays within its category', () => {
    const list = [q('a', 1, 1, 'BACKGROUND'), q('b', 2, 2, 'DAMAGES')];
    expect(planMove(list, 'b', -1, true)).toBeNull();
    expect(planMove(list, 'b', -1, false)).not.toBeNull();
  });
});

describe('designation', () => {
  const base = { disclosureStatus: 'BOTH' as const, designations: ['Expert' as const], attorneyApproved: true };
  it.each([
    ['EXPERT', true, 'EXPERT'],
    ['CLIENT', true, undefined],
    ['FAVORABLE', true, undefined],
    ['CLIENT', false, 'CLIENT'],
  ] as const)('%s on live=%s sends stance %s', (stance, live, sent) => {
    const body = designationBody({ ...base, stance }, live);
    expect(body.stance).toBe(sent);
    expect('stance' in body).toBe(sent !== undefined);
  });
});

const person = (id: string, extra: Partial<PeopleList['items'][number]> = {}): PeopleList['items'][number] => ({
  id, fullName: id, initials: null, role: null, organization: null, partyRoles: [], identity: 'UNVERIFIED', facts: 1, evidence: 2, ...extra,
});

describe('the people mapping', () => {
  it('lists a party without a person once, as "party:<id>", and reads the party entry', () => {
    const answer: PeopleList = {
      items: [
        person('p1', { partyRoles: ['NON_PARTY', 'DEFENDANT'], identity: 'VERIFIED' }),
        person('p2', { partyRoles: ['NON_PARTY'] }),
        person('w1', { identity: 'INITIALS_ONLY' }),
      ],
      total: 3,
      parties: [
        { id: 'x1', name: 'Brightline', kind: 'ENTITY', role: 'DEFENDANT', personId: 'p1' },
        { id: 'x2', name: 'Nominal Co.', kind: 'ENTITY', role: 'NOMINAL', personId: null },
      ],
    };
    const rows = mapPeople(answer, new Set(['w1']));
    expect(rows.items.map((row) => [row.id, row.kind, row.category, row.partyRole, row.identity, row.witnessId, row.partyOnly ?? false])).toEqual([
      ['p1', 'ENTITY', 'PARTY', 'DEFENDANT', 'RESOLVED', null, false],
      ['p2', 'INDIVIDUAL', null, 'NON_PARTY', 'UNVERIFIED', null, false],
      ['w1', 'INDIVIDUAL', null, null, 'INITIALS_ONLY', 'w1', false],
      ['party:x2', 'ENTITY', 'PARTY', 'NOMINAL', null, null, true],
    ]);
    expect(rows.items.filter((row) => row.fullName === 'Nominal Co.')).toHaveLength(1);
    expect(rows.total).toBe(4);
  });

  it('knows no witness ids when the witness list could not be read', () => {
    expect(mapPeople({ items: [person('w1')], total: 1, parties: [] }, null).items[0]!.witnessId).toBeNull();
  });
});

function detail(extra: Partial<WitnessDetail>): WitnessDetail {
  return {
    id: 'w1', fullName: 'Dana Whitfield', initials: null, role: null, organization: null, designations: [], stance: 'ADVERSE',
    disclosureStatus: 'NOT_EVALUATED', attorneyApproved: false, facts: 0, evidence: 0, testimony: null, contradictions: [],
    affidavitStatus: null, relationship: null, address: null, email: null, phone: null, contactSource: null, contactVerified: false,
    knowledge: [], counts: [], factLinks: [], documents: [], expectedTestimony: [], affidavits: [], interviews: [], questions: [], version: 'v1',
    ...extra,
  } as WitnessDetail;
}

describe('a witness from the service', () => {
  it('marks null parts as withheld', () => {
    const view = mapWitnessDetail(detail({ questions: null, interviews: null }), String);
    expect(view.withheld).toEqual({ expected: false, interviews: true, questions: true });
    expect(view.live).toBe(true);
    expect(view.initials).toBe('DW');
    expect(view.testimony).toBe(0);
  });

  it('numbers questions in the service order and keeps its ordinals as positions', () => {
    const question = { category: 'BACKGROUND', rationale: null, status: 'OPEN', aiDrafted: false, leading: false, answer: null, answeredAt: null, interviewId: null };
    const view = mapWitnessDetail(detail({ questions: [{ ...question, id: 'a', question: 'A', ordinal: 7 }, { ...question, id: 'b', question: 'B', ordinal: 7 }] }), String);
    expect(view.questions.map((row) => [row.id, row.ordinal, row.position])).toEqual([['a', 1, 7], ['b', 2, 7]]);
  });

  it('writes each contradiction side with its source and first evidence id', () => {
    const view = mapWitnessDetail(
      detail({
        contradictions: [{
          id: 'c', code: 'C-1', whyConflict: 'w', status: 'OPEN',
          a: { statement: 'A', sources: [src('Depo', 4, null, 'PERSON'), src('HFI-0012', null, '3')] },
          b: { statement: 'B', sources: [] },
        }],
      }),
      String,
    );
    expect(view.contradictionRecords[0]!.a).toEqual({ statement: 'A', source: 'Depo p. 4; HFI-0012 ¶ 3', evidenceId: 'hfi-0012' });
    expect(view.contradictionRecords[0]!.b).toEqual({ statement: 'B', source: '—', evidenceId: null });
    expect(view.contradictions).toBe(1);
  });
});
