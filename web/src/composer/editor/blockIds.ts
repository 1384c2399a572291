// Ids that the panels, comments, links and Word bookmarks hold on to. Splitting a paragraph
// copies its attributes and a paste brings the source's ids along, so after such a change the
// later of two holders of one id (or a holder without one) is given a new id; the first holder
// keeps its own.
import { Extension } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { Plugin, PluginKey, type Transaction } from '@tiptap/pm/state';
import { ReplaceAroundStep, ReplaceStep } from '@tiptap/pm/transform';
import { newBlockId } from '../content/blockId';
import { BLOCK_ID_KINDS } from '../content/document';
import { ID_BEARING_INLINE_KINDS } from './nodes/inlineNodes';

export const blockIdsKey = new PluginKey('composerBlockIds');

interface Brought {
  blocks: boolean;
  inline: boolean;
}

/** Which kinds of id holder the transactions' steps brought into the document. */
function broughtIn(transactions: readonly Transaction[]): Brought {
  const brought: Brought = { blocks: false, inline: false };
  for (const tr of transactions) {
    for (const step of tr.steps) {
      // Lifting and wrapping move blocks up to the top level without a slice of their own.
      if (step instanceof ReplaceAroundStep) brought.blocks = true;
      if (!(step instanceof ReplaceStep) && !(step instanceof ReplaceAroundStep)) continue;
      step.slice.content.descendants((node) => {
        if (BLOCK_ID_KINDS.has(node.type.name)) brought.blocks = true;
        if (ID_BEARING_INLINE_KINDS.has(node.type.name)) brought.inline = true;
        return !node.isTextblock || !brought.inline;
      });
    }
  }
  return brought;
}

/** The positions of the nodes that need a new id, with the attribute that holds it. */
export function holdersNeedingIds(doc: PmNode, brought: Brought = { blocks: true, inline: true }): { pos: number; attr: string }[] {
  const needing: { pos: number; attr: string }[] = [];
  if (brought.blocks) {
    const seen = new Set<string>();
    doc.forEach((block, offset) => {
      if (!BLOCK_ID_KINDS.has(block.type.name)) return;
      const id: unknown = block.attrs.blockId;
      if (typeof id === 'string' && id !== '' && !seen.has(id)) seen.add(id);
      else needing.push({ pos: offset, attr: 'blockId' });
    });
  }
  if (brought.inline) {
    const seen = new Set<string>();
    doc.descendants((node, pos) => {
      if (!ID_BEARING_INLINE_KINDS.has(node.type.name)) return !node.isLeaf;
      const id: unknown = node.attrs.id;
      if (typeof id === 'string' && id !== '' && !seen.has(id)) seen.add(id);
      else needing.push({ pos, attr: 'id' });
      return false;
    });
  }
  return needing;
}

export const BlockIds = Extension.create({
  name: 'composerBlockIds',

  addProseMirrorPlugins() {
    return [
      new Plugin({
        key: blockIdsKey,
        appendTransaction(transactions, _oldState, state) {
          if (!transactions.some((tr) => tr.docChanged)) return null;
          const brought = broughtIn(transactions);
          if (!brought.blocks && !brought.inline) return null;
          const needing = holdersNeedingIds(state.doc, brought);
          if (needing.length === 0) return null;
          const tr = state.tr;
          for (const { pos, attr } of needing) tr.setNodeAttribute(pos, attr, newBlockId());
          return tr;
        },
      }),
    ];
  },
});
