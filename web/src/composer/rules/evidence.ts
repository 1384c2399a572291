// Evidence citations: Bates pages, citation texts and exhibit labels.
import type { EvidenceSnapshot } from '../content/document';

type BatesSnapshot = Pick<EvidenceSnapshot, 'batesBegin' | 'batesEnd'>;

function splitBates(stamp: string): { prefix: string; digits: string } | null {
  const match = /^(.*?)(\d+)$/.exec(stamp);
  return match ? { prefix: match[1]!, digits: match[2]! } : null;
}

function hasPage(page: number | null | undefined): page is number {
  return typeof page === 'number' && Number.isFinite(page) && page >= 1;
}

/**
 * The Bates stamp of one page of a cited document, or its whole range without a page. A page
 * past the end of the range has no stamp: the citation then falls back to the document's code.
 */
export function batesForPage(snapshot: BatesSnapshot | null | undefined, page?: number | null): string | null {
  const begin = snapshot?.batesBegin;
  if (!begin) return null;
  const end = snapshot.batesEnd || null;
  if (!hasPage(page)) return end && end !== begin ? `${begin}–${end}` : begin;
  const first = splitBates(begin);
  const last = splitBates(end ?? begin);
  if (!first || !last) return begin;
  const number = Number(first.digits) + Math.trunc(page) - 1;
  if (number > Number(last.digits)) return null;
  return first.prefix + String(number).padStart(first.digits.length, '0');
}

function at(pin: string | null | undefined, page: number | null | undefined, separator: string): string {
  if (pin) return `${separator}at ${pin}`;
  if (hasPage(page)) return `${separator}at ${Math.trunc(page)}`;
  return '';
}

export function evidenceCitationText(
  snapshot: EvidenceSnapshot,
  page?: number | null,
  pin?: string | null,
): string {
  const bates = batesForPage(snapshot, page);
  if (bates && !pin) return `(${bates})`;
  return `(${bates ?? snapshot.code ?? ''}${at(pin, page, ' ')})`;
}

export function exhibitCitationText(label: string, page?: number | null, pin?: string | null): string {
  return `(Ex. ${label}${at(pin, page, ' ')})`;
}

function titled(title: string | null | undefined): string {
  return title ? ` (${title})` : '';
}

export function footnoteCitationText(
  snapshot: EvidenceSnapshot,
  page?: number | null,
  pin?: string | null,
  exhibit?: string | null,
): string {
  if (exhibit) return `Ex. ${exhibit}${titled(snapshot.title)}${at(pin, page, ', ')}.`;
  const bates = hasPage(page) ? batesForPage(snapshot, page) : null;
  if (!pin && bates) return `${bates}${titled(snapshot.title)}.`;
  const what = snapshot.batesBegin && !hasPage(page) ? batesForPage(snapshot) : snapshot.code;
  return `${what ?? ''}${titled(snapshot.title)}${at(pin, page, ', ')}.`;
}

export type ExhibitStyle = 'number' | 'letter';

/** Exhibit n's label: 1, 2, 3… or A…Z, AA, AB… */
export function exhibitLabel(n: number, style: ExhibitStyle): string {
  if (style === 'number') return String(n);
  let label = '';
  for (let rest = n; rest > 0; rest = Math.floor((rest - 1) / 26)) {
    label = String.fromCharCode(65 + ((rest - 1) % 26)) + label;
  }
  return label;
}
