// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { Editor } from '@tiptap/core';
import { TextSelection } from '@tiptap/pm/state';
import { doc, para, text } from '../../testing/nodes';
import { blockStart, press } from '../testEditor';
import { AT_SELECTION_CLASS, CONTAINED_CLASS, containmentKey } from './containment';
import { composerViewExtensions } from './viewExtensions';

let editor: Editor;
afterEach(() => editor.destroy());

/** A five-paragraph text whose blocks out of view may be skipped, as once the editor has drawn it. */
function contained(): Editor {
  const content = doc(...['One.', 'Two.', 'Three.', 'Four.', 'Five.'].map((words, n) => para(`b${n}`, text(words))));
  editor = new Editor({ element: document.createElement('div'), extensions: composerViewExtensions(), content });
  editor.view.dispatch(editor.state.tr.setMeta(containmentKey, { kind: 'contain', on: true }));
  expect(editor.view.dom.classList.contains(CONTAINED_CLASS)).toBe(true);
  return editor;
}

/** The texts of the top-level blocks that are always drawn. */
function alwaysDrawn(): string[] {
  return [...editor.view.dom.children].filter((block) => block.classList.contains(AT_SELECTION_CLASS)).map((block) => block.textContent ?? '');
}

describe('the blocks at the selection', () => {
  it('are drawn from the transaction that makes them, so that the next key lands in a laid-out block', () => {
    contained();
    editor.view.dispatch(editor.state.tr.setSelection(TextSelection.create(editor.state.doc, blockStart(editor, 1) + 'Two.'.length)));
    expect(alwaysDrawn()).toEqual(['Two.']);
    // Enter makes an empty block, which holds the caret before the engine has drawn it once.
    press(editor, 'Enter');
    expect(alwaysDrawn()).toEqual(['']);
    expect(editor.view.dom.children[2]!.classList.contains(AT_SELECTION_CLASS)).toBe(true);
  });

  it('are the blocks at either end of a selection, not those between', () => {
    contained();
    editor.view.dispatch(editor.state.tr.setSelection(TextSelection.create(editor.state.doc, blockStart(editor, 0) + 1, blockStart(editor, 3) + 2)));
    expect(alwaysDrawn()).toEqual(['One.', 'Four.']);
  });

  it('are marked only while blocks may be skipped', () => {
    contained();
    editor.view.dispatch(editor.state.tr.setMeta(containmentKey, { kind: 'contain', on: false }));
    expect(alwaysDrawn()).toEqual([]);
  });
});
