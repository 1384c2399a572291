// Typing into a brief pasted from Word: the clipboard's HTML (its styles, spans, list paragraphs
// and footnotes, composerWordBrief.mjs) pasted through the editor's own paste path into an empty
// document on its paper, tracking on, against the same key into an empty document on a paper
// beside it. Then keys as a held key repeats them, 30 a second, into the brief: whether the text
// keeps up.
import type { Editor } from '@tiptap/core';
import { useEditor } from '@tiptap/react';
import { useEffect } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';

import '../../src/app/app.css';
import { EDITOR_ATTRIBUTES } from '../../src/composer/editor/extensions';
import { composerViewExtensions } from '../../src/composer/editor/ui';
import { CONTAINED_CLASS, MEASURING_CLASS } from '../../src/composer/editor/ui/containment';
import { FALLBACK_FORMAT } from '../../src/composer/formats/courtFormat';
import { Paper } from '../../src/composer/window/Paper';
import { keyBench, lagBench, exposeBenchmarks } from '../bench';
import { BENCH_CONTEXT, BENCH_USER, EMPTY_DOC, editorKeyTarget, steadyPageCount } from './composerBenchParts';
import { wordBrief, wordBriefText } from './composerWordBrief.mjs';
import './bench.css';

/** Parts of the brief: 16 of them fill about 113 pages. */
const SECTIONS = 16;

function Host({ onReady }: { onReady: (editor: Editor) => void }) {
  const editor = useEditor({
    extensions: composerViewExtensions(),
    content: EMPTY_DOC,
    editable: true,
    editorProps: { attributes: { ...EDITOR_ATTRIBUTES } },
  });
  useEffect(() => onReady(editor), [editor, onReady]);
  return <Paper editor={editor} format={FALLBACK_FORMAT} context={BENCH_CONTEXT} zoom={1} />;
}

/** A desk of its own, half the window wide, as the document window gives its paper. */
function mount(left: number): Promise<Editor> {
  const host = document.createElement('div');
  host.className = 'bench-host';
  Object.assign(host.style, { position: 'fixed', top: '0', left: `${left}px`, width: '700px', height: '860px' });
  document.body.append(host);
  return new Promise((resolve) => {
    const root = createRoot(host);
    flushSync(() => root.render(<Host onReady={resolve} />));
  });
}

/** Pastes the brief at the caret as the clipboard brings it: the editor's own paste handling. */
function paste(editor: Editor, html: string): void {
  editor.commands.setTextSelection(1);
  const data = new DataTransfer();
  data.setData('text/html', html);
  data.setData('text/plain', wordBriefText(html));
  editor.view.dom.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
}

/**
 * Resolves once the editor has drawn every block once (the pasted ones too) and skips those out
 * of view, as it does while typing.
 */
async function settled(editor: Editor): Promise<void> {
  const deadline = performance.now() + 120_000;
  const done = () => editor.view.dom.classList.contains(CONTAINED_CLASS) && !editor.view.dom.querySelector(`.${MEASURING_CLASS}`);
  do await new Promise((resolve) => setTimeout(resolve, 100));
  while (!done() && performance.now() < deadline);
}

const [brief, empty] = await Promise.all([mount(0), mount(720)]);
await Promise.all([settled(brief), settled(empty)]);
// The brief is pasted as the text to work on; the work on it is tracked.
paste(brief, wordBrief(SECTIONS));
brief.commands.setTracking(true, BENCH_USER);
empty.commands.setTracking(true, BENCH_USER);
await settled(brief);
// The caret in the middle of the brief, in a paragraph's text, and in view.
const middle = (() => {
  let found = Math.floor(brief.state.doc.content.size / 2);
  brief.state.doc.nodesBetween(found, brief.state.doc.content.size, (node, pos) => {
    if (found !== Math.floor(brief.state.doc.content.size / 2)) return false;
    if (node.type.name === 'paragraph' && node.textContent.length > 200) found = pos + 100;
    return node.type.name !== 'paragraph';
  });
  return found;
})();
brief.chain().setTextSelection(middle).scrollIntoView().run();
empty.commands.setTextSelection(1);
const pages = await steadyPageCount(brief);

keyBench(`composer key press, a ${pages}-page brief pasted from Word with tracking, one key a frame`, {
  run: editorKeyTarget(brief),
  reference: editorKeyTarget(empty),
  referenceLabel: 'the same key into an empty document',
  target: 1.5,
  warmup: 3,
});

lagBench(`composer typing, a held key (30 a second) into a ${pages}-page brief pasted from Word`, {
  into: editorKeyTarget(brief),
  keys: 90,
  intervalMs: 33,
  targetMs: 150,
});

exposeBenchmarks();
