// Typing where a user types: in the case window's composer tab and in the document window, each
// the front end itself on its sample case, at the size the program opens that window, with a
// brief pasted from Word (composerWordBrief.mjs, through the editor's own paste path) and
// tracking on, against the same key in the same window holding an empty document. Each window is
// a frame of this page (the page loads itself there with the window's address); the frames lie
// one over another, only the one typed into shown. Then keys as a held key repeats them, 30 a
// second, into the brief in each window.
import type { Editor } from '@tiptap/core';

import { CONTAINED_CLASS, MEASURING_CLASS } from '../../src/composer/editor/ui/containment';
import { keyBench, lagBench, exposeBenchmarks, type KeyTarget } from '../bench';
import { onEditorChange, steadyPageCount } from './composerBenchParts';
import { wordBrief, wordBriefText } from './composerWordBrief.mjs';

const MATTER = 'sample-harlow-v-brightline';
const DOCUMENT = 'doc-1';
const DOCUMENT_TITLE = 'Complaint for Breach of Contract';
/** Parts of the brief: 16 of them fill about 113 pages. */
const SECTIONS = 16;
const WAIT_MS = 120_000;

type Place = 'case' | 'item';

/** Where each window's page is, and the size the program opens the window at. */
const WINDOWS: Record<Place, { query: string; width: number; height: number }> = {
  case: { query: `?view=case&matter=${MATTER}`, width: 1440, height: 900 },
  item: { query: `?view=item&matter=${MATTER}&kind=document&id=${DOCUMENT}`, width: 1180, height: 820 },
};

async function until<T>(probe: () => T | null | undefined | false, what: string): Promise<T> {
  const deadline = performance.now() + WAIT_MS;
  for (;;) {
    const found = probe();
    if (found) return found;
    if (performance.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

/** A frame's window, with the constructors of its own realm. */
type FrameWindow = Window & typeof globalThis;

interface Opened {
  frame: HTMLIFrameElement;
  view: FrameWindow;
  editor: Editor;
}

function openFrame(place: Place): Promise<HTMLIFrameElement> {
  const frame = document.createElement('iframe');
  const { width, height } = WINDOWS[place];
  Object.assign(frame.style, { position: 'fixed', top: '0', left: '0', width: `${width}px`, height: `${height}px`, border: '0', background: 'white' });
  frame.src = `${location.pathname}?window=${place}`;
  document.body.append(frame);
  return new Promise((resolve) => frame.addEventListener('load', () => resolve(frame), { once: true }));
}

const PAPER = '.cw-window .composer-doc[contenteditable="true"]';

/** In the case window: Work, Composer, then the document's row menu's "Open in Tab". */
async function openInTab(view: FrameWindow): Promise<void> {
  const doc = view.document;
  (await until(() => doc.querySelector<HTMLElement>(".nav-group[title='Work']"), 'the navigator')).click();
  (await until(() => doc.querySelector<HTMLElement>('.nav-entry .nav-label[title=Composer]')?.closest<HTMLElement>('.nav-entry'), 'Composer')).click();
  const cell = await until(
    () => [...doc.querySelectorAll<HTMLElement>('.cm-list .grid-row')].find((row) => row.textContent?.includes(DOCUMENT_TITLE))?.querySelector<HTMLElement>('.grid-cell'),
    'the document list',
  );
  const box = cell.getBoundingClientRect();
  const at = { bubbles: true, cancelable: true, button: 2, clientX: box.left + 20, clientY: box.top + 10 };
  cell.dispatchEvent(new view.MouseEvent('mousedown', at));
  cell.dispatchEvent(new view.MouseEvent('contextmenu', at));
  const item = await until(
    () => [...doc.querySelectorAll<HTMLElement>('[role=menuitem]')].find((entry) => entry.querySelector('span')?.textContent === 'Open in Tab'),
    'the row menu',
  );
  item.click();
}

/** Resolves once every block has been drawn once (the pasted ones too) and those out of view are skipped. */
function settled(editor: Editor): Promise<true> {
  const dom = editor.view.dom;
  return until(() => dom.classList.contains(CONTAINED_CLASS) && !dom.querySelector(`.${MEASURING_CLASS}`), 'the text to settle');
}

/** The window's document holding the brief (pasted over its text as the clipboard brings it) or nothing. */
async function open(place: Place, brief: string | null): Promise<Opened> {
  const frame = await openFrame(place);
  const view = frame.contentWindow as FrameWindow;
  if (place === 'case') await openInTab(view);
  const dom = await until(() => view.document.querySelector<HTMLElement & { editor?: Editor }>(PAPER), 'the paper');
  const editor = await until(() => dom.editor, 'the editor');
  await settled(editor);
  editor.commands.selectAll();
  if (brief === null) {
    editor.commands.deleteSelection();
  } else {
    const data = new view.DataTransfer();
    data.setData('text/html', brief);
    data.setData('text/plain', wordBriefText(brief));
    editor.view.dom.dispatchEvent(new view.ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }
  // The work on the text is tracked, as a reviser's is.
  (await until(() => view.document.querySelector<HTMLElement>('button[aria-label="Track changes"]'), 'the tracking button')).click();
  await until(() => view.document.querySelector('button[aria-label="Stop tracking changes"]'), 'tracking');
  await settled(editor);
  return { frame, view, editor };
}

/** The caret in a paragraph's text about half way through the document, in view. */
function caretInTheMiddle(editor: Editor): void {
  const { doc } = editor.state;
  let at: number | null = null;
  doc.forEach((node, offset) => {
    if (at === null && offset >= doc.content.size / 2 && node.type.name === 'paragraph' && node.textContent.length > 200) at = offset + 100;
  });
  editor.chain().setTextSelection(at ?? 1).scrollIntoView().run();
}

/**
 * The window typed into is the only one drawn. The program gives each window a web process of
 * its own; here the four share one thread, and the frames beneath, though covered, were painted
 * under every change of the one on top: a line that wrapped repainted the screen below it four
 * times over and held a key back by up to 300 ms, which no window of the program does.
 */
function keyTarget({ frame, view, editor }: Opened): KeyTarget {
  return {
    view,
    focus() {
      for (const other of document.querySelectorAll('iframe')) other.style.visibility = other === frame ? 'visible' : 'hidden';
      editor.view.focus();
    },
    onChange: (changed) => onEditorChange(editor, changed),
  };
}

async function measure(): Promise<void> {
  const brief = wordBrief(SECTIONS);
  // One at a time: each window's start is work of its own.
  const caseBrief = await open('case', brief);
  const caseEmpty = await open('case', null);
  const itemBrief = await open('item', brief);
  const itemEmpty = await open('item', null);
  const pages = await steadyPageCount(caseBrief.editor);
  const itemPages = await steadyPageCount(itemBrief.editor);
  caretInTheMiddle(caseBrief.editor);
  caretInTheMiddle(itemBrief.editor);

  keyBench(`composer key press in the case window's tab, a ${pages}-page brief pasted from Word with tracking, one key a frame`, {
    run: keyTarget(caseBrief),
    reference: keyTarget(caseEmpty),
    referenceLabel: 'the same key into an empty document there',
    target: 1.5,
    warmup: 3,
  });
  keyBench(`composer key press in the document window, a ${itemPages}-page brief pasted from Word with tracking, one key a frame`, {
    run: keyTarget(itemBrief),
    reference: keyTarget(itemEmpty),
    referenceLabel: 'the same key into an empty document there',
    target: 1.5,
    warmup: 3,
  });
  lagBench(`composer typing in the case window's tab, a held key (30 a second) into a ${pages}-page brief pasted from Word`, {
    into: keyTarget(caseBrief),
    keys: 90,
    intervalMs: 33,
    targetMs: 150,
  });
  lagBench(`composer typing in the document window, a held key (30 a second) into a ${itemPages}-page brief pasted from Word`, {
    into: keyTarget(itemBrief),
    keys: 90,
    intervalMs: 33,
    targetMs: 150,
  });
  exposeBenchmarks();
}

const own = new URLSearchParams(location.search).get('window');
if (own === 'case' || own === 'item') {
  // In a frame: the front end itself, showing the window named.
  history.replaceState(null, '', location.pathname + WINDOWS[own].query);
  await import('../../src/app/main');
} else {
  // A step that never came is told to the runner that waits for the cases.
  await measure().catch((error: unknown) => {
    window.__qvBenchFailed = String(error instanceof Error ? error.message : error);
  });
}
