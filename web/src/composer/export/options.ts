// What the Word export is given besides the document, and how it fills the page numbers of the
// tables of contents and authorities.
import type { CaseData, EvidenceNow } from '../rules/caseData';
import type { CourtFormat } from '../formats/courtFormat';

export type PageMode =
  /** Page-reference fields to bookmarks, which Word fills when it opens the file. */
  | { kind: 'fields' }
  /** The same fields between "@@T<n>@@" and "@@", so a renderer can find each entry's pages. */
  | { kind: 'probe' }
  /** Pages already known: contents by block id, authorities by their key. */
  | { kind: 'known'; toc: Readonly<Record<string, string>>; toa: Readonly<Record<string, readonly number[]>> };

export interface DocxOptions {
  format: CourtFormat;
  caseData: CaseData;
  /** The document's title. */
  title: string;
  /** Evidence id → exhibit label, for the documents that are exhibits of this one. */
  exhibits?: ReadonlyMap<string, string> | Readonly<Record<string, string>>;
  /** The cited evidence as it stands now; restricted evidence is never written out. */
  evidenceNow?: Readonly<Record<string, EvidenceNow>>;
  pages?: PageMode;
  /** The time of a revision whose mark records none; now when absent. */
  now?: Date;
}

export const DOCX_MIME = 'application/vnd.openxmlformats-officedocument.wordprocessingml.document';
