import { describe, expect, it } from 'vitest';

import { SAMPLE_MATTER_ID } from '../../../shared/sample';
import type { DisclosureDetailView } from '../data';
import { sampleDisclosure, sampleDisclosures } from '../sample';
import { directionText, disclosedRows, money, onlyDisclosure, ownRows } from './disclosureRows';

const details = (): DisclosureDetailView[] =>
  sampleDisclosures(SAMPLE_MATTER_ID).items.map((row) => sampleDisclosure(SAMPLE_MATTER_ID, row.id)!);

function detail(id: string, people: string[]): DisclosureDetailView {
  return {
    id,
    title: `Disclosures ${id}`,
    party: null,
    direction: 'SERVED',
    rule: 'Rule 26(a)(1)',
    servedAt: null,
    draft: false,
    supplement: 0,
    people: people.length,
    documents: 0,
    insurance: 0,
    damagesTotal: null,
    peopleList: people.map((id) => ({ id, name: id, role: null, contact: null, subjects: 'All', witnessId: null })),
    documentList: [],
    damages: [],
    insuranceList: [],
  };
}

describe('the disclosures’ rows', () => {
  it('keys a person by the disclosure as well, so one named twice is two rows', () => {
    const { people } = disclosedRows([detail('d-1', ['p-1', 'p-2']), detail('d-2', ['p-1'])]);
    expect(people.map((row) => [row.key, row.rowId, row.disclosure.id])).toEqual([
      ['d-1/p-1', 'p-1', 'd-1'],
      ['d-1/p-2', 'p-2', 'd-1'],
      ['d-2/p-1', 'p-1', 'd-2'],
    ]);
  });

  it('gives back each disclosure’s own people and documents for a removal', () => {
    const read = details();
    expect(read.length).toBeGreaterThan(1);
    const { people, documents } = disclosedRows(read);
    for (const one of read) {
      expect(ownRows(people.filter((row) => row.disclosure.id === one.id))).toEqual(one.peopleList);
      expect(ownRows(documents.filter((row) => row.disclosure.id === one.id))).toEqual(one.documentList);
    }
  });

  it.each([
    ['rows of one disclosure', [['d-1', 'p-1'], ['d-1', 'p-2']], 'd-1'],
    ['rows of two disclosures', [['d-1', 'p-1'], ['d-2', 'p-1']], null],
    ['no rows', [], null],
  ])('names the one disclosure of %s', (_name, picks, wanted) => {
    const { people } = disclosedRows([detail('d-1', ['p-1', 'p-2']), detail('d-2', ['p-1'])]);
    const chosen = (picks as string[][]).map(([disclosure, person]) => people.find((row) => row.key === `${disclosure}/${person}`)!);
    expect(onlyDisclosure(chosen)?.id ?? null).toBe(wanted);
  });

  it.each([
    [{ draft: true, direction: 'SERVED' as const }, 'Draft'],
    [{ draft: false, direction: 'SERVED' as const }, 'Served by us'],
    [{ draft: false, direction: 'RECEIVED' as const }, 'Served on us'],
  ])('reads %o as “%s”', (row, text) => {
    expect(directionText(row)).toBe(text);
  });

  it('writes no amount as the dash', () => {
    expect(money(null)).toBe('—');
    expect(money(1250)).toBe('$1,250.00');
  });
});
