// The comparison made in the page when there is no service to make it: both versions with their
// changes accepted, reduced to blocks, walked in the new version's order.
import {
  NodeKind, assistantText, blockIdOf, isNumberedParagraph, resolveChanges, type ComposerDoc,
} from '../../content';
import { added, citationsIn, figuresIn } from './figures';
import type { CompareResult, DiffBlock } from './types';
import { wordDiff } from './wordDiff';

export interface CompareBlock {
  blockId: string;
  kind: string;
  label: string;
  text: string;
}

const PLACEHOLDER: Readonly<Record<string, string>> = {
  [NodeKind.caption]: '[Caption]',
  [NodeKind.signatureBlock]: '[Signature block]',
  [NodeKind.tableOfContents]: '[Table of contents]',
  [NodeKind.tableOfAuthorities]: '[Table of authorities]',
};

const KIND_LABEL: Readonly<Record<string, string>> = {
  heading: 'Heading',
  paragraph: 'Paragraph',
  caption: 'Caption',
  signatureBlock: 'Signature',
  tableOfContents: 'Contents',
  tableOfAuthorities: 'Authorities',
  blockquote: 'Quote',
  bulletList: 'List',
  orderedList: 'List',
  table: 'Table',
  pageBreak: 'Page break',
};

export function compareBlocks(doc: ComposerDoc): CompareBlock[] {
  let numbered = 0;
  return resolveChanges(doc, 'accept').content.map((block, index) => {
    const isNumbered = isNumberedParagraph(block);
    if (isNumbered) numbered += 1;
    return {
      blockId: blockIdOf(block) ?? `#${index}`,
      kind: isNumbered ? 'numbered' : block.type,
      label: isNumbered ? `¶ ${numbered}` : (KIND_LABEL[block.type] ?? 'Block'),
      text: PLACEHOLDER[block.type] ?? assistantText(block).trim(),
    };
  });
}

function entry(block: CompareBlock, change: DiffBlock['change'], pieces: DiffBlock['pieces']): DiffBlock {
  return { blockId: block.blockId, change, kind: block.kind, label: block.label, pieces };
}

export function compareDocuments(before: ComposerDoc, after: ComposerDoc, labels: { from: string; to: string }): CompareResult {
  const old = compareBlocks(before);
  const now = compareBlocks(after);
  const oldAt = new Map(old.map((block, index) => [block.blockId, index]));
  const nowIds = new Set(now.map((block) => block.blockId));
  const diff: DiffBlock[] = [];
  let next = 0;
  const removeUpTo = (end: number): void => {
    for (; next < end; next += 1) {
      const block = old[next]!;
      if (!nowIds.has(block.blockId)) diff.push(entry(block, 'removed', block.text === '' ? [] : [{ kind: 'del', text: block.text }]));
    }
  };
  for (const block of now) {
    const at = oldAt.get(block.blockId);
    if (at === undefined) {
      if (block.text !== '') diff.push(entry(block, 'added', [{ kind: 'ins', text: block.text }]));
      continue;
    }
    if (at >= next) {
      removeUpTo(at);
      next = at + 1;
    }
    const previous = old[at]!;
    diff.push(previous.text === block.text
      ? entry(block, 'same', block.text === '' ? [] : [{ kind: 'same', text: block.text }])
      : entry(block, 'changed', wordDiff(previous.text, block.text)));
  }
  removeUpTo(old.length);

  const oldText = old.map((block) => block.text).join('\n');
  const nowText = now.map((block) => block.text).join('\n');
  const citesBefore = citationsIn(oldText);
  const citesAfter = citationsIn(nowText);
  const figuresBefore = figuresIn(oldText);
  const figuresAfter = figuresIn(nowText);
  const count = (change: DiffBlock['change']) => diff.filter((block) => block.change === change).length;
  return {
    from: labels.from,
    to: labels.to,
    diff,
    summary: {
      added: count('added'),
      removed: count('removed'),
      changed: count('changed'),
      citationsAdded: added(citesBefore, citesAfter),
      citationsRemoved: added(citesAfter, citesBefore),
      figuresAdded: added(figuresBefore, figuresAfter),
      figuresRemoved: added(figuresAfter, figuresBefore),
      numberedBefore: old.filter((block) => block.kind === 'numbered').length,
      numberedAfter: now.filter((block) => block.kind === 'numbered').length,
    },
  };
}
