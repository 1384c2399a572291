// A firm-drive draft as it is written: its text (the document as compact JSON), that text's
// UTF-8 bytes for its fingerprint, and its word count. An autosave follows a few keys in a long
// draft, so the editor's blocks are turned into text once each and kept: an unchanged block is
// the same node from one save to the next, and a save then does work for the blocks that changed
// rather than for the whole draft.
import type { Node as ProseMirrorNode } from '@tiptap/pm/model';

import { wordCount, type ComposerDoc, type DocNode } from '../content';
import { draftText } from './drafts';

export interface DraftImage {
  text: string;
  bytes: Uint8Array<ArrayBuffer>;
  words: number;
}

interface Block {
  text: string;
  bytes: Uint8Array<ArrayBuffer>;
  words: number;
}

const encoder = new TextEncoder();
const COMMA = encoder.encode(',');

function blockOf(json: DocNode): Block {
  const text = JSON.stringify(json);
  return { text, bytes: encoder.encode(text), words: wordCount({ type: 'doc', content: [json] }) };
}

/** The image of stored content, made whole. */
export function draftImage(content: ComposerDoc): DraftImage {
  const text = draftText(content);
  return { text, bytes: encoder.encode(text), words: wordCount(content) };
}

function joined(parts: readonly Uint8Array[]): Uint8Array<ArrayBuffer> {
  let length = 0;
  for (const part of parts) length += part.length;
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
}

/** Makes the images of one editor's documents, keeping each block's text while its node lives. */
export class DraftImages {
  private readonly blocks = new WeakMap<ProseMirrorNode, Block>();

  of(doc: ProseMirrorNode): DraftImage {
    // The blocks stand last in the document's text (a top node carries no marks, which would
    // follow them); anything else is made whole.
    if (doc.marks.length > 0 || doc.content.size === 0) return draftImage(doc.toJSON() as ComposerDoc);
    const blocks: Block[] = [];
    doc.forEach((child) => blocks.push(this.block(child)));
    // `toJSON` writes the type, then the attributes if any, then the content.
    const head = JSON.stringify(doc.copy().toJSON()).slice(0, -1) + ',"content":[';
    const tail = ']}';
    const texts: string[] = [];
    const parts: Uint8Array[] = [encoder.encode(head)];
    let words = 0;
    blocks.forEach((block, index) => {
      if (index > 0) parts.push(COMMA);
      texts.push(block.text);
      parts.push(block.bytes);
      words += block.words;
    });
    parts.push(encoder.encode(tail));
    return { text: head + texts.join(',') + tail, bytes: joined(parts), words };
  }

  private block(node: ProseMirrorNode): Block {
    let block = this.blocks.get(node);
    if (!block) {
      block = blockOf(node.toJSON() as DocNode);
      this.blocks.set(node, block);
    }
    return block;
  }
}
