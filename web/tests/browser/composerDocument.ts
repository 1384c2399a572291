// A composer document in an item window of its own, on the sample backend, as the panel tests
// open it and write in it.
import type { Editor } from '@tiptap/core';
import type { Page } from 'playwright-core';
import { expect } from 'vitest';

import { openPage, type Browser } from './browser';

const SAMPLE = 'sample-harlow-v-brightline';
export const PAPER = '.cw-window .composer-doc';
export const PANEL_BODY = '.cw-panel-body';

export const documentAddress = (base: string, id: string) =>
  `${base}index.html?view=item&matter=${SAMPLE}&kind=document&id=${id}`;

/** The document's window at the case window's minimum size, once its paper may be edited. */
export async function openDocument(browser: Browser, base: string, id: string) {
  const opened = await openPage(browser.context, documentAddress(base, id));
  const { page } = opened;
  page.setDefaultTimeout(30_000);
  await page.setViewportSize({ width: 1040, height: 640 });
  await page.waitForSelector(`${PAPER}[contenteditable="true"]`);
  return opened;
}

export async function openPanel(page: Page, label: string): Promise<void> {
  await page.click(`.cw-panel-tab:text-is("${label}")`);
  await page.waitForSelector(`${PANEL_BODY}[aria-label="${label}"]`);
}

/** A new paragraph after the first one of the paper, holding `text`, with the cursor at its end. */
export async function writeParagraph(page: Page, text: string): Promise<void> {
  await page.click(`${PAPER} > p >> nth=0`);
  // End would stop at the end of the clicked line; the caret goes to the end of the paragraph,
  // through the editor, which holds it at once. A range put into the page's selection is the
  // editor's only once it has read it, a task later, and an update of the editor's own in
  // between puts the clicked caret back.
  await page.evaluate((selector) => {
    const paper = document.querySelector(selector)!;
    const first = paper.querySelector(':scope > p')!;
    const { editor } = paper as unknown as { editor: Editor };
    editor.commands.setTextSelection(editor.view.posAtDOM(first, first.childNodes.length));
  }, PAPER);
  await page.keyboard.press('Enter');
  await page.keyboard.type(text);
  // Each key is its own change of the text: the paragraph holds them all before the test goes
  // on, and a key the page lost shows here as the paragraphs' texts, not later as a paragraph
  // that cannot be found.
  await expect
    .poll(() => page.$$eval(`${PAPER} > p`, (paragraphs) => paragraphs.map((paragraph) => paragraph.textContent)))
    .toContain(text);
}
