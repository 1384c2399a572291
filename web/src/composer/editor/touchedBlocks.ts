// Which top-level blocks a transaction touched, so the highlight plugins rescan those alone and a
// keystroke in a long document costs what a keystroke in a short one does.
import type { Node as PmNode } from '@tiptap/pm/model';
import type { Transaction } from '@tiptap/pm/state';
import type { Decoration, DecorationSet } from '@tiptap/pm/view';
import { AddMarkStep, AttrStep, RemoveMarkStep } from '@tiptap/pm/transform';

export interface BlockRange {
  from: number;
  to: number;
}

/** The changed ranges of `tr`, in the coordinates of its final document. */
function changedRanges(tr: Transaction): BlockRange[] {
  const ranges: BlockRange[] = [];
  tr.steps.forEach((step, i) => {
    const later = tr.mapping.slice(i + 1);
    // A mark step moves nothing, but it splits and joins text nodes.
    if (step instanceof AddMarkStep || step instanceof RemoveMarkStep) {
      ranges.push({ from: later.map(step.from, -1), to: later.map(step.to, 1) });
      return;
    }
    // A new block id changes which threads a block holds.
    if (step instanceof AttrStep) {
      const pos = later.map(step.pos, 1);
      ranges.push({ from: pos, to: pos + 1 });
      return;
    }
    step.getMap().forEach((_oldStart, _oldEnd, newStart, newEnd) => {
      ranges.push({ from: later.map(newStart, -1), to: later.map(newEnd, 1) });
    });
  });
  return ranges;
}

/** The top-level blocks of `doc` that the transaction's changes fall in or next to. */
export function touchedBlocks(doc: PmNode, tr: Transaction): BlockRange[] {
  const blocks = new Map<number, BlockRange>();
  for (const { from, to } of changedRanges(tr)) {
    const start = Math.max(0, Math.min(from, doc.content.size));
    const end = Math.max(start, Math.min(to, doc.content.size));
    doc.nodesBetween(Math.max(0, start - 1), Math.min(doc.content.size, end + 1), (node, pos) => {
      blocks.set(pos, { from: pos, to: pos + node.nodeSize });
      return false;
    });
  }
  return [...blocks.values()].sort((a, b) => a.from - b.from);
}

/** The decorations of `set` that belong to the block: a widget at its end belongs to the next. */
export function decorationsIn(set: DecorationSet, block: BlockRange): Decoration[] {
  return set.find(block.from, block.to, () => true).filter((decoration) => decoration.from < block.to);
}
