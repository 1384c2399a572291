// The event form's date: what the user chose ("Day", "Month only", "Year only", "Unknown") and
// typed, turned into the stored day and precision.
import type { DatePrecision } from '../../service/contract';

export type DateKnown = 'DAY' | 'MONTH' | 'YEAR' | 'UNKNOWN';

export interface DateDraft {
  known: DateKnown;
  /** "YYYY-MM-DD" from the date field. */
  day: string;
  /** 1–12. */
  month: number;
  year: string;
}

export type DateChoice = { ok: true; occurredAt: string | null; precision: DatePrecision } | { ok: false; field: 'day' | 'year' };

/** The form's start for an event: an EXACT event starts as Day. */
export function dateDraftOf(occurredAt: string | null, precision: DatePrecision | null): DateDraft {
  const match = /^(\d{4})-(\d{2})-(\d{2})/.exec(occurredAt ?? '');
  const known: DateKnown = !match || precision === 'UNKNOWN' ? (precision === null && !match ? 'DAY' : 'UNKNOWN') : precision === 'EXACT' || precision === 'DAY' || precision === null ? 'DAY' : precision;
  return {
    known,
    day: match ? match[0] : '',
    month: match ? Number(match[2]) : 1,
    year: match ? match[1]! : '',
  };
}

/**
 * Day → the chosen date; Month → "<year>-<MM>-01"; Year → "<year>-01-01"; Unknown → none.
 * Month and Year need a four-digit year; Day keeps EXACT for an event that was EXACT.
 */
export function chosenDate(draft: DateDraft, wasExact: boolean): DateChoice {
  switch (draft.known) {
    case 'UNKNOWN':
      return { ok: true, occurredAt: null, precision: 'UNKNOWN' };
    case 'DAY':
      if (!/^\d{4}-\d{2}-\d{2}$/.test(draft.day)) return { ok: false, field: 'day' };
      return { ok: true, occurredAt: draft.day, precision: wasExact ? 'EXACT' : 'DAY' };
    case 'MONTH':
    case 'YEAR': {
      const year = draft.year.trim();
      if (!/^\d{4}$/.test(year)) return { ok: false, field: 'year' };
      const month = draft.known === 'MONTH' ? String(Math.min(12, Math.max(1, draft.month))).padStart(2, '0') : '01';
      return { ok: true, occurredAt: `${year}-${month}-01`, precision: draft.known };
    }
  }
}
