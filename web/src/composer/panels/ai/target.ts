// An answer is awaited while the user goes on writing, so the place it was asked for is followed
// through every later edit: it lands after the block it was asked about, and a selection whose
// text is intact is still found wherever typing above it has moved it.
import type { Editor } from '@tiptap/core';
import { Mapping } from '@tiptap/pm/transform';
import type { Transaction } from '@tiptap/pm/state';
import { markedText, type AiTarget } from './request';

export interface MappedTarget extends AiTarget {
  /** The remembered selection is still there with the same text and citations. */
  intact: boolean;
}

export class WatchedTarget {
  private readonly mapping = new Mapping();
  private readonly listen = ({ transaction }: { transaction: Transaction }): void => {
    if (transaction.docChanged) this.mapping.appendMapping(transaction.mapping);
  };
  private disposed = false;

  constructor(
    readonly editor: Editor,
    readonly target: AiTarget,
  ) {
    editor.on('transaction', this.listen);
  }

  /** The target in today's document; null once the editor has gone. */
  current(editor: Editor): MappedTarget | null {
    if (this.disposed || editor !== this.editor || editor.isDestroyed) return null;
    const { target, mapping } = this;
    const doc = editor.state.doc;
    const from = mapping.mapResult(target.from, 1);
    const to = mapping.mapResult(target.to, -1);
    const after = mapping.map(target.after, -1);
    let intact = !from.deleted && !to.deleted && from.pos <= to.pos && to.pos <= doc.content.size;
    if (intact) {
      const now = markedText(doc, from.pos, to.pos);
      intact =
        now.text === target.text &&
        now.kept.length === target.kept.length &&
        now.kept.every((kept, i) => kept.json.attrs !== undefined && JSON.stringify(kept.json) === JSON.stringify(target.kept[i]!.json));
    }
    return { ...target, from: from.pos, to: to.pos, after: Math.min(after, doc.content.size), intact };
  }

  dispose(): void {
    if (this.disposed) return;
    this.disposed = true;
    this.editor.off('transaction', this.listen);
  }
}
