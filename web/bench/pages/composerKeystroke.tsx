// One keystroke in the composer's editor: a 100-page brief with numbered paragraphs, footnotes,
// citations, drafting prompts and tracking on, against the same editor holding an empty document,
// both on the page at once. A plugin that walks the whole document on every key shows here.
import type { Editor } from '@tiptap/core';
import { useEditor } from '@tiptap/react';
import { useEffect } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';

import '../../src/app/app.css';
import type { ComposerDoc, DocNode } from '../../src/composer/content/document';
import { EDITOR_ATTRIBUTES } from '../../src/composer/editor/extensions';
import { PaperContent, composerViewExtensions, type ComposerContextValue } from '../../src/composer/editor/ui';
import { FALLBACK_FORMAT } from '../../src/composer/formats/courtFormat';
import { bench, exposeBenchmarks } from '../bench';
import './bench.css';

const PARAGRAPHS = 300; // about three numbered paragraphs a page, double-spaced
const KEYS_PER_ROUND = 25;
const USER = { id: 'u-dana', name: 'Dana Whitlock' };

const text = (value: string): DocNode => ({ type: 'text', text: value });
const SENTENCE = 'The carrier delivered the load four days after the agreed date, and the shipper recorded the delay in its dispatch log. ';

function longBrief(): ComposerDoc {
  const content: DocNode[] = [{ type: 'caption', attrs: { blockId: 'bcaption000000' } }];
  for (let i = 0; i < PARAGRAPHS; i += 1) {
    if (i % 20 === 0) content.push({ type: 'heading', attrs: { level: 2, blockId: `bh${String(i).padStart(12, '0')}` }, content: [text(`PART ${i / 20 + 1}`)] });
    content.push({
      type: 'paragraph',
      attrs: { blockId: `bp${String(i).padStart(12, '0')}`, numbered: true },
      content: [
        text(SENTENCE.repeat(3)),
        { type: 'footnote', attrs: { id: `fn${i}`, text: `Footnote ${i + 1}.` } },
        text(' See '),
        { type: 'evidenceCite', attrs: { id: `ec${i}`, evidenceId: `ev-${i % 40}`, snapshot: { code: `HAR-${i}`, title: 'Dispatch log', batesBegin: null, batesEnd: null, privilege: null, confidentiality: null, date: null } } },
        text(` [State the fact the record shows for item ${i}.] `),
        text(SENTENCE),
      ],
    });
  }
  content.push({ type: 'paragraph', attrs: { blockId: 'bend0000000000' }, content: [text('End.')] });
  return { type: 'doc', content };
}

const EMPTY: ComposerDoc = { type: 'doc', content: [{ type: 'paragraph', attrs: { blockId: 'bempty00000000' } }] };

const CONTEXT: ComposerContextValue = {
  caseData: {
    court: 'United States District Court for the District of Colorado', division: null, caseNumber: '1:25-cv-01234',
    judge: 'Regina M. Rodriguez', magistrate: null, juryDemand: false, plaintiffs: ['Harlow Logistics, LLC'],
    defendants: ['Brightline Freight, Inc.'], representing: 'Plaintiff', firm: { name: 'Castellano & Bell LLP', address: [], phone: null },
    attorneys: [], defaultSignerId: null,
  },
  title: 'BRIEF',
  format: FALLBACK_FORMAT,
  editable: true,
  exhibits: {},
  evidenceNow: {},
  openEvidence: () => {},
  citeForms: {},
  openAuthority: () => {},
  loadAuthorityCard: null,
};

function Host({ content, onReady }: { content: ComposerDoc; onReady: (editor: Editor) => void }) {
  const editor = useEditor({
    extensions: composerViewExtensions(),
    content,
    editable: true,
    editorProps: { attributes: { ...EDITOR_ATTRIBUTES } },
  });
  useEffect(() => {
    editor.commands.setTracking(true, USER);
    onReady(editor);
  }, [editor, onReady]);
  return <PaperContent editor={editor} context={CONTEXT} />;
}

function mount(content: ComposerDoc): Promise<Editor> {
  const host = document.createElement('div');
  host.className = 'bench-host';
  host.style.width = '816px';
  document.body.append(host);
  return new Promise((resolve) => {
    const root = createRoot(host);
    flushSync(() => root.render(<Host content={content} onReady={resolve} />));
  });
}

// A key as the view takes it: the text-input handlers first, then the typed character inserted
// at the caret, the view drawn again in the same call.
function typeKeys(editor: Editor): void {
  const { view } = editor;
  for (let i = 0; i < KEYS_PER_ROUND; i += 1) {
    const { from, to } = view.state.selection;
    const handled = view.someProp('handleTextInput', (handler) => handler(view, from, to, 'a', () => view.state.tr.insertText('a', from, to)));
    if (!handled) view.dispatch(view.state.tr.insertText('a', from, to));
  }
}

const [big, empty] = await Promise.all([mount(longBrief()), mount(EMPTY)]);
// The caret in the middle of the long document, in a paragraph's text.
big.commands.setTextSelection(Math.floor(big.state.doc.content.size / 2));
empty.commands.setTextSelection(1);

bench(`composer keystroke, ${PARAGRAPHS} numbered paragraphs with footnotes, citations and tracking (${KEYS_PER_ROUND} keys a round)`, {
  run: () => typeKeys(big),
  reference: () => typeKeys(empty),
  referenceLabel: 'the same editor with an empty document',
  target: 2,
  warmup: 2,
});

exposeBenchmarks();
