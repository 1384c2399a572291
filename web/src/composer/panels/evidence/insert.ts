// Citing a document of the record at the cursor: in the text, or in a footnote of its own.
import type { Editor } from '@tiptap/core';
import { newBlockId } from '../../content/blockId';
import { NodeKind, type EvidenceSnapshot } from '../../content/document';
import { footnoteCitationText } from '../../rules/evidence';

/** A space, then the evidence citation, at the cursor. */
export function insertEvidenceCite(editor: Editor, evidenceId: string, snapshot: EvidenceSnapshot): boolean {
  return editor.chain().focus().insertContent([
    { type: NodeKind.text, text: ' ' },
    { type: NodeKind.evidenceCite, attrs: { id: newBlockId(), evidenceId, snapshot, origin: 'HUMAN' } },
  ]).run();
}

/** A footnote citing the document, its text the footnote citation with the exhibit label. */
export function insertEvidenceFootnote(editor: Editor, evidenceId: string, snapshot: EvidenceSnapshot, exhibit: string | null): boolean {
  const text = footnoteCitationText(snapshot, null, null, exhibit);
  return editor.chain().focus().insertContent({
    type: NodeKind.footnote,
    attrs: { id: newBlockId(), text, evidenceId, snapshot, origin: 'HUMAN' },
  }).run();
}
