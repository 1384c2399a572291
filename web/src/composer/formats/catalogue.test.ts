import { describe, expect, it } from 'vitest';
import { CATALOGUE_TABLE } from './catalogueTable.fixture';
import {
  CATALOGUE, FALLBACK_FORMAT, STATES, bestCourtFormat, courtFormatByKey, formatNote, stateName,
  stateOfCourt, type CourtFormat,
} from '.';

const byKey = (key: string): CourtFormat => {
  const format = CATALOGUE.find((entry) => entry.key === key);
  if (!format) throw new Error(`no format ${key}`);
  return format;
};
const keysWhere = (test: (format: CourtFormat) => boolean) => CATALOGUE.filter(test).map((format) => format.key).sort();

describe('the catalogue', () => {
  it('holds the court table’s 57 groups of 261 entries, keys and labels in order', () => {
    expect(CATALOGUE_TABLE).toHaveLength(57);
    const expected = CATALOGUE_TABLE.flatMap(([, entries]) => entries.map(([key, label]) => ({ key, label })));
    expect(expected).toHaveLength(261);
    expect(CATALOGUE.map(({ key, label }) => ({ key, label }))).toEqual(expected);
  });

  it('has unique keys, and a state of the state table or none on every entry', () => {
    expect(new Set(CATALOGUE.map((format) => format.key)).size).toBe(CATALOGUE.length);
    for (const format of CATALOGUE) {
      if (format.state !== null) expect(stateName(format.state), format.key).not.toBeNull();
    }
    expect(STATES).toHaveLength(55);
  });

  it('fills the defaults when it is built', () => {
    for (const format of CATALOGUE) {
      expect(format.firmId).toBeNull();
      expect(typeof format.filerBlock).toBe('boolean');
      expect(format.sourceNote).toBe(formatNote(format));
      expect(format.pageNumbers).toBe('bottom-center');
      expect(format.source.rule, format.key).toMatch(/\S/);
      expect(format.match.every((phrase) => phrase === phrase.toLowerCase()), format.key).toBe(true);
    }
    expect(keysWhere((format) => format.courtHeading !== null)).toEqual(['ut-business-chancery']);
    expect(keysWhere((format) => format.source.checked !== '2026-09-18')).toEqual(['ut-business-chancery']);
  });

  it('keeps the layouts the court table ties to named courts', () => {
    expect(keysWhere((format) => format.page.heightIn === 14)).toEqual(['la-supreme', 'la-trial', 'pr-supreme']);
    expect(keysWhere((format) => format.page.widthIn !== 8.5)).toEqual([]);
    expect(keysWhere((format) => format.font.family === 'Arial')).toEqual(['fl-appellate', 'fl-supreme']);
    expect(keysWhere((format) => format.font.family === 'Courier New')).toEqual(['pr-appellate']);
    expect(keysWhere((format) => format.bodySpacing === 1)).toEqual(['ne-appellate', 'ne-supreme', 'ne-trial']);
    expect(keysWhere((format) => format.pleadingPaper !== null)).toEqual(['az-trial', 'ca-trial', 'cd-cal', 'd-nev', 'nd-cal', 'sd-cal']);
    expect(CATALOGUE.filter((format) => format.pleadingPaper).every((format) => format.pleadingPaper!.linesPerPage === 28)).toBe(true);
    expect(keysWhere((format) => format.lineNumbers && format.pleadingPaper === null)).toEqual(['d-nmi', 'ed-cal', 'ed-wash', 'wd-wash']);
    expect(keysWhere((format) => format.filerBlock)).toEqual(['az-trial', 'ca-trial', 'ut-business-chancery', 'ut-trial']);
  });

  it('presents as checked only the entries given as checked', () => {
    expect(keysWhere((format) => format.status === 'verified')).toEqual(
      ['ca-trial', 'cadc', 'fl-appellate', 'me-supreme', 'ne-trial', 'ny-trial', 'or-appellate', 'pr-appellate', 'ut-business-chancery'],
    );
    expect(CATALOGUE.every((format) => format.status === 'verified' || format.status === 'unverified')).toBe(true);
  });

  // key, system, state, level, page, margins t/r/b/l, family, size, spacing, footnotes, caption, label, status
  const telling: [string, string, string | null, string, [number, number], [number, number, number, number], string, number, number, number, string, string, string][] = [
    ['federal', 'general', null, 'general', [8.5, 11], [1, 1, 1, 1], 'Times New Roman', 12, 2, 12, 'boxed', 'Case No.', 'unverified'],
    ['ak-trial', 'state', 'AK', 'trial', [8.5, 11], [1, 1, 1, 1], 'Times New Roman', 13, 2, 13, 'boxed', 'Case No.', 'unverified'],
    ['ca-trial', 'state', 'CA', 'trial', [8.5, 11], [1, 0.5, 1, 1], 'Times New Roman', 12, 2, 12, 'boxed', 'Case No.', 'verified'],
    ['cd-cal', 'federal', 'CA', 'trial', [8.5, 11], [1, 1, 1, 1], 'Times New Roman', 14, 2, 14, 'boxed', 'Case No.', 'unverified'],
    ['ed-wash', 'federal', 'WA', 'trial', [8.5, 11], [1, 1, 1, 1], 'Times New Roman', 14, 2, 14, 'boxed', 'Case No.', 'unverified'],
    ['ut-business-chancery', 'state', 'UT', 'trial', [8.5, 11], [1, 1, 1, 1], 'Times New Roman', 12, 2, 12, 'boxed', 'Case No.', 'verified'],
    ['fl-appellate', 'state', 'FL', 'appellate', [8.5, 11], [1, 1, 1, 1], 'Arial', 14, 2, 14, 'boxed', 'Case No.', 'verified'],
    ['pr-appellate', 'state', 'PR', 'appellate', [8.5, 11], [1, 0.5, 1, 1.5], 'Courier New', 12, 2, 12, 'boxed', 'Case No.', 'verified'],
    ['la-trial', 'state', 'LA', 'trial', [8.5, 14], [2, 1, 1, 1], 'Times New Roman', 12, 2, 12, 'boxed', 'Case No.', 'unverified'],
    ['ne-trial', 'state', 'NE', 'trial', [8.5, 11], [1.5, 1.5, 1.5, 1.5], 'Century Schoolbook', 12, 1, 12, 'boxed', 'Case No.', 'verified'],
    ['or-appellate', 'state', 'OR', 'appellate', [8.5, 11], [0.75, 1, 0.75, 1.25], 'Times New Roman', 14, 2, 14, 'boxed', 'CA', 'verified'],
    ['cadc', 'federal', 'DC', 'appellate', [8.5, 11], [1, 1, 1, 1], 'Times New Roman', 14, 2, 14, 'stacked', 'No.', 'verified'],
    ['ny-trial', 'state', 'NY', 'trial', [8.5, 11], [1, 1, 1, 1], 'Times New Roman', 12, 2, 10, 'boxed', 'Index No.', 'verified'],
    ['me-supreme', 'state', 'ME', 'supreme', [8.5, 11], [1, 1, 1, 1], 'Times New Roman', 14, 2, 11, 'stacked', 'Law Court Docket No.', 'verified'],
  ];

  it.each(telling)('gives %s the values the court table gives it', (key, system, state, level, page, margins, family, size, spacing, footnotes, caption, label, status) => {
    const format = byKey(key);
    expect({
      system: format.system, state: format.state, level: format.level,
      page: [format.page.widthIn, format.page.heightIn],
      margins: [format.margins.topIn, format.margins.rightIn, format.margins.bottomIn, format.margins.leftIn],
      family: format.font.family, size: format.font.sizePt, spacing: format.bodySpacing,
      footnotes: format.footnoteSizePt, caption: format.caption, label: format.caseNumberLabel, status: format.status,
    }).toEqual({ system, state, level, page, margins, family, size, spacing, footnotes, caption, label, status });
  });

  it('gives the telling entries their special layouts and match phrases', () => {
    expect(byKey('ca-trial')).toMatchObject({ pleadingPaper: { linesPerPage: 28 }, filerBlock: true, lineNumbers: false });
    expect(byKey('cd-cal')).toMatchObject({ pleadingPaper: { linesPerPage: 28 }, filerBlock: false });
    expect(byKey('ed-wash')).toMatchObject({ pleadingPaper: null, lineNumbers: true });
    expect(byKey('ut-business-chancery')).toMatchObject({
      filerBlock: true,
      courtHeading: ['IN THE BUSINESS AND CHANCERY COURT', 'FOR THE STATE OF UTAH'],
      source: { checked: '2026-10-05' },
      match: ['business and chancery court'],
    });
    expect(byKey('federal').match).toEqual([]);
    expect(byKey('ak-trial').match).toEqual(['superior court for the state of alaska', 'superior court', 'alaska']);
    expect(byKey('cadc').match).toEqual([
      'united states court of appeals for the district of columbia circuit',
      'court of appeals for the district of columbia circuit', 'district of columbia circuit', 'd.c. circuit',
    ]);
    expect(byKey('la-trial').match).toEqual(['civil district court for the parish of', 'judicial district court', 'parish of', 'state of louisiana']);
    expect(byKey('me-supreme').match).toEqual(['maine supreme judicial court', 'sitting as the law court', 'supreme judicial court']);
  });

  it('picks each entry for a heading that names it fully', () => {
    for (const format of CATALOGUE) {
      if (format.match.length === 0) continue;
      const state = format.system === 'state' && format.state ? `, ${stateName(format.state)}` : '';
      expect(bestCourtFormat(`${format.match[0]}${state}`, CATALOGUE), format.key).toBe(format.key);
    }
  });
});

describe('formatNote', () => {
  it('writes the rule, the day it was read and the caution of the status', () => {
    expect(byKey('ak-trial').sourceNote).toBe(
      'From Alaska R. Civ. P. 76(a), (d); Alaska R. App. P. 513.5(c), read 2026-09-18. Not yet checked line by line against the rule — confirm before filing.',
    );
    expect(formatNote({ status: 'verified', source: { rule: 'Rule 1', url: null, checked: null, notes: null } })).toBe(
      'From Rule 1. Local rules are amended from time to time — confirm against the current version before filing.',
    );
    expect(formatNote({ status: 'unverified', source: { rule: null, url: null, checked: null, notes: null } })).toBe(
      'From Common practice. Not yet checked line by line against the rule — confirm before filing.',
    );
    expect(formatNote({ status: 'custom', source: { rule: 'Rule 1', url: null, checked: '2026-01-01', notes: null } })).toBe(
      "Set up by your firm. Confirm against the court's current rules before filing.",
    );
  });
});

describe('courtFormatByKey', () => {
  it('finds a catalogue entry, and falls back to the general federal format', () => {
    expect(courtFormatByKey('ca9').label).toBe('U.S. Court of Appeals for the Ninth Circuit');
    expect(courtFormatByKey('federal')).toBe(byKey('federal'));
    expect(courtFormatByKey('federal').source.rule).toMatch(/\S/);
    for (const key of ['no-such-court', '', null, undefined]) expect(courtFormatByKey(key)).toBe(FALLBACK_FORMAT);
    expect(FALLBACK_FORMAT).toMatchObject({
      key: 'federal', label: 'Federal district court (general)', system: 'general', status: 'unverified',
      source: { rule: null, url: null, checked: null, notes: null },
      sourceNote: "Common federal practice. Each court's local rules govern — confirm before filing.",
    });
  });
});

describe('stateOfCourt', () => {
  it.each([
    ['Circuit Court of Kanawha County, West Virginia', 'WV'],
    ['Circuit Court of Fairfax County, Virginia', 'VA'],
    ['Circuit Court of Pulaski County, Arkansas', 'AR'],
    ['District Court of Shawnee County, Kansas', 'KS'],
    ['Circuit Court of the First Circuit, State of Hawaiʻi', 'HI'],
    ['Circuit Court of the First Circuit, State of Hawaii', 'HI'],
    ['Superior Court of the District of Columbia', 'DC'],
    ['District Court of the U.S. Virgin Islands', 'VI'],
    ['Superior Court, County of Los Angeles', null],
    ['', null],
    [null, null],
  ])('finds the state of %j', (court, state) => {
    expect(stateOfCourt(court)).toBe(state);
  });
});

describe('bestCourtFormat', () => {
  it.each([
    ['United States District Court for the District of Alaska', 'd-alaska'],
    ['Superior Court of the State of California, County of Los Angeles', 'ca-trial'],
    ['Superior Court, County of Los Angeles', 'federal'],
    ['Circuit Court of Kanawha County, West Virginia', 'wv-trial'],
    ['U.S. Court of Appeals for the Ninth Circuit', 'ca9'],
    ['U.S. Court of Appeals for the Ninth Circuit, San Francisco, California', 'ca9'],
    ['Circuit Court of Pulaski County, Arkansas', 'ar-trial'],
    ['Circuit Court of the First Circuit, State of Hawaiʻi', 'hi-trial'],
    ['Supreme Court of the State of New York, County of New York', 'ny-trial'],
    ['District Court of Appeal of Florida, Fourth District', 'fl-appellate'],
    ['', 'federal'],
    [null, 'federal'],
  ])('picks the format for %j', (heading, key) => {
    expect(bestCourtFormat(heading, CATALOGUE)).toBe(key);
  });

  it('never takes a Virginia format for a West Virginia court', () => {
    const virginiaOnly = CATALOGUE.filter((format) => format.state === 'VA' || format.key === 'federal');
    expect(bestCourtFormat('Circuit Court of Kanawha County, West Virginia', virginiaOnly)).toBe('federal');
    expect(bestCourtFormat('Circuit Court of Fairfax County, Virginia', virginiaOnly)).toBe('va-trial');
  });

  const format = (key: string, system: CourtFormat['system'], state: string | null, match: string[]) => ({ key, system, state, match });

  it('lets the first of equally long phrases win, and only a longer one replace it', () => {
    const first = format('first', 'federal', null, ['same court']);
    const second = format('second', 'general', null, ['', 'same court']);
    expect(bestCourtFormat('The Same Court', [first, second])).toBe('first');
    expect(bestCourtFormat('The Same Court', [second, first])).toBe('second');
    const longer = format('longer', 'federal', null, ['the same court']);
    expect(bestCourtFormat('The Same Court', [first, longer])).toBe('longer');
  });

  it('leaves out state formats of states the heading does not name, or that the table lacks', () => {
    const texas = format('tx', 'state', 'TX', ['district court']);
    const unknown = format('xx', 'state', 'XX', ['district court of somewhere']);
    const firm = format('firm', 'general', null, ['court']);
    expect(bestCourtFormat('District Court of Somewhere', [texas, unknown, firm])).toBe('firm');
    expect(bestCourtFormat('District Court of Somewhere, Texas', [texas, unknown, firm])).toBe('tx');
  });
});
