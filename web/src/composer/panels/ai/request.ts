// What an AI command is asked about: the section and paragraph at the cursor and the selection,
// whose citations go to the service as numbered markers and stay here to be put back.
import type { Editor } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { NodeKind } from '../../content/document';
import { plainText } from '../../content/text';
import type { DocNode } from '../../content/document';
import type { AiCommandKey } from './commands';

export const LIMITS = { instruction: 2000, section: 300, paragraph: 8000, selection: 8000, blockId: 100 } as const;

export interface AiRequestBody {
  command: Exclude<AiCommandKey, 'search'>;
  instruction: string | null;
  section: string | null;
  paragraph: string;
  selection: string;
  blockId: string | null;
}

/** A citation or footnote taken out of the selection, as it stood. */
export interface KeptCitation {
  json: Record<string, unknown>;
  footnote: boolean;
  code: string | null;
}

/** Where the answer goes, as the document stood when asking. */
export interface AiTarget {
  from: number;
  to: number;
  /** The position just after the top-level block at the cursor. */
  after: number;
  numbered: boolean;
  kept: KeptCitation[];
  /** The selection's text with its markers, to tell later whether it is still what was asked about. */
  text: string;
}

/** At most `max` code points. */
export function cut(text: string, max: number): string {
  const points = Array.from(text);
  return points.length <= max ? text : points.slice(0, max).join('');
}

function isCitation(node: PmNode): boolean {
  return node.type.name === NodeKind.evidenceCite || node.type.name === NodeKind.footnote;
}

function codeOf(node: PmNode): string | null {
  const snapshot = node.attrs.snapshot as { code?: unknown } | null;
  return snapshot && typeof snapshot.code === 'string' ? snapshot.code : null;
}

/**
 * The text between two positions with each evidence citation or footnote as "[[cite:<n>]]",
 * n counting from 1, and a line break between blocks.
 */
export function markedText(doc: PmNode, from: number, to: number): { text: string; kept: KeptCitation[] } {
  const kept: KeptCitation[] = [];
  let text = '';
  let lastBlock: PmNode | null = null;
  doc.nodesBetween(from, to, (node, pos, parent) => {
    if (node.isTextblock) {
      if (lastBlock !== null) text += '\n';
      lastBlock = node;
      return true;
    }
    if (node.isText) {
      const start = Math.max(from, pos) - pos;
      const end = Math.min(to, pos + node.nodeSize) - pos;
      text += node.text!.slice(start, end);
      return false;
    }
    if (isCitation(node)) {
      kept.push({ json: node.toJSON() as Record<string, unknown>, footnote: node.type.name === NodeKind.footnote, code: codeOf(node) });
      text += `[[cite:${kept.length}]]`;
      return false;
    }
    if (node.type.name === NodeKind.hardBreak && parent?.isTextblock) text += '\n';
    return true;
  });
  return { text, kept };
}

/** The index and start of the top-level block holding `pos`. */
export function topBlockAt(doc: PmNode, pos: number): { index: number; start: number; node: PmNode } | null {
  if (doc.childCount === 0) return null;
  const $pos = doc.resolve(Math.max(0, Math.min(pos, doc.content.size)));
  const index = $pos.depth === 0 ? Math.min($pos.index(0), doc.childCount - 1) : $pos.index(0);
  let start = 0;
  for (let i = 0; i < index; i += 1) start += doc.child(i).nodeSize;
  return { index, start, node: doc.child(index) };
}

function textOf(node: PmNode): string {
  return plainText(node.toJSON() as DocNode);
}

/** The text of the last heading before the block. */
function sectionOf(doc: PmNode, index: number): string | null {
  for (let i = index - 1; i >= 0; i -= 1) {
    const node = doc.child(i);
    if (node.type.name === NodeKind.heading) return textOf(node);
  }
  return null;
}

export interface BuiltRequest {
  body: AiRequestBody;
  target: AiTarget;
}

export function buildRequest(editor: Editor, command: Exclude<AiCommandKey, 'search'>, input: string): BuiltRequest {
  const { doc, selection } = editor.state;
  const block = topBlockAt(doc, selection.from);
  const { text, kept } = selection.empty ? { text: '', kept: [] } : markedText(doc, selection.from, selection.to);
  const instruction = input.trim();
  const blockId = block && typeof block.node.attrs.blockId === 'string' ? block.node.attrs.blockId : null;
  const section = block ? sectionOf(doc, block.index) : null;
  return {
    body: {
      command,
      instruction: instruction === '' ? null : cut(instruction, LIMITS.instruction),
      section: section === null ? null : cut(section, LIMITS.section),
      paragraph: block ? cut(textOf(block.node), LIMITS.paragraph) : '',
      selection: cut(text, LIMITS.selection),
      blockId: blockId === null ? null : cut(blockId, LIMITS.blockId),
    },
    target: {
      from: selection.from,
      to: selection.to,
      after: block ? block.start + block.node.nodeSize : doc.content.size,
      numbered: block?.node.type.name === NodeKind.paragraph && block.node.attrs.numbered === true,
      kept,
      text,
    },
  };
}

/** The selection's text as the command would send it (for the panel's "No selection"). */
export function selectionText(editor: Editor): string {
  const { doc, selection } = editor.state;
  return selection.empty ? '' : markedText(doc, selection.from, selection.to).text;
}
