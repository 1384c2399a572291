// From an authority's record to what the composer cites: the pin of a paragraph, the opinion's
// name, the snapshot an inserted citation keeps of the case.
import type { AuthoritySnapshot } from '../../content/document';
import { reporterType } from '../../rules/authority';
import type { PillTone } from '../../../shared/Pill';

export interface OpinionParagraph {
  t: string;
  p?: ReadonlyArray<readonly [number, string]>;
}

export interface CaseRecord {
  title: string;
  shortTitle: string | null;
  courtId: string | null;
  court: string | null;
  decidedAt: string | null;
  citation: string | null;
  precedential: string | null;
  docketNumber: string | null;
  citations: ReadonlyArray<{ volume: string; reporter: string; page: string }>;
}

/** The court named in the citation's closing "(<court> <year>)". */
export function courtCitationOf(citation: string | null | undefined): string | null {
  const match = /\(([^()]*?)\s*\d{4}\)\s*$/.exec(citation ?? '');
  const court = match?.[1]?.trim() ?? '';
  return court === '' ? null : court;
}

function precedentialOf(value: string | null): boolean | null {
  if (value === null || value.trim() === '') return null;
  return !/unpublished|non-?precedential/i.test(value);
}

export function snapshotOf(record: CaseRecord): AuthoritySnapshot {
  return {
    title: record.title,
    shortTitle: record.shortTitle,
    citations: record.citations.map((c) => ({ volume: c.volume, reporter: c.reporter, page: c.page, type: reporterType(c.reporter) })),
    courtId: record.courtId,
    courtCitation: courtCitationOf(record.citation),
    decidedAt: record.decidedAt ? record.decidedAt.slice(0, 10) : null,
    dateApproximate: false,
    docketNumber: record.docketNumber,
    precedential: precedentialOf(record.precedential),
    code: null,
  };
}

/**
 * The page a paragraph starts on: the last page marker at or before its start (a marker at its
 * very start, else the last one of the nearest earlier paragraph that has one), else the first
 * page of the record's first reporter.
 */
export function paragraphPin(paragraphs: readonly OpinionParagraph[], index: number, snapshot: AuthoritySnapshot): string | null {
  const own = (paragraphs[index]?.p ?? []).filter(([offset]) => offset === 0);
  if (own.length > 0) return own.at(-1)![1];
  for (let earlier = Math.min(index, paragraphs.length) - 1; earlier >= 0; earlier -= 1) {
    const markers = paragraphs[earlier]!.p ?? [];
    if (markers.length > 0) return markers.at(-1)![1];
  }
  return snapshot.citations[0]?.page ?? null;
}

export interface TextPart {
  text: string;
  page: string | null;
}

/** A paragraph's text with its page markers in place, for showing "*<page>". */
export function paragraphParts(paragraph: OpinionParagraph): TextPart[] {
  const parts: TextPart[] = [];
  let at = 0;
  for (const [offset, page] of [...(paragraph.p ?? [])].sort((a, b) => a[0] - b[0])) {
    const cut = Math.max(at, Math.min(offset, paragraph.t.length));
    if (cut > at) parts.push({ text: paragraph.t.slice(at, cut), page: null });
    parts.push({ text: '', page });
    at = cut;
  }
  if (at < paragraph.t.length) parts.push({ text: paragraph.t.slice(at), page: null });
  return parts;
}

export function opinionLabel(kind: string): string {
  if (/concur/i.test(kind)) return 'Concurrence';
  if (/dissent/i.test(kind)) return 'Dissent';
  return 'Opinion';
}

export function standingTone(weight: string): PillTone {
  switch (weight) {
    case 'controlling':
      return 'green';
    case 'potentially':
      return 'amber';
    case 'persuasive':
      return 'brand';
    default:
      return 'slate';
  }
}

/** The quotation a selection makes: only text that lies within the paragraph's own text. */
export function quotationOf(paragraph: OpinionParagraph, selected: string): string | null {
  const quote = selected.replace(/\s+/g, ' ').trim();
  if (quote === '') return null;
  return paragraph.t.replace(/\s+/g, ' ').includes(quote) ? quote : null;
}
