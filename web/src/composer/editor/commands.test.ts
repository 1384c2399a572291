// @vitest-environment jsdom
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import type { Editor } from '@tiptap/core';
import { closeHistory } from '@tiptap/pm/history';
import { TextSelection } from '@tiptap/pm/state';
import { BLOCK_ID_PATTERN } from '../content/blockId';
import { doc, node, para, text } from '../testing/nodes';
import { onMenuCommand } from '../../service/menu';
import { openDocument } from './openDocument';
import { blockStart, docOf, press, testEditor } from './testEditor';
import { routeMenuUndo } from './undoRouting';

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
  // A step scrolls the caret into view, which asks where the caret is; jsdom lays nothing out.
  const layout = Range.prototype;
  const { getClientRects, getBoundingClientRect } = layout;
  beforeAll(() => {
    layout.getClientRects = () => [] as unknown as DOMRectList;
    layout.getBoundingClientRect = () => new DOMRect();
  });
  afterAll(() => {
    layout.getClientRects = getClientRects;
    layout.getBoundingClientRect = getBoundingClientRect;
  });

  /** A focused editor in the page, holding "a" with "x", "y" and "z" typed before it, a step each. */
  function typedThrice(): Editor {
    const element = document.createElement('div');
    document.body.append(element);
    const opened = openDocument({ element, content: doc(para('b00000000000001', text('a'))) }).editor;
    opened.setEditable(true);
    for (const said of ['x', 'y', 'z']) opened.view.dispatch(closeHistory(opened.state.tr.insertText(said, 1)));
    opened.view.dom.focus();
    expect(opened.isFocused).toBe(true);
    return opened;
  }

  // In a browser each press reaches the editor's own key handler, and the page's menu shortcut
  // (listening on the window) sees the same event on its way up.
  const pressKeys = (keys: KeyboardEventInit) => () => {
    editor.view.dom.dispatchEvent(new KeyboardEvent('keydown', { keyCode: 90, bubbles: true, cancelable: true, ...keys }));
  };
  const undoKeys = pressKeys({ key: 'z', ctrlKey: true });
  const input = (inputType: string) => () => editor.view.dom.dispatchEvent(new InputEvent('beforeinput', { inputType, cancelable: true }));
  // In the program the menu's accelerator takes the key: the page gets the menu's command alone.
  const menu = (direction: 'undo' | 'redo') => () => void routeMenuUndo(editor, direction);

  const WAYS = [
    // Shift held reports the key as "Z", or (as some drivers send it) as "z".
    { way: 'the keys, echoed by the page’s menu shortcut', undo: undoKeys, redo: pressKeys({ key: 'Z', ctrlKey: true, shiftKey: true }), echo: true },
    { way: 'the keys with a lowercase redo key', undo: undoKeys, redo: pressKeys({ key: 'z', ctrlKey: true, shiftKey: true }), echo: true },
    { way: 'the platform’s input events', undo: input('historyUndo'), redo: input('historyRedo'), echo: false },
    { way: 'the menu alone', undo: menu('undo'), redo: menu('redo'), echo: false },
  ];

  for (const { way, undo, redo, echo } of WAYS) {
    it(`takes one step a press, however close the presses, by ${way}`, () => {
      editor = typedThrice();
      const stopMenu = echo
        ? onMenuCommand((id) => {
            if (id === 'edit.undo' || id === 'edit.redo') routeMenuUndo(editor, id === 'edit.undo' ? 'undo' : 'redo');
          })
        : () => {};
      try {
        const texts: string[] = [];
        for (const press of [undo, undo, redo, undo, undo, redo]) {
          press();
          texts.push(editor.getText());
        }
        expect(texts).toEqual(['yxa', 'xa', 'yxa', 'xa', 'a', 'xa']);
      } finally {
        stopMenu();
        editor.view.dom.remove();
      }
    });
  }

  it('takes the menu’s undo only while the editor holds the focus', () => {
    editor = testEditor(doc(para('b00000000000001', text('a'))));
    expect(routeMenuUndo(editor, 'undo')).toBe(false);
  });
});
