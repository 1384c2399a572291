// A typed key asks the editor to keep the caret in view. The editor's own way walks from the text
// up to the document, measuring every element on the way and reading its style: in the case
// window that is a score of elements and about a hundred layout reads a key, each after the key's
// change. Almost always the caret is already in view on the desk, so the caret and the desk are
// measured once; only a caret outside them is left to the editor's walk, which scrolls it in.
import { Plugin, PluginKey, TextSelection } from '@tiptap/pm/state';
import type { EditorView } from '@tiptap/pm/view';

/** The element the paper scrolls in. */
export const SCROLLER_SELECTOR = '.cw-desk';

export interface Box {
  left: number;
  right: number;
  top: number;
  bottom: number;
}

/** Whether the caret's box lies inside the bounds, the caret kept clear of their edges by `margin`. */
export function boxInside(caret: Box, bounds: Box, margin: number): boolean {
  return (
    caret.top >= bounds.top + margin &&
    caret.bottom <= bounds.bottom - margin &&
    caret.left >= bounds.left + margin &&
    caret.right <= bounds.right - margin
  );
}

/** The part of an element its content is seen through (its scroll bars left out), as the editor reckons it. */
function seenBox(element: HTMLElement): Box {
  const box = element.getBoundingClientRect();
  const scaleX = box.width / element.offsetWidth || 1;
  const scaleY = box.height / element.offsetHeight || 1;
  return { left: box.left, right: box.left + element.clientWidth * scaleX, top: box.top, bottom: box.top + element.clientHeight * scaleY };
}

function windowBox(view: EditorView): Box | null {
  const win = view.dom.ownerDocument.defaultView;
  if (!win) return null;
  const seen = win.visualViewport;
  return seen ? { left: 0, top: 0, right: seen.width, bottom: seen.height } : { left: 0, top: 0, right: win.innerWidth, bottom: win.innerHeight };
}

/**
 * True when the caret is in view on its desk and in the window (nothing to scroll); false leaves
 * it to the editor. A selection of a node, or text on no desk, always goes to the editor.
 */
export function caretAlreadyInView(view: EditorView): boolean {
  const { selection } = view.state;
  if (!(selection instanceof TextSelection)) return false;
  const desk = view.dom.closest<HTMLElement>(SCROLLER_SELECTOR);
  const seen = windowBox(view);
  if (!desk || !seen) return false;
  let caret: Box;
  try {
    caret = view.coordsAtPos(selection.head, 1);
  } catch {
    return false;
  }
  if (caret.top === 0 && caret.bottom === 0 && caret.left === 0 && caret.right === 0) return false;
  // A caret nearer an edge than the editor's scroll margin is left to the editor's own reckoning.
  const margin = 5;
  return boxInside(caret, seenBox(desk), margin) && boxInside(caret, seen, margin);
}

export const caretInViewKey = new PluginKey('composerCaretInView');

export function caretInViewPlugin(): Plugin {
  return new Plugin({ key: caretInViewKey, props: { handleScrollToSelection: caretAlreadyInView } });
}
