// Tracked changes resolved all at once (the final export, the compare view) and counted (the
// review panel's badge).
import {
  INLINE_KINDS, MarkKind, NodeKind, hasMark, markOf, textAttr, type ComposerDoc, type DocNode,
} from './document';
import { perBlock } from './perBlock';

export type Resolution = 'accept' | 'reject';

const EMPTIED_BLOCKS: ReadonlySet<string> = new Set([NodeKind.paragraph, NodeKind.heading]);

function withoutMark(node: DocNode, kind: string): DocNode {
  if (!hasMark(node, kind)) return node;
  const marks = (node.marks ?? []).filter((mark) => mark.type !== kind);
  const { marks: _dropped, ...rest } = node;
  return marks.length > 0 ? { ...rest, marks } : rest;
}

/** The node with its changes resolved, or null when it goes. */
function resolveNode(node: DocNode, how: Resolution): DocNode | null {
  const dropKind = how === 'accept' ? MarkKind.deletion : MarkKind.insertion;
  const keepKind = how === 'accept' ? MarkKind.insertion : MarkKind.deletion;
  if (INLINE_KINDS.has(node.type)) {
    return hasMark(node, dropKind) ? null : withoutMark(node, keepKind);
  }
  if (!node.content) return node;
  let dropped = false;
  const content: DocNode[] = [];
  for (const child of node.content) {
    const resolved = resolveNode(child, how);
    if (resolved === null) dropped = true;
    else content.push(resolved);
  }
  // A paragraph whose every piece was a change that went goes with it; one that was empty
  // before, or still holds something, stays.
  if (EMPTIED_BLOCKS.has(node.type) && content.length === 0 && node.content.length > 0 && dropped) return null;
  return { ...node, content };
}

export function resolveChanges(doc: ComposerDoc, how: Resolution): ComposerDoc {
  const content = doc.content.flatMap((block) => {
    const resolved = resolveNode(block, how);
    return resolved === null ? [] : [resolved];
  });
  return { ...doc, content };
}

function changeKey(node: DocNode): string | null {
  const mark = markOf(node, MarkKind.insertion) ?? markOf(node, MarkKind.deletion);
  if (!mark) return null;
  const author = textAttr(mark, 'authorId') ?? textAttr(mark, 'author') ?? '';
  return `${mark.type}\u0000${author}`;
}

// A run ends with the block that holds it, so each block's runs are counted on their own.
const blockChanges = perBlock((block) => {
  let count = 0;
  let run: string | null = null;
  const visit = (node: DocNode): void => {
    if (INLINE_KINDS.has(node.type)) {
      const key = changeKey(node);
      if (key !== null && key !== run) count += 1;
      run = key;
      return;
    }
    run = null;
    for (const child of node.content ?? []) visit(child);
    run = null;
  };
  visit(block);
  return count;
});

/** Runs of adjacent inline nodes with one kind of change by one author count once. */
export function countChanges(doc: ComposerDoc): number {
  let count = 0;
  for (const block of doc.content) count += blockChanges(block);
  return count;
}
