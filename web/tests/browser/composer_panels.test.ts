// The composer's Evidence, Authority and Ask AI panels in the document window, on the sample
// backend: citing a paragraph's documents, the exhibits and their undo, a case cited with its pin,
// and AI suggestions entering as tracked changes.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';
import { PANEL_BODY as BODY, PAPER, openDocument, openPanel, writeParagraph } from './composerDocument';
import { stripInSight } from './layout';

const base = inject('baseUrl');

const count = (page: Page, selector: string) => page.locator(selector).count();
const texts = (page: Page, selector: string) => page.$$eval(selector, (nodes) => nodes.map((node) => node.textContent ?? ''));

async function undoFromNotice(page: Page, label: string): Promise<void> {
  await page.click(`.notice:has(.notice-text:text-is("${label}")) .notice-action`);
}

const exhibitLabels = (page: Page) => texts(page, `${BODY} .cpe-exhibits .cpe-label`);

/** Where the paper and its ruler stand in the desk's visible box. Self-contained, for `evaluate`. */
function paperInDesk(desk: Element) {
  const box = desk.getBoundingClientRect();
  const paper = desk.querySelector('.cw-paper-frame')!.getBoundingClientRect();
  const ruler = desk.querySelector('.cw-ruler')!.getBoundingClientRect();
  const caption = [...desk.querySelectorAll('.composer-caption *')].reduce((right, node) => Math.max(right, node.getBoundingClientRect().right), 0);
  return {
    wider: desk.scrollWidth > desk.clientWidth,
    deskLeft: box.left,
    deskRight: box.left + desk.clientWidth,
    left: paper.left,
    right: paper.right,
    caption,
    rulerLeft: ruler.left,
    rulerRight: ruler.right,
  };
}

/** The document with `title` in a tab of the case window, opened from the Composer list. */
async function openInCaseTab(browser: Browser, title: string): Promise<Page> {
  const { page } = await openPage(browser.context, `${base}index.html?view=case&matter=sample-harlow-v-brightline`);
  page.setDefaultTimeout(30_000);
  await page.waitForSelector('.tabstrip [role="tab"]');
  await page.keyboard.press('Control+k');
  await page.waitForSelector('[role="dialog"][aria-label="Search this case"]');
  await page.keyboard.type('Composer');
  await page.waitForSelector('.palette-row.active:has-text("Composer")');
  await page.keyboard.press('Enter');
  const row = page.locator(`.cm-list [role="grid"] .grid-row:has(:text-is("${title}"))`);
  await row.click({ button: 'right' });
  await page.click('[role="menuitem"]:has-text("Open in Tab")');
  await page.waitForSelector('.cw-window .composer-doc[contenteditable="true"]');
  return page;
}

describe('the composer panels on the sample backend', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('shows every panel’s tab whole and the outline’s long headings cut short, with no sideways scroll, from the window’s smallest size up', async () => {
    const { page, errors } = await openDocument(browser, base, 'doc-3');
    for (const size of [{ width: 720, height: 480 }, { width: 1440, height: 900 }]) {
      await page.setViewportSize(size);
      const tabs = await page.locator('.cw-panel-tabs').evaluate(stripInSight);
      expect(tabs).toEqual({ scrolls: false, outside: [], labels: ['Review', 'Evidence', 'Authority', 'Ask AI', 'Compare'] });
      // A long heading in the outline ends in an ellipsis, its whole text its tooltip.
      const outline = await page.locator('.cw-outline').evaluate((nav) => ({
        scrolls: nav.scrollWidth > nav.clientWidth + 1,
        cut: [...nav.querySelectorAll('.cw-outline-row')].filter((row) => row.scrollWidth > row.clientWidth).map((row) => row.getAttribute('title')),
      }));
      expect(outline.scrolls).toBe(false);
      expect(outline.cut).toContain('A. INDIVIDUALS LIKELY TO HAVE DISCOVERABLE INFORMATION');
    }
    expect(errors).toEqual([]);
  });

  const SCREENS: Array<{ name: string; size: { width: number; height: number }; open: () => Promise<Page> }> = [
    { name: 'document window', size: { width: 720, height: 480 }, open: async () => (await openDocument(browser, base, 'doc-3')).page },
    { name: 'case-window tab', size: { width: 1040, height: 640 }, open: () => openInCaseTab(browser, 'Plaintiff’s Initial Disclosures') },
    { name: 'case-window tab at full size', size: { width: 1440, height: 900 }, open: () => openInCaseTab(browser, 'Plaintiff’s Initial Disclosures') },
  ];
  it.each(SCREENS.map((screen) => [screen.name, screen] as const))('lets every part of the paper in a %s be scrolled to sideways, by keyboard alone, beside the outline and panels', async (_name, screen) => {
    const page = await screen.open();
    await page.setViewportSize(screen.size);
    await page.waitForSelector('.cw-outline');
    await page.waitForSelector('.cw-panels');
    expect(await page.textContent('[data-status="zoom"]'), screen.name).toBe('100%');
    const desk = page.locator('.cw-desk');
    // The paper is wider than its room here: at first its left edge shows, its right does not.
    const start = await desk.evaluate(paperInDesk);
    expect(start.wider, screen.name).toBe(true);
    expect(start.left, screen.name).toBeGreaterThanOrEqual(start.deskLeft);
    // From the outline, the keyboard reaches the desk, and the arrow keys take it sideways.
    await page.focus('.cw-outline .cw-outline-row >> nth=-1');
    await page.keyboard.press('Tab');
    expect(await desk.evaluate((element) => element === document.activeElement), screen.name).toBe(true);
    await page.keyboard.press('ArrowRight');
    await expect.poll(() => desk.evaluate((element) => element.scrollLeft), { message: screen.name }).toBeGreaterThan(0);
    // More presses go on to the far end; the test goes there at once.
    await desk.evaluate((element) => element.scrollTo({ left: element.scrollWidth, behavior: 'instant' }));
    const end = await desk.evaluate(paperInDesk);
    // The paper's right edge, with some of the desk beyond it, is in sight; the ruler went along.
    expect(end.right, screen.name).toBeLessThan(end.deskRight);
    expect(end.caption, screen.name).toBeLessThanOrEqual(end.deskRight);
    expect([end.rulerLeft, end.rulerRight], screen.name).toEqual([end.left, end.right]);
    await page.close();
  });

  it('cites and footnotes a paragraph’s documents from the Evidence panel', async () => {
    const { page, errors } = await openDocument(browser, base, 'doc-3');
    await openPanel(page, 'Evidence');
    const cites = await count(page, `${PAPER} .composer-cite`);
    const notes = await count(page, `${PAPER} sup.composer-footnote`);
    await writeParagraph(page, 'The reefer unit failed at Dock 4.');
    const card = `${BODY} .cp-card[data-hit="hfi-0004"]`;
    await page.waitForSelector(card);
    expect(await page.textContent(`${BODY} .cp-section:has(.cp-card[data-hit="hfi-0004"]) .cp-section-head`)).toBe('Linked to Its Facts');
    await page.click(`${card} button:text-is("Cite")`);
    await expect.poll(() => count(page, `${PAPER} .composer-cite`)).toBe(cites + 1);
    await page.click(`${card} button:text-is("Footnote")`);
    await expect.poll(() => count(page, `${PAPER} sup.composer-footnote`)).toBe(notes + 1);
    await expect.poll(() => page.locator(`${card} .pill:text-is("Cited here")`).count()).toBe(1);
    expect(errors).toEqual([]);
  });

  it('makes, moves, letters and removes an exhibit, undoing each', async () => {
    const { page, errors } = await openDocument(browser, base, 'doc-1');
    await openPanel(page, 'Evidence');
    await expect.poll(() => exhibitLabels(page)).toEqual(['Exhibit 1']);
    await writeParagraph(page, 'The reefer unit failed at Dock 4.');
    const card = `${BODY} .cp-card[data-hit="hfi-0004"]`;
    await page.click(`${card} button:text-is("Exhibit")`);
    await expect.poll(() => exhibitLabels(page)).toEqual(['Exhibit 1', 'Exhibit 2']);
    await expect.poll(() => page.locator(`${card} .pill:text-is("Ex. 2")`).count()).toBe(1);
    // The window's outline follows the panel's list.
    await expect.poll(() => page.locator('.cw-window :text-is("Ex. 2 · HFI-0004")').count()).toBe(1);
    expect(await page.locator(`${card} button:text-is("Exhibit")`).count()).toBe(0);
    await undoFromNotice(page, 'Made HFI-0004 an exhibit');
    await expect.poll(() => exhibitLabels(page)).toEqual(['Exhibit 1']);
    await page.click(`${card} button:text-is("Exhibit")`);
    await expect.poll(() => exhibitLabels(page)).toEqual(['Exhibit 1', 'Exhibit 2']);

    const moved = `${BODY} [data-exhibit="hfi-0004"]`;
    expect(await page.isDisabled(`${BODY} [data-exhibit="hfi-0001"] button:text-is("Move Up")`)).toBe(true);
    expect(await page.isDisabled(`${moved} button:text-is("Move Down")`)).toBe(true);
    await page.click(`${moved} button:text-is("Move Up")`);
    await expect.poll(() => texts(page, `${BODY} [data-exhibit] .cp-code`)).toEqual(['HFI-0004', 'HFI-0001']);
    await undoFromNotice(page, 'Moved HFI-0004 up');
    await expect.poll(() => texts(page, `${BODY} [data-exhibit] .cp-code`)).toEqual(['HFI-0001', 'HFI-0004']);

    await page.selectOption(`${BODY} select[aria-label="Exhibit labels"]`, 'letter');
    await expect.poll(() => exhibitLabels(page)).toEqual(['Exhibit A', 'Exhibit B']);
    await expect.poll(() => page.locator('.cw-window :text-is("Ex. B · HFI-0004")').count()).toBe(1);
    await undoFromNotice(page, 'Lettered the exhibits');
    await expect.poll(() => exhibitLabels(page)).toEqual(['Exhibit 1', 'Exhibit 2']);

    await page.click(`${moved} button:text-is("Remove Exhibit")`);
    await expect.poll(() => exhibitLabels(page)).toEqual(['Exhibit 1']);
    await undoFromNotice(page, 'Removed Exhibit 2');
    await expect.poll(() => exhibitLabels(page)).toEqual(['Exhibit 1', 'Exhibit 2']);
    expect(errors).toEqual([]);
  });

  it('cites a case with the pin of the chosen paragraph from the Authority panel', async () => {
    const { page, errors } = await openDocument(browser, base, 'doc-3');
    await writeParagraph(page, 'Reliance was justified.');
    await openPanel(page, 'Authority');
    await page.click(`${BODY} .cpa-case >> nth=0`);
    await page.waitForSelector(`${BODY} .cpa-paragraph`);
    // The third paragraph starts after the page break inside the second.
    const marker = (await page.textContent(`${BODY} .cpa-paragraph >> nth=1 >> .cpa-page`))!;
    await page.click(`${BODY} .cpa-paragraph >> nth=2`);
    const preview = (await page.textContent(`${BODY} .cpa-preview`))!;
    expect(preview).toContain(`, ${marker.slice(1)}`);
    await page.click(`${BODY} button:text-is("Insert Citation")`);
    await expect.poll(() => page.textContent(PAPER)).toContain(preview);
    expect(errors).toEqual([]);
  });

  it('enters an AI draft as a tracked AI change with tracking off, and accepts it from the list', async () => {
    const { page, errors } = await openDocument(browser, base, 'doc-3');
    await writeParagraph(page, 'The reefer unit failed at Dock 4.');
    await openPanel(page, 'Ask AI');
    await page.selectOption(`${BODY} select`, 'draft');
    await page.fill(`${BODY} textarea[placeholder="What to draft"]`, 'the reefer failure');
    await page.click(`${BODY} button:text-is("Propose")`);
    await page.waitForSelector(`${BODY} :text-is("Proposal · Needs review")`);
    await page.click(`${BODY} button:text-is("Suggest Insertion")`);
    await expect.poll(() => count(page, `${PAPER} ins.composer-ins[title*="drafted by Quorvane"]`)).toBeGreaterThan(0);
    // Put in under the signed-in user's name, as with tracking on.
    const authors = await page.$$eval(`${PAPER} ins.composer-ins`, (marks) => [...new Set(marks.map((mark) => `${mark.dataset.authorId} ${mark.dataset.author}`))]);
    expect(authors).toEqual(['u-sample-dana Dana Whitlock']);
    await page.waitForSelector(`${BODY} :text-is("Suggestions in the Document")`);
    expect(await count(page, `${BODY} .cpq-suggestion .pill:text-is("Needs review")`)).toBe(1);
    await page.click(`${BODY} .cpq-suggestion button:text-is("Accept")`);
    await expect.poll(() => count(page, `${PAPER} ins.composer-ins`)).toBe(0);
    expect(await page.textContent(PAPER)).toContain('The reefer unit on trailer 2291 failed at Dock 4 on 19 July 2024.');
    expect(await count(page, `${BODY} .cpq-suggestion`)).toBe(0);
    expect(errors).toEqual([]);
  });

  it('refuses a rewrite whose text was edited while the answer was awaited', async () => {
    const { page, errors } = await openDocument(browser, base, 'doc-3');
    await writeParagraph(page, 'The unit was very cold.');
    await page.keyboard.press('Shift+Home');
    await openPanel(page, 'Ask AI');
    await page.selectOption(`${BODY} select`, 'concise');
    await page.click(`${BODY} button:text-is("Propose")`);
    await page.waitForSelector(`${BODY} button:text-is("Suggest Replacement")`);
    await page.click(`${PAPER} p:has-text("The unit was very cold.")`);
    await page.keyboard.press('Home');
    for (let i = 0; i < 4; i += 1) await page.keyboard.press('ArrowRight');
    await page.keyboard.type('whole ');
    await page.click(`${BODY} button:text-is("Suggest Replacement")`);
    await expect.poll(() => page.textContent(`${BODY} [role="alert"]`)).toBe('The text changed since you asked. Select it and ask again.');
    expect(await count(page, `${PAPER} ins.composer-ins`)).toBe(0);
    expect(errors).toEqual([]);
  });
});
