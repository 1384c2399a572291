// What an AI reply says and which of its passages may go into the document: a held passage never
// does, a flagged one only with a reason of ten characters or more.
import type { EvidenceSnapshot } from '../../content/document';
import type { AiCommandKey } from './commands';

export interface AiRule {
  rule: string;
  message: string;
}

export interface AiCitation {
  kind: string;
  id: string;
  label: string;
  page: number | null;
}

export type TrustStatus = 'VERIFIED' | 'UNVERIFIED' | 'FAILED';

export interface AiSegment {
  text: string;
  citations: AiCitation[];
  inference: boolean;
  newParagraph: boolean;
  violations: AiRule[];
  trust: {
    status: TrustStatus;
    failures: AiRule[];
    notes: string[];
    second: { support: string | null } | null;
  };
}

export interface AiCommandReply {
  actionId: string;
  command: Exclude<AiCommandKey, 'search'>;
  proposes: boolean;
  segments: AiSegment[];
  missing: string | null;
  notes: string | null;
  evidence: Record<string, EvidenceSnapshot>;
}

export type DeepRelation = 'supports' | 'contradicts' | 'related';

export interface DeepSearchResult {
  evidenceId: string;
  relation: DeepRelation;
  reason: string;
  snapshot: EvidenceSnapshot;
}

export interface DeepSearchAnswer {
  results: DeepSearchResult[];
  missing: string | null;
}

export const MIN_REASON = 10;

/** A passage that breaks a rule no reason can lift: it never enters the document. */
export function isHeld(segment: AiSegment): boolean {
  return segment.violations.some((v) => v.rule === 'No legal authorities' || v.rule.startsWith('FAM-1'));
}

export function isFlagged(segment: AiSegment): boolean {
  if (isHeld(segment)) return false;
  const support = segment.trust.second?.support ?? null;
  return (
    segment.trust.status === 'FAILED' ||
    segment.violations.length > 0 ||
    support === 'UNSUPPORTED' ||
    support === 'CONTRADICTED'
  );
}

export function reasonCounts(reason: string): boolean {
  return reason.trim().length >= MIN_REASON;
}

/** The passages that go in: none held, flagged ones only with a reason. */
export function insertableSegments(segments: readonly AiSegment[], reason: string): AiSegment[] {
  const lifted = reasonCounts(reason);
  return segments.filter((segment) => !isHeld(segment) && (!isFlagged(segment) || lifted));
}

export function hasFlagged(segments: readonly AiSegment[]): boolean {
  return segments.some(isFlagged);
}

export function allHeld(segments: readonly AiSegment[]): boolean {
  return segments.length > 0 && segments.every(isHeld);
}

export const CITE_MARKER = /\[\[cite:(\d+)\]\]/g;

/** The kept citations (1-based) that no passage's marker uses. */
export function droppedCitations(segments: readonly AiSegment[], kept: number): number[] {
  const used = new Set<number>();
  for (const segment of segments) {
    for (const match of segment.text.matchAll(CITE_MARKER)) used.add(Number(match[1]));
  }
  const dropped: number[] = [];
  for (let n = 1; n <= kept; n += 1) if (!used.has(n)) dropped.push(n);
  return dropped;
}

export function droppedText(count: number): string | null {
  if (count === 0) return null;
  return `${count} ${count === 1 ? 'citation' : 'citations'} dropped; kept at the end`;
}

export interface TrustPill {
  label: string;
  tone: 'green' | 'red' | 'amber';
  title: string;
}

export function trustPill(segment: AiSegment): TrustPill {
  const { status, failures, notes } = segment.trust;
  if (status === 'VERIFIED') return { label: 'Checked', tone: 'green', title: 'Each statement matched its cited source' };
  if (status === 'FAILED') return { label: 'Failed a check', tone: 'red', title: failures.map((f) => f.message).join(' ') };
  return { label: 'Not fully checked', tone: 'amber', title: notes.join(' ') };
}

/** The kind of a kept citation, for showing its marker. */
export interface KeptLabel {
  footnote: boolean;
  code: string | null;
}

/** A passage's text as the panel shows it: markers as "(<code>)" or "(footnote)". */
export function shownText(text: string, kept: readonly KeptLabel[]): string {
  return text.replace(CITE_MARKER, (whole, n: string) => {
    const citation = kept[Number(n) - 1];
    if (!citation) return '';
    return citation.footnote ? '(footnote)' : `(${citation.code ?? 'citation'})`;
  });
}

export function citationLabel(citation: AiCitation): string {
  return citation.page !== null ? `${citation.label} at ${citation.page}` : citation.label;
}

export const PROPOSAL = 'Proposal · Needs review';
export const NOTHING_CAME_BACK = 'Nothing came back';
export const COULD_NOT_ANSWER = 'Quorvane could not answer.';
export const TEXT_CHANGED = 'The text changed since you asked. Select it and ask again.';
export const ALL_FAILED = 'Every passage failed a check. Give a reason to insert them anyway.';
export const SUGGESTED = 'Suggested in the document · Needs review';
export const INSERT_HINT = 'Enters the document as a tracked change by Quorvane, marked AI-drafted, until someone accepts it.';
export const REASON_LABEL = 'Reason to include flagged passages';

export function insertButtonLabel(command: AiCommandKey): string {
  if (command === 'draft') return 'Suggest Insertion';
  if (command === 'footnote') return 'Suggest Footnote';
  return 'Suggest Replacement';
}
