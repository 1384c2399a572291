// A headless composer editor for the tests.
import type { Editor } from '@tiptap/core';
import type { ComposerDoc } from '../content/document';
import { openDocument } from './openDocument';

export const TEST_TIME = new Date('2026-03-02T09:30:00.000Z');

export function testEditor(content: ComposerDoc | unknown, editable = true): Editor {
  const { editor, contentError } = openDocument({
    element: document.createElement('div'),
    content,
    now: () => TEST_TIME,
  });
  if (contentError !== null) throw new Error(contentError);
  editor.setEditable(editable);
  return editor;
}

/** The position just inside the start of the `index`th top-level block. */
export function blockStart(editor: Editor, index: number): number {
  let pos = 0;
  for (let i = 0; i < index; i += 1) pos += editor.state.doc.child(i).nodeSize;
  return pos + 1;
}

/** Presses a key as the view receives it. */
export function press(editor: Editor, key: string, modifiers: KeyboardEventInit = {}): boolean {
  const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true, ...modifiers });
  return editor.view.someProp('handleKeyDown', (handler) => handler(editor.view, event)) ?? false;
}

/** The editor's document in the composer's own JSON types. */
export function docOf(editor: Editor): ComposerDoc {
  return editor.getJSON() as ComposerDoc;
}
