// Where the caret goes when the paper is pressed outside the text, and when a document opens.
import type { Editor } from '@tiptap/core';
import { TextSelection } from '@tiptap/pm/state';

/** The first position of the document that can hold text, or null when none can. */
export function firstTextPosition(editor: Editor): number | null {
  let found: number | null = null;
  editor.state.doc.descendants((node, pos) => {
    if (found !== null) return false;
    if (node.isTextblock) {
      found = pos + 1;
      return false;
    }
    return true;
  });
  return found;
}

/** Puts the caret at the first place that holds text, without taking the focus. */
export function caretToStart(editor: Editor): void {
  const at = firstTextPosition(editor);
  if (at === null || editor.isDestroyed) return;
  const { state } = editor.view;
  editor.view.dispatch(state.tr.setSelection(TextSelection.near(state.doc.resolve(at))).setMeta('addToHistory', false));
}

/** The document position nearest a point on screen, the point first drawn into the text's box. */
export function positionNear(editor: Editor, x: number, y: number): number | null {
  const box = editor.view.dom.getBoundingClientRect();
  const left = Math.min(Math.max(x, box.left + 1), box.right - 1);
  const top = Math.min(Math.max(y, box.top + 1), box.bottom - 1);
  return editor.view.posAtCoords({ left, top })?.pos ?? null;
}

/** Puts the caret in a top-level block (its start) and scrolls the block to the middle of the view. */
export function goToBlock(editor: Editor, index: number, hasText: boolean): void {
  const { doc } = editor.state;
  if (index < 0 || index >= doc.childCount) return;
  let pos = 0;
  for (let i = 0; i < index; i += 1) pos += doc.child(i).nodeSize;
  const dom = editor.view.nodeDOM(pos);
  if (dom instanceof HTMLElement) dom.scrollIntoView({ block: 'center' });
  if (!hasText) return;
  const inside = Math.min(pos + 1, doc.content.size);
  const selection = TextSelection.near(doc.resolve(inside));
  editor.chain().setTextSelection(selection.from).focus(undefined, { scrollIntoView: false }).run();
}
