import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';

const base = inject('baseUrl');
const SAMPLE_CASE = 'index.html?view=case&matter=sample-harlow-v-brightline';

async function openQueue(browser: Browser) {
  const opened = await openPage(browser.context, base + SAMPLE_CASE);
  await opened.page.waitForSelector('.tabstrip [role="tab"]');
  await opened.page.setViewportSize({ width: 1040, height: 640 });
  await opened.page.click('.nav-entry:has-text("Review queue")');
  await opened.page.locator('.list-toolbar:visible h2:text-is("Review queue")').waitFor();
  await opened.page.waitForSelector('.grid-row:visible');
  return opened;
}

const rows = (page: Page) => page.locator('.grid-row:visible');
async function waitForRows(page: Page, count: number) {
  await page.waitForFunction(
    (wanted) => [...document.querySelectorAll('.grid-row')].filter((row) => (row as HTMLElement).offsetParent !== null).length === wanted,
    count,
  );
}
const total = (page: Page) => page.locator('.list-toolbar:visible .total').textContent();

describe('the review queue on the sample case', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('lists six waiting, with the held one marked and the badge beside the area', async () => {
    const { page, errors } = await openQueue(browser);
    await expect.poll(() => rows(page).count()).toBe(6);
    await expect.poll(() => total(page)).toBe('6');
    await expect.poll(() => page.locator('.grid-row:visible .pill.amber:text-is("Held")').count()).toBe(1);
    await expect.poll(() => page.textContent('.nav-entry:has-text("Review queue")')).toContain('6');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('accepts two from the toolbar and brings them back with Undo', async () => {
    const { page, errors } = await openQueue(browser);
    const free = page.locator('.grid-row:visible:not(:has(.pill.amber))');
    await free.nth(0).click();
    await free.nth(1).click({ modifiers: ['Control'] });
    await page.click('.list-toolbar:visible button:text-is("Accept 2")');
    await page.waitForSelector('.notice-text:text-is("Accepted 2 suggestions")');
    await waitForRows(page, 4);
    await expect.poll(() => total(page)).toBe('4');
    await page.click('.notice:has-text("Accepted 2 suggestions") button:text-is("Undo")');
    await waitForRows(page, 6);
    await expect.poll(() => total(page)).toBe('6');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('keeps Accept off for a held suggestion, in the toolbar and in the inspector', async () => {
    const { page, errors } = await openQueue(browser);
    const toggle = page.locator('[aria-label="Show or hide inspector"]:visible');
    if ((await toggle.getAttribute('aria-pressed')) !== 'true') await toggle.click();
    await page.locator('.grid-row:visible:has(.pill.amber)').click();
    await expect.poll(() => page.locator('.list-toolbar:visible button:text-is("Accept")').count()).toBe(0);
    const inspector = page.locator('aside.inspector');
    await inspector.waitFor();
    await expect.poll(() => inspector.locator('button:text-is("Accept")').isDisabled()).toBe(true);
    await expect.poll(() => inspector.locator('button:text-is("Reject")').isDisabled()).toBe(false);
    await expect.poll(() => inspector.textContent()).toContain('Waiting for the dispatcher’s interview');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('opens a suggestion’s document as an evidence tab', async () => {
    const { page, errors } = await openQueue(browser);
    await page.locator('.grid-row:visible', { hasText: 'Spoiled inventory invoiced' }).dblclick();
    await page.waitForSelector('.tabstrip [role="tab"][aria-selected="true"]:has-text("HFI-0006")');
    expect(errors).toEqual([]);
    await page.close();
  });
});
