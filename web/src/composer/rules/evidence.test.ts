import { describe, expect, it } from 'vitest';
import type { EvidenceSnapshot } from '../content/document';
import { citationDrift } from './drift';
import { batesForPage, evidenceCitationText, exhibitCitationText, exhibitLabel, footnoteCitationText } from './evidence';

const stamped = (batesBegin: string | null, batesEnd: string | null): EvidenceSnapshot => ({
  code: 'EV-7', title: 'Haulage agreement', batesBegin, batesEnd, privilege: 'NON_PRIVILEGED', confidentiality: 'PUBLIC', date: '2024-03-01',
});

describe('batesForPage', () => {
  it.each([
    ['EX-0150', 'EX-0160', 3, 'EX-0152'],
    ['EX-0150', 'EX-0151', 3, null],
    ['EX-0150', 'EX-0151', 2, 'EX-0151'],
    ['EX-0150', null, 1, 'EX-0150'],
    ['EX-0150', null, 2, null],
    ['EX-0150', 'EX-0160', null, 'EX-0150–EX-0160'],
    ['EX-0150', 'EX-0160', 0, 'EX-0150–EX-0160'],
    ['EX-0150', 'EX-0150', null, 'EX-0150'],
    ['HFL-9', 'HFL-120', 5, 'HFL-13'],
    ['CONFIDENTIAL', 'CONFIDENTIAL', 2, 'CONFIDENTIAL'],
    [null, 'EX-0160', 3, null],
  ])('stamps %s–%s page %s as %s', (begin, end, page, expected) => {
    expect(batesForPage(stamped(begin, end), page)).toBe(expected);
  });
});

describe('the citation texts', () => {
  const ranged = stamped('EX-0150', 'EX-0160');
  const short = stamped('EX-0150', 'EX-0151');
  const bare = stamped(null, null);
  it.each([
    [evidenceCitationText(ranged, 3, null), '(EX-0152)'],
    [evidenceCitationText(ranged, 3, '¶ 4'), '(EX-0152 at ¶ 4)'],
    [evidenceCitationText(ranged, null, null), '(EX-0150–EX-0160)'],
    [evidenceCitationText(short, 3, null), '(EV-7 at 3)'],
    [evidenceCitationText(bare, null, '12:4'), '(EV-7 at 12:4)'],
    [evidenceCitationText(bare, null, null), '(EV-7)'],
    [exhibitCitationText('B', 3, null), '(Ex. B at 3)'],
    [exhibitCitationText('B', 3, '¶ 2'), '(Ex. B at ¶ 2)'],
    [exhibitCitationText('12', null, null), '(Ex. 12)'],
    [footnoteCitationText(ranged, 3, null, 'C'), 'Ex. C (Haulage agreement), at 3.'],
    [footnoteCitationText(ranged, null, null, 'C'), 'Ex. C (Haulage agreement).'],
    [footnoteCitationText(ranged, 3, null, null), 'EX-0152 (Haulage agreement).'],
    [footnoteCitationText(ranged, 3, '§ 2', null), 'EV-7 (Haulage agreement), at § 2.'],
    [footnoteCitationText(ranged, null, null, null), 'EX-0150–EX-0160 (Haulage agreement).'],
    [footnoteCitationText(ranged, null, '§ 2', null), 'EX-0150–EX-0160 (Haulage agreement), at § 2.'],
    [footnoteCitationText(short, 3, null, null), 'EV-7 (Haulage agreement), at 3.'],
  ])('writes %j', (actual, expected) => {
    expect(actual).toBe(expected);
  });
});

describe('exhibitLabel', () => {
  it.each([
    [1, 'A'], [26, 'Z'], [27, 'AA'], [28, 'AB'], [52, 'AZ'], [53, 'BA'], [702, 'ZZ'], [703, 'AAA'],
  ])('letters exhibit %i as %s', (n, label) => {
    expect(exhibitLabel(n, 'letter')).toBe(label);
  });
  it('numbers exhibits as themselves', () => {
    expect(exhibitLabel(27, 'number')).toBe('27');
  });
});

describe('citationDrift', () => {
  const cited = stamped('EX-0150', 'EX-0160');
  const now = { state: 'present' as const, code: 'EV-7', title: 'Haulage agreement', batesBegin: 'EX-0150', batesEnd: 'EX-0160', privilege: 'NON_PRIVILEGED', confidentiality: 'PUBLIC' };
  it.each([
    ['no present record', cited, null, []],
    ['a deleted document', cited, { state: 'deleted' as const }, [['high', 'The cited document is no longer in the vault.']]],
    ['a restricted document', cited, { state: 'restricted' as const }, []],
    ['no snapshot', null, now, [['low', 'This citation has no record of what it pointed to.']]],
    ['nothing changed', cited, now, []],
    ['every change, in order', cited, { ...now, privilege: 'ATTORNEY_WORK_PRODUCT', code: 'EV-9', batesBegin: 'EX-0200', batesEnd: 'EX-0210', confidentiality: 'AEO' }, [
      ['high', 'Marked attorney work product since it was cited.'],
      ['medium', 'Its code is now EV-9.'],
      ['medium', 'Bates-stamped EX-0200–EX-0210 since it was cited.'],
      ['medium', "Designated Attorneys' Eyes Only since it was cited."],
    ]],
    ['a first Bates stamp', stamped(null, null), { ...now, batesBegin: 'EX-0300', batesEnd: 'EX-0300' }, [['low', 'Bates-stamped EX-0300 since it was cited.']]],
    ['a removed Bates stamp', cited, { ...now, batesBegin: null, batesEnd: null }, [['medium', 'Its Bates number has been removed.']]],
    ['a document that was privileged already', { ...cited, privilege: 'ATTORNEY_CLIENT' }, { ...now, privilege: 'ATTORNEY_CLIENT' }, []],
  ])('reports %s', (_what, snapshot, present, expected) => {
    expect(citationDrift(snapshot, present).map((drift) => [drift.level, drift.message])).toEqual(expected);
  });
});
