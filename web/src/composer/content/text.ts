// What the composer reads out of a document as text: plain text, word count, outline, footnotes,
// drafting prompts and the text the AI commands are given.
import {
  MarkKind, NodeKind, attr, blockIdOf, evidenceSnapshotOf, authoritySnapshotOf, hasMark,
  isNumberedParagraph, nodesIn, presentText, textAttr, type ComposerDoc, type DocNode,
} from './document';
import { perBlock } from './perBlock';

// Kinds whose children stand on lines of their own in plain text.
const LINE_PER_CHILD: ReadonlySet<string> = new Set([
  NodeKind.tableRow, NodeKind.bulletList, NodeKind.orderedList, NodeKind.blockquote, NodeKind.table,
]);

export function plainText(node: DocNode): string {
  if (node.type === NodeKind.text) return node.text ?? '';
  if (node.type === NodeKind.footnote) return '';
  if (node.type === NodeKind.hardBreak) return '\n';
  const parts = (node.content ?? []).map(plainText);
  return parts.join(LINE_PER_CHILD.has(node.type) ? '\n' : '');
}

/** `plainText` of a top-level block, read once for each block object. */
export const blockText = perBlock(plainText);

// The characters a regular expression's \s matches.
function isSpace(code: number): boolean {
  if (code === 32 || (code >= 9 && code <= 13)) return true;
  if (code < 0xa0) return false;
  return (
    code === 0xa0 || code === 0x1680 || (code >= 0x2000 && code <= 0x200a) || code === 0x2028 || code === 0x2029 ||
    code === 0x202f || code === 0x205f || code === 0x3000 || code === 0xfeff
  );
}

/** The runs of non-space characters in one text node. */
function wordsIn(text: string): number {
  let words = 0;
  let inWord = false;
  for (let at = 0; at < text.length; at += 1) {
    const space = isSpace(text.charCodeAt(at));
    if (!space && !inWord) words += 1;
    inWord = !space;
  }
  return words;
}

function countWords(node: DocNode): number {
  if (node.type === NodeKind.text) return wordsIn(node.text ?? '');
  let words = 0;
  const children = node.content;
  if (children) for (const child of children) words += countWords(child);
  return words;
}

const blockWords = perBlock(countWords);

/**
 * Words over every text node, deleted tracked text included: what the drafter has typed. Counted
 * by a plain walk, block by block: a save of a long draft counts it while its file is being
 * written, and the window counts it again after each change for the blocks that changed.
 */
export function wordCount(doc: ComposerDoc): number {
  let words = 0;
  for (const block of doc.content) words += blockWords(block);
  return words;
}

export interface OutlineEntry {
  blockId: string | null;
  /** The block's place in the document, counting from 1. */
  ordinal: number;
  /** "numbered" for a numbered paragraph, else the node type. */
  kind: string;
  level: number | null;
  /** The text of the last heading at or before the block; null before the first. */
  section: string | null;
  /** A numbered paragraph's running number. */
  number: string | null;
  text: string;
}

function numberedWithin(node: DocNode): number {
  return (node.content ?? []).reduce(
    (sum, child) => sum + (isNumberedParagraph(child) ? 1 : 0) + numberedWithin(child),
    0,
  );
}

/** What the outline reads of a block on its own; the place, section and number come from the blocks before it. */
const outlineFacts = perBlock((block) => {
  const isHeading = block.type === NodeKind.heading;
  const level = attr(block, 'level');
  return {
    text: blockText(block).trim(),
    isHeading,
    numbered: isNumberedParagraph(block),
    // Numbered paragraphs inside a quote or list share the one running count.
    numberedWithin: isNumberedParagraph(block) ? 0 : numberedWithin(block),
    blockId: blockIdOf(block),
    kind: isNumberedParagraph(block) ? 'numbered' : block.type,
    level: isHeading && typeof level === 'number' ? level : null,
  };
});

export function outline(doc: ComposerDoc): OutlineEntry[] {
  let section: string | null = null;
  let running = 0;
  return doc.content.map((block, index) => {
    const facts = outlineFacts(block);
    if (facts.isHeading) section = facts.text;
    let number: string | null = null;
    if (facts.numbered) {
      running += 1;
      number = String(running);
    } else {
      running += facts.numberedWithin;
    }
    return {
      blockId: facts.blockId,
      ordinal: index + 1,
      kind: facts.kind,
      level: facts.level,
      section,
      number,
      text: facts.text,
    };
  });
}

export interface FootnoteEntry {
  id: string | null;
  text: string;
  number: number;
}

export function footnotes(doc: ComposerDoc): FootnoteEntry[] {
  const found: FootnoteEntry[] = [];
  for (const block of doc.content) {
    for (const node of nodesIn(block)) {
      if (node.type !== NodeKind.footnote) continue;
      found.push({ id: textAttr(node, 'id'), text: textAttr(node, 'text') ?? '', number: found.length + 1 });
    }
  }
  return found;
}

export interface DraftingPrompt {
  blockId: string | null;
  /** The prompt with its brackets. */
  text: string;
}

// A prompt stays on one line and short enough to be an instruction rather than quoted matter.
export const PROMPT = /\[[^\]\n]{3,160}\]/g;

const blockPrompts = perBlock((block): readonly DraftingPrompt[] =>
  Array.from(blockText(block).matchAll(PROMPT), (match) => ({ blockId: blockIdOf(block), text: match[0] })),
);

export function draftingPrompts(doc: ComposerDoc): DraftingPrompt[] {
  return doc.content.flatMap(blockPrompts);
}

function citedCode(node: DocNode): string {
  return evidenceSnapshotOf(node)?.code?.trim() || 'a document';
}

/**
 * Text for the AI commands and the compare view: deleted text is gone, and each citation says
 * what it cites, so the assistant can keep it in place.
 */
export function assistantText(node: DocNode): string {
  if (hasMark(node, MarkKind.deletion)) return '';
  switch (node.type) {
    case NodeKind.text:
      return node.text ?? '';
    case NodeKind.hardBreak:
      return '\n';
    case NodeKind.evidenceCite: {
      const page = attr(node, 'page');
      const at = typeof page === 'number' && Number.isFinite(page) ? ` at ${Math.trunc(page)}` : '';
      return ` [cites ${citedCode(node)}${at}]`;
    }
    case NodeKind.footnote:
      return presentText(node, 'evidenceId')
        ? ` [footnote: cites ${citedCode(node)}]`
        : ` [footnote: ${textAttr(node, 'text') ?? ''}]`;
    case NodeKind.authorityCite: {
      const title = authoritySnapshotOf(node)?.title?.trim() || 'a case';
      const pin = presentText(node, 'pin');
      return ` [authority: ${title}${pin ? ` at ${pin.trim()}` : ''}]`;
    }
    default: {
      const parts = (node.content ?? []).map(assistantText);
      return parts.join(LINE_PER_CHILD.has(node.type) ? '\n' : '');
    }
  }
}
