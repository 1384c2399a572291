// The panels follow the live editor: each transaction (typing, moving the cursor) counts as a
// tick, and a component that reads the editor re-renders on it. What a panel reads from the whole
// document follows it once typing pauses instead, so that a key costs the same in a long document
// as in a short one.
import type { Editor } from '@tiptap/core';
import { useSyncExternalStore } from 'react';
import { TextSelection, type Transaction } from '@tiptap/pm/state';
import { TRACKER_META } from '../../editor/tracker';

/** How long the document must rest before what is read from all of it follows. */
export const DOCUMENT_SETTLE_MS = 300;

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

const documentTicks = new WeakMap<Editor, number>();

/**
 * Ticks once the document has not changed for `settleMs`; at once for what the tracker's own
 * commands change (accepting or rejecting a change) and for stored content loaded into it.
 */
export function useDocumentTick(editor: Editor, settleMs = DOCUMENT_SETTLE_MS): number {
  return useSyncExternalStore(
    (listener) => {
      let timer: ReturnType<typeof setTimeout> | undefined;
      const bump = (): void => {
        clearTimeout(timer);
        timer = undefined;
        documentTicks.set(editor, (documentTicks.get(editor) ?? 0) + 1);
        listener();
      };
      const changed = ({ transaction }: { transaction: Transaction }): void => {
        if (!transaction.docChanged) return;
        if (transaction.getMeta(TRACKER_META) === true) return bump();
        clearTimeout(timer);
        timer = setTimeout(bump, settleMs);
      };
      editor.on('transaction', changed);
      return () => {
        clearTimeout(timer);
        editor.off('transaction', changed);
      };
    },
    () => documentTicks.get(editor) ?? 0,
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
