// @vitest-environment jsdom
import type { Editor } from '@tiptap/core';
import { Node as ProseMirrorNode } from '@tiptap/pm/model';
import { afterEach, describe, expect, it, vi } from 'vitest';

import { EMPTY_TEMPLATE_CASE, TEMPLATES, newDocument, wordCount, type ComposerDoc } from '../content';
import { openDocument } from '../editor/openDocument';
import { del, doc, head, ins, node, numberedPara, para, text } from '../testing/nodes';
import { DraftImages, draftImage, type DraftImage } from './draftImage';
import { draftText } from './drafts';

let editors: Editor[] = [];

afterEach(() => {
  for (const editor of editors) editor.destroy();
  editors = [];
  vi.restoreAllMocks();
});

function opened(content: ComposerDoc): Editor {
  const made = openDocument({ content });
  expect(made.contentError).toBeNull();
  editors.push(made.editor);
  return made.editor;
}

/** The image as the editor's whole document makes it from scratch, the bytes as a plain list. */
function whole(editor: Editor) {
  const content = editor.getJSON() as ComposerDoc;
  const text = draftText(content);
  return { text, bytes: Array.from(new TextEncoder().encode(text)), words: wordCount(content) };
}

const plain = (image: DraftImage) => ({ ...image, bytes: Array.from(image.bytes) });

const marked = doc(
  head('b1', 1, 'Statement of facts'),
  numberedPara('b2', text('The carrier '), text('never', { type: 'bold' }), text(' delivered '), text('late', ins('u-ada'))),
  para('b3', text('Café — § 1983 “quoted” 😀 ', { type: 'italic' }), text('struck', del('u-ada')), node('hardBreak'), text('next line')),
  para('b4', text('See '), node('footnote', { id: 'b0000000000000f', text: 'Ex. 4 at 2.' }), text(' below.')),
  para('b5'),
);

const documents: Array<[string, ComposerDoc]> = [
  ['marks, tracked changes, a footnote, a break and text beyond Latin-1', marked],
  ...TEMPLATES.map((template): [string, ComposerDoc] => [`the ${template.key} template`, newDocument(template, EMPTY_TEMPLATE_CASE)]),
];

describe('a draft image', () => {
  it.each(documents)('of %s is its compact JSON, that text’s UTF-8 bytes and its word count', (_name, content) => {
    const editor = opened(content);
    expect(plain(new DraftImages().of(editor.state.doc))).toEqual(whole(editor));
    expect(plain(draftImage(editor.getJSON() as ComposerDoc))).toEqual(whole(editor));
  });

  it('stays the whole document’s through edits, and with blocks put back from an earlier text', () => {
    const editor = opened(marked);
    const images = new DraftImages();
    let earlier = editor.state.doc;
    const edits: Array<[string, () => void]> = [
      ['a letter typed in the second block', () => editor.commands.insertContentAt(14, 'x')],
      ['a block split in two', () => editor.chain().setTextSelection(20).splitBlock().run()],
      ['a block made numbered', () => editor.commands.command(({ tr }) => {
        tr.setNodeAttribute(tr.doc.child(0).nodeSize, 'numbered', true);
        return true;
      })],
      ['a block deleted', () => {
        earlier = editor.state.doc;
        editor.commands.deleteRange({ from: 0, to: editor.state.doc.child(0).nodeSize });
      }],
      // As an undo does: the blocks of an earlier text come back as they were.
      ['an earlier text put back', () => editor.commands.command(({ tr }) => {
        tr.replaceWith(0, tr.doc.content.size, earlier.content);
        return true;
      })],
      ['everything removed', () => editor.commands.clearContent()],
      ['text put back', () => editor.commands.setContent(marked as never)],
    ];
    expect(plain(images.of(editor.state.doc))).toEqual(whole(editor));
    for (const [name, edit] of edits) {
      const before = editor.state.doc;
      edit();
      expect(editor.state.doc, name).not.toBe(before);
      expect(plain(images.of(editor.state.doc)), name).toEqual(whole(editor));
    }
  });

  it('after one letter typed turns the block that changed into text, and no other', () => {
    const content = doc(...Array.from({ length: 40 }, (_, i) => numberedPara(`b${i}`, text(`Paragraph ${i} of the brief.`))));
    const editor = opened(content);
    const images = new DraftImages();
    images.of(editor.state.doc);
    let at = 0;
    for (let i = 0; i < 20; i += 1) at += editor.state.doc.child(i).nodeSize;
    editor.commands.insertContentAt(at + 4, 'x');
    const toJSON = vi.spyOn(ProseMirrorNode.prototype, 'toJSON');
    const image = images.of(editor.state.doc);
    const blocks = new Set<ProseMirrorNode>();
    editor.state.doc.forEach((child) => blocks.add(child));
    const made = toJSON.mock.contexts.filter((node) => blocks.has(node as ProseMirrorNode)) as ProseMirrorNode[];
    expect(made.map((block) => block.textContent)).toEqual(['Parxagraph 20 of the brief.']);
    toJSON.mockRestore();
    expect(plain(image)).toEqual(whole(editor));
  });
});
