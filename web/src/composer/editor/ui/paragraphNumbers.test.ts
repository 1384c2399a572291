// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { Editor } from '@tiptap/core';
import { TextSelection, type Transaction } from '@tiptap/pm/state';
import type { ComposerDoc } from '../../content/document';
import { doc, node, numberedPara, para, text } from '../../testing/nodes';
import { blockStart } from '../testEditor';
import { paragraphNumbersKey } from './paragraphNumbers';
import { composerViewExtensions } from './viewExtensions';

let editor: Editor;
afterEach(() => editor.destroy());

function open(content: ComposerDoc): Editor {
  editor = new Editor({ element: document.createElement('div'), extensions: composerViewExtensions(), content });
  return editor;
}

/** The number drawn on each paragraph of the page, in document order ('' for one without). */
function drawn(): string[] {
  return [...editor.view.dom.querySelectorAll('p')].map((p) => p.getAttribute('data-number') ?? '');
}

const BRIEF = doc(
  numberedPara('bp1', text('First.')),
  para('bp2', text('Unnumbered.')),
  numberedPara('bp3', text('Second.')),
  node('blockquote', {}, [numberedPara('bp4', text('Third, quoted.'))]),
  numberedPara('bp5', text('Fourth.')),
);

describe('paragraph numbers', () => {
  it('number the numbered paragraphs through the whole document', () => {
    open(BRIEF);
    expect(drawn()).toEqual(['1', '', '2', '3', '4']);
  });

  it.each([
    ['a new numbered paragraph split off the first', (tr: Transaction) => tr.setSelection(TextSelection.create(tr.doc, blockStart(editor, 0) + 3)).split(blockStart(editor, 0) + 3), ['1', '2', '', '3', '4', '5']],
    ['the unnumbered paragraph numbered', (tr: Transaction) => tr.setNodeAttribute(blockStart(editor, 1) - 1, 'numbered', true), ['1', '2', '3', '4', '5']],
    ['the first paragraph no longer numbered', (tr: Transaction) => tr.setNodeAttribute(0, 'numbered', false), ['', '', '1', '2', '3']],
    ['a numbered paragraph indented, drawn anew', (tr: Transaction) => tr.setNodeAttribute(blockStart(editor, 2) - 1, 'indent', 1), ['1', '', '2', '3', '4']],
    ['the first paragraph deleted', (tr: Transaction) => tr.delete(0, tr.doc.child(0).nodeSize), ['', '1', '2', '3']],
    ['the first paragraph copied to the end, the same node twice', (tr: Transaction) => tr.insert(tr.doc.content.size, tr.doc.child(0)), ['1', '', '2', '3', '4', '5']],
  ])('follow %s', (_name, change, expected) => {
    open(BRIEF);
    editor.view.dispatch(change(editor.state.tr));
    expect(drawn()).toEqual(expected);
  });

  it('come back with an undone change', () => {
    open(BRIEF);
    editor.view.dispatch(editor.state.tr.delete(0, editor.state.doc.child(0).nodeSize));
    expect(drawn()).toEqual(['', '1', '2', '3']);
    editor.commands.undo();
    expect(drawn()).toEqual(['1', '', '2', '3', '4']);
  });

  it('are left as they are by typing, on the same paragraphs', () => {
    open(BRIEF);
    const numbering = paragraphNumbersKey.getState(editor.state);
    const paragraphs = [...editor.view.dom.querySelectorAll('p')];
    const at = blockStart(editor, 2);
    editor.view.dispatch(editor.state.tr.insertText('More ', at).addMark(at, at + 5, editor.schema.marks.bold!.create()));
    editor.view.dispatch(editor.state.tr.delete(at, at + 2));
    expect(drawn()).toEqual(['1', '', '2', '3', '4']);
    expect(editor.view.dom.querySelectorAll('p')[2]!.textContent).toBe('re Second.');
    expect(paragraphNumbersKey.getState(editor.state)).toBe(numbering);
    [...editor.view.dom.querySelectorAll('p')].forEach((p, i) => expect(p).toBe(paragraphs[i]));
  });

  it('keep the paragraph drawn as the schema draws it', () => {
    open(doc({ type: 'paragraph', attrs: { blockId: 'bp1', numbered: true, indent: 2, textAlign: 'center' }, content: [text('Centred.')] }));
    const p = editor.view.dom.querySelector('p')!;
    expect(p.getAttribute('data-numbered')).toBe('true');
    expect(p.getAttribute('data-indent')).toBe('2');
    expect(p.style.textAlign).toBe('center');
    expect(p.getAttribute('data-number')).toBe('1');
    expect(editor.getHTML()).not.toMatch(/data-number=/);
  });
});
