// Drafting prompts ("[date]", "[State the facts …]") stand out on the page until they are
// filled in.
import { Extension } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { Plugin, PluginKey } from '@tiptap/pm/state';
import { Decoration, DecorationSet } from '@tiptap/pm/view';
import { PROMPT } from '../content/text';
import { decorationsIn, touchedBlocks } from './touchedBlocks';

export const promptsKey = new PluginKey<DecorationSet>('composerPrompts');

/** The prompt highlights in `node` (at `offset` in the document), one text node at a time. */
function promptDecorations(node: PmNode, offset: number): Decoration[] {
  const found: Decoration[] = [];
  node.descendants((child, pos) => {
    if (!child.isText) return true;
    for (const match of (child.text ?? '').matchAll(PROMPT)) {
      const from = offset + pos + match.index;
      found.push(Decoration.inline(from, from + match[0].length, { class: 'composer-prompt' }));
    }
    return false;
  });
  return found;
}

/** Whether the block's highlights, moved along, are already those its text now has. */
function samePlaces(present: readonly Decoration[], fresh: readonly Decoration[]): boolean {
  if (present.length !== fresh.length) return false;
  const sorted = [...present].sort((a, b) => a.from - b.from);
  return sorted.every((decoration, i) => decoration.from === fresh[i]!.from && decoration.to === fresh[i]!.to);
}

export function promptsPlugin(): Plugin<DecorationSet> {
  return new Plugin<DecorationSet>({
    key: promptsKey,
    state: {
      init: (_config, state) => DecorationSet.create(state.doc, promptDecorations(state.doc, 0)),
      apply(tr, set, _old, state) {
        if (!tr.docChanged) return set;
        let next = set.map(tr.mapping, state.doc);
        for (const block of touchedBlocks(state.doc, tr)) {
          const present = decorationsIn(next, block);
          const fresh = promptDecorations(state.doc.nodeAt(block.from)!, block.from + 1);
          // Taking a block's highlights out and putting them back rebuilds the set around it: a
          // key typed outside a prompt leaves them where they are.
          if (samePlaces(present, fresh)) continue;
          next = next.remove(present).add(state.doc, fresh);
        }
        return next;
      },
    },
    props: {
      decorations: (state) => promptsKey.getState(state) ?? null,
    },
  });
}

export const DraftingPrompts = Extension.create({
  name: 'composerDraftingPrompts',
  addProseMirrorPlugins: () => [promptsPlugin()],
});
