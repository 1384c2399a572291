// What the Evidence panel works on: the top-level block at the cursor, its text and the
// documents it cites.
import type { Editor } from '@tiptap/core';
import { NodeKind, evidenceSnapshotOf, nodesIn, presentText, type DocNode } from '../../content/document';
import { plainText } from '../../content/text';

export interface CitedDocument {
  evidenceId: string;
  code: string | null;
  title: string | null;
}

export interface ParagraphContext {
  text: string;
  cited: CitedDocument[];
}

export function citedIn(block: DocNode): CitedDocument[] {
  const seen = new Map<string, CitedDocument>();
  for (const node of nodesIn(block)) {
    if (node.type !== NodeKind.evidenceCite && node.type !== NodeKind.footnote) continue;
    const evidenceId = presentText(node, 'evidenceId');
    if (evidenceId === null || seen.has(evidenceId)) continue;
    const snapshot = evidenceSnapshotOf(node);
    seen.set(evidenceId, { evidenceId, code: snapshot?.code ?? null, title: snapshot?.title ?? null });
  }
  return [...seen.values()];
}

export function paragraphAtCursor(editor: Editor): ParagraphContext {
  const { doc, selection } = editor.state;
  if (doc.childCount === 0) return { text: '', cited: [] };
  const $from = selection.$from;
  const index = $from.depth === 0 ? Math.min($from.index(0), doc.childCount - 1) : $from.index(0);
  const block = doc.child(index).toJSON() as DocNode;
  return { text: plainText(block), cited: citedIn(block) };
}
