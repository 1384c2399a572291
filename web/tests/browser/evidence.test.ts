// The Evidence area on the sample backend: the list, its menu and writes, the item view.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';

const base = inject('baseUrl');
const caseAddress = (matter: string) => `${base}index.html?view=case&matter=${matter}`;
const SAMPLE = 'sample-harlow-v-brightline';
const CLOSED = 'sample-veldt-supply-review';

async function openEvidence(browser: Browser, matter = SAMPLE) {
  const opened = await openPage(browser.context, caseAddress(matter));
  await opened.page.waitForSelector('.tabstrip [role="tab"]');
  await opened.page.click('.tab:has-text("Evidence") .tab-title');
  await opened.page.waitForSelector('.ev-list [role="grid"]');
  opened.page.setDefaultTimeout(30_000);
  return opened;
}

const grid = '.ev-list [role="grid"]';

async function rowCodes(page: Page): Promise<string[]> {
  return page.$$eval(`${grid} .grid-row`, (rows) => rows.map((row) => row.querySelector('.grid-cell')?.textContent ?? ''));
}

async function selectedCodes(page: Page): Promise<string[]> {
  return page.$$eval(`${grid} .grid-row[aria-selected="true"]`, (rows) =>
    rows.map((row) => row.querySelector('.grid-cell')?.textContent ?? ''),
  );
}

function row(page: Page, code: string) {
  return page.locator(`${grid} .grid-row:has(:text-is("${code}"))`);
}

/** The list draws only the rows in view: the filter brings one there. */
async function only(page: Page, code: string) {
  await page.fill('.list-toolbar input[aria-label="Filter"]', code);
  await row(page, code).waitFor();
}

async function menu(page: Page, code: string, item: string) {
  await only(page, code);
  await row(page, code).click({ button: 'right' });
  await page.click(`[role="menu"] [role="menuitem"]:has-text("${item}")`);
}

describe('the evidence list on the sample backend', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('filters, sorts and moves the selection with the keys', async () => {
    const { page, errors } = await openEvidence(browser);
    await page.waitForSelector(`${grid} .grid-row`);
    await expect.poll(() => page.textContent('.list-toolbar .total')).toBe('48');
    // Date ascending by default: the board minutes of January 2023 come first.
    await expect.poll(async () => (await rowCodes(page))[0]).toBe('HFI-0201');

    await page.fill('.list-toolbar input[aria-label="Filter"]', 'reefer');
    await expect.poll(() => rowCodes(page)).toEqual(['HFI-0004']);
    await page.fill('.list-toolbar input[aria-label="Filter"]', 'no such words');
    await page.waitForSelector(`${grid} .grid-state:has-text("No matches")`);
    await page.fill('.list-toolbar input[aria-label="Filter"]', 'Photo');
    await expect.poll(() => rowCodes(page)).toEqual(['HFI-0007']);
    await page.fill('.list-toolbar input[aria-label="Filter"]', '');

    await page.click(`${grid} .grid-head button:has-text("Code")`);
    await expect.poll(async () => (await rowCodes(page)).slice(0, 2)).toEqual(['BLG000101', 'BLG000108']);
    await page.click(`${grid} .grid-head button:has-text("Code")`);
    await expect.poll(async () => (await rowCodes(page))[0]).toBe('HFI-0203');

    await page.focus(grid);
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowDown');
    await expect.poll(() => selectedCodes(page)).toEqual(['HFI-0202']);
    await page.keyboard.press('Shift+ArrowDown');
    await expect.poll(() => selectedCodes(page)).toEqual(['HFI-0202', 'HFI-0201']);
    await expect.poll(() => page.textContent('.statusbar')).toContain('2 selected');
    await page.keyboard.press('Escape');
    await expect.poll(() => page.textContent('.statusbar')).toContain('48 items');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('edits details, and Undo puts the title back', async () => {
    const { page, errors } = await openEvidence(browser);
    await menu(page, 'HFI-0005', 'Edit Details…');
    await page.waitForSelector('[role="dialog"]:has-text("Edit HFI-0005")');
    await page.fill('[role="dialog"] label:has-text("Title") input', 'Spoilage inspection report, signed');
    await page.fill('[role="dialog"] label:has-text("Custodian") input', '');
    await page.click('[role="dialog"] button:has-text("Save")');
    await page.waitForSelector('.notice:has-text("Updated HFI-0005")');
    await row(page, 'HFI-0005').locator('text=Spoilage inspection report, signed').waitFor();
    // A cleared custodian is cleared, not kept.
    await expect.poll(() => row(page, 'HFI-0005').textContent()).toContain('—');
    await page.click('.notice:has-text("Updated HFI-0005") button:has-text("Undo")');
    await row(page, 'HFI-0005').locator('text=Priya Anand').waitFor();
    await expect.poll(() => row(page, 'HFI-0005').textContent()).not.toContain('signed');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('flags an item and shows the flag in the inspector', async () => {
    const { page, errors } = await openEvidence(browser);
    await menu(page, 'HFI-0002', 'Flag for Attention');
    await page.waitForSelector('.notice:has-text("Flagged HFI-0002")');
    await page.waitForSelector('.inspector .pill:has-text("Flagged")');
    await expect.poll(() => page.textContent('.inspector')).toContain('Dana Whitlock');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('marks the selection work product, each row undone to its own privilege', async () => {
    const { page } = await openEvidence(browser);
    await page.fill('.list-toolbar input[aria-label="Filter"]', 'Email');
    await row(page, 'HFI-0004').click();
    await row(page, 'HFI-0011').click({ modifiers: ['Shift'] });
    const chosen = await selectedCodes(page);
    expect(chosen.length).toBeGreaterThan(1);
    await row(page, 'HFI-0011').click({ button: 'right' });
    await page.click('[role="menu"] [role="menuitem"]:has-text("Mark Work Product")');
    await page.waitForSelector(`.notice:has-text("Marked ${chosen.length} items work product")`);
    await row(page, 'HFI-0004').locator('.pill:text-is("Work product")').waitFor();
    await page.click('.notice:has-text("work product") button:has-text("Undo")');
    await row(page, 'HFI-0011').locator('.pill:text-is("Attorney–client")').waitFor();
    await row(page, 'HFI-0004').locator('.pill:text-is("Relevant")').waitFor();
    await page.close();
  });

  it('adds a note from the item tab, and turns its pages and zoom within their stops', async () => {
    const { page, errors } = await openEvidence(browser);
    await only(page, 'HFI-0005');
    await row(page, 'HFI-0005').dblclick();
    await page.waitForSelector('.ev-item .ev-item-toolbar:has-text("HFI-0005")');
    const toolbar = page.locator('.ev-item:visible .ev-item-toolbar');
    // Page count 2 + position 4 mod 5 = 6.
    await expect.poll(() => toolbar.textContent()).toContain('1 of 6');
    await toolbar.locator('[aria-label="Previous page"]').isDisabled();
    await expect.poll(() => toolbar.locator('[aria-label="Previous page"]').isDisabled()).toBe(true);
    await page.click('.ev-item:visible .ev-thumb:has-text("Page 6")');
    await expect.poll(() => toolbar.textContent()).toContain('6 of 6');
    await expect.poll(() => toolbar.locator('[aria-label="Next page"]').isDisabled()).toBe(true);
    await expect.poll(() => page.textContent('.ev-item:visible .ev-paper')).toBe('Page 6');
    for (let step = 0; step < 12; step += 1) {
      if (await toolbar.locator('[aria-label="Zoom in"]').isDisabled()) break;
      await toolbar.locator('[aria-label="Zoom in"]').click();
    }
    await expect.poll(() => toolbar.textContent()).toContain('200%');
    await expect.poll(() => toolbar.locator('[aria-label="Zoom in"]').isDisabled()).toBe(true);

    await page.fill('.ev-item:visible textarea[aria-label="Add a note"]', 'Signature on page 6 is the inspector’s.');
    await page.click('.ev-item:visible .ev-note-box button:has-text("Add")');
    await page.waitForSelector('.notice:has-text("Added a note to HFI-0005")');
    await page.waitForSelector('.ev-item:visible .ev-notes:has-text("Signature on page 6")');
    await expect.poll(() => page.textContent('.ev-item:visible .ev-notes')).toContain('p. 6');
    await expect.poll(() => page.inputValue('.ev-item:visible textarea[aria-label="Add a note"]')).toBe('');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('previews with Space, and a firm-drive item shows the sample paper', async () => {
    const { page, errors } = await openEvidence(browser);
    await only(page, 'HFI-0001');
    await row(page, 'HFI-0001').click();
    await page.keyboard.press(' ');
    await page.waitForSelector('.quicklook .ev-item.compact');
    await expect.poll(() => page.textContent('.quicklook .ev-paper')).toContain('Sample document. The sample case has no originals.');
    await expect.poll(() => page.locator('.quicklook .ev-details').count()).toBe(0);
    await expect.poll(() => page.locator('.quicklook .ev-thumbs').count()).toBe(0);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('offers no "Add files" in a closed case', async () => {
    const { page } = await openEvidence(browser, CLOSED);
    await page.waitForSelector(`${grid} .grid-state`);
    await expect.poll(() => page.textContent(`${grid} .grid-state`)).toBe('No evidence yet');
    await expect.poll(() => page.locator('.list-toolbar button:has-text("Add files")').count()).toBe(0);
    await page.close();
    const open = await openEvidence(browser);
    await open.page.waitForSelector('.list-toolbar button:has-text("Add files")');
    await open.page.close();
  });
});
