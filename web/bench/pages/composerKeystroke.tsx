// Typing in the composer: real key events, as the engine delivers them, into a 100-page brief with
// numbered paragraphs, footnotes, citations, drafting prompts and tracking on, against the same
// key in the same editor holding an empty document, each on its own paper (page count, page
// rules) beside the other. The runner sends the keys (the browser's input domain in chromium, the
// window's key events in WebKitGTK), one a frame; then, keys at a typist's pace into the brief,
// how far the text falls behind them.
import type { Editor } from '@tiptap/core';
import { useEditor } from '@tiptap/react';
import { useEffect } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';

import '../../src/app/app.css';
import type { ComposerDoc, DocNode } from '../../src/composer/content/document';
import { EDITOR_ATTRIBUTES } from '../../src/composer/editor/extensions';
import { composerViewExtensions } from '../../src/composer/editor/ui';
import { CONTAINED_CLASS } from '../../src/composer/editor/ui/containment';
import { FALLBACK_FORMAT } from '../../src/composer/formats/courtFormat';
import { Paper } from '../../src/composer/window/Paper';
import { keyBench, lagBench, exposeBenchmarks } from '../bench';
import { BENCH_CONTEXT, BENCH_USER, EMPTY_DOC, editorKeyTarget } from './composerBenchParts';
import './bench.css';

const PARAGRAPHS = 300; // about three numbered paragraphs a page, double-spaced: 100 pages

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


function Host({ content, onReady }: { content: ComposerDoc; onReady: (editor: Editor) => void }) {
  const editor = useEditor({
    extensions: composerViewExtensions(),
    content,
    editable: true,
    editorProps: { attributes: { ...EDITOR_ATTRIBUTES } },
  });
  useEffect(() => {
    editor.commands.setTracking(true, BENCH_USER);
    onReady(editor);
  }, [editor, onReady]);
  return <Paper editor={editor} format={FALLBACK_FORMAT} context={BENCH_CONTEXT} zoom={1} />;
}

/** A desk of its own, half the window wide, as the document window gives its paper. */
function mount(content: ComposerDoc, left: number): Promise<Editor> {
  const host = document.createElement('div');
  host.className = 'bench-host';
  Object.assign(host.style, { position: 'fixed', top: '0', left: `${left}px`, width: '700px', height: '860px' });
  document.body.append(host);
  return new Promise((resolve) => {
    const root = createRoot(host);
    flushSync(() => root.render(<Host content={content} onReady={resolve} />));
  });
}

/** Resolves once the editor has drawn every block once and skips those out of view, as it types. */
async function settled(editor: Editor): Promise<void> {
  const deadline = performance.now() + 120_000;
  while (!editor.view.dom.classList.contains(CONTAINED_CLASS) && performance.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const [big, empty] = await Promise.all([mount(longBrief(), 0), mount(EMPTY_DOC, 720)]);
await Promise.all([settled(big), settled(empty)]);
// The caret in the middle of the long document, in a paragraph's text, and in view.
big.chain().setTextSelection(Math.floor(big.state.doc.content.size / 2)).scrollIntoView().run();
empty.commands.setTextSelection(1);

keyBench(`composer key press, ${PARAGRAPHS} numbered paragraphs (100 pages) with footnotes, citations and tracking, one key a frame`, {
  run: editorKeyTarget(big),
  reference: editorKeyTarget(empty),
  referenceLabel: 'the same key into an empty document',
  target: 1.5,
  warmup: 3,
});

lagBench(`composer typing, a key every 80 ms into ${PARAGRAPHS} numbered paragraphs (100 pages)`, {
  into: editorKeyTarget(big),
  keys: 60,
  intervalMs: 80,
  targetMs: 150,
});

exposeBenchmarks();
