// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Editor } from '@tiptap/core';
import { Node as PmNode } from '@tiptap/pm/model';
import { del, doc, ins, node, para, text } from '../testing/nodes';
import { authorHue } from './authorHue';
import { changeList } from './changeList';
import { blockStart, testEditor } from './testEditor';

let editor: Editor;
afterEach(() => {
  editor.destroy();
  vi.restoreAllMocks();
});

const unnamed = { type: 'insertion', attrs: { authorId: null, author: null, at: null, origin: 'AI' } };
const cite = node('evidenceCite', { id: 'b0000000000000c', evidenceId: 'ev-1' });
const note = node('footnote', { id: 'b0000000000000f', text: 'n' });

describe('changeList', () => {
  it('groups adjacent changes of one kind by one author, with their texts', () => {
    editor = testEditor(doc(
      para('b00000000000001',
        text('Held '),
        text('that ', ins('u-ada')),
        { ...cite, marks: [ins('u-ada')] },
        { ...note, marks: [ins('u-ada')] },
        text('x', ins('u-bo')),
        text(' and ', del('u-ada')),
        { type: 'hardBreak', marks: [del('u-ada')] },
        text('so.'),
      ),
      para('b00000000000002', text('AI text', unnamed)),
    ));
    const changes = changeList(editor.state.doc);
    expect(changes.map(({ kind, authorId, author, text: said, blockId, origin }) => ({ kind, authorId, author, said, blockId, origin }))).toEqual([
      { kind: 'insertion', authorId: 'u-ada', author: 'u-ada', said: 'that [citation][footnote]', blockId: 'b00000000000001', origin: 'HUMAN' },
      { kind: 'insertion', authorId: 'u-bo', author: 'u-bo', said: 'x', blockId: 'b00000000000001', origin: 'HUMAN' },
      { kind: 'deletion', authorId: 'u-ada', author: 'u-ada', said: ' and  ', blockId: 'b00000000000001', origin: 'HUMAN' },
      { kind: 'insertion', authorId: null, author: 'Someone', said: 'AI text', blockId: 'b00000000000002', origin: 'AI' },
    ]);
    expect(changes[0]!.ranges).toEqual([{ from: 6, to: 13 }]);
    expect(changes[0]!.at).toBe('2026-01-05T10:00:00Z');
  });

  it('carries one author’s change on into the next paragraph, and splits it at unchanged text', () => {
    editor = testEditor(doc(
      para('b00000000000001', text('keep '), text('gone', del('u-ada'))),
      para('b00000000000002', text('also', del('u-ada')), text(' stays '), text('late', del('u-ada'))),
    ));
    const changes = changeList(editor.state.doc);
    expect(changes.map((change) => [change.text, change.ranges.length, change.blockId])).toEqual([
      ['gone also', 2, 'b00000000000001'],
      ['late', 1, 'b00000000000002'],
    ]);
  });
});

describe('changeList after a key', () => {
  it('walks only the block the key changed, and lists what a first reading of the document lists', () => {
    editor = testEditor(doc(
      para('b00000000000001', text('keep '), text('gone', del('u-ada'))),
      para('b00000000000002', text('also', del('u-ada')), text(' stays')),
      para('b00000000000003', text('Plain text.')),
      para('b00000000000004', text('late', ins('u-bo'))),
    ));
    editor.commands.setTracking(true, { id: 'u-ada', name: 'Ada' });
    changeList(editor.state.doc);
    editor.view.dispatch(editor.state.tr.insertText('a', blockStart(editor, 2) + 5));
    const walked: PmNode[] = [];
    const descendants = PmNode.prototype.descendants;
    vi.spyOn(PmNode.prototype, 'descendants').mockImplementation(function (this: PmNode, ...args) {
      walked.push(this);
      return descendants.apply(this, args);
    });
    const after = changeList(editor.state.doc);
    vi.restoreAllMocks();
    expect(walked).toEqual([editor.state.doc.child(2)]);
    const fresh = testEditor(editor.getJSON());
    expect(after).toEqual(changeList(fresh.state.doc));
    fresh.destroy();
    expect(after.map((change) => [change.kind, change.text, change.blockId])).toEqual([
      ['deletion', 'gone also', 'b00000000000001'],
      ['insertion', 'a', 'b00000000000003'],
      ['insertion', 'late', 'b00000000000004'],
    ]);
  });
});

describe('accepting and rejecting', () => {
  const twoParagraphs = () => doc(
    para('b00000000000001', text('Kept.')),
    para('b00000000000002', text('Struck.', del('u-ada'))),
  );

  it('removes a paragraph whose whole text is an accepted deletion', () => {
    editor = testEditor(twoParagraphs());
    editor.commands.acceptChanges(changeList(editor.state.doc));
    expect(editor.getJSON().content!.map((block) => block.attrs?.blockId)).toEqual(['b00000000000001']);
  });

  it('keeps the only paragraph of the document, emptied', () => {
    editor = testEditor(doc(para('b00000000000002', text('Struck.', del('u-ada')))));
    editor.commands.acceptChanges(changeList(editor.state.doc));
    const blocks = editor.getJSON().content!;
    expect(blocks).toHaveLength(1);
    expect(blocks[0]!.attrs?.blockId).toBe('b00000000000002');
    expect(blocks[0]!.content).toBeUndefined();
  });

  it('keeps the text of a rejected deletion, unmarked', () => {
    editor = testEditor(twoParagraphs());
    editor.commands.rejectChanges(changeList(editor.state.doc));
    expect(editor.getJSON().content![1]!.content).toEqual([{ type: 'text', text: 'Struck.' }]);
  });

  it('keeps accepted insertions and drops rejected ones, last to first', () => {
    const content = doc(para('b00000000000001', text('a'), text('B', ins('u-ada')), text('c'), text('D', ins('u-bo')), text('e')));
    editor = testEditor(content);
    editor.commands.acceptChanges(changeList(editor.state.doc));
    expect(editor.getJSON().content![0]!.content).toEqual([{ type: 'text', text: 'aBcDe' }]);
    editor.destroy();
    editor = testEditor(content);
    editor.commands.rejectChanges(changeList(editor.state.doc));
    expect(editor.getText()).toBe('ace');
    expect(changeList(editor.state.doc)).toEqual([]);
  });

  it('is not itself tracked', () => {
    editor = testEditor(twoParagraphs());
    editor.commands.setTracking(true, { id: 'u-ada', name: 'Ada' });
    editor.commands.acceptChanges(changeList(editor.state.doc));
    expect(editor.getText()).toBe('Kept.');
  });
});

describe('authorHue', () => {
  it.each([
    ['a', 97],
    ['u-ada', 6],
    ['user-00000000-0000-0000-0000-000000000001', 147],
    ['Zoë', 166],
    ['', 0],
  ])('gives %j the hue %i', (id, hue) => {
    expect(authorHue(id)).toBe(hue);
  });
});
