import { describe, expect, it } from 'vitest';
import { courtFormatByKey } from '../formats';
import { caseNumberLine, captionFields, courtHeadingLines, partyLines, partyRoleLine } from './caption';
import { splitLines, type CaseData } from './caseData';
import { SIGNATURE_FIELDS, signatureFields } from './signature';

const CASE: CaseData = {
  court: 'United States District Court for the District of Alaska',
  division: 'Anchorage',
  caseNumber: '3:24-cv-00123',
  judge: 'Ada Brandt',
  magistrate: null,
  juryDemand: true,
  plaintiffs: ['Harbor Freight Lines, Inc.'],
  defendants: ['Castellan Logistics LLC', 'Dana Whitcombe'],
  representing: 'Plaintiff Harbor Freight Lines, Inc.',
  firm: { name: 'Marsh & Vale LLP', address: ['100 Quay Street', 'Anchorage, AK 99501'], phone: '907-555-0100' },
  attorneys: [
    { id: 'a1', name: 'Iris Marsh', email: 'iris@marshvale.example', barNumber: '0412345', phone: null },
    { id: 'a2', name: 'Ned Vale', email: null, barNumber: null, phone: '907-555-0199' },
  ],
  defaultSignerId: 'a2',
};

const EMPTY: CaseData = {
  court: null, division: null, caseNumber: null, judge: null, magistrate: null, juryDemand: false,
  plaintiffs: [], defendants: [], representing: null, firm: { name: null, address: [], phone: null },
  attorneys: [], defaultSignerId: null,
};

describe('captionFields', () => {
  it('takes each field from the case unless the document overrides it', () => {
    const fields = captionFields(CASE, { court: 'District court for the city of x', judge: '' }, 'MOTION TO DISMISS');
    expect(fields.court).toEqual({ value: 'District court for the city of x', overridden: true, missing: false });
    expect(fields.judge).toEqual({ value: '', overridden: true, missing: true });
    expect(fields.magistrate).toEqual({ value: '', overridden: false, missing: true });
    expect(fields.defendants.value).toBe('Castellan Logistics LLC\nDana Whitcombe');
    expect(fields.title).toEqual({ value: 'MOTION TO DISMISS', overridden: false, missing: false });
    expect(fields.juryDemand.value).toBe('yes');
    expect(fields.filer.value.split('\n')).toEqual([
      'Ned Vale', 'Marsh & Vale LLP', '100 Quay Street', 'Anchorage, AK 99501', 'Telephone: 907-555-0199',
      'Attorneys for Plaintiff Harbor Freight Lines, Inc.',
    ]);
    expect(captionFields(EMPTY, {}, '').filer).toEqual({ value: '', overridden: false, missing: true });
    expect(captionFields(EMPTY, null, '').juryDemand.value).toBe('no');
  });
});

describe('courtHeadingLines', () => {
  const plain = courtFormatByKey('d-alaska');
  const chancery = courtFormatByKey('ut-business-chancery');
  it.each([
    [plain, 'district court for the city of x', false, ['IN THE DISTRICT COURT', 'FOR THE CITY OF X']],
    [plain, 'United States District Court for the District of Alaska', false, ['IN THE UNITED STATES DISTRICT COURT', 'FOR THE DISTRICT OF ALASKA']],
    [plain, 'In the Circuit Court of Cook County', false, ['IN THE CIRCUIT COURT OF COOK COUNTY']],
    [plain, '  ', false, ['[COURT]']],
    [chancery, 'Third District Court', false, ['IN THE BUSINESS AND CHANCERY COURT', 'FOR THE STATE OF UTAH']],
    [chancery, 'Third District Court for the County of Salt Lake', true, ['IN THE THIRD DISTRICT COURT', 'FOR THE COUNTY OF SALT LAKE']],
  ])('heads the caption of %#', (format, value, overridden, lines) => {
    expect(courtHeadingLines(format, { value, overridden })).toEqual(lines);
  });
});

describe('the party lines', () => {
  it('list each side with its role line', () => {
    const fields = captionFields(CASE, {}, '');
    expect(partyLines(fields)).toEqual([
      'Harbor Freight Lines, Inc.,', 'Plaintiff,', 'v.', 'Castellan Logistics LLC,', 'Dana Whitcombe,', 'Defendants.',
    ]);
    expect(partyLines(captionFields(EMPTY, {}, ''))).toEqual(['[PLAINTIFF],', 'Plaintiff,', 'v.', '[DEFENDANT],', 'Defendant.']);
    expect(partyLines(captionFields(CASE, { plaintiffs: ' Ann Lee \n\n Bo Chen ' }, '')).slice(0, 3)).toEqual(['Ann Lee,', 'Bo Chen,', 'Plaintiffs,']);
    expect([partyRoleLine('plaintiffs', 0), partyRoleLine('defendants', 1), partyRoleLine('defendants', 2)]).toEqual(['Plaintiff,', 'Defendant.', 'Defendants.']);
  });

  it('write the case number after the format’s label', () => {
    expect(caseNumberLine(courtFormatByKey('ny-trial'), { value: '' })).toBe('Index No. [number]');
    expect(caseNumberLine(courtFormatByKey('d-alaska'), { value: '3:24-cv-00123' })).toBe('Case No. 3:24-cv-00123');
  });

  it('split multi-line values', () => {
    expect(splitLines(' one \r\n\n two\rthree ')).toEqual(['one', 'two', 'three']);
    expect(splitLines(null)).toEqual([]);
  });
});

describe('signatureFields', () => {
  it.each([
    ['the chosen attorney', 'a1', 'Iris Marsh', '907-555-0100'],
    ['the default signer for an unknown id', 'gone', 'Ned Vale', '907-555-0199'],
    ['the default signer without a choice', null, 'Ned Vale', '907-555-0199'],
  ])('sign as %s', (_what, signerId, name, phone) => {
    const fields = signatureFields(CASE, signerId, {});
    expect(fields.name.value).toBe(name);
    expect(fields.phone.value).toBe(phone);
    expect(fields.firm.value).toBe('Marsh & Vale LLP');
    expect(fields.address.value).toBe('100 Quay Street\nAnchorage, AK 99501');
  });

  it('falls back to the first attorney, and to nothing at all', () => {
    expect(signatureFields({ ...CASE, defaultSignerId: 'nobody' }, null, {}).signer?.id).toBe('a1');
    const none = signatureFields(EMPTY, null, {});
    expect(none.signer).toBeNull();
    expect(SIGNATURE_FIELDS.every((name) => none[name].missing)).toBe(true);
  });

  it('keeps the document’s overrides', () => {
    const fields = signatureFields(CASE, 'a1', { barNumber: 'AK-9', representing: 'Defendant' });
    expect(fields.barNumber).toEqual({ value: 'AK-9', overridden: true, missing: false });
    expect(fields.email).toEqual({ value: 'iris@marshvale.example', overridden: false, missing: false });
    expect(fields.representing.value).toBe('Defendant');
  });
});
