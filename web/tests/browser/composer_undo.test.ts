// Undo and redo in the composer's document window, pressed as a user presses them: one press of
// Ctrl+Z (or of the toolbar's Undo) takes back one typed word, whichever ways the press reaches
// the page, and one Ctrl+Shift+Z (or Redo) brings back one, however soon the next press follows.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';
import { PAPER, documentAddress, writeParagraph } from './composerDocument';

const base = inject('baseUrl');
const WORDS = [' ONE', ' TWO', ' THREE'];
const LINE = 'Typed a word at a time.';

/** The paragraph the test typed, as the paper shows it. */
const typed = (page: Page) =>
  page.$$eval(`${PAPER} > p`, (paragraphs, start) => paragraphs.map((p) => p.textContent ?? '').find((text) => text.startsWith(start)) ?? null, LINE);

const PRESSES: ReadonlyArray<{ name: string; undo: (page: Page) => Promise<void>; redo: (page: Page) => Promise<void> }> = [
  { name: 'the keys', undo: (page) => page.keyboard.press('Control+z'), redo: (page) => page.keyboard.press('Control+Shift+z') },
  {
    name: 'the toolbar',
    undo: (page) => page.click('[role="toolbar"] button[aria-label="Undo"]'),
    redo: (page) => page.click('[role="toolbar"] button[aria-label="Redo"]'),
  },
];

describe('undo and redo in the composer', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  for (const way of PRESSES) {
    it(`takes one step a press by ${way.name}`, async () => {
      const page = await browser.context.newPage();
      const errors: string[] = [];
      page.on('pageerror', (error) => errors.push(error.message));
      page.setDefaultTimeout(30_000);
      // The clock stands in for the user's pause between words, which ends each undo step.
      await page.clock.install();
      await page.setViewportSize({ width: 1040, height: 640 });
      await page.goto(documentAddress(base, 'doc-3'));
      await page.waitForSelector(`${PAPER}[contenteditable="true"]`);
      await writeParagraph(page, LINE);
      await page.clock.fastForward(1_000);
      // Each word goes in as one change, as a quick typist's word does: keys typed one by one on a
      // loaded machine can come far enough apart to make two steps of one word.
      for (const word of WORDS) {
        await page.keyboard.insertText(word);
        await expect.poll(() => typed(page)).toMatch(new RegExp(`${word}$`));
        await page.clock.fastForward(1_000);
      }
      await expect.poll(() => typed(page)).toBe(`${LINE} ONE TWO THREE`);

      await way.undo(page);
      await expect.poll(() => typed(page)).toBe(`${LINE} ONE TWO`);
      // Anything a second way would have done has happened by the time the next frame is drawn.
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      await page.clock.fastForward(1_000);
      expect(await typed(page)).toBe(`${LINE} ONE TWO`);

      await way.redo(page);
      await expect.poll(() => typed(page)).toBe(`${LINE} ONE TWO THREE`);
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      await page.clock.fastForward(1_000);
      expect(await typed(page)).toBe(`${LINE} ONE TWO THREE`);

      await way.undo(page);
      await page.clock.fastForward(1_000);
      await way.undo(page);
      await expect.poll(() => typed(page)).toBe(`${LINE} ONE`);

      // Two presses with no time between them are two steps, not one press and its echo.
      await way.redo(page);
      await way.redo(page);
      await expect.poll(() => typed(page)).toBe(`${LINE} ONE TWO THREE`);
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      expect(await typed(page)).toBe(`${LINE} ONE TWO THREE`);
      expect(errors).toEqual([]);
      await page.close();
    });
  }
});
