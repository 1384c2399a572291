import { afterEach, describe, expect, it } from 'vitest';
import type { Editor } from '@tiptap/core';
import { EditorState, TextSelection } from '@tiptap/pm/state';
import type { Decoration } from '@tiptap/pm/view';
import { blockStart, testEditor } from '../testEditor';
import { doc, node, numberedPara, para, text } from '../../testing/nodes';
import { paragraphNumbersKey, paragraphNumbersPlugin } from './paragraphNumbers';

let editor: Editor;
afterEach(() => editor.destroy());

function stateOf(content: ReturnType<typeof doc>): EditorState {
  editor = testEditor(content);
  return EditorState.create({ doc: editor.state.doc, plugins: [paragraphNumbersPlugin()] });
}

function decorations(state: EditorState): Decoration[] {
  return paragraphNumbersKey.getState(state)!.find();
}

/** The number drawn on each paragraph, in document order ('' for one without). */
function numbers(state: EditorState): string[] {
  const byStart = new Map(decorations(state).map((decoration) => [decoration.from, decoration]));
  const found: string[] = [];
  state.doc.descendants((child, pos) => {
    if (child.type.name !== 'paragraph') return true;
    const decoration = byStart.get(pos) as unknown as { type: { attrs: Record<string, string> } } | undefined;
    found.push(decoration?.type.attrs['data-number'] ?? '');
    return false;
  });
  return found;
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
    expect(numbers(stateOf(BRIEF))).toEqual(['1', '', '2', '3', '4']);
  });

  it.each([
    ['a new numbered paragraph split off the first', (state: EditorState) => state.tr.setSelection(TextSelection.create(state.doc, blockStart(editor, 0) + 3)).split(blockStart(editor, 0) + 3), ['1', '2', '', '3', '4', '5']],
    ['the unnumbered paragraph numbered', (state: EditorState) => state.tr.setNodeAttribute(blockStart(editor, 1) - 1, 'numbered', true), ['1', '2', '3', '4', '5']],
    ['the first paragraph deleted', (state: EditorState) => state.tr.delete(0, state.doc.child(0).nodeSize), ['', '1', '2', '3']],
  ])('follow %s', (_name, change, expected) => {
    const state = stateOf(BRIEF);
    expect(numbers(state.apply(change(state)))).toEqual(expected);
  });

  it('are only moved along by typing, not counted again', () => {
    const state = stateOf(BRIEF);
    const typed = state.apply(state.tr.insertText('More ', blockStart(editor, 2)).addMark(blockStart(editor, 2), blockStart(editor, 2) + 5, state.schema.marks.bold!.create()));
    expect(numbers(typed)).toEqual(['1', '', '2', '3', '4']);
    // Counting again would make every number's attributes anew; moved along, they stay the same.
    const attrsOf = (s: EditorState) => decorations(s).map((decoration) => (decoration as unknown as { type: object }).type);
    expect(attrsOf(typed)).toEqual(attrsOf(state));
    attrsOf(typed).forEach((type, i) => expect(type).toBe(attrsOf(state)[i]));
  });
});
