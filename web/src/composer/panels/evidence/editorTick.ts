// The panels follow the live editor: each transaction (typing, moving the cursor) counts as a
// tick, and a component that reads the editor re-renders on it.
import type { Editor } from '@tiptap/core';
import { useSyncExternalStore } from 'react';
import { TextSelection } from '@tiptap/pm/state';

const ticks = new WeakMap<Editor, number>();

export function useEditorTick(editor: Editor): number {
  return useSyncExternalStore(
    (listener) => {
      const bump = (): void => {
        ticks.set(editor, (ticks.get(editor) ?? 0) + 1);
        listener();
      };
      editor.on('transaction', bump);
      return () => {
        editor.off('transaction', bump);
      };
    },
    () => ticks.get(editor) ?? 0,
  );
}

/** Puts the cursor at the start of the block with that id and brings it into view. */
export function scrollToBlock(editor: Editor, blockId: string | null): void {
  if (blockId === null || editor.isDestroyed) return;
  let found: number | null = null;
  editor.state.doc.forEach((node, offset) => {
    if (found === null && node.attrs.blockId === blockId) found = offset;
  });
  if (found === null) return;
  const tr = editor.state.tr.setSelection(TextSelection.near(editor.state.doc.resolve(found + 1)));
  editor.view.dispatch(tr.scrollIntoView());
  editor.view.focus();
}
