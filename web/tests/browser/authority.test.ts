// The Authority area on the sample backend: research, the reader, folders, propositions, the map.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';

const base = inject('baseUrl');
const SAMPLE_CASE = 'index.html?view=case&matter=sample-harlow-v-brightline';

async function openAuthority(browser: Browser) {
  const opened = await openPage(browser.context, base + SAMPLE_CASE);
  const { page } = opened;
  page.setDefaultTimeout(30_000);
  await page.setViewportSize({ width: 1040, height: 640 });
  await page.waitForSelector('.tabstrip [role="tab"]');
  await page.keyboard.press('Control+k');
  await page.waitForSelector('[role="dialog"][aria-label="Search this case"]');
  await page.keyboard.type('Authority');
  await page.waitForSelector('.palette-row.active:has-text("Authority")');
  await page.keyboard.press('Enter');
  await page.waitForSelector('.au-view [role="grid"] .grid-row');
  return opened;
}

async function subTab(page: Page, label: string) {
  await page.click(`.au-view .subtab:has-text("${label}")`);
}

const SAVE_PASSAGE = 'button:has-text("Save passage to folder…")';

/** Makes the selection, then presses the button offered above it once, as a user does. */
async function saveOfferedPassage(page: Page, makeSelection: () => Promise<unknown>) {
  await makeSelection();
  await page.locator(SAVE_PASSAGE).click();
  await page.waitForSelector('[role="dialog"]:has-text("Save Passage to Folder")');
}

async function waitForNotice(page: Page, text: string) {
  await page.locator(`.notice:has-text("${text}")`).first().waitFor();
}

describe('the authority area on the sample backend', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('searches, opens a decision and steps through the matches of a find', async () => {
    const { page, errors } = await openAuthority(browser);
    await expect.poll(() => page.locator('.au-view .grid-row').count()).toBe(12);
    await page.fill('input[aria-label="Search case law"]', 'certification');
    await page.waitForSelector('.au-view .grid-row:has-text("Ortega v. Summit")');
    await page.waitForFunction(() => document.querySelectorAll('.au-view .grid-row').length < 12);
    const titles = await page.$$eval('.au-view .grid-row', (rows) => rows.map((row) => row.querySelector('.grid-cell')?.textContent ?? ''));
    expect(titles).toContain('Ortega v. Summit Refrigerated Carriers');
    // The excerpt's marks become mark elements in the inspector.
    await page.locator('.au-view .grid-row:has-text("Ortega v. Summit")').click();
    await page.waitForSelector('.au-inspector .au-excerpt mark');
    await expect.poll(async () => (await page.textContent('.au-inspector .au-excerpt mark'))?.toLowerCase()).toBe('certification');

    await page.locator('.au-view .grid-row:has-text("Ortega v. Summit")').dblclick();
    await page.waitForSelector('.au-paper');
    await expect.poll(() => page.textContent('.au-paper h1')).toBe('Ortega v. Summit Refrigerated Carriers');
    await expect.poll(() => page.locator('.au-reader .subtab').allTextContents()).toEqual(['Majority opinion · Rice, C.J.', 'Dissent · Eid, J.']);
    await expect.poll(() => page.locator('.au-paper .au-page').count()).toBeGreaterThan(0);
    await page.fill('input[aria-label="Find in opinion"]', 'inspect');
    await page.waitForSelector('.au-find.current');
    const total = await page.locator('.au-paper .au-find').count();
    expect(total).toBe(3);
    await expect.poll(() => page.textContent('.au-find-count')).toBe('1 of 3');
    await page.press('input[aria-label="Find in opinion"]', 'Enter');
    await page.waitForSelector('.au-find-count:text-is("2 of 3")');
    await page.press('input[aria-label="Find in opinion"]', 'Shift+Enter');
    await page.waitForSelector('.au-find-count:text-is("1 of 3")');
    await page.click('button[aria-label="Previous match"]');
    await page.waitForSelector('.au-find-count:text-is("3 of 3")');
    await expect.poll(() => page.getAttribute('.au-find.current', 'data-match')).toBe('2');
    await page.click('button[aria-label="Next match"]');
    await page.waitForSelector('.au-find-count:text-is("1 of 3")');
    await page.fill('input[aria-label="Find in opinion"]', 'zzzz');
    await page.waitForSelector('.au-find-count:text-is("Not found")');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('saves a selected passage to a new folder, removes it there and undoes the removal', async () => {
    const { page, errors } = await openAuthority(browser);
    await page.locator('.au-view .grid-row:has-text("Vance Orchards")').dblclick();
    await page.waitForSelector('.au-paper');
    // Select a few words inside the third paragraph.
    await saveOfferedPassage(page, () =>
      page.evaluate(() => {
        const paragraph = document.querySelector('.au-paper [data-paragraph="2"]')!;
        const text = paragraph.querySelector('span span')!.firstChild!;
        const range = document.createRange();
        range.setStart(text, 0);
        range.setEnd(text, 40);
        const selection = window.getSelection()!;
        selection.removeAllRanges();
        selection.addRange(range);
        paragraph.dispatchEvent(new MouseEvent('mouseup', { bubbles: true }));
      }),
    );
    await expect.poll(() => page.textContent('[role="dialog"] .au-passage')).toContain('Passage · 2');
    await page.selectOption('[role="dialog"] select', { label: 'New folder…' });
    await page.fill('[role="dialog"] input[placeholder="Material breach"]', 'Reefer breach');
    await page.click('[role="dialog"] button:has-text("Save")');
    await waitForNotice(page, 'Saved a passage to “Reefer breach”');

    await page.click('.au-details .au-link:has-text("Reefer breach")');
    await page.waitForSelector('.list-toolbar h2:text-is("Reefer breach")');
    const item = page.locator('.grid-row:has-text("Passage")');
    await item.click({ button: 'right' });
    await page.click('[role="menu"] [role="menuitem"]:has-text("Remove from Folder")');
    await waitForNotice(page, 'Removed an item from “Reefer breach”');
    await page.waitForSelector('.grid-state:has-text("Nothing saved here yet")');
    await page.locator('.notice:has-text("Removed an item") button:has-text("Undo")').click();
    await page.waitForSelector('.grid-row:has-text("Passage")');
    await expect.poll(() => page.textContent('.grid-row:has-text("Passage")')).toContain('A carrier’s failure to maintain');
    expect(errors.join('\n')).toBe('');
    await page.close();
  });

  it('offers no save for two characters, drops the offer when its selection scrolls away, and a selection across paragraphs keeps the first', async () => {
    const { page, errors } = await openAuthority(browser);
    await page.locator('.au-view .grid-row:has-text("Keller Produce")').dblclick();
    await page.waitForSelector('.au-paper');
    const select = (from: number, start: number, to: number, end: number) =>
      page.evaluate(
        ([from, start, to, end]) => {
          const textOf = (index: number) => document.querySelector(`.au-paper [data-paragraph="${index}"] span span`)!.firstChild!;
          const range = document.createRange();
          range.setStart(textOf(from!), start!);
          range.setEnd(textOf(to!), end!);
          window.getSelection()!.removeAllRanges();
          window.getSelection()!.addRange(range);
          document.querySelector(`.au-paper [data-paragraph="${from}"]`)!.dispatchEvent(new MouseEvent('mouseup', { bubbles: true }));
        },
        [from, start, to, end],
      );
    await select(0, 0, 0, 2);
    await expect.poll(() => page.locator('button:has-text("Save passage to folder…")').count()).toBe(0);
    // The offer goes once a scroll takes its selection out of sight.
    await select(0, 0, 0, 20);
    await page.waitForSelector(SAVE_PASSAGE);
    await page.evaluate(() => {
      const reader = document.querySelector('.au-reader-scroll')!;
      reader.scrollTop = reader.scrollHeight;
    });
    await expect.poll(() => page.locator(SAVE_PASSAGE).count()).toBe(0);
    await saveOfferedPassage(page, () => select(2, 2, 3, 10));
    const quoted = await page.textContent('[role="dialog"] .au-passage blockquote');
    expect(quoted).toBe('“carrier that undertakes to keep perishable goods at a stated temperature assumes a duty of care that the tariff cannot disclaim for its own negligence.”');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('refuses a 9-character proposition, links a decision, unlinks it and undoes the unlink', async () => {
    const { page, errors } = await openAuthority(browser);
    await subTab(page, 'Propositions');
    await page.waitForSelector('.au-panel');
    await page.click('.au-tally button:has-text("Add Proposition")');
    await page.fill('[role="dialog"] textarea', '123456789');
    await page.click('[role="dialog"] button:has-text("Add")');
    await page.waitForSelector('[role="dialog"] .form-error');
    await expect.poll(() => page.locator('[role="dialog"]').count()).toBe(1);
    await page.keyboard.press('Escape');

    const panel = page.locator('.au-panel', { hasText: 'duty to disclose the fleet-wide' });
    await panel.locator('button:text-is("Link")').click();
    await page.waitForSelector('[role="dialog"]:has-text("Link Authority")');
    await page.fill('[role="dialog"] input[placeholder="Case name or citation"]', 'Dunmore');
    await page.waitForFunction(() => {
      const select = document.querySelectorAll<HTMLSelectElement>('[role="dialog"] select')[0];
      return select?.options.length === 1 && select.options[0]!.text.startsWith('Dunmore Foods');
    });
    await page.click('[role="dialog"] button:text-is("Link")');
    await waitForNotice(page, 'Linked Dunmore Foods v. Castle Rock Ca… as supports');
    await panel.locator('.au-link-row:has-text("Dunmore Foods")').waitFor();
    await panel.locator('.au-link-row:has-text("Dunmore Foods") button:text-is("Unlink")').click();
    await waitForNotice(page, 'Unlinked Dunmore Foods v. Castle Rock Ca…');
    await panel.locator('.au-muted:text-is("None linked")').first().waitFor();
    await page.locator('.notice:has-text("Unlinked") button:has-text("Undo")').click();
    await panel.locator('.au-link-row:has-text("Dunmore Foods")').waitFor();
    expect(errors).toEqual([]);
    await page.close();
  });

  it('highlights a decision’s arrows on a click and opens it on a double click', async () => {
    const { page, errors } = await openAuthority(browser);
    await subTab(page, 'Citation map');
    await page.waitForSelector('svg.au-map .au-node');
    await expect.poll(() => page.locator('svg.au-map .au-lane-name').allTextContents()).toEqual(['Colo.', 'Colo. App.', '10th Cir.']);
    await expect.poll(() => page.locator('.au-edge.on').count()).toBe(0);
    await page.click('.au-node[data-id="au-ortega"] circle');
    const on = await page.$$eval('.au-edge.on', (edges) => edges.map((edge) => `${edge.getAttribute('data-from')}>${edge.getAttribute('data-to')}`));
    expect(on.sort()).toEqual(['au-dunmore>au-ortega', 'au-lindqvist>au-ortega', 'au-ortega>au-bristow', 'au-ortega>au-hollis', 'au-sterling>au-ortega']);
    await expect.poll(() => page.getAttribute('.au-node[data-id="au-ortega"] circle', 'r')).toBe('11');
    await page.dblclick('.au-node[data-id="au-whitcomb"] circle');
    await page.waitForSelector('.au-paper h1:has-text("Whitcomb Grain")');
    expect(errors).toEqual([]);
    await page.close();
  });
});
