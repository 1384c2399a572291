// What an evidence citation or a footnote shows on the page and in its tooltip, from its
// attributes and the document's exhibits and present records. The node views draw these.
import { evidenceSnapshotOf, presentText, type DocNode } from '../content/document';
import type { EvidenceNow } from '../rules/caseData';
import { citationDrift } from '../rules/drift';
import { evidenceCitationText, exhibitCitationText, footnoteCitationText } from '../rules/evidence';

export const RESTRICTED_SOURCE = '[restricted source]';

export interface CiteContext {
  /** Evidence id → exhibit label, for the documents that are exhibits of this one. */
  exhibits: ReadonlyMap<string, string> | Readonly<Record<string, string>>;
  evidenceNow: Readonly<Record<string, EvidenceNow>>;
}

export interface EvidenceCiteDisplay {
  text: string;
  title: string;
  /** "data-drift": the worst of high and medium. */
  drift: 'high' | 'medium' | null;
  ai: boolean;
  /** Activating it opens the evidence. */
  opens: boolean;
}

function exhibitOf(context: CiteContext, evidenceId: string | null): string | null {
  if (evidenceId === null) return null;
  const exhibits = context.exhibits;
  const label = exhibits instanceof Map ? exhibits.get(evidenceId) : (exhibits as Record<string, string>)[evidenceId];
  return typeof label === 'string' ? label : null;
}

function pageOf(node: DocNode): number | null {
  const page = node.attrs?.page;
  return typeof page === 'number' && Number.isFinite(page) ? page : null;
}

export function evidenceCiteDisplay(node: DocNode, context: CiteContext): EvidenceCiteDisplay {
  const evidenceId = presentText(node, 'evidenceId');
  const now = evidenceId === null ? undefined : context.evidenceNow[evidenceId];
  const snapshot = evidenceSnapshotOf(node);
  const page = pageOf(node);
  const pin = presentText(node, 'pinCite');
  const restricted = now?.state === 'restricted';
  const exhibit = exhibitOf(context, evidenceId);
  const drift = citationDrift(snapshot, now);
  let text = '[citation]';
  if (restricted) text = RESTRICTED_SOURCE;
  else if (exhibit !== null) text = exhibitCitationText(exhibit, page, pin);
  else if (snapshot) text = evidenceCitationText(snapshot, page, pin);
  const title = drift.length > 0 ? drift.map((d) => d.message).join(' ') : (snapshot?.title || 'Citation');
  const level = drift.some((d) => d.level === 'high') ? 'high' : drift.some((d) => d.level === 'medium') ? 'medium' : null;
  return { text, title, drift: level, ai: node.attrs?.origin === 'AI', opens: !restricted && evidenceId !== null };
}

export interface FootnoteDisplay {
  title: string;
  /** Styled as missing: it cites nothing and holds no text. */
  missing: boolean;
  citesEvidence: boolean;
}

export function footnoteDisplay(node: DocNode, context: CiteContext): FootnoteDisplay {
  const evidenceId = presentText(node, 'evidenceId');
  const text = presentText(node, 'text');
  if (evidenceId !== null) {
    const now = context.evidenceNow[evidenceId];
    const snapshot = evidenceSnapshotOf(node);
    let title = '[citation]';
    if (now?.state === 'restricted') title = RESTRICTED_SOURCE;
    else if (snapshot) title = footnoteCitationText(snapshot, pageOf(node), presentText(node, 'pinCite'), exhibitOf(context, evidenceId));
    return { title, missing: false, citesEvidence: true };
  }
  return { title: text ?? 'Empty footnote', missing: text === null, citesEvidence: false };
}
