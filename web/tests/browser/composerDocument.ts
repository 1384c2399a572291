// A composer document in an item window of its own, on the sample backend, as the panel tests
// open it and write in it.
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
  // End would stop at the end of the clicked line; the caret goes to the end of the paragraph.
  await page.evaluate((selector) => {
    const range = document.createRange();
    range.selectNodeContents(document.querySelector(selector)!);
    range.collapse(false);
    getSelection()!.removeAllRanges();
    getSelection()!.addRange(range);
  }, `${PAPER} > p`);
  await page.keyboard.press('Enter');
  await page.keyboard.type(text);
  // Each key is its own change of the text: the paragraph holds them all before the test goes
  // on, and a key the page lost shows here as the paragraphs' texts, not later as a paragraph
  // that cannot be found.
  await expect
    .poll(() => page.$$eval(`${PAPER} > p`, (paragraphs) => paragraphs.map((paragraph) => paragraph.textContent)))
    .toContain(text);
}
