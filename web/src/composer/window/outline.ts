// What the outline lists: the headings (indented by level), the caption and the signature block,
// then the exhibits with every document the text cites.
import { outline as documentOutline, evidenceLinks, type ComposerDoc } from '../content';
import { NodeKind } from '../content/document';
import type { DocumentExhibit } from '../documents/types';
import type { EvidenceNow } from '../rules/caseData';

export const OUTLINE_INDENT_PX = 12;

export interface OutlineRow {
  /** The block's place among the document's top-level blocks, from 0. */
  index: number;
  blockId: string | null;
  label: string;
  /** 0 for the caption and signature, the heading's level less one otherwise. */
  depth: number;
  /** The block holds text the caret can go into. */
  hasText: boolean;
}

export function outlineRows(doc: ComposerDoc): OutlineRow[] {
  return documentOutline(doc).flatMap((entry, index): OutlineRow[] => {
    const row = { index, blockId: entry.blockId, hasText: entry.text !== '' };
    if (entry.kind === NodeKind.heading) {
      return [{ ...row, label: entry.text || 'Untitled section', depth: Math.max((entry.level ?? 1) - 1, 0) }];
    }
    if (entry.kind === NodeKind.caption) return [{ ...row, label: 'Caption', depth: 0 }];
    if (entry.kind === NodeKind.signatureBlock) return [{ ...row, label: 'Signature', depth: 0 }];
    return [];
  });
}

export interface ExhibitRow {
  evidenceId: string;
  /** "Ex. <label> · <code>", or the code alone for a cited document that is no exhibit. */
  text: string;
}

/** Every exhibit in its order, then every other cited document in the order first cited. */
export function exhibitRows(
  doc: ComposerDoc,
  exhibits: readonly DocumentExhibit[],
  evidenceNow: Readonly<Record<string, EvidenceNow>>,
): ExhibitRow[] {
  const snapshotCodes = new Map<string, string>();
  const cited: string[] = [];
  for (const link of evidenceLinks(doc)) {
    if (!link.evidenceId) continue;
    if (!cited.includes(link.evidenceId)) cited.push(link.evidenceId);
    const code = link.snapshot?.code;
    if (code && !snapshotCodes.has(link.evidenceId)) snapshotCodes.set(link.evidenceId, code);
  }
  const codeOf = (evidenceId: string) =>
    snapshotCodes.get(evidenceId) || evidenceNow[evidenceId]?.code || evidenceId.toUpperCase();
  const labels = new Map(exhibits.map((exhibit) => [exhibit.evidenceId, exhibit.label]));
  const order = [...exhibits.map((exhibit) => exhibit.evidenceId), ...cited.filter((id) => !labels.has(id))];
  return order.map((evidenceId) => {
    const label = labels.get(evidenceId);
    return { evidenceId, text: label === undefined ? codeOf(evidenceId) : `Ex. ${label} · ${codeOf(evidenceId)}` };
  });
}
