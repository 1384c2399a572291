// Footnote numbers: each footnote's count from the start of the document. They are counted anew
// only when a step adds or removes a footnote; other edits leave them be, so typing in a long
// document does not walk it on every key. Each footnote's view reads its own number, and is told
// when the numbers change: decorations would carry them too, but a set holding one for every
// footnote is mapped on every key and looked through for every block the view draws.
import type { Node as PmNode } from '@tiptap/pm/model';
import { Plugin, PluginKey, type Transaction } from '@tiptap/pm/state';
import { ReplaceAroundStep, ReplaceStep } from '@tiptap/pm/transform';
import type { EditorView } from '@tiptap/pm/view';
import { NodeKind } from '../../content/document';

/** A new object each time the numbers may have changed, the same one while they stay. */
export interface FootnoteNumbering {
  readonly counted: true;
}

export const footnoteNumbersKey = new PluginKey<FootnoteNumbering>('composerFootnoteNumbers');

const counts = new WeakMap<PmNode, ReadonlyMap<number, number>>();

/** The number of each footnote of `doc`, by its position; worked out once a document. */
export function footnoteNumbers(doc: PmNode): ReadonlyMap<number, number> {
  const known = counts.get(doc);
  if (known) return known;
  const numbers = new Map<number, number>();
  doc.descendants((node, pos) => {
    if (node.type.name !== NodeKind.footnote) return !node.isInline;
    numbers.set(pos, numbers.size + 1);
    return false;
  });
  counts.set(doc, numbers);
  return numbers;
}

/** The number of the footnote at `pos` in `doc`: at least 1. */
export function footnoteNumberAt(doc: PmNode, pos: number | undefined): number {
  return (pos === undefined ? undefined : footnoteNumbers(doc).get(pos)) ?? 1;
}

function holdsFootnote(doc: PmNode, from: number, to: number): boolean {
  let found = false;
  if (to > from) {
    doc.nodesBetween(from, to, (node) => {
      if (found) return false;
      if (node.type.name === NodeKind.footnote) found = true;
      return !found;
    });
  }
  return found;
}

function sliceHoldsFootnote(content: PmNode['content']): boolean {
  let found = false;
  content.descendants((node) => {
    if (found) return false;
    if (node.type.name === NodeKind.footnote) found = true;
    return !found;
  });
  return found;
}

function touchesFootnotes(tr: Transaction): boolean {
  return tr.steps.some((step, index) => {
    if (!(step instanceof ReplaceStep || step instanceof ReplaceAroundStep)) return false;
    const { from, to, slice } = step as unknown as { from: number; to: number; slice: { content: PmNode['content'] } };
    return holdsFootnote(tr.docs[index]!, from, to) || sliceHoldsFootnote(slice.content);
  });
}

const listeners = new WeakMap<EditorView, Set<() => void>>();

/**
 * Calls `changed` after each update of `view` that may have changed the footnotes' numbers;
 * returns the unsubscribe.
 */
export function onFootnoteNumbers(view: EditorView, changed: () => void): () => void {
  let held = listeners.get(view);
  if (!held) {
    held = new Set();
    listeners.set(view, held);
  }
  held.add(changed);
  return () => void held.delete(changed);
}

export function footnoteNumbersPlugin(): Plugin<FootnoteNumbering> {
  return new Plugin<FootnoteNumbering>({
    key: footnoteNumbersKey,
    state: {
      init: () => ({ counted: true }),
      apply: (tr, previous) => (tr.docChanged && touchesFootnotes(tr) ? { counted: true } : previous),
    },
    view: () => ({
      update(view, previous) {
        if (footnoteNumbersKey.getState(view.state) === footnoteNumbersKey.getState(previous)) return;
        for (const changed of [...(listeners.get(view) ?? [])]) changed();
      },
    }),
  });
}
