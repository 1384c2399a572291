import { afterEach, describe, expect, it } from 'vitest';
import type { Editor } from '@tiptap/core';
import { closeHistory } from '@tiptap/pm/history';
import { TextSelection } from '@tiptap/pm/state';
import { BLOCK_ID_PATTERN } from '../content/blockId';
import { doc, node, para, text } from '../testing/nodes';
import { openDocument } from './openDocument';
import { blockStart, docOf, press, testEditor } from './testEditor';
import { createUndoGate, routeMenuUndo } from './undoRouting';

let editor: Editor;
afterEach(() => editor?.destroy());

const blocks = () => docOf(editor).content;

function caretIn(index: number, offset = 0): void {
  editor.view.dispatch(editor.state.tr.setSelection(TextSelection.create(editor.state.doc, blockStart(editor, index) + offset)));
}

describe('indent keys', () => {
  it('steps a paragraph’s indent between 0 and 4 with Tab and Shift-Tab', () => {
    editor = testEditor(doc(para('b00000000000001', text('Indented.'))));
    caretIn(0);
    const indents: unknown[] = [];
    for (let i = 0; i < 5; i += 1) {
      expect(press(editor, 'Tab')).toBe(true);
      indents.push(blocks()[0]!.attrs?.indent);
    }
    press(editor, 'Tab', { shiftKey: true });
    indents.push(blocks()[0]!.attrs?.indent);
    expect(indents).toEqual([1, 2, 3, 4, 4, 3]);
  });

  it('leaves Tab to the list inside a list item', () => {
    const item = (id: string, said: string) => node('listItem', {}, [para(id, text(said))]);
    editor = testEditor(doc(node('bulletList', { blockId: 'b00000000000001' }, [item('b00000000000002', 'one'), item('b00000000000003', 'two')])));
    editor.view.dispatch(editor.state.tr.setSelection(TextSelection.create(editor.state.doc, 10)));
    expect(editor.state.selection.$from.parent.textContent).toBe('two');
    press(editor, 'Tab');
    const list = blocks()[0]!;
    expect(list.content).toHaveLength(1);
    expect(list.content![0]!.content![1]!.type).toBe('bulletList');
    expect(JSON.stringify(list)).not.toContain('"indent":1');
  });

  it('changes nothing while the editor is read-only', () => {
    editor = testEditor(doc(para('b00000000000001', text('x'))), false);
    caretIn(0);
    press(editor, 'Tab');
    press(editor, 'Enter', { ctrlKey: true });
    expect(blocks()).toHaveLength(1);
    expect(blocks()[0]!.attrs?.indent).toBe(0);
  });
});

describe('insert commands', () => {
  it('inserts an empty footnote with a new id with Mod-Alt-f', () => {
    editor = testEditor(doc(para('b00000000000001', text('Held.'))));
    caretIn(0, 5);
    press(editor, 'f', { ctrlKey: true, altKey: true });
    const footnote = blocks()[0]!.content![1]!;
    expect(footnote.type).toBe('footnote');
    expect(footnote.attrs?.text).toBe('');
    expect(footnote.attrs?.id).toMatch(BLOCK_ID_PATTERN);
  });

  it.each([
    ['insertPageBreak', 'pageBreak'],
    ['insertTableOfContents', 'tableOfContents'],
    ['insertTableOfAuthorities', 'tableOfAuthorities'],
  ] as const)('%s inserts a %s followed by an empty paragraph', (command, kind) => {
    editor = testEditor(doc(para('b00000000000001', text('Held.'))));
    caretIn(0, 5);
    editor.commands[command]();
    expect(blocks().map((block) => block.type)).toEqual(['paragraph', kind, 'paragraph']);
    expect(blocks()[2]!.content).toBeUndefined();
    expect(new Set(blocks().map((block) => block.attrs?.blockId)).size).toBe(3);
  });

  it('makes a paragraph numbered and back with Mod-Alt-n, and a heading a numbered paragraph', () => {
    editor = testEditor(doc(para('b00000000000001', text('Fact.')), node('heading', { blockId: 'b00000000000002', level: 2 }, [text('H')])));
    caretIn(0);
    press(editor, 'n', { ctrlKey: true, altKey: true });
    expect(blocks()[0]!.attrs?.numbered).toBe(true);
    press(editor, 'n', { ctrlKey: true, altKey: true });
    expect(blocks()[0]!.attrs?.numbered).toBe(false);
    caretIn(1);
    editor.commands.toggleNumbered();
    expect([blocks()[1]!.type, blocks()[1]!.attrs?.numbered]).toEqual(['paragraph', true]);
  });
});

describe('undo routing', () => {
  it('opens the gate at most once per 150 ms', () => {
    let now = 1000;
    const gate = createUndoGate(() => now);
    const opened: boolean[] = [];
    for (const step of [0, 100, 49, 1, 150, 149]) {
      now += step;
      opened.push(gate());
    }
    expect(opened).toEqual([true, false, false, true, true, false]);
  });

  it('takes the platform’s undo input events once per 150 ms', () => {
    let now = 0;
    editor = openDocument({ element: document.createElement('div'), content: doc(para('b00000000000001', text('a'))), undoClock: () => now }).editor;
    editor.setEditable(true);
    const type = (said: string) => {
      editor.view.dispatch(closeHistory(editor.state.tr.insertText(said, 1)));
    };
    type('x');
    type('y');
    const undoInput = () => {
      const event = new InputEvent('beforeinput', { inputType: 'historyUndo', cancelable: true });
      editor.view.dom.dispatchEvent(event);
      return event.defaultPrevented;
    };
    expect(undoInput()).toBe(true);
    expect(editor.getText()).toBe('xa');
    now += 20;
    undoInput();
    expect(editor.getText()).toBe('xa');
    now += 150;
    undoInput();
    expect(editor.getText()).toBe('a');
  });

  it('takes the menu’s undo only while the editor holds the focus', () => {
    editor = testEditor(doc(para('b00000000000001', text('a'))));
    expect(routeMenuUndo(editor, 'undo')).toBe(false);
  });
});
