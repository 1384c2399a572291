// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import type { Editor } from '@tiptap/core';
import { doc, head, node, numberedPara, para, text } from '../testing/nodes';
import { documentJson } from './documentJson';
import { blockStart, testEditor } from './testEditor';

let editor: Editor | null = null;
afterEach(() => {
  editor?.destroy();
  editor = null;
});

const BRIEF = doc(
  head('bh000000000001', 1, 'Statement of facts'),
  numberedPara('bn000000000001', text('The carrier delivered the load four days late.')),
  para('bp000000000001', text('Harlow rebooked the freight at the spot rate.')),
  node('blockquote', { blockId: 'bq000000000001' }, [para(null, text('A party that fails to deliver on time.'))]),
  numberedPara('bn000000000002', text('Brightline never disputed the delay.')),
);

describe("the editor's document as JSON", () => {
  it.each<[string, boolean]>([
    ['typed', false],
    ['typed with tracking on', true],
  ])('is what the editor answers, with every block a key left alone kept from the copy before (%s)', (_how, tracking) => {
    editor = testEditor(BRIEF);
    if (tracking) editor.commands.setTracking(true, { id: 'u-ada', name: 'Ada Reyes' });
    const before = documentJson(editor.state.doc);
    expect(before).toEqual(editor.getJSON());
    editor.view.dispatch(editor.state.tr.insertText('a', blockStart(editor, 2) + 7));
    const after = documentJson(editor.state.doc);
    expect(after).toEqual(editor.getJSON());
    expect(after.content.map((block, at) => block === before.content[at])).toEqual([true, true, false, true, true]);
  });

  it('gives an empty document as the editor does', () => {
    editor = testEditor(doc(para('bp000000000001')));
    editor.commands.clearContent();
    expect(documentJson(editor.state.doc)).toEqual(editor.getJSON());
  });
});
