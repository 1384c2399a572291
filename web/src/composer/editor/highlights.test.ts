// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import type { Editor } from '@tiptap/core';
import { doc, node, para, text } from '../testing/nodes';
import { openDocument } from './openDocument';
import { commentsKey } from './comments';
import { blockStart, testEditor } from './testEditor';

let editor: Editor;
afterEach(() => editor.destroy());

const marked = (selector: string) => Array.from(editor.view.dom.querySelectorAll(selector), (element) => element.textContent);

describe('drafting prompts', () => {
  it('highlights bracketed runs of 3 to 160 characters on one line, and follows edits', () => {
    editor = testEditor(doc(
      para('b00000000000001', text('On [date], [Party] filed [x] and [' + 'y'.repeat(161) + '].')),
      para('b00000000000002', text('Fine.')),
    ));
    expect(marked('.composer-prompt')).toEqual(['[date]', '[Party]']);
    editor.view.dispatch(editor.state.tr.insertText('[Judge]', blockStart(editor, 1)));
    expect(marked('.composer-prompt')).toEqual(['[date]', '[Party]', '[Judge]']);
    // Filling a prompt in removes its highlight.
    editor.view.dispatch(editor.state.tr.insertText('June 3', blockStart(editor, 0) + 3, blockStart(editor, 0) + 9));
    expect(marked('.composer-prompt')).toEqual(['[Party]', '[Judge]']);
  });
});

describe('comment highlights', () => {
  it('highlights a thread’s quote, pins a thread without one, and follows edits', () => {
    const pressed: string[] = [];
    editor = openDocument({
      element: document.createElement('div'),
      content: doc(para('b00000000000001', text('The carrier was late.')), node('caption', { blockId: 'b00000000000002', overrides: {} })),
      onCommentPress: (id) => pressed.push(id),
    }).editor;
    editor.setEditable(true);
    editor.commands.setCommentThreads([
      { id: 'c-1', blockId: 'b00000000000001', quote: 'was late', focused: true },
      { id: 'c-2', blockId: 'b00000000000001', quote: 'not in the text', focused: false },
      { id: 'c-3', blockId: 'b00000000000002', quote: null, focused: false },
    ]);
    const highlight = editor.view.dom.querySelector('.composer-comment-hl')!;
    expect([highlight.textContent, highlight.getAttribute('data-comment'), highlight.classList.contains('is-focused')]).toEqual(['was late', 'c-1', true]);
    const pins = Array.from(editor.view.dom.querySelectorAll('.composer-comment-pin'));
    expect(pins.map((pin) => [pin.getAttribute('data-comment'), pin.getAttribute('title')])).toEqual([
      ['c-2', 'Comment on this paragraph'],
      ['c-3', 'Comment on this paragraph'],
    ]);
    // jsdom lays nothing out; the view asks where the press landed and is told nowhere.
    Object.defineProperty(document, 'elementFromPoint', { configurable: true, value: () => null });
    highlight.dispatchEvent(new MouseEvent('mousedown', { bubbles: true }));
    Reflect.deleteProperty(document, 'elementFromPoint');
    expect(pressed).toEqual(['c-1']);
    // Once the quoted words are gone the thread is pinned to its paragraph instead.
    editor.view.dispatch(editor.state.tr.insertText('truly ', blockStart(editor, 0) + 16));
    expect(editor.getText()).toContain('was truly late');
    expect(marked('.composer-comment-hl')).toEqual([]);
    expect(Array.from(editor.view.dom.querySelectorAll('.composer-comment-pin'), (pin) => pin.getAttribute('data-comment'))).toEqual(['c-1', 'c-2', 'c-3']);
  });

  it('keeps a paragraph’s marks as they are while keys go in outside its quote', () => {
    editor = testEditor(doc(para('b00000000000001', text('The carrier was late.'))));
    editor.commands.setCommentThreads([
      { id: 'c-1', blockId: 'b00000000000001', quote: 'carrier', focused: false },
      { id: 'c-2', blockId: 'b00000000000001', quote: null, focused: false },
    ]);
    const marks = () => commentsKey.getState(editor.state)!.decorations.find();
    const before = marks();
    editor.view.dispatch(editor.state.tr.insertText(' Very.', blockStart(editor, 0) + 22));
    // The same marks, moved along rather than made again.
    expect(marks().map((mark) => mark.spec)).toEqual(before.map((mark) => mark.spec));
    expect(marks().every((mark, i) => mark.spec === before[i]!.spec)).toBe(true);
    expect(marked('.composer-comment-hl')).toEqual(['carrier']);
  });
});

describe('highlights after edits', () => {
  it('match those of the same document opened afresh', () => {
    const threads = [
      { id: 'c-1', blockId: 'b00000000000001', quote: 'Party', focused: false },
      { id: 'c-2', blockId: 'b00000000000002', quote: 'second [x', focused: false },
    ];
    editor = testEditor(doc(
      para('b00000000000001', text('On [date], [Party] filed.')),
      para('b00000000000002', text('A second [exhibit] here.')),
      para('b00000000000003', text('Third [one].')),
    ));
    editor.commands.setCommentThreads(threads);
    const edits = [
      // Typing inside a prompt, at the edges of others, then a bracket that ends one early.
      () => editor.view.dispatch(editor.state.tr.insertText('X', blockStart(editor, 0) + 4)),
      () => editor.view.dispatch(editor.state.tr.insertText('Y', blockStart(editor, 0) + 10)),
      () => editor.view.dispatch(editor.state.tr.insertText('Z', blockStart(editor, 0) + 12)),
      () => editor.view.dispatch(editor.state.tr.insertText(']', blockStart(editor, 0) + 6)),
      () => editor.commands.splitBlock(),
      () => editor.commands.joinBackward(),
      () => editor.view.dispatch(editor.state.tr.delete(blockStart(editor, 0) + 12, blockStart(editor, 1) + 4)),
      () => editor.view.dispatch(editor.state.tr.insertText('[new prompt]', blockStart(editor, 0))),
      () => editor.view.dispatch(editor.state.tr.insertText(']', blockStart(editor, 1) + 5)),
    ];
    const positions = [0, 0, 0, 0, 8, 8, 0, 0, 0];
    edits.forEach((edit, i) => {
      editor.commands.setTextSelection(blockStart(editor, 0) + positions[i]!);
      edit();
      const seen = [marked('.composer-prompt'), marked('.composer-comment-hl'), marked('.composer-comment-pin')];
      const fresh = testEditor(editor.getJSON());
      fresh.commands.setCommentThreads(threads);
      const expected = ['.composer-prompt', '.composer-comment-hl', '.composer-comment-pin'].map((selector) =>
        Array.from(fresh.view.dom.querySelectorAll(selector), (element) => element.textContent));
      fresh.destroy();
      expect(seen).toEqual(expected);
    });
  });
});
