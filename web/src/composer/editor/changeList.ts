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

/**
 * Adjacent inline nodes with the same kind of change by the same author make one change; a run
 * goes on into the next paragraph when nothing unchanged stands between. A node both inserted
 * by one author and deleted by another is in one change of each kind.
 */
export function changeList(doc: PmNode): TrackedChange[] {
  const changes: { change: TrackedChange; start: number; order: number }[] = [];
  const open: Partial<Record<ChangeKind, { change: TrackedChange; key: string }>> = {};
  const kinds: ChangeKind[] = [MarkKind.insertion, MarkKind.deletion];

  const close = (kind: ChangeKind): void => {
    delete open[kind];
  };

  doc.forEach((top, topOffset) => {
    const blockId = typeof top.attrs.blockId === 'string' ? top.attrs.blockId : null;
    if (top.isAtom && top.isBlock) {
      kinds.forEach(close);
      return;
    }
    top.descendants((node, relative) => {
      if (!node.isInline) {
        if (node.isLeaf) kinds.forEach(close);
        return true;
      }
      const pos = topOffset + 1 + relative;
      for (const kind of kinds) {
        const mark = node.marks.find((m) => m.type.name === kind);
        if (!mark) {
          close(kind);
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
        open[kind] = { change, key };
        changes.push({ change, start: pos, order: kind === MarkKind.insertion ? 0 : 1 });
      }
      return false;
    });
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
