// The tracked changes of the live document as the review panels list them, and their
// acceptance and rejection.
import type { Node as PmNode } from '@tiptap/pm/model';
import type { Transaction } from '@tiptap/pm/state';
import { MarkKind, NodeKind, type Origin } from '../content/document';
import { TRACKER_META } from './tracker';

export type ChangeKind = 'insertion' | 'deletion';

export interface ChangeRange {
  from: number;
  to: number;
}

export interface TrackedChange {
  kind: ChangeKind;
  authorId: string | null;
  author: string;
  at: string | null;
  origin: Origin;
  text: string;
  ranges: ChangeRange[];
  /** The top-level block the change starts in. */
  blockId: string | null;
}

function inlineText(node: PmNode): string {
  if (node.isText) return node.text ?? '';
  if (node.type.name === NodeKind.evidenceCite) return '[citation]';
  if (node.type.name === NodeKind.footnote) return '[footnote]';
  return ' ';
}

function authorKey(attrs: Record<string, unknown>): string {
  const id = attrs.authorId;
  if (typeof id === 'string') return `id:${id}`;
  return typeof attrs.author === 'string' ? `name:${attrs.author}` : '';
}

const KINDS: readonly ChangeKind[] = [MarkKind.insertion, MarkKind.deletion];

/** A change as one block holds it, its positions counted from the start of the block's content. */
interface BlockChange {
  change: TrackedChange;
  key: string;
  start: number;
  order: number;
}

/** What one top-level block holds of the changes, and how its runs meet the blocks around it. */
interface BlockChanges {
  /** An atom block: it ends every run. */
  atom: boolean;
  /** The block holds no inline node nor leaf, so runs go on through it as they are. */
  passes: boolean;
  changes: readonly BlockChange[];
  /** For each kind, the change its first node starts, which a run open before the block may take up. */
  leading: Partial<Record<ChangeKind, BlockChange>>;
  /** For each kind, the change still open at the block's end. */
  trailing: Partial<Record<ChangeKind, BlockChange>>;
}

function readBlock(top: PmNode): BlockChanges {
  if (top.isAtom && top.isBlock) return { atom: true, passes: false, changes: [], leading: {}, trailing: {} };
  const blockId = typeof top.attrs.blockId === 'string' ? top.attrs.blockId : null;
  const changes: BlockChange[] = [];
  const open: Partial<Record<ChangeKind, BlockChange>> = {};
  const leading: Partial<Record<ChangeKind, BlockChange>> = {};
  let first = true;
  top.descendants((node, pos) => {
    if (!node.isInline) {
      if (node.isLeaf) {
        for (const kind of KINDS) delete open[kind];
        first = false;
      }
      return true;
    }
    for (const kind of KINDS) {
      const mark = node.marks.find((m) => m.type.name === kind);
      if (!mark) {
        delete open[kind];
        continue;
      }
      const key = authorKey(mark.attrs);
      const current = open[kind];
      if (current && current.key === key) {
        const last = current.change.ranges[current.change.ranges.length - 1]!;
        if (last.to === pos) last.to = pos + node.nodeSize;
        else {
          current.change.ranges.push({ from: pos, to: pos + node.nodeSize });
          current.change.text += ' ';
        }
        current.change.text += inlineText(node);
        continue;
      }
      const author = typeof mark.attrs.author === 'string' && mark.attrs.author.trim() !== '' ? mark.attrs.author : 'Someone';
      const change: TrackedChange = {
        kind,
        authorId: typeof mark.attrs.authorId === 'string' ? mark.attrs.authorId : null,
        author,
        at: typeof mark.attrs.at === 'string' ? mark.attrs.at : null,
        origin: mark.attrs.origin === 'AI' ? 'AI' : 'HUMAN',
        text: inlineText(node),
        ranges: [{ from: pos, to: pos + node.nodeSize }],
        blockId,
      };
      const held: BlockChange = { change, key, start: pos, order: kind === MarkKind.insertion ? 0 : 1 };
      if (first) leading[kind] = held;
      open[kind] = held;
      changes.push(held);
    }
    first = false;
    return false;
  });
  return { atom: false, passes: first, changes, leading, trailing: { ...open } };
}

// A block is read once for each block object: after a key, only the block it changed.
const blockReadings = new WeakMap<PmNode, BlockChanges>();

function changesOf(top: PmNode): BlockChanges {
  let reading = blockReadings.get(top);
  if (!reading) {
    reading = readBlock(top);
    blockReadings.set(top, reading);
  }
  return reading;
}

function placed(held: BlockChange, offset: number): TrackedChange {
  return { ...held.change, ranges: held.change.ranges.map((range) => ({ from: range.from + offset, to: range.to + offset })) };
}

/**
 * Adjacent inline nodes with the same kind of change by the same author make one change; a run
 * goes on into the next paragraph when nothing unchanged stands between. A node both inserted
 * by one author and deleted by another is in one change of each kind.
 */
export function changeList(doc: PmNode): TrackedChange[] {
  const changes: { change: TrackedChange; start: number; order: number }[] = [];
  const open: Partial<Record<ChangeKind, { change: TrackedChange; key: string }>> = {};

  doc.forEach((top, topOffset) => {
    const reading = changesOf(top);
    if (reading.atom) {
      for (const kind of KINDS) delete open[kind];
      return;
    }
    if (reading.passes) return;
    const offset = topOffset + 1;
    const made = new Map<BlockChange, { change: TrackedChange; key: string }>();
    for (const held of reading.changes) {
      const kind = held.change.kind;
      const before = open[kind];
      if (reading.leading[kind] === held && before && before.key === held.key) {
        // The run goes on from the block before: a range of its own, the texts a space apart.
        const carried = placed(held, offset);
        before.change.ranges.push(...carried.ranges);
        before.change.text += ` ${carried.text}`;
        made.set(held, before);
        continue;
      }
      const change = placed(held, offset);
      changes.push({ change, start: held.start + offset, order: held.order });
      made.set(held, { change, key: held.key });
    }
    for (const kind of KINDS) {
      const trailing = reading.trailing[kind];
      if (trailing) open[kind] = made.get(trailing)!;
      else delete open[kind];
    }
  });
  return changes
    .sort((a, b) => a.start - b.start || a.order - b.order)
    .map((entry) => entry.change);
}

/** The ranges in document order, overlapping ones joined, so nothing is deleted twice. */
function mergeRanges(ranges: readonly ChangeRange[]): ChangeRange[] {
  const merged: ChangeRange[] = [];
  for (const range of [...ranges].sort((a, b) => a.from - b.from)) {
    const last = merged[merged.length - 1];
    if (last && range.from < last.to) last.to = Math.max(last.to, range.to);
    else merged.push({ ...range });
  }
  return merged;
}

export type ChangeResolution = 'accept' | 'reject';

/**
 * Accepting keeps an insertion (its mark goes) and carries out a deletion; rejecting does the
 * opposite. Ranges go from the last to the first, and one that is a whole text block's content
 * takes the block with it unless it is the document's only block.
 */
export function resolveTrackedChanges(tr: Transaction, changes: readonly TrackedChange[], how: ChangeResolution): Transaction {
  const schema = tr.doc.type.schema;
  const removals: ChangeRange[] = [];
  for (const change of changes) {
    const markType = schema.marks[change.kind];
    const goes = (how === 'accept') === (change.kind === MarkKind.deletion);
    for (const range of change.ranges) {
      if (goes) removals.push(range);
      else if (markType) tr.removeMark(range.from, range.to, markType);
    }
  }
  for (const { from, to } of mergeRanges(removals).reverse()) {
    const $from = tr.doc.resolve(from);
    const parent = $from.parent;
    const wholeBlock =
      parent.isTextblock && from === $from.start() && to === $from.end() && $from.depth >= 1 &&
      !(tr.doc.childCount === 1 && $from.depth === 1);
    if (wholeBlock) tr.deleteRange($from.before(), $from.after());
    else tr.delete(from, to);
  }
  return tr.setMeta(TRACKER_META, true);
}
