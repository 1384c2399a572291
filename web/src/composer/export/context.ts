// What every part of one export shares: the options read once, the running counters and the
// paragraph spacing the court format asks for.
import { LineRuleType, type ISpacingProperties } from 'docx';
import type { DocMark } from '../content/document';
import { textAttr } from '../content/document';
import type { ResolvedForm } from '../rules/authority';
import type { EvidenceNow } from '../rules/caseData';
import type { CaseData } from '../rules/caseData';
import type { CourtFormat } from '../formats/courtFormat';
import { BookmarkNames } from './bookmarks';
import type { PageMode } from './options';
import { xmlSafe } from './xmlText';

export const TWIPS_PER_INCH = 1440;
export const HALF_INCH = 720;
export const PLEADING_LINE = 480;
const SINGLE_LINE = 240;

export interface ExportContext {
  format: CourtFormat;
  caseData: CaseData;
  title: string;
  exhibits: ReadonlyMap<string, string>;
  evidenceNow: Readonly<Record<string, EvidenceNow>>;
  pages: PageMode;
  forms: ReadonlyMap<string, ResolvedForm>;
  /** The document has a table of contents or of authorities, so headings and citations carry bookmarks. */
  hasTables: boolean;
  bookmarks: BookmarkNames;
  /** The footnote texts in order; footnote n is entry n − 1. */
  footnotes: string[];
  /** The last number a numbered paragraph took. */
  numbered: number;
  /** The last revision id given out. */
  revision: number;
  /** The time written on a revision whose mark has none. */
  now: string;
  /** Revisions by their mark's kind, author and time: one person's changes share them. */
  revisions: Map<string, Revision>;
  pleading: boolean;
  /** (page width − left and right margins) in twips. */
  textWidth: number;
}

export function nextRevision(context: ExportContext): number {
  context.revision += 1;
  return context.revision;
}

export interface Revision {
  kind: 'insertion' | 'deletion';
  author: string;
  date: string;
}

/** Word's form of a time: seconds, no fraction. */
export function wordTime(date: Date): string {
  return date.toISOString().replace(/\.\d{3}Z$/, 'Z');
}

export function revisionOf(mark: DocMark, context: ExportContext): Revision {
  const at = textAttr(mark, 'at');
  const rawAuthor = textAttr(mark, 'author');
  const key = `${mark.type}\u0000${rawAuthor ?? ''}\u0000${at ?? ''}`;
  const known = context.revisions.get(key);
  if (known !== undefined) return known;
  const parsed = at ? new Date(at) : null;
  const author = xmlSafe(rawAuthor?.trim() ?? '');
  const revision: Revision = {
    kind: mark.type === 'deletion' ? 'deletion' : 'insertion',
    author: author || 'Quorvane',
    date: parsed && !Number.isNaN(parsed.getTime()) ? wordTime(parsed) : context.now,
  };
  context.revisions.set(key, revision);
  return revision;
}

export type SpacingKind = 'body' | 'single' | 'heading';

export function spacing(kind: SpacingKind, context: ExportContext): ISpacingProperties {
  if (context.pleading) return { line: PLEADING_LINE, lineRule: LineRuleType.EXACT, before: 0, after: 0 };
  switch (kind) {
    case 'body':
      return { line: Math.round(SINGLE_LINE * context.format.bodySpacing), lineRule: LineRuleType.AUTO, after: 0 };
    case 'single':
      return { line: SINGLE_LINE, lineRule: LineRuleType.AUTO, after: 0 };
    case 'heading':
      return { line: SINGLE_LINE, lineRule: LineRuleType.AUTO, before: 240, after: 120 };
  }
}
