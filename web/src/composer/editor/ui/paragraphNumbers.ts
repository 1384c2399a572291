// The numbers of numbered paragraphs, 1, 2, 3… through the whole document, drawn from a
// "data-number" each carries. A counter in the style sheet cannot do it once each top-level block
// is contained (containment.ts): a contained block keeps its counters inside it. Nor can node
// decorations, at a cost a long document can bear: one on each top-level paragraph sits at the root
// of its set, which every key would map whole and the view would walk for every block. So each
// paragraph's own view carries its number: it reads it when it is made, and the numbers are set
// anew only when a step changes blocks rather than the text inside one. Typing leaves them be.
import { DOMSerializer, type Node as PmNode } from '@tiptap/pm/model';
import { Plugin, PluginKey, type Transaction } from '@tiptap/pm/state';
import { AddMarkStep, RemoveMarkStep, ReplaceStep } from '@tiptap/pm/transform';
import type { EditorView, NodeView, ViewMutationRecord } from '@tiptap/pm/view';
import { NodeKind } from '../../content/document';

/**
 * The numbering's state: a new object each time the numbers may have changed, the same one while
 * they stay as they were.
 */
export interface NumberingState {
  readonly counted: true;
}

export const paragraphNumbersKey = new PluginKey<NumberingState>('composerParagraphNumbers');

const counts = new WeakMap<PmNode, ReadonlyMap<number, number>>();

/** The number of each numbered paragraph of `doc`, by its position; worked out once a document. */
export function paragraphNumbers(doc: PmNode): ReadonlyMap<number, number> {
  const known = counts.get(doc);
  if (known) return known;
  const numbers = new Map<number, number>();
  doc.descendants((node, pos) => {
    if (node.type.name === NodeKind.paragraph && node.attrs.numbered === true) numbers.set(pos, numbers.size + 1);
    return !node.isTextblock;
  });
  counts.set(doc, numbers);
  return numbers;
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

const NUMBER_ATTRIBUTE = 'data-number';

/** A paragraph as the schema draws it, with the number it has in the document when numbered. */
class ParagraphView implements NodeView {
  readonly dom: HTMLElement;
  readonly contentDOM: HTMLElement;
  node: PmNode;
  private readonly views: Set<ParagraphView>;

  constructor(node: PmNode, view: EditorView, readonly getPos: () => number | undefined) {
    this.node = node;
    const drawn = DOMSerializer.renderSpec(view.dom.ownerDocument, node.type.spec.toDOM!(node));
    this.dom = drawn.dom as HTMLElement;
    this.contentDOM = drawn.contentDOM ?? this.dom;
    this.views = viewsOf(view);
    this.views.add(this);
    const pos = getPos();
    this.show(pos === undefined ? undefined : paragraphNumbers(view.state.doc).get(pos));
  }

  /** Draws `number`, or none for an unnumbered paragraph. */
  show(number: number | undefined): void {
    const value = this.node.attrs.numbered === true && number !== undefined ? String(number) : null;
    if (this.dom.getAttribute(NUMBER_ATTRIBUTE) === value) return;
    if (value === null) this.dom.removeAttribute(NUMBER_ATTRIBUTE);
    else this.dom.setAttribute(NUMBER_ATTRIBUTE, value);
  }

  // New attributes draw a new paragraph, as they would without a view of its own.
  update(node: PmNode): boolean {
    if (!node.sameMarkup(this.node)) return false;
    this.node = node;
    return true;
  }

  ignoreMutation(mutation: ViewMutationRecord): boolean {
    return mutation.type === 'attributes' && mutation.target === this.dom && mutation.attributeName === NUMBER_ATTRIBUTE;
  }

  destroy(): void {
    this.views.delete(this);
  }
}

const paragraphViews = new WeakMap<EditorView, Set<ParagraphView>>();

function viewsOf(view: EditorView): Set<ParagraphView> {
  let views = paragraphViews.get(view);
  if (!views) {
    views = new Set();
    paragraphViews.set(view, views);
  }
  return views;
}

/** Every paragraph drawn with the number it has now: one walk of the document. */
function renumber(view: EditorView): void {
  const numbers = paragraphNumbers(view.state.doc);
  // A paragraph's node is, after the update, the one the document holds, so each finds its
  // number by it; a node the document holds twice is told apart by its position.
  const byNode = new Map<PmNode, number[]>();
  for (const [pos, number] of numbers) {
    const node = view.state.doc.nodeAt(pos)!;
    byNode.set(node, [...(byNode.get(node) ?? []), number]);
  }
  for (const paragraph of viewsOf(view)) {
    const held = byNode.get(paragraph.node);
    if (held === undefined || held.length === 1) {
      paragraph.show(held?.[0]);
      continue;
    }
    const pos = paragraph.getPos();
    paragraph.show(pos === undefined ? undefined : numbers.get(pos));
  }
}

export function paragraphNumbersPlugin(): Plugin<NumberingState> {
  return new Plugin<NumberingState>({
    key: paragraphNumbersKey,
    state: {
      init: () => ({ counted: true }),
      apply: (tr, previous) => {
        if (!tr.docChanged) return previous;
        return tr.steps.every((_step, index) => keepsNumbers(tr, index)) ? previous : { counted: true };
      },
    },
    props: {
      nodeViews: {
        [NodeKind.paragraph]: (node, view, getPos) => new ParagraphView(node, view, getPos),
      },
    },
    view: () => ({
      update(view, previous) {
        if (paragraphNumbersKey.getState(view.state) !== paragraphNumbersKey.getState(previous)) renumber(view);
      },
    }),
  });
}
