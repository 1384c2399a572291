// The rules of a production: whether a set is ready to produce, where the numbering goes on,
// and the numbers stamping gives.
import { countText, type LogEntryView, type ProductionDetailView, type ProductionItemView } from './records';

const byCode = new Intl.Collator('en', { numeric: true });

export function compareCodes(a: string, b: string): number {
  return byCode.compare(a, b);
}

/** Every document takes at least one number: one of 0 pages or none counted still gets a page. */
export function stampedPages(pages: number | null | undefined): number {
  return typeof pages === 'number' && pages >= 1 ? pages : 1;
}

/** The first problem that keeps the set from being produced, or null when it is ready. */
export function readiness(set: Pick<ProductionDetailView, 'direction' | 'items' | 'privilegeLog'>, logOnly = false): string | null {
  if (!logOnly) {
    if (set.items.length === 0) return 'There is nothing in this set to produce.';
    const unstamped = set.items.filter((item) => !item.withheld && !item.batesBegin).length;
    if (unstamped > 0) return `Stamp the set first: ${countText(unstamped, 'document')} with no Bates number.`;
  }
  if (set.direction === 'PRODUCED') {
    const undetermined = set.items.filter((item) => !item.withheld && item.privilege && item.privilege !== 'NON_PRIVILEGED');
    if (undetermined.length > 0) {
      const names = undetermined.map((item) => item.code || item.batesBegin || '').join(', ');
      return `Not determined non-privileged: ${names}. Record the determination, or withhold with a reason.`;
    }
  }
  const blank = set.privilegeLog.filter((entry) => entry.description.trim() === '').length;
  if (blank > 0) return `${countText(blank, 'withheld document')} with no reason recorded.`;
  return null;
}

export interface Numbering {
  prefix: string;
  width: number;
  start: number;
}

export const FIRST_NUMBERING: Numbering = Object.freeze({ prefix: '', width: 6, start: 1 });

const TRAILING_DIGITS = /^(.*?)(\d+)$/;

/** The stamped value with the highest number, read as a prefix and trailing digits. */
export function highestStamped(values: ReadonlyArray<string | null | undefined>): { prefix: string; width: number; number: number } | null {
  let best: { prefix: string; width: number; number: number } | null = null;
  for (const value of values) {
    const match = value ? TRAILING_DIGITS.exec(value) : null;
    if (!match) continue;
    const number = Number(match[2]);
    if (!best || number > best.number) best = { prefix: match[1]!, width: match[2]!.length, number };
  }
  return best;
}

/** Where numbering goes on: after the highest number stamped, else from 1 in six digits. */
export function defaultNumbering(values: ReadonlyArray<string | null | undefined>, otherwise: Numbering = FIRST_NUMBERING): Numbering {
  const highest = highestStamped(values);
  return highest ? { prefix: highest.prefix, width: highest.width, start: highest.number + 1 } : { ...otherwise };
}

export function batesNumber(prefix: string, width: number, number: number): string {
  return prefix + String(number).padStart(width, '0');
}

/** The documents stamping numbers: neither withheld nor stamped, in code order. */
export function toStamp<T extends Pick<ProductionItemView, 'withheld' | 'batesBegin' | 'code'>>(items: readonly T[]): T[] {
  return items.filter((item) => !item.withheld && !item.batesBegin).sort((a, b) => compareCodes(a.code, b.code));
}

export interface StampPlan {
  stamps: Array<{ id: string; batesBegin: string; batesEnd: string }>;
  documents: number;
  /** The pages counted in the documents to stamp. */
  pages: number;
  /** The Bates numbers used: a document without a page count still takes one. */
  numbers: number;
  first: string | null;
  last: string | null;
  next: number;
}

/** The numbers each document to stamp receives; the next document starts after the last page. */
export function planStamps(items: readonly ProductionItemView[], { prefix, width, start }: Numbering): StampPlan {
  let next = start;
  let pages = 0;
  const stamps = toStamp(items).map((item) => {
    pages += typeof item.pages === 'number' && item.pages > 0 ? item.pages : 0;
    const taken = stampedPages(item.pages);
    const stamp = { id: item.id, batesBegin: batesNumber(prefix, width, next), batesEnd: batesNumber(prefix, width, next + taken - 1) };
    next += taken;
    return stamp;
  });
  return {
    stamps,
    documents: stamps.length,
    pages,
    numbers: next - start,
    first: stamps[0]?.batesBegin ?? null,
    last: stamps.at(-1)?.batesEnd ?? null,
    next,
  };
}

/**
 * What stamping will take, under the form: the pages, or the Bates numbers when some document
 * has no page count (each such document takes a number but has no pages to count).
 */
export function planSizeText(plan: Pick<StampPlan, 'documents' | 'pages' | 'numbers'>): string {
  const size = plan.pages === plan.numbers ? countText(plan.pages, 'page') : countText(plan.numbers, 'Bates number');
  return `${countText(plan.documents, 'document')} · ${size}`;
}

/** A set's range: from its lowest first number to its highest last number, whatever order its documents are in. */
export function setRange(items: ReadonlyArray<Pick<ProductionItemView, 'batesBegin' | 'batesEnd'>>): { batesBegin: string | null; batesEnd: string | null } {
  let batesBegin: string | null = null;
  let batesEnd: string | null = null;
  for (const item of items) {
    if (!item.batesBegin) continue;
    const end = item.batesEnd || item.batesBegin;
    if (batesBegin === null || compareCodes(item.batesBegin, batesBegin) < 0) batesBegin = item.batesBegin;
    if (batesEnd === null || compareCodes(end, batesEnd) > 0) batesEnd = end;
  }
  return { batesBegin, batesEnd };
}

/** Documents in Bates order, those without a number after them in code order. */
export function inBatesOrder<T extends Pick<ProductionItemView, 'batesBegin' | 'code'>>(items: readonly T[]): T[] {
  return [...items].sort((a, b) => {
    if (a.batesBegin && b.batesBegin) return compareCodes(a.batesBegin, b.batesBegin);
    if (a.batesBegin || b.batesBegin) return a.batesBegin ? -1 : 1;
    return compareCodes(a.code, b.code);
  });
}

/** Codes as typed: split at white space, commas and semicolons, upper-cased, each once. */
export function parseCodes(text: string): string[] {
  return [...new Set(text.split(/[\s,;]+/).map((code) => code.trim().toUpperCase()).filter(Boolean))];
}

/** The privilege log sorted by Bates number. */
export function sortedLog(log: readonly LogEntryView[]): LogEntryView[] {
  return [...log].sort((a, b) => compareCodes(a.bates, b.bates));
}

export function isWholeNumber(text: string, least: number, most = Number.MAX_SAFE_INTEGER): boolean {
  if (!/^\d+$/.test(text.trim())) return false;
  const value = Number(text);
  return value >= least && value <= most;
}
