// The status line of the discovery lists that keep their own count: the grid's "<n> selected"
// while rows are selected, else how many rows the list holds (not how many the filter leaves).
import { countOf } from '../../../shared/format/format';

export function statusOf(setStatus: (text: string | null) => void, total: number, noun: string, plural?: string) {
  return (text: string | null) => setStatus(text === null || /selected$/.test(text) ? text : countOf(total, noun, plural));
}
