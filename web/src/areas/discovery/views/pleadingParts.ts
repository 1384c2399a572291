// What the pleadings' screens share: the response choices, the "¶ 12" filter and the status line
// of their lists.
import { countOf } from '../../../shared/format/format';
import { RESPONSE_KINDS, RESPONSE_ORDER } from '../data';

export const KIND_OPTIONS = RESPONSE_ORDER.map((value) => ({ value, label: RESPONSE_KINDS[value].label }));

/** A filter that begins "¶" finds the paragraph of that number alone. */
export const matchesNumber = (filter: string, number: string): boolean => {
  const wanted = filter.trim().toLowerCase().replace(/\s+/g, '');
  return wanted.startsWith('¶') && wanted.slice(1) === number.toLowerCase().replace(/\s+/g, '');
};

/** The list's status line: the selection while there is one, else how many rows the list holds. */
export function statusOf(setStatus: (text: string | null) => void, total: number, noun: string) {
  return (text: string | null) => setStatus(text === null || /selected$/.test(text) ? text : countOf(total, noun));
}
