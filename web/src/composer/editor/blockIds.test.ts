// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import type { Editor } from '@tiptap/core';
import { TextSelection } from '@tiptap/pm/state';
import { BLOCK_ID_PATTERN } from '../content/blockId';
import { doc, node, para, text } from '../testing/nodes';
import { blockStart, testEditor } from './testEditor';

let editor: Editor;
afterEach(() => editor.destroy());

const ids = (): unknown[] => editor.getJSON().content!.map((block) => block.attrs?.blockId);

function inlineIds(): unknown[] {
  const found: unknown[] = [];
  editor.state.doc.descendants((child) => {
    if (child.isInline && !child.isText) found.push(child.attrs.id);
  });
  return found;
}

describe('block ids', () => {
  it('gives a pasted copy of a paragraph a new id and lets the original keep its own', () => {
    editor = testEditor(doc(para('b00000000000001', text('First.')), para('b00000000000002', text('Second.'))));
    editor.commands.insertContentAt(editor.state.doc.content.size, para('b00000000000001', text('First.')));
    const [first, second, copy] = ids();
    expect([first, second]).toEqual(['b00000000000001', 'b00000000000002']);
    expect(copy).toMatch(BLOCK_ID_PATTERN);
    expect(copy).not.toBe('b00000000000001');
  });

  it('gives the second half of a split paragraph an id of its own', () => {
    editor = testEditor(doc(para('b00000000000001', text('One. Two.'))));
    editor.view.dispatch(editor.state.tr.setSelection(TextSelection.create(editor.state.doc, blockStart(editor, 0) + 4)));
    editor.commands.splitBlock();
    const [kept, made] = ids();
    expect(kept).toBe('b00000000000001');
    expect(made).toMatch(BLOCK_ID_PATTERN);
  });

  it('gives an inserted block without an id a new one', () => {
    editor = testEditor(doc(para('b00000000000001', text('x'))));
    editor.commands.insertPageBreak();
    expect(ids().every((id) => typeof id === 'string' && BLOCK_ID_PATTERN.test(id))).toBe(true);
    expect(new Set(ids()).size).toBe(ids().length);
  });

  it('gives a duplicated citation or footnote a new id, the first keeping its own', () => {
    const cite = node('evidenceCite', { id: 'b0000000000000c', evidenceId: 'ev-1', origin: 'HUMAN' });
    const note = node('footnote', { id: 'b0000000000000f', text: 'See above.' });
    const authority = node('authorityCite', { id: 'b0000000000000a', authorityId: 'au-1' });
    editor = testEditor(doc(para('b00000000000001', text('Held '), cite, note, authority)));
    editor.commands.insertContentAt(editor.state.doc.content.size, para(null, text('Again '), cite, note, authority));
    const [citeId, noteId, authorityId, ...copies] = inlineIds();
    expect([citeId, noteId, authorityId]).toEqual(['b0000000000000c', 'b0000000000000f', 'b0000000000000a']);
    expect(copies).toHaveLength(3);
    for (const copy of copies) expect(copy).toMatch(BLOCK_ID_PATTERN);
    expect(new Set(inlineIds()).size).toBe(6);
  });

  it('leaves ids alone while only text is typed', () => {
    editor = testEditor(doc(para('b00000000000001', text('a')), para('b00000000000001', text('b'))));
    editor.view.dispatch(editor.state.tr.insertText('x', blockStart(editor, 0)));
    expect(ids()).toEqual(['b00000000000001', 'b00000000000001']);
  });
});
