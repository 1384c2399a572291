// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Editor } from '@tiptap/core';
import { doc, node, para, text } from '../testing/nodes';
import { openDocument } from './openDocument';

let opened: Editor[] = [];
// The framework warns on the console about the content it turns away; the report is the test.
beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => {
  vi.restoreAllMocks();
  opened.forEach((editor) => editor.destroy());
  opened = [];
});

function open(content: unknown) {
  const result = openDocument({ element: document.createElement('div'), content });
  opened.push(result.editor);
  return result;
}

describe('openDocument', () => {
  it('reads a document it can hold without complaint', () => {
    const content = doc({ ...para('b00000000000001', text('Plaintiff moves.')), attrs: { blockId: 'b00000000000001', textAlign: 'left', numbered: false, indent: 0 } });
    const { editor, contentError } = open(content);
    expect(contentError).toBeNull();
    expect(editor.getJSON()).toEqual(content);
  });

  it.each([
    ['an unknown node kind', doc(para('b00000000000001', text('a')), node('chart', { series: [1, 2] }))],
    ['an unknown mark kind', doc(para('b00000000000001', text('a', { type: 'glow' })))],
    ['text straight under the document', { type: 'doc', content: [{ type: 'text', text: 'loose' }] }],
    ['a block where inline content belongs', doc(para('b00000000000001', para('b00000000000002')))],
    ['a paragraph in place of a document', para('b00000000000001', text('a'))],
    ['a list of blocks', [para('b00000000000001', text('a'))]],
    ['blocks that are not a list', { type: 'doc', content: 'Plaintiff moves.' }],
    ['a text', 'Plaintiff moves.'],
    ['nothing', null],
  ])('reports %s instead of opening an empty document', (_case, content) => {
    const { editor, contentError } = open(content);
    expect(contentError).toMatch(/^This document holds content the editor cannot read \(.+\)\.$/);
    expect(editor.isEditable).toBe(false);
  });

  it('names the kind it does not know', () => {
    expect(open(doc(node('chart'))).contentError).toContain('chart');
  });
});
