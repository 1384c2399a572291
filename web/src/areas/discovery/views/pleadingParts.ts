// What the pleadings' screens share: the response choices and the "¶ 12" filter.
import { RESPONSE_KINDS, RESPONSE_ORDER } from '../../../service/contract/labels';

export const KIND_OPTIONS = RESPONSE_ORDER.map((value) => ({ value, label: RESPONSE_KINDS[value].label }));

/** A filter that begins "¶" finds the paragraph of that number alone. */
export const matchesNumber = (filter: string, number: string): boolean => {
  const wanted = filter.trim().toLowerCase().replace(/\s+/g, '');
  return wanted.startsWith('¶') && wanted.slice(1) === number.toLowerCase().replace(/\s+/g, '');
};
