// The open comment threads on the page: the quoted words highlighted, or a pin at the start of
// the paragraph when the quote is gone or there is none. The comments panel hands the threads in.
import { Extension } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { Plugin, PluginKey, type EditorState } from '@tiptap/pm/state';
import { Decoration, DecorationSet } from '@tiptap/pm/view';
import { decorationsIn, touchedBlocks } from './touchedBlocks';

export interface CommentMark {
  id: string;
  blockId: string | null;
  quote: string | null;
  focused: boolean;
}

declare module '@tiptap/core' {
  interface Commands<ReturnType> {
    composerComments: {
      setCommentThreads: (threads: readonly CommentMark[]) => ReturnType;
    };
  }
}

interface CommentsState {
  threads: readonly CommentMark[];
  decorations: DecorationSet;
}

export const commentsKey = new PluginKey<CommentsState>('composerComments');

export const PIN_TITLE = 'Comment on this paragraph';

/** The block's text and, for each of its characters, the document position it stands at. */
function blockText(block: PmNode, offset: number): { text: string; positions: number[] } {
  let text = '';
  const positions: number[] = [];
  block.descendants((child, pos) => {
    if (!child.isText) return true;
    const value = child.text ?? '';
    for (let i = 0; i < value.length; i += 1) positions.push(offset + pos + i);
    text += value;
    return false;
  });
  return { text, positions };
}

function pin(thread: CommentMark): () => HTMLElement {
  return () => {
    const element = document.createElement('span');
    element.className = thread.focused ? 'composer-comment-pin is-focused' : 'composer-comment-pin';
    element.title = PIN_TITLE;
    element.dataset.comment = thread.id;
    return element;
  };
}

function threadsByBlock(threads: readonly CommentMark[]): Map<string, CommentMark[]> {
  const byBlock = new Map<string, CommentMark[]>();
  for (const thread of threads) {
    if (thread.blockId === null) continue;
    byBlock.set(thread.blockId, [...(byBlock.get(thread.blockId) ?? []), thread]);
  }
  return byBlock;
}

/** The highlights and pins of the top-level block at `pos`. */
function blockDecorations(block: PmNode, pos: number, byBlock: Map<string, CommentMark[]>): Decoration[] {
  const held = typeof block.attrs.blockId === 'string' ? byBlock.get(block.attrs.blockId) : undefined;
  if (!held) return [];
  const { text, positions } = blockText(block, pos + 1);
  return held.map((thread) => {
    const at = thread.quote ? text.indexOf(thread.quote) : -1;
    if (thread.quote && at >= 0) {
      return Decoration.inline(
        positions[at]!,
        positions[at + thread.quote.length - 1]! + 1,
        { class: thread.focused ? 'composer-comment-hl is-focused' : 'composer-comment-hl', 'data-comment': thread.id },
        { thread: thread.id },
      );
    }
    const start = block.isTextblock ? pos + 1 : pos;
    return Decoration.widget(start, pin(thread), { side: -1, key: `pin-${thread.id}-${thread.focused}`, thread: thread.id });
  });
}

/**
 * Whether the block's highlights and pins, moved along, are already those its text now has: the
 * threads are the same between two edits, so a mark of the same thread over the same words is the
 * same mark.
 */
function samePlaces(present: readonly Decoration[], fresh: readonly Decoration[]): boolean {
  if (present.length !== fresh.length) return false;
  const order = (a: Decoration, b: Decoration) => a.from - b.from || a.to - b.to || String(a.spec.thread).localeCompare(String(b.spec.thread));
  const before = [...present].sort(order);
  const after = [...fresh].sort(order);
  return before.every((mark, i) => mark.from === after[i]!.from && mark.to === after[i]!.to && mark.spec.thread === after[i]!.spec.thread);
}

function commentDecorations(doc: PmNode, threads: readonly CommentMark[]): DecorationSet {
  if (threads.length === 0) return DecorationSet.empty;
  const byBlock = threadsByBlock(threads);
  const decorations: Decoration[] = [];
  doc.forEach((block, pos) => decorations.push(...blockDecorations(block, pos, byBlock)));
  return DecorationSet.create(doc, decorations);
}

export interface CommentsOptions {
  /** Pressing a highlight or a pin: the Review panel opens on the thread. */
  onPress: ((threadId: string) => void) | null;
}

export const Comments = Extension.create<CommentsOptions>({
  name: 'composerComments',

  addOptions: () => ({ onPress: null }),

  addCommands() {
    return {
      setCommentThreads: (threads) => ({ tr, dispatch }) => {
        if (dispatch) tr.setMeta(commentsKey, threads).setMeta('addToHistory', false);
        return true;
      },
    };
  },

  addProseMirrorPlugins() {
    const options = this.options;
    return [
      new Plugin<CommentsState>({
        key: commentsKey,
        state: {
          init: (): CommentsState => ({ threads: [], decorations: DecorationSet.empty }),
          apply(tr, value, _old, state: EditorState) {
            const handed = tr.getMeta(commentsKey) as readonly CommentMark[] | undefined;
            if (handed) return { threads: handed, decorations: commentDecorations(state.doc, handed) };
            if (!tr.docChanged || value.threads.length === 0) return value;
            // Only the blocks the change touched are looked at again.
            const byBlock = threadsByBlock(value.threads);
            let decorations = value.decorations.map(tr.mapping, state.doc);
            for (const block of touchedBlocks(state.doc, tr)) {
              const present = decorationsIn(decorations, block);
              const fresh = blockDecorations(state.doc.nodeAt(block.from)!, block.from, byBlock);
              // Taking a block's marks out and putting them back rebuilds the set around it: a
              // key typed outside a quote leaves them where they are.
              if (samePlaces(present, fresh)) continue;
              decorations = decorations.remove(present).add(state.doc, fresh);
            }
            return { threads: value.threads, decorations };
          },
        },
        props: {
          decorations: (state) => commentsKey.getState(state)?.decorations ?? null,
          handleDOMEvents: {
            mousedown(_view, event) {
              const target = event.target instanceof Element ? event.target.closest('[data-comment]') : null;
              const id = target?.getAttribute('data-comment');
              if (!id || !options.onPress) return false;
              options.onPress(id);
              return false;
            },
          },
        },
      }),
    ];
  },
});
