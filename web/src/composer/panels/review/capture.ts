// What "Comment" takes from the editor: the block at the cursor and the selected words.
import type { Editor } from '@tiptap/core';
import { SELECTION_MAX, cutPoints } from './data';

export interface CommentTarget {
  blockId: string | null;
  quote: string | null;
}

export function commentTarget(editor: Editor): CommentTarget {
  const { from, to, $from } = editor.state.selection;
  const top = $from.depth >= 1 ? $from.node(1) : null;
  const blockId = top && typeof top.attrs.blockId === 'string' ? top.attrs.blockId : null;
  const selected = from === to ? '' : editor.state.doc.textBetween(from, to, ' ', ' ').trim();
  return { blockId, quote: selected === '' ? null : cutPoints(selected, SELECTION_MAX) };
}
