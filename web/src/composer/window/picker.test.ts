import { describe, expect, it } from 'vitest';

import { citationAttrs, pickerPage, pickerPin, pickerRows, type PickerRow } from './picker';

const row = (n: number, extra: Partial<PickerRow> = {}): PickerRow => ({
  id: `ev-${n}`, code: `HFI-${String(n).padStart(4, '0')}`, title: `Item ${n}`, custodian: null,
  batesBegin: null, batesEnd: null, privilege: 'NON_PRIVILEGED', confidentiality: 'PUBLIC', dateCreated: null, ...extra,
});

describe('the picker', () => {
  it('filters on code, title, custodian and first Bates number, at most 200 rows', () => {
    const rows = [
      row(1, { title: 'Reefer log' }), row(2, { custodian: 'Marta Reyes' }), row(3, { batesBegin: 'BLG000101' }), row(4),
      ...Array.from({ length: 300 }, (_, i) => row(100 + i)),
    ];
    expect(pickerRows(rows, 'reefer').map((r) => r.id)).toEqual(['ev-1']);
    expect(pickerRows(rows, 'REYES').map((r) => r.id)).toEqual(['ev-2']);
    expect(pickerRows(rows, 'blg0001').map((r) => r.id)).toEqual(['ev-3']);
    expect(pickerRows(rows, 'hfi-0004').map((r) => r.id)).toEqual(['ev-4']);
    expect(pickerRows(rows, '')).toHaveLength(200);
  });

  it.each([
    ['', null], ['0', null], ['-3', null], ['abc', null], ['Infinity', null], ['0.5', null], ['4', 4], ['7.9', 7], [' 12 ', 12],
  ])('takes the page %j as %j', (text, page) => {
    expect(pickerPage(text)).toBe(page);
  });

  it('keeps a pin cite only when it is not blank', () => {
    expect(pickerPin('   ')).toBeNull();
    expect(pickerPin(' 4:12–18 ')).toBe('4:12–18');
  });

  it('makes a human citation with the record’s snapshot', () => {
    const attrs = citationAttrs(row(7, { batesBegin: 'B1', dateCreated: '2024-03-05T10:00:00Z' }), '-1', '');
    expect(attrs).toMatchObject({
      evidenceId: 'ev-7', page: null, pinCite: null, quote: null, origin: 'HUMAN',
      snapshot: { code: 'HFI-0007', title: 'Item 7', batesBegin: 'B1', date: '2024-03-05' },
    });
    expect(attrs.id).toBeTruthy();
  });
});
