// The rows of the disclosures' screens: every person and document of the disclosures read, each
// keyed by the disclosure that names it; the same rows as their disclosure holds them, for a
// removal; the one disclosure a selection lies in; and the words a disclosure's lines use.
import { formatMoney, NONE } from '../../../shared/format/format';
import type { SharedFilter } from '../../../shared/listView';
import type { ReadState } from '../../../shared/readFailed';
import type { AreaContext } from '../../../shared/viewContext/context';
import type { InDisclosure } from '../columns';
import type { DisclosedDocument, DisclosedPerson, DisclosureDetailView, DisclosureView } from '../data';

export const keyOf = (row: { key: string }): string => row.key;

/** What each of the Disclosures list's tabs is handed: its rows, where their reads stand, and the toolbar's filter. */
export interface DisclosedTab<Row> {
  context: AreaContext;
  rows: Row[];
  read: ReadState;
  filter: SharedFilter;
}

export const BY_SERVED = { key: 'served', direction: 'asc' } as const;
export const BY_NAME = { key: 'name', direction: 'asc' } as const;

export const directionText = (row: Pick<DisclosureView, 'draft' | 'direction'>): string =>
  row.draft ? 'Draft' : row.direction === 'SERVED' ? 'Served by us' : 'Served on us';

export const money = (value: number | null): string => (value === null ? NONE : formatMoney(value, 'USD'));

/** One row per entry of each disclosure's list, keyed by both ids: one person may be named by two disclosures. */
function inDisclosures<R extends { id: string }>(details: readonly DisclosureDetailView[], list: (detail: DisclosureDetailView) => readonly R[]): InDisclosure<R>[] {
  return details.flatMap((detail) => list(detail).map((row): InDisclosure<R> => ({ ...row, key: `${detail.id}/${row.id}`, rowId: row.id, disclosure: detail })));
}

export function disclosedRows(details: readonly DisclosureDetailView[]): { people: InDisclosure<DisclosedPerson>[]; documents: InDisclosure<DisclosedDocument>[] } {
  return {
    people: inDisclosures(details, (detail) => detail.peopleList),
    documents: inDisclosures(details, (detail) => detail.documentList),
  };
}

/** The rows as their disclosure holds them, which is what a removal takes out and its undo puts back. */
export function ownRows<R extends { id: string }>(rows: readonly InDisclosure<R>[]): R[] {
  return rows.map(({ key: _key, rowId, disclosure: _disclosure, ...row }) => ({ ...row, id: rowId }) as unknown as R);
}

/** The disclosure every row lies in, or null when the rows lie in more than one (or there are none). */
export function onlyDisclosure<R extends { disclosure: Pick<DisclosureView, 'id' | 'title' | 'direction' | 'draft'> }>(rows: readonly R[]): R['disclosure'] | null {
  const first = rows[0]?.disclosure ?? null;
  return first && rows.every((row) => row.disclosure.id === first.id) ? first : null;
}
