import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';
import { openSampleCase, openArea as openAreaIn, rowOf, notice, showInspector } from './sampleCase';

const base = inject('baseUrl');
const openCase = (browser: Browser) => openSampleCase(browser, base);
const openArea = (page: Page, label: string) => openAreaIn(page, label, 'Proof');




const sheet = (page: Page) => page.locator('[role="dialog"]');

async function openWitness(page: Page, name: string) {
  await openArea(page, 'Witnesses');
  await rowOf(page, name).dblclick();
  await page.waitForSelector(`.pp-item-head h1:text-is("${name}")`);
}

describe('the people areas on the sample case', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('shows a witness with its sub-tabs', async () => {
    const { page, errors } = await openCase(browser);
    await openWitness(page, 'Marcus Hale');
    const labels = await page.$$eval('.pp-item .subtab', (tabs) => tabs.map((tab) => tab.childNodes[0]?.textContent));
    expect(labels).toEqual([
      'Overview', 'Knowledge', 'Counts', 'Facts', 'Evidence', 'Testimony', 'Expected testimony',
      'Contradictions', 'Outline', 'Interview', 'Questions', 'Disclosure', 'Notes',
    ]);
    await page.click('.pp-item .subtab:has-text("Facts")');
    await page.waitForSelector('.grid-row:visible:has-text("F-1")');
    await page.click('.pp-item .subtab:has-text("Counts")');
    await page.waitForSelector('.panel:has-text("Count I · Breach of contract")');
    await page.click('.pp-item .subtab:has-text("Notes")');
    await page.waitForSelector('.panel h3:has-text("Attorney notes")');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('keeps expected testimony worded “will testify” from saving, then confirms and approves one', async () => {
    const { page, errors } = await openCase(browser);
    await openWitness(page, 'Lena Ortiz');
    await page.click('.pp-item .subtab:has-text("Expected testimony")');
    await page.click('button:has-text("Add Expected Testimony")');
    const form = sheet(page);
    await form.locator('.form-field:has-text("Subject") input').fill('Payments');
    await form.locator('textarea').fill('Lena reviewed the ledger. She will testify that every invoice was paid.');
    await form.locator('.form-field:has-text("Source") input').fill('HFI-0006');
    await page.waitForSelector('.pp-warning:has-text("Unconfirmed: “She will testify that every invoice was paid.”")');
    await expect.poll(() => form.locator('button:has-text("Save")').isDisabled()).toBe(true);
    await form.locator('textarea').fill('Lena may have information concerning the payment of every invoice.');
    await expect.poll(() => page.locator('.pp-warning').count()).toBe(0);
    await form.locator('button:has-text("Save")').click();
    await notice(page, 'Added expected testimony for Lena Ortiz');

    await rowOf(page, 'Invoice value').click();
    await page.click('.pp-bar button:has-text("Record Witness Confirmation")');
    await notice(page, 'Recorded witness confirmation of “Invoice value”');
    await rowOf(page, 'Witness confirmed').waitFor();
    await page.click('.pp-bar button:text-is("Approve")');
    await notice(page, 'Approved “Invoice value”');
    await rowOf(page, 'Attorney approved').waitFor();
    expect(errors).toEqual([]);
    await page.close();
  });

  it('edits an outline with the keyboard and saves it', async () => {
    const { page, errors } = await openCase(browser);
    await openWitness(page, 'Priya Anand');
    await page.click('.pp-item .subtab:has-text("Outline")');
    await page.click('button:has-text("Add Section")');
    await page.keyboard.type('Loading');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Temperature at loading');
    await page.keyboard.press('Enter');
    await expect.poll(() => page.locator('[aria-label="Point or question"]').count()).toBe(2);
    await page.keyboard.press('Backspace');
    await expect.poll(() => page.locator('[aria-label="Point or question"]').count()).toBe(1);
    await expect.poll(() => page.evaluate(() => (document.activeElement as HTMLInputElement).value)).toBe('Temperature at loading');
    await expect.poll(() => page.textContent('.statusbar')).toContain('Unsaved changes');
    await page.click('.pp-bar button:text-is("Save")');
    await notice(page, 'Updated outline for Priya Anand');
    await page.waitForFunction(() => document.querySelector('.statusbar')?.textContent?.includes('1 section'));
    expect(errors).toEqual([]);
    await page.close();
  });

  it('resolves and merges a possible duplicate', async () => {
    const { page, errors } = await openCase(browser);
    await openArea(page, 'People');
    await page.waitForSelector('.list-toolbar:visible .pill:text-is("2 to resolve")');
    await showInspector(page);
    await rowOf(page, 'J. K.').click();
    await page.click('.inspector button:text-is("Resolve")');
    const form = sheet(page);
    await form.locator('.form-field:has-text("Name") input').fill('Jordan Kemp');
    await form.locator('.form-field:has-text("Verified by") input').fill('BLG000115 p. 2');
    await form.locator('button:has-text("Mark Resolved")').click();
    await notice(page, 'Resolved J. K.');
    await page.waitForSelector('.list-toolbar:visible .pill:text-is("1 to resolve")');

    await rowOf(page, 'Dana Whitfeld').click();
    await page.click('.inspector button:text-is("Merge")');
    await sheet(page).locator('.pp-card:has-text("Kept"):has-text("Dana Whitfield")').waitFor();
    await sheet(page).locator('button:has-text("Merge")').click();
    await notice(page, 'Merged Dana Whitfeld into Dana Whitfield');
    await page.waitForFunction(() => !document.querySelector('.list-toolbar .pill'));
    await expect.poll(() => page.locator('.grid-row:visible', { hasText: 'Dana Whitfeld' }).count()).toBe(0);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('offers no editing for a party listed without a record, and opens it from its party id', async () => {
    const { page, errors } = await openCase(browser);
    await openArea(page, 'People');
    await showInspector(page);
    await rowOf(page, 'Harlow Foods, Inc.').click();
    await page.waitForSelector('.inspector h3:text-is("Harlow Foods, Inc.")');
    await expect.poll(() => page.locator('.inspector button:text-is("Edit")').count()).toBe(0);
    await expect.poll(() => page.locator('.inspector h4:has-text("Mentioned in")').count()).toBe(0);
    await rowOf(page, 'Harlow Foods, Inc.').click({ button: 'right' });
    await page.waitForSelector('[role="menu"]');
    const items = (await page.locator('[role="menuitem"]').allTextContents()).map((text) => text.trim());
    expect(items.filter((text) => /Edit Details|Mark Resolved|Merge Into/.test(text))).toEqual([]);
    await page.keyboard.press('Escape');
    await rowOf(page, 'Harlow Foods, Inc.').dblclick();
    await page.waitForSelector('.pp-item-head h1:text-is("Harlow Foods, Inc.")');
    await expect.poll(() => page.locator('.pp-item-head button:text-is("Edit")').count()).toBe(0);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('returns one statement with a note and accepts another; a signed one offers no review', async () => {
    const { page, errors } = await openCase(browser);
    await openArea(page, 'Affidavits');
    await showInspector(page);
    await rowOf(page, 'Statement of Priya Anand').click();
    await page.click('.inspector button:text-is("Return")');
    await sheet(page).locator('textarea').fill('  Please add the time of the inspection.  ');
    await sheet(page).locator('button:has-text("Return to Witness")').click();
    await notice(page, 'Returned Statement of Priya Anand');
    await page.waitForSelector('.inspector:has-text("Please add the time of the inspection.")');

    await rowOf(page, 'Statement of Lena Ortiz').click();
    await page.click('.inspector button:text-is("Accept")');
    await sheet(page).locator('button:has-text("Accept")').click();
    await notice(page, 'Accepted Statement of Lena Ortiz');
    // The inspector narrows the list, which may give up its status column: the inspector shows it.
    await page.waitForSelector('.inspector:has-text("Accepted · awaiting signature")');

    await rowOf(page, 'Statement of Marcus Hale').click();
    await page.waitForSelector('.inspector h3:text-is("Statement of Marcus Hale")');
    await expect.poll(() => page.locator('.inspector button:text-is("Return")').count()).toBe(0);
    await rowOf(page, 'Statement of Marcus Hale').click({ button: 'right' });
    await page.waitForSelector('[role="menu"]');
    const items = (await page.locator('[role="menuitem"]').allTextContents()).map((text) => text.trim());
    expect(items.some((text) => text.startsWith('Open Witness'))).toBe(true);
    expect(items.filter((text) => /Review|Accept|Return/.test(text))).toEqual([]);
    await page.keyboard.press('Escape');
    await rowOf(page, 'Statement of Marcus Hale').dblclick();
    await page.waitForSelector('.pp-signature:has-text("/s/ Marcus Hale")');
    await expect.poll(() => page.locator('.pp-paper li').first().textContent()).toBe('1. I am the director of operations of Harlow Foods, Inc.');
    expect(errors).toEqual([]);
    await page.close();
  });
});
