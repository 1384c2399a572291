import { describe, expect, it } from 'vitest';
import type { AuthoritySnapshot, ReporterCitation } from '../content/document';
import type { SequencedCitation } from '../content/links';
import { applySignal, citeForms, formatAuthority, orderedReporters, reporterForPin, reporterType } from './authority';

const reporter = (volume: string, name: string, page: string, type: number): ReporterCitation => ({ volume, reporter: name, page, type });

const caseOf = (values: Partial<AuthoritySnapshot>): AuthoritySnapshot => ({
  title: null, shortTitle: null, citations: [], courtId: null, courtCitation: null, decidedAt: null,
  dateApproximate: false, docketNumber: null, precedential: true, code: null, ...values,
});

const twombly = caseOf({
  title: 'Bell Atlantic Corp. v. Twombly', shortTitle: 'Twombly', courtId: 'scotus', decidedAt: '2007-05-21',
  citations: [reporter('167', 'L. Ed. 2d', '929', 1), reporter('127', 'S. Ct.', '1955', 1), reporter('550', 'U.S.', '544', 1)],
});
const harbor = caseOf({
  title: 'Harbor Co. v. Pike', courtId: 'ca9', courtCitation: '9th Cir.', decidedAt: '2021-08-02',
  citations: [reporter('12', 'F.4th', '100', 1)],
});
const slip = caseOf({ title: 'Doe v. Roe', docketNumber: '21-1234', courtCitation: 'D. Mass.', decidedAt: '2024-09-03' });
const section1983 = caseOf({ title: 'Civil action for deprivation of rights', code: { cite: '42 U.S.C. § 1983', short: '§ 1983' } });
const rule12 = caseOf({ code: { cite: 'Fed. R. Civ. P. 12(b)(6)', short: 'Rule 12(b)(6)' } });

describe('the reporters', () => {
  it('put the Supreme Court’s official reporter first, then by type 1, 3, 2, 8, others, 7, 6', () => {
    expect(orderedReporters(twombly).map((entry) => entry.reporter)).toEqual(['U.S.', 'S. Ct.', 'L. Ed. 2d']);
    const mixed = [7, 2, 6, 3, 1, 9, 8, 3].map((type, i) => reporter(String(i), `r${type}`, '1', type));
    expect(orderedReporters({ courtId: 'ca2', citations: mixed }).map((entry) => `${entry.reporter}/${entry.volume}`))
      .toEqual(['r1/4', 'r3/3', 'r3/7', 'r2/1', 'r8/6', 'r9/5', 'r7/0', 'r6/2']);
  });

  it.each([
    ['U.S.', 1], ['U. S.', 1], ['S.Ct.', 1], ['L. Ed. 2d', 1], ['F.3d', 1], ['F. Supp. 2d', 1], ["F. App'x", 1],
    ['Cal. Rptr. 3d', 3], ['N.E.2d', 3], ['A.3d', 3],
  ])('type %s as %i', (name, type) => {
    expect(reporterType(name)).toBe(type);
  });

  const two = [reporter('5', 'A.', '10', 1), reporter('7', 'B.', '500', 3)];
  it.each([
    ['15', 'A.', true],
    ['409', 'A.', true],
    ['505', 'B.', true],
    ['430', 'A.', false],
    ['920', 'A.', false],
    ['15-17', 'A.', false],
    ['5-6', 'A.', true],
    [null, 'A.', true],
  ])('match pin %s to %s', (pin, name, matched) => {
    expect(reporterForPin(two, pin)).toEqual({ reporter: two.find((entry) => entry.reporter === name), matched });
  });

  it('miss a pin 420 pages past the only first page', () => {
    expect(reporterForPin([reporter('5', 'A.', '10', 1)], '430').matched).toBe(false);
    expect(formatAuthority(harbor, { form: 'full', pin: '520' }).missing).toEqual(['pin page does not match a reporter']);
  });
});

describe('formatAuthority', () => {
  it.each([
    ['a full Supreme Court citation', twombly, { form: 'full', pin: '556' }, 'Bell Atlantic Corp. v. Twombly, 550 U.S. 544, 556 (2007)', [0, 30], []],
    ['a full citation without a pin', twombly, { form: 'full' }, 'Bell Atlantic Corp. v. Twombly, 550 U.S. 544 (2007)', [0, 30], []],
    ['a short citation by the short title', twombly, { form: 'short', pin: '556' }, 'Twombly, 550 U.S. at 556', [0, 7], []],
    ['a short citation by the given name', twombly, { form: 'short', pin: '556', name: 'Bell Atlantic Corp. v. Twombly' }, 'Bell Atlantic Corp., 550 U.S. at 556', [0, 19], []],
    ['a short citation by a name with "v" and a comma', twombly, { form: 'short', name: 'Acme Co., v Brown' }, 'Acme Co., 550 U.S.', [0, 8], []],
    ['an Id. citation', twombly, { form: 'id', pin: '557', parenthetical: '(plausibility)' }, 'Id. at 557 (plausibility)', [0, 3], []],
    ['a circuit citation', harbor, { form: 'full', pin: '104', parenthetical: 'holding so' }, 'Harbor Co. v. Pike, 12 F.4th 100, 104 (9th Cir. 2021) (holding so)', [0, 18], []],
    ['a citation missing its court', caseOf({ ...harbor, courtCitation: null }), { form: 'full' }, 'Harbor Co. v. Pike, 12 F.4th 100 ([court] 2021)', [0, 18], ['court']],
    ['a citation missing its date', caseOf({ ...harbor, decidedAt: null }), { form: 'full' }, 'Harbor Co. v. Pike, 12 F.4th 100 (9th Cir. [year])', [0, 18], ['date']],
    ['a citation with an approximate date', caseOf({ ...harbor, dateApproximate: true }), { form: 'full' }, 'Harbor Co. v. Pike, 12 F.4th 100 (9th Cir. 2021)', [0, 18], ['exact date']],
    ['a state reporter of type 2', caseOf({ title: 'In re Marriage of Lee', courtId: 'cal', courtCitation: 'Cal.', decidedAt: '2008-05-15', citations: [reporter('43', 'Cal. 4th', '757', 2)] }), { form: 'full' }, 'In re Marriage of Lee, 43 Cal. 4th 757 (2008)', [0, 21], []],
    ['a slip opinion in full', slip, { form: 'full', pin: '4' }, 'Doe v. Roe, No. 21-1234, slip op. at 4 (D. Mass. Sept. 3, 2024)', [0, 10], ['reporter']],
    ['a slip opinion with nothing known', caseOf({ title: 'Doe v. Roe' }), { form: 'full' }, 'Doe v. Roe, No. [docket number], slip op. ([court] [date])', [0, 10], ['reporter', 'docket number', 'date']],
    ['a slip opinion short', slip, { form: 'short', pin: '4' }, 'Doe v. Roe, slip op. at 4', [0, 10], ['reporter']],
    ['a statute in full', section1983, { form: 'full', pin: '(a)' }, '42 U.S.C. § 1983(a)', null, []],
    ['a statute short', section1983, { form: 'short' }, '§ 1983', null, []],
    ['a statute by Id.', section1983, { form: 'id' }, 'Id. § 1983', [0, 3], []],
    ['a rule by Id. with a pin', rule12, { form: 'id', pin: '(b)' }, 'Id. (b)', [0, 3], []],
    ['a rule by Id.', rule12, { form: 'id' }, 'Id.', [0, 3], []],
  ] as const)('writes %s', (_what, snapshot, options, text, nameRange, missing) => {
    const formatted = formatAuthority(snapshot, options);
    expect(formatted.text).toBe(text);
    expect(formatted.nameRange).toEqual(nameRange);
    expect(formatted.missing).toEqual(missing);
  });

  it('writes every month as the court citation does', () => {
    const months = ['Jan.', 'Feb.', 'Mar.', 'Apr.', 'May', 'June', 'July', 'Aug.', 'Sept.', 'Oct.', 'Nov.', 'Dec.'];
    months.forEach((month, i) => {
      const day = `2024-${String(i + 1).padStart(2, '0')}-01`;
      expect(formatAuthority(caseOf({ ...slip, decidedAt: day }), { form: 'full' }).text).toContain(`(D. Mass. ${month} 1, 2024)`);
    });
  });
});

describe('applySignal', () => {
  it.each([
    ['See', formatAuthority(twombly, { form: 'full', pin: '556' }), 'See Bell Atlantic Corp. v. Twombly, 550 U.S. 544, 556 (2007)', [[0, 3], [4, 34]]],
    ['E.g.,', formatAuthority(harbor, { form: 'short', pin: '101' }), 'E.g., Harbor Co. v. Pike, 12 F.4th at 101', [[0, 5], [6, 24]]],
    ['See', formatAuthority(twombly, { form: 'id', pin: '557' }), 'See id. at 557', [[0, 3], [4, 7]]],
    ['See', formatAuthority(section1983, { form: 'id' }), 'See id. § 1983', [[0, 3], [4, 7]]],
    ['But cf.', formatAuthority(section1983, { form: 'full' }), 'But cf. 42 U.S.C. § 1983', [[0, 7]]],
    ['Seee', formatAuthority(twombly, { form: 'id' }), 'Id.', [[0, 3]]],
    [null, formatAuthority(twombly, { form: 'short' }), 'Twombly, 550 U.S.', [[0, 7]]],
  ] as const)('puts %s before the citation', (signal, formatted, text, italics) => {
    const signalled = applySignal(formatted, signal);
    expect(signalled.text).toBe(text);
    expect(signalled.italics).toEqual(italics);
  });
});

describe('citeForms', () => {
  const cite = (id: string, authorityId: string, fixed = 'auto'): SequencedCitation => ({ id, authorityId, fixed });
  const evidence = (id: string): SequencedCitation => ({ id, authorityId: null, fixed: null });
  it.each([
    ['one case three times in a row', [cite('1', 'a'), cite('2', 'a'), cite('3', 'a')], { 1: 'full', 2: 'id', 3: 'id' }],
    ['evidence between the second and third', [cite('1', 'a'), cite('2', 'a'), evidence('e'), cite('3', 'a')], { 1: 'full', 2: 'id', 3: 'short' }],
    ['another case between', [cite('1', 'a'), cite('2', 'b'), cite('3', 'a'), cite('4', 'b')], { 1: 'full', 2: 'full', 3: 'short', 4: 'short' }],
    ['a form the drafter set', [cite('1', 'a'), cite('2', 'a', 'full'), cite('3', 'a'), cite('4', 'b', 'short')], { 1: 'full', 2: 'full', 3: 'id', 4: 'short' }],
  ])('forms %s', (_what, sequence, expected) => {
    expect(Object.fromEntries(citeForms(sequence))).toEqual(expected);
  });
});
