// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import type { Editor } from '@tiptap/core';
import { del, doc, para, text } from '../testing/nodes';
import { nextIndex, searchState } from './search';
import { docOf, testEditor } from './testEditor';

let editor: Editor;

const search = () => searchState(editor.state);
const selected = () => editor.state.doc.textBetween(editor.state.selection.from, editor.state.selection.to);

describe('nextIndex', () => {
  it.each([
    [-1, 3, false, 0], [0, 3, false, 1], [2, 3, false, 0],
    [-1, 3, true, 2], [0, 3, true, 2], [2, 3, true, 1],
    [-1, 0, false, -1], [-1, 0, true, -1],
  ])('from %i of %i (backwards %s) goes to %i', (current, count, backwards, expected) => {
    expect(nextIndex(current, count, backwards)).toBe(expected);
  });
});

describe('find and replace', () => {
  afterEach(() => editor.destroy());

  it('finds every occurrence, case-insensitively, and steps through them', () => {
    editor = testEditor(doc(para('b00000000000001', text('Cat, cat and CAT.')), para('b00000000000002', text('concatenate'))));
    editor.commands.setSearch('cat');
    expect(search().matches).toHaveLength(4);
    expect(search().index).toBe(-1);
    editor.commands.findNext();
    expect([search().index, selected()]).toEqual([0, 'Cat']);
    editor.commands.findNext(true);
    expect([search().index, selected()]).toEqual([3, 'cat']);
    expect(editor.view.dom.querySelectorAll('.composer-match')).toHaveLength(4);
    expect(editor.view.dom.querySelector('.composer-match-current')?.textContent).toBe('cat');
  });

  it('lands on the following match after replacing the current one', () => {
    editor = testEditor(doc(para('b00000000000001', text('one cat, two cat, three cat'))));
    editor.commands.setSearch('cat');
    editor.commands.findNext();
    editor.commands.findNext();
    expect(search().index).toBe(1);
    editor.commands.replaceCurrent('dog');
    expect(editor.getText()).toBe('one cat, two dog, three cat');
    expect([search().matches.length, search().index]).toEqual([2, 0]);
    editor.commands.findNext();
    expect([search().index, search().matches[1]!.from]).toEqual([1, editor.state.selection.from]);
  });

  it('deletes the current match when the replacement is empty, and keeps the index within the matches', () => {
    editor = testEditor(doc(para('b00000000000001', text('a cat b cat'))));
    editor.commands.setSearch('cat');
    editor.commands.findNext(true);
    expect(search().index).toBe(1);
    editor.commands.replaceCurrent('');
    expect(editor.getText()).toBe('a cat b ');
    expect(search().index).toBe(0);
    editor.commands.replaceCurrent('');
    expect([search().matches.length, search().index]).toEqual([0, -1]);
    expect(editor.commands.replaceCurrent('x')).toBe(false);
  });

  it('replaces every match, the last first, and is left with none', () => {
    editor = testEditor(doc(para('b00000000000001', text('cat cat')), para('b00000000000002', text('Cat'))));
    editor.commands.setSearch('cat');
    editor.commands.findNext(true);
    editor.commands.replaceAll('lion');
    expect(editor.getText({ blockSeparator: '|' })).toBe('lion lion|lion');
    expect([search().matches.length, search().index]).toEqual([0, -1]);
  });

  it('keeps the index at most the last match when the document changes', () => {
    editor = testEditor(doc(para('b00000000000001', text('cat cat cat'))));
    editor.commands.setSearch('cat');
    editor.commands.findNext(true);
    expect(search().index).toBe(2);
    editor.view.dispatch(editor.state.tr.delete(1, 5));
    expect([search().matches.length, search().index]).toEqual([2, 1]);
  });

  it('passes over deleted text, so replacing with tracking on moves on', () => {
    editor = testEditor(doc(para('b00000000000001', text('cat', del('u-bo')), text(' cat cat'))));
    editor.commands.setTracking(true, { id: 'u-ada', name: 'Ada' });
    editor.commands.setSearch('cat');
    expect(search().matches).toHaveLength(2);
    editor.commands.findNext();
    editor.commands.replaceCurrent('dog');
    expect(editor.getText()).toBe('cat catdog cat');
    editor.commands.findNext();
    expect(search().index).toBe(0);
    expect(selected()).toBe('cat');
    expect(editor.state.selection.from).toBe(search().matches[0]!.from);
    expect(search().matches).toHaveLength(1);
  });

  it('replaces every match with tracking on, each kept as a deletion before its replacement', () => {
    editor = testEditor(doc(para('b00000000000001', text('cat, cat')), para('b00000000000002', text('Cat'))));
    editor.commands.setTracking(true, { id: 'u-ada', name: 'Ada' });
    editor.commands.setSearch('cat');
    editor.commands.replaceAll('dog');
    expect(editor.getText({ blockSeparator: '|' })).toBe('catdog, catdog|Catdog');
    const marked = docOf(editor).content.flatMap((block) => block.content ?? []).map((n) => [n.text, n.marks?.[0]?.type ?? null]);
    expect(marked).toEqual([
      ['cat', 'deletion'], ['dog', 'insertion'], [', ', null], ['cat', 'deletion'], ['dog', 'insertion'],
      ['Cat', 'deletion'], ['dog', 'insertion'],
    ]);
    expect(search().matches).toHaveLength(0);
  });

  it('clears the search with an empty term', () => {
    editor = testEditor(doc(para('b00000000000001', text('cat'))));
    editor.commands.setSearch('cat');
    editor.commands.setSearch('');
    expect(search()).toEqual({ term: '', matches: [], index: -1 });
    expect(editor.view.dom.querySelector('.composer-match')).toBeNull();
  });
});
