// Footnote numbers: each footnote's count from the start of the document. They are counted anew
// only when a step adds or removes a footnote; other edits just move the marks along, so typing
// in a long document does not walk it on every key.
import type { Node as PmNode } from '@tiptap/pm/model';
import { Plugin, PluginKey, type Transaction } from '@tiptap/pm/state';
import { ReplaceAroundStep, ReplaceStep } from '@tiptap/pm/transform';
import { Decoration, DecorationSet } from '@tiptap/pm/view';
import { NodeKind } from '../../content/document';

export const footnoteNumbersKey = new PluginKey<DecorationSet>('composerFootnoteNumbers');

interface NumberSpec {
  footnoteNumber: number;
}

function numbers(doc: PmNode): DecorationSet {
  const decorations: Decoration[] = [];
  let count = 0;
  doc.descendants((node, pos) => {
    if (node.type.name !== NodeKind.footnote) return !node.isInline;
    count += 1;
    decorations.push(Decoration.node(pos, pos + node.nodeSize, {}, { footnoteNumber: count } satisfies NumberSpec));
    return false;
  });
  return DecorationSet.create(doc, decorations);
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

export function footnoteNumbersPlugin(): Plugin<DecorationSet> {
  return new Plugin<DecorationSet>({
    key: footnoteNumbersKey,
    state: {
      init: (_config, state) => numbers(state.doc),
      apply: (tr, previous) => {
        if (!tr.docChanged) return previous;
        return touchesFootnotes(tr) ? numbers(tr.doc) : previous.map(tr.mapping, tr.doc);
      },
    },
    props: {
      decorations: (state) => footnoteNumbersKey.getState(state),
    },
  });
}

/** The number a footnote view's decorations carry; at least 1. */
export function footnoteNumberOf(decorations: readonly Decoration[]): number {
  for (const decoration of decorations) {
    const numbering = decoration.spec as Partial<NumberSpec>;
    if (typeof numbering.footnoteNumber === 'number') return numbering.footnoteNumber;
  }
  return 1;
}
