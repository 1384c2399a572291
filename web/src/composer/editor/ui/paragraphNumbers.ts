// The numbers of numbered paragraphs, 1, 2, 3… through the whole document, drawn from a "data-number"
// each carries. A counter in the style sheet cannot do it once each top-level block is contained
// (containment.ts): WebKit keeps a contained block's counters inside it. They are counted anew only
// when a step changes blocks rather than the text inside one; typing just moves them along.
import type { Node as PmNode } from '@tiptap/pm/model';
import { Plugin, PluginKey, type Transaction } from '@tiptap/pm/state';
import { AddMarkStep, RemoveMarkStep, ReplaceStep } from '@tiptap/pm/transform';
import { Decoration, DecorationSet } from '@tiptap/pm/view';
import { NodeKind } from '../../content/document';

export const paragraphNumbersKey = new PluginKey<DecorationSet>('composerParagraphNumbers');

export function paragraphNumbers(doc: PmNode): DecorationSet {
  const decorations: Decoration[] = [];
  let count = 0;
  doc.descendants((node, pos) => {
    if (node.type.name === NodeKind.paragraph && node.attrs.numbered === true) {
      count += 1;
      decorations.push(Decoration.node(pos, pos + node.nodeSize, { 'data-number': String(count) }));
    }
    return !node.isTextblock;
  });
  return DecorationSet.create(doc, decorations);
}

/** A step that changes only the inline content of one text block (typing, deleting, marks). */
function keepsNumbers(tr: Transaction, index: number): boolean {
  const step = tr.steps[index];
  if (step instanceof AddMarkStep || step instanceof RemoveMarkStep) return true;
  if (!(step instanceof ReplaceStep)) return false;
  const { from, to, slice } = step as unknown as { from: number; to: number; slice: { openStart: number; openEnd: number; content: PmNode['content'] } };
  if (slice.openStart !== 0 || slice.openEnd !== 0) return false;
  let blocks = false;
  slice.content.forEach((node) => {
    if (!node.isInline) blocks = true;
  });
  if (blocks) return false;
  const doc = tr.docs[index]!;
  const $from = doc.resolve(from);
  return $from.parent.isTextblock && $from.sameParent(doc.resolve(to));
}

export function paragraphNumbersPlugin(): Plugin<DecorationSet> {
  return new Plugin<DecorationSet>({
    key: paragraphNumbersKey,
    state: {
      init: (_config, state) => paragraphNumbers(state.doc),
      apply: (tr, previous) => {
        if (!tr.docChanged) return previous;
        const kept = tr.steps.every((_step, index) => keepsNumbers(tr, index));
        return kept ? previous.map(tr.mapping, tr.doc) : paragraphNumbers(tr.doc);
      },
    },
    props: {
      decorations: (state) => paragraphNumbersKey.getState(state),
    },
  });
}
