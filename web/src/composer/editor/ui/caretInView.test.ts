// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Editor } from '@tiptap/core';
import { TextSelection } from '@tiptap/pm/state';
import { doc, para, text } from '../../testing/nodes';
import { blockStart } from '../testEditor';
import { boxInside, type Box } from './caretInView';
import { composerViewExtensions } from './viewExtensions';

let editor: Editor | null = null;
let host: HTMLElement | null = null;
afterEach(() => {
  editor?.destroy();
  host?.remove();
  editor = host = null;
  vi.restoreAllMocks();
});

const DESK: Box = { left: 100, top: 50, right: 900, bottom: 650 };

function rect({ left, top, right, bottom }: Box): DOMRect {
  return { left, top, right, bottom, x: left, y: top, width: right - left, height: bottom - top, toJSON: () => ({}) } as DOMRect;
}

/**
 * The text on a desk deep in a window, as in the case window's tab, every element's box read
 * through a counting stand-in; the caret drawn where `caret` says.
 */
function openOnDesk(caret: Box): { measured: Element[] } {
  host = document.createElement('div');
  let parent = host;
  for (let depth = 0; depth < 12; depth += 1) {
    const child = document.createElement('div');
    parent.append(child);
    parent = child;
  }
  const desk = document.createElement('div');
  desk.className = 'cw-desk';
  const paper = document.createElement('div');
  desk.append(paper);
  parent.append(desk);
  document.body.append(host);
  editor = new Editor({ element: paper, extensions: composerViewExtensions(), content: doc(para('bp1', text('The caret is typed into this paragraph.'))) });
  const measured: Element[] = [];
  vi.spyOn(Element.prototype, 'getBoundingClientRect').mockImplementation(function (this: Element) {
    measured.push(this);
    return rect(this === desk ? DESK : { left: 0, top: 0, right: 1200, bottom: 800 });
  });
  for (const side of ['offsetWidth', 'offsetHeight', 'clientWidth', 'clientHeight'] as const) {
    vi.spyOn(HTMLElement.prototype, side, 'get').mockImplementation(function (this: HTMLElement) {
      if (this !== desk) return side.endsWith('Width') ? 1200 : 800;
      return side.endsWith('Width') ? DESK.right - DESK.left : DESK.bottom - DESK.top;
    });
  }
  vi.spyOn(editor.view, 'coordsAtPos').mockReturnValue(caret);
  return { measured };
}

/** A typed key's change: text at the caret, which the editor is asked to keep in view. */
function typeAtCaret(): void {
  const view = editor!.view;
  view.focus();
  const at = blockStart(editor!, 0) + 4;
  view.dispatch(view.state.tr.setSelection(TextSelection.create(view.state.doc, at)));
  view.dispatch(view.state.tr.insertText('a').scrollIntoView());
}

describe('keeping the caret in view', () => {
  it('measures only the desk when the typed caret is already in view on it', () => {
    const { measured } = openOnDesk({ left: 300, top: 300, right: 301, bottom: 318 });
    typeAtCaret();
    expect(measured.every((element) => element.classList.contains('cw-desk'))).toBe(true);
    expect(measured.length).toBeLessThanOrEqual(1);
  });

  it.each<[string, Box]>([
    ['below the desk', { left: 300, top: 700, right: 301, bottom: 718 }],
    ['above the desk', { left: 300, top: 20, right: 301, bottom: 38 }],
    ['beyond its right edge', { left: 905, top: 300, right: 906, bottom: 318 }],
  ])('leaves a caret %s to the editor, which looks at the window around the desk', (_where, caret) => {
    const { measured } = openOnDesk(caret);
    typeAtCaret();
    expect(measured.some((element) => !element.classList.contains('cw-desk'))).toBe(true);
  });

  it.each<[string, Box, boolean]>([
    ['well inside', { left: 300, top: 300, right: 301, bottom: 318 }, true],
    ['at the margin', { left: 105, top: 55, right: 106, bottom: 73 }, true],
    ['inside the margin at the top', { left: 300, top: 52, right: 301, bottom: 70 }, false],
    ['inside the margin at the bottom', { left: 300, top: 630, right: 301, bottom: 648 }, false],
    ['past the left edge', { left: 90, top: 300, right: 91, bottom: 318 }, false],
  ])('takes a caret %s as in view or not', (_where, caret, inside) => {
    expect(boxInside(caret, DESK, 5)).toBe(inside);
  });
});
