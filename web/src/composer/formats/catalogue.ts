// The catalogue of built-in court formats, the lookup by key, and the choice of a format for a
// court heading.
import {
  FALLBACK_FORMAT, FALLBACK_FORMAT_KEY, formatNote, type CourtFormat, type CourtFormatEntry,
} from './courtFormat';
import { CATALOGUE_ENTRIES } from './entries';
import { stateName, statesNamedIn } from './states';

function complete(entry: CourtFormatEntry): CourtFormat {
  const format: CourtFormat = { filerBlock: false, courtHeading: null, ...entry, firmId: null, sourceNote: '' };
  format.sourceNote = formatNote(format);
  return format;
}

/** Every built-in format, in catalogue order. */
export const CATALOGUE: readonly CourtFormat[] = CATALOGUE_ENTRIES.map(complete);

const BY_KEY: ReadonlyMap<string, CourtFormat> = new Map(CATALOGUE.map((format) => [format.key, format]));

export function courtFormatByKey(key: string | null | undefined): CourtFormat {
  return (key ? BY_KEY.get(key) : undefined) ?? FALLBACK_FORMAT;
}

type Candidate = Pick<CourtFormat, 'key' | 'system' | 'state' | 'match'>;

/**
 * The format whose phrase names the court most fully. A state's formats take part only when
 * the heading names that state (a name inside a longer state name does not count), so a West
 * Virginia court is never matched against Virginia's phrases; federal and general formats
 * always take part. Among equally long phrases the format met first wins.
 */
export function bestCourtFormat(heading: string | null | undefined, formats: readonly Candidate[]): string {
  const text = (heading ?? '').toLowerCase();
  const named = statesNamedIn(text);
  let best: { key: string; length: number } | null = null;
  for (const format of formats) {
    if (format.system === 'state' && format.state) {
      if (stateName(format.state) === null || !named.has(format.state)) continue;
    }
    for (const phrase of format.match) {
      if (phrase === '' || !text.includes(phrase)) continue;
      if (best === null || phrase.length > best.length) best = { key: format.key, length: phrase.length };
    }
  }
  return best?.key ?? FALLBACK_FORMAT_KEY;
}
