// Typing in a long composer document: blocks out of view are neither laid out nor painted, and the
// paper still counts its pages, and the reader's page, as it would with every block drawn.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';
import { PAPER, openDocument, writeParagraph } from './composerDocument';

const base = inject('baseUrl');
const address = `${base}index.html?view=item&matter=sample-harlow-v-brightline&kind=document&id=doc-1`;
const DOC = '.cw-window .composer-doc';

/** Pastes `count` paragraphs at the caret, as the clipboard brings them. */
function paste(page: Page, count: number) {
  return page.evaluate((n) => {
    const editor = document.querySelector('.cw-window .composer-doc')!;
    const lines = Array.from({ length: n }, (_, i) => `<p>Paragraph ${i + 1} of the long draft, written out at length to fill the pages of the brief.</p>`);
    const data = new DataTransfer();
    data.setData('text/html', lines.join(''));
    data.setData('text/plain', lines.join(String.fromCharCode(10)));
    editor.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, count);
}

describe('a long composer document', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('skips the blocks out of view, and counts the same pages as with every block drawn', async () => {
    const { page, errors } = await openPage(browser.context, address);
    page.setDefaultTimeout(30_000);
    await page.setViewportSize({ width: 1400, height: 800 });
    await expect.poll(() => page.getAttribute(DOC, 'contenteditable')).toBe('true');
    await page.click(`${DOC} p >> nth=0`);
    await paste(page, 400);
    const pages = async () => Number(await page.getAttribute('.cw-paper', 'data-pages'));
    await expect.poll(pages).toBeGreaterThan(20);
    // The draft, pasted above the rest, is drawn once and then skipped where out of view.
    await expect.poll(() => page.$eval(DOC, (doc) => doc.classList.contains('is-contained'))).toBe(true);
    const far = () =>
      page.$eval(DOC, (doc) => {
        const block = doc.children[doc.children.length - 3]!;
        return getComputedStyle(block).contentVisibility === 'auto' && block.getBoundingClientRect().top > window.innerHeight;
      });
    await expect.poll(far).toBe(true);
    // Typing in the middle moves nothing out of place.
    await page.$eval('.cw-desk', (desk) => {
      desk.scrollTop = desk.scrollHeight / 2;
    });
    await page.mouse.click(700, 400);
    await page.keyboard.type('Typed in the middle. ');
    const contained = { pages: await pages(), height: await page.$eval(DOC, (doc) => (doc as HTMLElement).offsetHeight) };
    // Every block drawn: the same height, so the same pages.
    const drawn = await page.$eval(DOC, async (doc) => {
      doc.classList.remove('is-contained');
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
      return (doc as HTMLElement).offsetHeight;
    });
    expect(drawn).toBe(contained.height);
    await expect.poll(pages).toBe(contained.pages);
    await page.$eval('.cw-desk', (desk) => {
      desk.scrollTop = desk.scrollHeight;
    });
    await expect.poll(() => page.textContent('[data-status="page"]')).toBe(`Page ${contained.pages} of ${contained.pages}`);
    expect(errors).toEqual([]);
  });

  it('keeps the typed caret in view: the desk stays put for a caret in view and scrolls to one out of it', async () => {
    const { page, errors } = await openPage(browser.context, address);
    page.setDefaultTimeout(30_000);
    await page.setViewportSize({ width: 1400, height: 800 });
    await expect.poll(() => page.getAttribute(DOC, 'contenteditable')).toBe('true');
    await page.click(`${DOC} p >> nth=0`);
    await paste(page, 200);
    await expect.poll(() => page.$eval(DOC, (doc) => doc.classList.contains('is-contained'))).toBe(true);
    await page.$eval('.cw-desk', (desk) => {
      desk.scrollTop = desk.scrollHeight / 3;
    });
    await page.mouse.click(700, 400);
    const deskTop = () => page.$eval('.cw-desk', (desk) => desk.scrollTop);
    const before = await deskTop();
    await page.keyboard.type('In view. ');
    expect(await deskTop()).toBe(before);
    // The caret put far below the desk's sight without scrolling to it, as a change made elsewhere can.
    await page.$eval(DOC, (doc) => {
      const { editor } = doc as HTMLElement & { editor: { state: { doc: { content: { size: number } } }; commands: { setTextSelection(at: number): boolean } } };
      editor.commands.setTextSelection(editor.state.doc.content.size - 20);
    });
    expect(await deskTop()).toBe(before);
    await page.keyboard.type('x');
    const caretInSight = () =>
      page.$eval('.cw-desk', (desk) => {
        const caret = window.getSelection()!.getRangeAt(0).getBoundingClientRect();
        const box = desk.getBoundingClientRect();
        return caret.top >= box.top && caret.bottom <= box.top + desk.clientHeight;
      });
    await expect.poll(caretInSight).toBe(true);
    expect(await deskTop()).toBeGreaterThan(before);
    expect(errors).toEqual([]);
  });

  it('follows typing in the outline and the word count without setting the editor up again at each redraw', async () => {
    const { page, errors } = await openDocument(browser, base, 'doc-3');
    const words = async () => Number((await page.textContent('[data-status="words"]'))?.replace(/\D/g, ''));
    await expect.poll(words).toBeGreaterThan(0);
    const before = await words();
    // The editor's settings are set again only when the window's options for it change.
    await page.evaluate((selector) => {
      const { editor } = document.querySelector(selector) as unknown as { editor: { setOptions(options: object): void } };
      const set = editor.setOptions.bind(editor);
      const counted = window as unknown as { setOptionsCalls: number };
      counted.setOptionsCalls = 0;
      editor.setOptions = (options) => {
        counted.setOptionsCalls += 1;
        set(options);
      };
    }, PAPER);
    await writeParagraph(page, 'Typed in a paragraph of its own.');
    await expect.poll(words).toBe(before + 7);
    // A heading typed into: the outline names it once typing pauses.
    const heading = await page.$eval(`${PAPER} > h1, ${PAPER} > h2`, (element) => element.textContent ?? '');
    await page.evaluate((selector) => {
      const paper = document.querySelector(selector)!;
      const first = paper.querySelector(':scope > h1, :scope > h2')!;
      const { editor } = paper as unknown as { editor: { view: { posAtDOM(node: Node, offset: number): number }; commands: { setTextSelection(at: number): boolean } } };
      editor.commands.setTextSelection(editor.view.posAtDOM(first, first.childNodes.length));
    }, PAPER);
    await page.keyboard.type(' amended');
    await expect.poll(() => page.locator(`.cw-outline-row[title="${heading} amended"]`).count()).toBe(1);
    expect(await page.evaluate(() => (window as unknown as { setOptionsCalls: number }).setOptionsCalls)).toBe(0);
    expect(errors).toEqual([]);
  });
});
