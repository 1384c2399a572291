// The labels and number formats that several areas and windows show the same way. Dates are
// written from fixed month names rather than the locale's, so that every window and every
// machine writes a date alike ("9 Sep 2024", never "9 Sept 2024").

export const NONE = '—';

const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'] as const;

const ROLE_LABELS: Readonly<Record<string, string>> = {
  LEAD_ATTORNEY: 'Lead attorney',
  ATTORNEY: 'Attorney',
  PARALEGAL: 'Paralegal',
  ADMINISTRATOR: 'Administrator',
};

/** A user's role on a case as the views name it; an unknown role is shown as sent. */
export function roleLabel(role: string | null | undefined): string {
  if (!role) return '';
  return ROLE_LABELS[role] ?? role;
}

// The service writes its times in ISO 8601: a day ("2025-03-03"), or a day and a time. Anything
// else is no date, however a browser's lenient reading would take it ("1" as 2001, 30 February
// as 1 March).
const ISO_DAY = /^(\d{4})-(\d{2})-(\d{2})(?:$|[T ])/;

function isCalendarDay(year: number, month: number, day: number): boolean {
  const leap = year % 4 === 0 && (year % 100 !== 0 || year % 400 === 0);
  const days = [31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month - 1];
  return days !== undefined && day >= 1 && day <= days;
}

function toDate(value: string | number | Date | null | undefined): Date | null {
  if (value === null || value === undefined || value === '') return null;
  if (typeof value === 'string') {
    const day = ISO_DAY.exec(value);
    if (!day || !isCalendarDay(Number(day[1]), Number(day[2]), Number(day[3]))) return null;
  }
  const date = value instanceof Date ? value : new Date(value);
  return Number.isNaN(date.getTime()) ? null : date;
}

/** A time as milliseconds, to sort by; null when absent or unreadable, which sorts with the absent. */
export function readTime(value: string | number | Date | null | undefined): number | null {
  return toDate(value)?.getTime() ?? null;
}

/** The day in UTC as "2025-03-03"; "—" when absent or unreadable. */
export function formatIsoDay(value: string | number | Date | null | undefined): string {
  const date = toDate(value);
  if (!date) return NONE;
  const two = (part: number) => String(part).padStart(2, '0');
  return `${String(date.getUTCFullYear()).padStart(4, '0')}-${two(date.getUTCMonth() + 1)}-${two(date.getUTCDate())}`;
}

/** Day, short month and year in UTC: "3 Mar 2025"; "—" when absent or unreadable. */
export function formatDate(value: string | number | Date | null | undefined): string {
  const date = toDate(value);
  if (!date) return NONE;
  return `${date.getUTCDate()} ${MONTHS[date.getUTCMonth()]} ${date.getUTCFullYear()}`;
}

/** Day, short month, year, hour and two-digit minute in local time: "3 Mar 2025, 14:05". */
export function formatDateTime(value: string | number | Date | null | undefined): string {
  const date = toDate(value);
  if (!date) return NONE;
  const minute = String(date.getMinutes()).padStart(2, '0');
  return `${date.getDate()} ${MONTHS[date.getMonth()]} ${date.getFullYear()}, ${date.getHours()}:${minute}`;
}

const grouping = new Intl.NumberFormat('en-US', { maximumFractionDigits: 20 });

/** A number with thousands separators: "12,400". */
export function formatNumber(value: number): string {
  return Number.isFinite(value) ? grouping.format(value) : String(value);
}

const SIZE_UNITS = ['KB', 'MB', 'GB', 'TB', 'PB', 'EB', 'ZB', 'YB'] as const;
const wholeSize = new Intl.NumberFormat('en-US', { maximumFractionDigits: 0 });
const tenthsSize = new Intl.NumberFormat('en-US', { minimumFractionDigits: 1, maximumFractionDigits: 1 });

/**
 * File sizes in steps of 1024, digits grouped: "512 B", "14 KB", "3.2 MB", "1.1 GB", "909.5 TB";
 * beyond the largest unit the number grows ("1,024.0 YB").
 */
export function formatSize(bytes: number): string {
  const size = Number.isFinite(bytes) ? Math.max(0, Math.round(bytes)) : 0;
  if (size < 1024) return `${wholeSize.format(size)} B`;
  let value = size / 1024;
  for (let unit = 0; ; unit += 1) {
    const text = (unit === 0 ? wholeSize : tenthsSize).format(value);
    // A size that reads 1024 of one unit once rounded is written in the next one.
    const last = unit === SIZE_UNITS.length - 1;
    if (last || Number(text.replace(/,/g, '')) < 1024) return `${text} ${SIZE_UNITS[unit]}`;
    value /= 1024;
  }
}

/** Large counts, as token totals are shown: "4.0M" from a million, "12K" from a thousand. */
export function formatCompact(value: number): string {
  if (value >= 1_000_000) return `${(value / 1_000_000).toFixed(1)}M`;
  if (value >= 1_000) return `${Math.round(value / 1_000)}K`;
  return String(value);
}

/** How long ago, from milliseconds: "12 s ago", "4 min ago", "3 h ago". */
export function formatAge(elapsedMs: number): string {
  const seconds = Math.max(0, Math.floor(elapsedMs / 1000));
  if (seconds < 60) return `${seconds} s ago`;
  if (seconds < 3600) return `${Math.floor(seconds / 60)} min ago`;
  return `${Math.round(seconds / 3600)} h ago`;
}

const NUMERALS: ReadonlyArray<readonly [number, string]> = [
  [10, 'X'],
  [9, 'IX'],
  [5, 'V'],
  [4, 'IV'],
  [1, 'I'],
];

/**
 * A count's number in Roman numerals, built greedily from X, IX, V, IV and I only (40 is
 * "XXXX"). Counts are numbered from 1; a number of 0 or less, or not whole, has no numeral and
 * is written in digits so that a count never goes unlabelled.
 */
export function romanNumeral(value: number): string {
  if (!Number.isInteger(value) || value <= 0) return String(value);
  let rest = value;
  let out = '';
  for (const [step, numeral] of NUMERALS) {
    while (rest >= step) {
      out += numeral;
      rest -= step;
    }
  }
  return out;
}

/** "Count IV" for the counts I to X, "Count 11" beyond (and "Count 0" for a number below I). */
export function countLabel(value: number): string {
  return Number.isInteger(value) && value >= 1 && value <= 10 ? `Count ${romanNumeral(value)}` : `Count ${value}`;
}

/** A ratio as a whole percentage: 0.456 → "46%"; "—" when absent. */
export function formatPercent(ratio: number | null | undefined): string {
  if (ratio === null || ratio === undefined || !Number.isFinite(ratio)) return NONE;
  return `${Math.round(ratio * 100)}%`;
}

/**
 * An amount (as the service writes money: exact decimal text) in its currency. An unknown
 * currency code is written before the number rather than dropped.
 */
export function formatMoney(amount: string | number | null | undefined, currency: string, decimals = 2): string {
  if (amount === null || amount === undefined || amount === '') return NONE;
  const value = typeof amount === 'number' ? amount : Number(amount);
  if (!Number.isFinite(value)) return String(amount);
  try {
    return new Intl.NumberFormat('en-US', {
      style: 'currency',
      currency,
      minimumFractionDigits: decimals,
      maximumFractionDigits: decimals,
    }).format(value);
  } catch {
    return `${currency} ${value.toLocaleString('en-US', { minimumFractionDigits: decimals, maximumFractionDigits: decimals })}`;
  }
}

/** "1 item", "3 items", "1,200 facts". */
export function countOf(value: number, singular: string, plural = singular + 's'): string {
  return `${formatNumber(value)} ${value === 1 ? singular : plural}`;
}

/** Initials of the first two words of a name, upper-cased: "Dana Whitfield Ortiz" → "DW". */
export function initials(name: string): string {
  return name
    .trim()
    .split(/\s+/)
    .filter((word) => word !== '')
    .slice(0, 2)
    .map((word) => Array.from(word)[0]!.toUpperCase())
    .join('');
}
