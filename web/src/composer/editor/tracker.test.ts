// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import type { Editor } from '@tiptap/core';
import { TextSelection } from '@tiptap/pm/state';
import type { DocNode } from '../content/document';
import { del, doc, ins, para, text } from '../testing/nodes';
import { openDocument } from './openDocument';
import { blockStart, docOf, testEditor } from './testEditor';
import { AI_META } from './tracker';

const ADA = { id: 'u-ada', name: 'Ada Reyes' };
const AT = '2026-03-02T09:30:00.000Z';
const adaIns = (origin: 'HUMAN' | 'AI' = 'HUMAN') => ({ type: 'insertion', attrs: { authorId: 'u-ada', author: 'Ada Reyes', at: AT, origin } });
const adaDel = { type: 'deletion', attrs: { authorId: 'u-ada', author: 'Ada Reyes', at: AT, origin: 'HUMAN' } };

let editor: Editor;
afterEach(() => editor.destroy());

function tracked(...content: DocNode[]): Editor {
  editor = testEditor(doc(...content));
  editor.commands.setTracking(true, ADA);
  return editor;
}

const inline = (): DocNode[] => docOf(editor).content.flatMap((block) => block.content ?? []);

function caretAt(pos: number): void {
  editor.view.dispatch(editor.state.tr.setSelection(TextSelection.create(editor.state.doc, pos)));
}

/** Backspace as the browser does it: the character before an empty selection goes. */
function backspace(): void {
  const { from } = editor.state.selection;
  editor.view.dispatch(editor.state.tr.delete(from - 1, from));
}

describe('tracked changes', () => {
  it('marks typed text as the user’s insertion', () => {
    tracked(para('b00000000000001', text('Held.')));
    editor.view.dispatch(editor.state.tr.insertText('It ', blockStart(editor, 0)));
    expect(inline()).toEqual([{ type: 'text', text: 'It ', marks: [adaIns()] }, { type: 'text', text: 'Held.' }]);
  });

  it('marks AI-made text with the AI origin', () => {
    tracked(para('b00000000000001', text('Held.')));
    editor.view.dispatch(editor.state.tr.insertText('Drafted ', blockStart(editor, 0)).setMeta(AI_META, true));
    expect(inline()[0]!.marks).toEqual([adaIns('AI')]);
  });

  it('marks inserted text that carries the AI’s mark with the AI origin', () => {
    tracked(para('b00000000000001', text('Held.')));
    const aiText = editor.schema.text('Drafted ', [editor.schema.marks.aiOrigin!.create({ actionId: 'act-1', kind: 'draft' })]);
    editor.view.dispatch(editor.state.tr.insert(blockStart(editor, 0), aiText));
    expect(inline()[0]!.marks?.find((mark) => mark.type === 'insertion')?.attrs?.origin).toBe('AI');
  });

  it('puts deleted text back as the user’s deletion, the caret before it after a backspace', () => {
    tracked(para('b00000000000001', text('abcd')));
    caretAt(blockStart(editor, 0) + 3);
    backspace();
    expect(inline()).toEqual([
      { type: 'text', text: 'ab' },
      { type: 'text', text: 'c', marks: [adaDel] },
      { type: 'text', text: 'd' },
    ]);
    expect(editor.state.selection.from).toBe(blockStart(editor, 0) + 2);
    backspace();
    expect(editor.getText()).toBe('abcd');
    expect(inline().map((n) => [n.text, n.marks?.length ?? 0])).toEqual([['a', 0], ['bc', 1], ['d', 0]]);
  });

  it('removes the user’s own insertion when it is deleted', () => {
    tracked(para('b00000000000001', text('ab'), text('XY', ins('u-ada')), text('cd')));
    const start = blockStart(editor, 0);
    editor.view.dispatch(editor.state.tr.delete(start + 1, start + 5));
    expect(inline()).toEqual([
      { type: 'text', text: 'a' },
      { type: 'text', text: 'bc', marks: [adaDel] },
      { type: 'text', text: 'd' },
    ]);
  });

  it('marks another author’s insertion deleted when the user deletes it', () => {
    tracked(para('b00000000000001', text('ab'), text('XY', ins('u-bo')), text('cd')));
    const start = blockStart(editor, 0);
    editor.view.dispatch(editor.state.tr.delete(start + 2, start + 4));
    expect(inline()).toEqual([
      { type: 'text', text: 'ab' },
      { type: 'text', text: 'XY', marks: [ins('u-bo'), adaDel] },
      { type: 'text', text: 'cd' },
    ]);
  });

  it('keeps the mark of text someone already deleted', () => {
    tracked(para('b00000000000001', text('ab', del('u-bo')), text('cd')));
    const start = blockStart(editor, 0);
    editor.view.dispatch(editor.state.tr.delete(start, start + 3));
    expect(inline()).toEqual([
      { type: 'text', text: 'ab', marks: [del('u-bo')] },
      { type: 'text', text: 'c', marks: [adaDel] },
      { type: 'text', text: 'd' },
    ]);
  });

  it('keeps what a typed-over selection held, deleted, before the new text', () => {
    tracked(para('b00000000000001', text('one two')));
    const start = blockStart(editor, 0);
    editor.view.dispatch(editor.state.tr.insertText('2', start + 4, start + 7));
    expect(inline().map((n) => [n.text, n.marks?.[0]?.type ?? null])).toEqual([
      ['one ', null], ['two', 'deletion'], ['2', 'insertion'],
    ]);
  });

  it('keeps a deletion across paragraphs, each paragraph in its place', () => {
    tracked(para('b00000000000001', text('first')), para('b00000000000002', text('second')));
    editor.view.dispatch(editor.state.tr.delete(blockStart(editor, 0) + 3, blockStart(editor, 1) + 3));
    const blocks = docOf(editor).content;
    expect(blocks.map((block) => block.attrs?.blockId)).toEqual(['b00000000000001', 'b00000000000002']);
    expect(blocks.map((block) => (block.content ?? []).map((n) => `${n.text}${n.marks ? '*' : ''}`).join('|'))).toEqual([
      'fir|st*', 'sec*|ond',
    ]);
  });

  it('tracks nothing while tracking is off, or without a known user, or on undo', () => {
    tracked(para('b00000000000001', text('ab')));
    editor.commands.setTracking(true, null);
    editor.view.dispatch(editor.state.tr.insertText('x', blockStart(editor, 0)));
    editor.commands.setTracking(false, ADA);
    editor.view.dispatch(editor.state.tr.insertText('y', blockStart(editor, 0)));
    expect(inline()).toEqual([{ type: 'text', text: 'yxab' }]);
    // Undoing the untracked typing takes it away; tracked, it would come back as a deletion.
    editor.commands.setTracking(true, ADA);
    editor.commands.undo();
    expect(inline()).toEqual([{ type: 'text', text: 'ab' }]);
  });

  it('keeps the keys typed within one second in one insertion, drawn as one element', () => {
    const times = ['09:30:00.100', '09:30:00.400', '09:30:00.900', '09:30:01.200'].map((time) => new Date(`2026-03-02T${time}Z`));
    let key = 0;
    editor = openDocument({ element: document.createElement('div'), content: doc(para('b00000000000001', text('Held.'))), now: () => times[key]! }).editor;
    editor.setEditable(true);
    editor.commands.setTracking(true, ADA);
    caretAt(blockStart(editor, 0) + 5);
    for (const letter of 'abcd') {
      editor.view.dispatch(editor.state.tr.insertText(letter));
      key += 1;
    }
    const at = (time: string) => ({ type: 'insertion', attrs: { authorId: 'u-ada', author: 'Ada Reyes', at: `2026-03-02T${time}Z`, origin: 'HUMAN' } });
    expect(inline()).toEqual([
      { type: 'text', text: 'Held.' },
      { type: 'text', text: 'abc', marks: [at('09:30:00.000')] },
      { type: 'text', text: 'd', marks: [at('09:30:01.000')] },
    ]);
    expect(Array.from(editor.view.dom.querySelectorAll('ins'), (element) => element.textContent)).toEqual(['abc', 'd']);
  });
});
