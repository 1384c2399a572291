import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';
import { openSampleCase, openArea as openAreaIn, rowOf, notice, statusText, showInspector } from './sampleCase';

const base = inject('baseUrl');
const openCase = (browser: Browser) => openSampleCase(browser, base);
const openArea = (page: Page, label: string) => openAreaIn(page, label, 'Proof');





describe('the timeline on the sample case', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('adds a Month event, and keeps the table chosen after a reload', async () => {
    const { page, errors } = await openCase(browser);
    await openArea(page, 'Timeline');
    await page.waitForSelector('.chron-month:has-text("July 2024")');
    await page.click('.list-toolbar button:text-is("Add Event")');
    await page.fill('.sheet label:has(.form-label:text-is("Title")) input', 'Carrier audit of trailer logs');
    await page.selectOption('.sheet label:has(.form-label:text-is("Date known to")) select', 'MONTH');
    await page.selectOption('.sheet label:has(.form-label:text-is("Month")) select', '3');
    await page.fill('.sheet label:has(.form-label:text-is("Year")) input', '24');
    await expect.poll(() => page.locator('.sheet button:text-is("Add")').isDisabled()).toBe(true);
    await page.fill('.sheet label:has(.form-label:text-is("Year")) input', '2024');
    await page.click('.sheet button:text-is("Add")');
    await notice(page, 'Added “Carrier audit of trailer logs”');
    const added = page.locator('.chron-event', { hasText: 'Carrier audit of trailer logs' });
    await expect.poll(() => added.locator('.when').textContent()).toBe('March 2024 ~');
    await expect.poll(() => page.locator('.chron-month:has-text("March 2024")').count()).toBe(1);

    await page.click('.chron-switch button:text-is("Table")');
    await rowOf(page, 'Carrier audit of trailer logs').waitFor();
    await page.reload();
    await page.waitForSelector('.tabstrip [role="tab"]');
    await openArea(page, 'Timeline');
    await expect.poll(() => page.locator('.chron-switch button:text-is("Table")').getAttribute('aria-pressed')).toBe('true');
    await page.locator('.grid-row:visible').first().waitFor();
    expect(errors).toEqual([]);
    await page.evaluate(() => localStorage.removeItem('chronology.timeline.mode'));
    await page.close();
  });

  it('keeps only disputed and conflicting events with "Disputed only"', async () => {
    const { page, errors } = await openCase(browser);
    await openArea(page, 'Timeline');
    await page.waitForSelector('.chron-event');
    await page.click('.chron-toggle:text-is("Disputed only")');
    await expect.poll(() => page.locator('.chron-event').count()).toBe(4);
    await expect.poll(() => page.locator('.chron-event:has(.pill:text-is("Dates conflict"))').count()).toBe(1);
    await page.keyboard.press('Escape');
    await page.locator('.chron-timeline').focus();
    await page.keyboard.press('Home');
    await expect.poll(() => statusText(page)).toContain('1 selected');
    if (process.env.QV_CHRONOLOGY_SHOTS) {
      await showInspector(page);
      await page.emulateMedia({ colorScheme: 'dark' });
      await page.screenshot({ path: `${process.env.QV_CHRONOLOGY_SHOTS}/timeline-dark.png` });
    }
    expect(errors).toEqual([]);
    await page.close();
  });
});
