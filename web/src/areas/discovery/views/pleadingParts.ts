// What the pleadings' screens share: the response choices, the "¶ 12" filter and what each of the
// list's tabs is handed.
import { RESPONSE_KINDS, RESPONSE_ORDER } from '../../../service/contract/labels';
import type { SharedFilter } from '../../../shared/listView';
import type { ReadState } from '../../../shared/readFailed';
import type { AreaContext } from '../../../shared/viewContext/context';

/** What each of the Pleadings list's tabs is handed: where its rows' read stands and the toolbar's filter. */
export interface PleadingsTab {
  context: AreaContext;
  read: ReadState;
  filter: SharedFilter;
}

export const KIND_OPTIONS = RESPONSE_ORDER.map((value) => ({ value, label: RESPONSE_KINDS[value].label }));

/** A filter that begins "¶" finds the paragraph of that number alone. */
export const matchesNumber = (filter: string, number: string): boolean => {
  const wanted = filter.trim().toLowerCase().replace(/\s+/g, '');
  return wanted.startsWith('¶') && wanted.slice(1) === number.toLowerCase().replace(/\s+/g, '');
};

/** The rows a filter that begins "¶" leaves, or null for a filter of another kind. */
export function byNumber<Row extends { number: string }>(rows: readonly Row[], filter: string): Row[] | null {
  return filter.trim().startsWith('¶') ? rows.filter((row) => matchesNumber(filter, row.number)) : null;
}
