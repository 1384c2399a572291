// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import type { Editor } from '@tiptap/core';
import { DOMSerializer } from '@tiptap/pm/model';
import { EMPTY_TEMPLATE_CASE } from '../content/caseData';
import { TEMPLATES, newDocument } from '../content/templates';
import type { ComposerDoc } from '../content/document';
import { doc, ins, node, para, text } from '../testing/nodes';
import { openDocument } from './openDocument';
import { docOf, testEditor } from './testEditor';

const SNAPSHOT = {
  code: 'HFL-0007', title: 'Haulage agreement', batesBegin: 'HFL-0001', batesEnd: 'HFL-0040',
  privilege: null, confidentiality: 'CONFIDENTIAL', date: '2025-04-01',
};

const AUTHORITY_SNAPSHOT = {
  title: 'Palsgraf v. Long Island R.R. Co.', shortTitle: 'Palsgraf',
  citations: [{ volume: '248', reporter: 'N.Y.', page: '339', type: 1 }], courtId: 'ny',
  courtCitation: null, decidedAt: '1928-05-29', dateApproximate: false, docketNumber: null,
  precedential: true, code: null,
};

/** One of every kind the program adds, with every attribute set away from its default. */
const EVERY_KIND: ComposerDoc = doc(
  node('caption', { blockId: 'b00000000000001', overrides: { court: 'Superior Court', judge: 'Hon. A. Reyes' } }),
  node('paragraph', { blockId: 'b00000000000002', textAlign: 'justify', numbered: true, indent: 3 }, [
    text('Harbor ', { type: 'bold' }),
    text('shipped ', ins('u-ada', 'AI'), { type: 'aiOrigin', attrs: { actionId: 'act-9', kind: 'draft' } }),
    text('late', { type: 'deletion', attrs: { authorId: 'u-bo', author: 'Bo', at: '2026-01-05T10:00:00Z', origin: 'HUMAN' } }),
    node('evidenceCite', {
      id: 'b00000000000010', evidenceId: 'ev-1', page: 4, pinCite: '4:12', quote: 'We will ship “on time”.',
      snapshot: SNAPSHOT, origin: 'AI',
    }),
    node('footnote', {
      id: 'b00000000000011', text: 'See the bill of lading.', evidenceId: 'ev-2', page: 2, pinCite: null,
      quote: null, snapshot: SNAPSHOT, origin: 'HUMAN',
    }),
    node('authorityCite', {
      id: 'b00000000000012', authorityId: 'au-1', opinionId: 'op-1', paragraph: 7, pin: '341',
      quote: 'The risk reasonably to be perceived', parenthetical: 'Cardozo, C.J.', signal: 'see',
      name: 'Palsgraf', form: 'short', snapshot: AUTHORITY_SNAPSHOT, origin: 'HUMAN',
    }),
  ]),
  node('heading', { blockId: 'b00000000000003', textAlign: 'center', level: 3 }, [text('ARGUMENT')]),
  node('pageBreak', { blockId: 'b00000000000004' }),
  node('tableOfContents', { blockId: 'b00000000000005' }),
  node('tableOfAuthorities', { blockId: 'b00000000000006' }),
  node('signatureBlock', {
    blockId: 'b00000000000007', signerId: 'u-ada', overrides: { firm: 'Reyes & Pike LLP' }, variant: 'short', dated: false,
  }),
);

let editors: Editor[] = [];
function open(content: unknown): Editor {
  const editor = testEditor(content);
  editors.push(editor);
  return editor;
}

afterEach(() => {
  editors.forEach((editor) => editor.destroy());
  editors = [];
});

describe('composer schema', () => {
  it.each(TEMPLATES.map((template) => [template.key, template] as const))('loads the %s template unchanged', (_key, template) => {
    const content = newDocument(template, { ...EMPTY_TEMPLATE_CASE, juryDemand: true, representingSide: 'Defendant' });
    expect(open(content).getJSON()).toEqual(content);
  });

  it('keeps every attribute of the program’s kinds through JSON', () => {
    expect(open(EVERY_KIND).getJSON()).toEqual(EVERY_KIND);
  });

  it('keeps every attribute of the program’s kinds through HTML', () => {
    const html = open(EVERY_KIND).getHTML();
    const copy = open(doc(para('b00000000000099')));
    copy.commands.setContent(html);
    expect(copy.getJSON()).toEqual(EVERY_KIND);
  });

  it('writes the HTML forms the rest of the program reads', () => {
    const editor = open(EVERY_KIND);
    const host = document.createElement('div');
    host.append(DOMSerializer.fromSchema(editor.schema).serializeFragment(editor.state.doc.content, { document }));
    expect(host.querySelector('div[data-caption][data-block-id="b00000000000001"]')).not.toBeNull();
    expect(host.querySelector('p[data-numbered="true"][data-indent="3"]')).not.toBeNull();
    const pageBreak = host.querySelector('div[data-page-break]');
    expect(pageBreak?.className).toBe('composer-page-break');
    expect(pageBreak?.getAttribute('contenteditable')).toBe('false');
    expect(pageBreak?.textContent).toBe('Page break');
    expect(host.querySelector('div[data-signature][data-variant="short"][data-dated="false"]')).not.toBeNull();
    expect(host.querySelector('div[data-toc]')).not.toBeNull();
    expect(host.querySelector('div[data-toa]')).not.toBeNull();
    expect(host.querySelector('sup[data-footnote]')).not.toBeNull();
    expect(host.querySelector('span[data-evidence-cite][data-evidence-id="ev-1"]')).not.toBeNull();
    expect(host.querySelector('span[data-authority-cite][data-form="short"]')).not.toBeNull();
    const inserted = host.querySelector('ins.composer-ins')!;
    expect(inserted.getAttribute('data-author-id')).toBe('u-ada');
    expect(inserted.getAttribute('data-origin')).toBe('AI');
    expect(inserted.getAttribute('title')).toBe('Inserted by u-ada (drafted by Quorvane)');
    expect(inserted.getAttribute('style')).toContain('--track-hue');
    const deleted = host.querySelector('del.composer-del')!;
    expect(deleted.getAttribute('title')).toBe('Deleted by Bo');
    const ai = host.querySelector('span.composer-ai-text')!;
    expect(ai.getAttribute('data-ai-action')).toBe('act-9');
    expect(ai.getAttribute('data-ai-kind')).toBe('draft');
  });

  it('starts read-only, with the paper’s class and spell checking', () => {
    const { editor } = openDocument({ element: document.createElement('div'), content: doc(para('b00000000000001', text('x'))) });
    editors.push(editor);
    expect(editor.isEditable).toBe(false);
    expect(editor.view.dom.classList.contains('composer-doc')).toBe(true);
    expect(editor.view.dom.getAttribute('spellcheck')).toBe('true');
  });

  it('holds headings 1 to 3 only, and no inline code, code block or rule', () => {
    const schema = open(doc(para('b00000000000001'))).schema;
    expect(schema.nodes.codeBlock).toBeUndefined();
    expect(schema.nodes.horizontalRule).toBeUndefined();
    expect(schema.marks.code).toBeUndefined();
    const editor = open(doc(para('b00000000000001')));
    editor.commands.setContent('<h2>Two</h2><h4>Four</h4><pre><code>x</code></pre><hr>', { errorOnInvalidContent: false });
    expect(editor.getJSON().content!.map((block) => [block.type, block.attrs?.level])).toEqual([
      ['heading', 2], ['paragraph', undefined], ['paragraph', undefined],
    ]);
  });

  it('inserts 3 × 3 tables with a header row, and does not open links on click', () => {
    const editor = open(doc(para('b00000000000001')));
    editor.commands.insertTable();
    const table = docOf(editor).content.find((block) => block.type === 'table')!;
    expect(table.content).toHaveLength(3);
    expect(table.content![0]!.content!.map((cell) => cell.type)).toEqual(['tableHeader', 'tableHeader', 'tableHeader']);
    expect(table.content![1]!.content!.map((cell) => cell.type)).toEqual(['tableCell', 'tableCell', 'tableCell']);
    expect(table.attrs?.blockId).toMatch(/^b[0-9a-z]{14}$/);
    const link = editor.extensionManager.extensions.find((extension) => extension.name === 'link')!;
    expect(link.options).toMatchObject({ openOnClick: false, autolink: true });
  });
});
