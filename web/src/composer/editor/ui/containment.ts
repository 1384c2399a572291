// A key typed into a long document costs what it costs in a short one only when the engine lays
// out and paints the blocks in view alone. Every top-level block out of view skips both
// (`content-visibility: auto`, containment.css) and stands in at its last drawn size
// (`contain-intrinsic-size: auto`), so the text's height, and with it the page count, the current
// page and the page rules, stay what they are with every block drawn. That holds only while each
// block's remembered size is its true one, so a block is drawn in full before it may be skipped:
// the whole text when the editor first shows it and when its type may have changed (fonts that
// load late, a new width, font or line height), and a block an edit changed while out of view.
// The blocks that hold the selection's ends are never skipped: a block made by the key before
// (Enter) is not yet drawn, and the engine, placing the caret of the next key in a block it has
// not laid out, put it before the letter just typed.
import { Extension } from '@tiptap/core';
import { Plugin, PluginKey, type EditorState, type Transaction } from '@tiptap/pm/state';
import { Decoration, DecorationSet, type EditorView } from '@tiptap/pm/view';
import { touchedBlocks } from '../touchedBlocks';

/** On the editor element while blocks out of view may be skipped. */
export const CONTAINED_CLASS = 'is-contained';
/** On a block drawn in full for a frame, so that its new size is remembered. */
export const MEASURING_CLASS = 'composer-measuring';
/** On the top-level blocks that hold the selection's ends, which are always drawn. */
export const AT_SELECTION_CLASS = 'composer-at-selection';

interface ContainmentState {
  contained: boolean;
  measuring: DecorationSet;
  /** The starts of the blocks the last dispatched change altered away from the selection. */
  changed: readonly number[];
}

type ContainmentMeta =
  | { kind: 'contain'; on: boolean }
  | { kind: 'measure'; blocks: readonly number[] }
  | { kind: 'measured' };

const NOTHING: readonly number[] = [];

export const containmentKey = new PluginKey<ContainmentState>('composerContainment');

/** The blocks of the transaction's change that do not hold the selection (those are drawn). */
function changedAway(tr: Transaction, state: EditorState): number[] {
  const { from, to } = state.selection;
  return touchedBlocks(state.doc, tr)
    .filter((block) => block.to <= from || block.from >= to)
    .map((block) => block.from);
}

function mapped(positions: readonly number[], tr: Transaction): number[] {
  const out: number[] = [];
  for (const pos of positions) {
    const result = tr.mapping.mapResult(pos, 1);
    if (!result.deleted && tr.doc.nodeAt(result.pos)) out.push(result.pos);
  }
  return out;
}

function measuringSet(state: EditorState, blocks: readonly number[]): DecorationSet {
  const decorations = blocks.flatMap((pos) => {
    const node = state.doc.nodeAt(pos);
    return node ? [Decoration.node(pos, pos + node.nodeSize, { class: MEASURING_CLASS })] : [];
  });
  return DecorationSet.create(state.doc, decorations);
}

/** The top-level blocks that hold the selection's ends (one for a caret). */
function selectionBlocks(state: EditorState): Decoration[] {
  const { $from, $to } = state.selection;
  const starts = new Set<number>();
  for (const $end of [$from, $to]) {
    if ($end.depth > 0) starts.add($end.before(1));
    // A block selected whole: the selection starts before it, at the top level.
    else if ($end === $from && state.doc.nodeAt($end.pos)) starts.add($end.pos);
  }
  return [...starts].map((start) => Decoration.node(start, start + state.doc.nodeAt(start)!.nodeSize, { class: AT_SELECTION_CLASS }));
}

/**
 * Resolves once the next frame has been drawn. The frame is asked for from a task of its own:
 * WebKit does not draw one for a request made while it draws (from a resize observer's callback)
 * unless something else asks for one too.
 */
function afterFrame(): Promise<void> {
  return new Promise((resolve) => setTimeout(() => requestAnimationFrame(() => setTimeout(resolve, 0)), 0));
}

/** What the blocks' sizes depend on, besides their own content. */
function typeSignature(element: HTMLElement, width: number): string {
  const style = getComputedStyle(element);
  return `${Math.round(width)}|${style.fontFamily}|${style.fontSize}|${style.lineHeight}`;
}

class ContainmentView {
  private readonly view: EditorView;
  private readonly observer: ResizeObserver | null;
  private signature: string | null = null;
  private seen: readonly number[] = NOTHING;
  /** Blocks an edit changed away from the selection, to be looked at once the frame is drawn. */
  private readonly pending = new Set<HTMLElement>();
  private looking = false;
  private destroyed = false;
  private readonly onFonts = () => void this.measureAll();

  constructor(view: EditorView) {
    this.view = view;
    this.observer = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver((entries) => this.resized(entries));
    this.observer?.observe(view.dom);
    document.fonts?.addEventListener?.('loadingdone', this.onFonts);
  }

  /** The editor took a new size: drawn for the first time, or laid out in another type. */
  private resized(entries: readonly ResizeObserverEntry[]): void {
    const entry = entries[entries.length - 1];
    if (!entry || entry.contentRect.width === 0) return;
    const signature = typeSignature(this.view.dom, entry.contentRect.width);
    if (signature === this.signature) return;
    this.signature = signature;
    void this.measureAll();
  }

  /** Every block drawn in full for a frame, then skipped again while out of view. */
  private async measureAll(): Promise<void> {
    if (this.contained()) this.send({ kind: 'contain', on: false });
    await afterFrame();
    if (!this.destroyed && this.view.dom.isConnected) this.send({ kind: 'contain', on: true });
  }

  update(): void {
    const changed = containmentKey.getState(this.view.state)?.changed ?? NOTHING;
    if (changed === this.seen) return;
    this.seen = changed;
    for (const pos of changed) {
      const dom = this.view.nodeDOM(pos);
      if (dom instanceof HTMLElement) this.pending.add(dom);
    }
    if (this.pending.size === 0 || this.looking) return;
    this.looking = true;
    // Which of them were out of view is read once the frame is drawn, when that costs no layout.
    void afterFrame().then(() => {
      this.looking = false;
      if (this.destroyed) return;
      const away = this.contained() ? [...this.pending].flatMap((dom) => this.startOfSkipped(dom)) : [];
      this.pending.clear();
      if (away.length === 0) return;
      this.send({ kind: 'measure', blocks: away });
      void afterFrame().then(() => this.send({ kind: 'measured' }));
    });
  }

  private contained(): boolean {
    return containmentKey.getState(this.view.state)?.contained ?? false;
  }

  /** The block's start when it is still in the text and out of view (so not drawn), else none. */
  private startOfSkipped(dom: HTMLElement): number[] {
    if (!dom.isConnected || dom.parentElement !== this.view.dom) return [];
    const box = dom.getBoundingClientRect();
    if (box.bottom > 0 && box.top < window.innerHeight) return [];
    const inside = this.view.posAtDOM(dom, 0);
    const $inside = this.view.state.doc.resolve(inside);
    const start = $inside.depth > 0 ? $inside.before(1) : inside;
    return this.view.nodeDOM(start) === dom ? [start] : [];
  }

  private send(meta: ContainmentMeta): void {
    if (this.destroyed || this.view.isDestroyed) return;
    this.view.dispatch(this.view.state.tr.setMeta(containmentKey, meta).setMeta('addToHistory', false));
  }

  destroy(): void {
    this.destroyed = true;
    this.observer?.disconnect();
    document.fonts?.removeEventListener?.('loadingdone', this.onFonts);
  }
}

export function containmentPlugin(): Plugin<ContainmentState> {
  return new Plugin<ContainmentState>({
    key: containmentKey,
    state: {
      init: () => ({ contained: false, measuring: DecorationSet.empty, changed: NOTHING }),
      apply(tr, value, _old, state) {
        const meta = tr.getMeta(containmentKey) as ContainmentMeta | undefined;
        let { contained, measuring, changed } = value;
        if (tr.docChanged) {
          measuring = measuring.map(tr.mapping, tr.doc);
          // A dispatch's own transaction starts the list; those appended to it add theirs.
          const earlier = tr.getMeta('appendedTransaction') ? mapped(changed, tr) : [];
          const now = changedAway(tr, state);
          changed = earlier.length + now.length > 0 ? [...earlier, ...now] : NOTHING;
        }
        if (meta?.kind === 'contain') {
          contained = meta.on;
        } else if (meta?.kind === 'measure') {
          measuring = measuringSet(state, meta.blocks);
        } else if (meta?.kind === 'measured') {
          measuring = DecorationSet.empty;
        }
        if (contained === value.contained && measuring === value.measuring && changed === value.changed) return value;
        return { contained, measuring, changed };
      },
    },
    view: (view) => new ContainmentView(view),
    props: {
      attributes: (state): Record<string, string> =>
        containmentKey.getState(state)?.contained ? { class: CONTAINED_CLASS } : {},
      decorations: (state) => {
        const plugin = containmentKey.getState(state);
        if (!plugin?.contained) return plugin?.measuring ?? null;
        return plugin.measuring.add(state.doc, selectionBlocks(state));
      },
    },
  });
}

export const Containment = Extension.create({
  name: 'composerContainment',
  addProseMirrorPlugins: () => [containmentPlugin()],
});
