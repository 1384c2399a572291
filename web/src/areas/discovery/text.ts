// The discovery areas' text rules: pasted requests split into single requests, file names made
// from titles, the local day, client-made ids, and the response due date worked out from service.
import type { ServiceMethod } from '../../service/contract';
import { DAY_MS } from '../../shared/time';

// A line that opens a numbered request: "3.", "Request No. 3:", "Interrogatory 4)".
const NUMBERED_LINE = /^[ \t]*(?:(?:request|interrogatory)[ \t]*)?(?:no\.[ \t]*)?\d+[.):](?=\s)/gim;
const LEADING_NUMBER = /^[ \t]*(?:(?:request|interrogatory)[ \t]*)?(?:no\.[ \t]*)?\d+[.):]\s+/i;

/** The single requests of a pasted text, in order; numbered ones by number, else one per paragraph. */
export function splitRequests(pasted: string): string[] {
  const text = pasted.replaceAll('\r', '').trim();
  if (text === '') return [];
  const starts = [...text.matchAll(NUMBERED_LINE)].map((match) => match.index);
  let pieces: string[] = [];
  if (starts.length > 0) {
    const cuts = starts[0] === 0 ? starts : [0, ...starts];
    pieces = cuts.map((start, at) => text.slice(start, cuts[at + 1] ?? text.length));
  }
  if (pieces.length <= 1) pieces = text.split(/\n[ \t]*\n/);
  return pieces
    .map((piece) => piece.replace(LEADING_NUMBER, '').replace(/\s+/g, ' ').trim())
    .filter((piece) => piece !== '');
}

/** A file name from a title: no apostrophes, every run of other characters one space. */
export function fileNameFrom(title: string): string {
  return title
    .replace(/['’]/g, '')
    .replace(/[^\p{L}\p{N}-]+/gu, ' ')
    .trim();
}

/** The local calendar date as "YYYY-MM-DD". */
export function todayDay(now: Date = new Date()): string {
  const month = String(now.getMonth() + 1).padStart(2, '0');
  const day = String(now.getDate()).padStart(2, '0');
  return `${now.getFullYear()}-${month}-${day}`;
}

/** A prefix, "-", the time in base 36 and four random base-36 characters. */
export function clientId(prefix: string, now: number = Date.now()): string {
  let tail = '';
  for (let at = 0; at < 4; at += 1) tail += Math.floor(Math.random() * 36).toString(36);
  return `${prefix}-${now.toString(36)}${tail}`;
}

/** The federal rule: 30 days after service, 3 more when served by mail; none without a service date. */
export function dueFromService(servedAt: string | null, method: ServiceMethod | null): string | null {
  if (!servedAt || !/^\d{4}-\d{2}-\d{2}/.test(servedAt)) return null;
  const start = Date.parse(`${servedAt.slice(0, 10)}T00:00:00Z`);
  if (Number.isNaN(start)) return null;
  const days = 30 + (method === 'MAIL' ? 3 : 0);
  return new Date(start + days * DAY_MS).toISOString().slice(0, 10);
}

