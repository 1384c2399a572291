import { describe, expect, it } from 'vitest';

import { AREAS } from '../../areas/registry/areas';
import { moveHighlight, paletteGroups, switchCaseRows, type PaletteCase } from './palette';

const evidence = Array.from({ length: 12 }, (_, n) => ({ id: `e${n}`, code: `HFI-02${String(n).padStart(2, '0')}`, title: `Invoice ${n}` }));
const cases: PaletteCase[] = [
  { id: 'here', name: 'Harlow Foods v. Brightline', caseNumber: '2024-CV-03117', court: 'Superior Court', closedAt: null },
  { id: 'b', name: 'Okafor v. Meridian', caseNumber: '2024-CV-04410', court: 'Superior Court', closedAt: null },
  { id: 'c', name: 'Alder supply review', caseNumber: null, court: null, closedAt: '2023-11-30T17:00:00Z' },
  { id: 'd', name: 'Zeno v. Brightline', caseNumber: null, court: 'District Court', closedAt: null },
];
const shape = (input: string) =>
  paletteGroups(input, AREAS, evidence, cases, 'here').map((group) => [group.title, group.rows.map((row) => row.key)]);

describe('the find palette', () => {
  it('offers only areas, at most 8, without a query', () => {
    expect(shape('')).toEqual([['Go to', AREAS.slice(0, 8).map((area) => `area:${area.id}`)]]);
  });

  it('matches evidence by code and title, at most 8, and other cases by name and number', () => {
    const groups = shape('  INVOICE ');
    expect(groups).toEqual([['Evidence', evidence.slice(0, 8).map((item) => `evidence:${item.id}`)]]);
    expect(shape('brightline')).toEqual([['Cases', ['case:d']]]);
    expect(shape('04410')).toEqual([['Cases', ['case:b']]]);
  });

  it('caps areas at 6 with a query and leaves out empty groups', () => {
    expect(shape('e')[0]).toEqual(['Go to', expect.any(Array)]);
    expect((shape('e')[0]![1] as string[]).length).toBe(6);
    expect(shape('nothing like it')).toEqual([]);
  });
});

describe('the Switch Case dialog', () => {
  it('lists open cases before closed ones, then by name', () => {
    expect(switchCaseRows('', cases).map((matter) => matter.id)).toEqual(['here', 'b', 'd', 'c']);
  });

  it.each([
    ['district', ['d']],
    ['03117', ['here']],
    ['zzz', []],
  ])('filters %j to %j', (filter, ids) => {
    expect(switchCaseRows(filter, cases).map((matter) => matter.id)).toEqual(ids);
  });

  it.each([
    [0, 3, -1, 0],
    [2, 3, 1, 2],
    [1, 3, 1, 2],
  ] as const)('moves the highlight from %d of %d by %d to %d', (at, count, step, to) => {
    expect(moveHighlight(at, count, step)).toBe(to);
  });
});
