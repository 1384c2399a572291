// The sample case's window as the area tests open and walk it.
import type { Page } from 'playwright-core';

import { openPage, type Browser } from './browser';

export const SAMPLE_CASE = 'index.html?view=case&matter=sample-harlow-v-brightline';

/** The sample case's window, at the case window's minimum size once its tabs show. */
export async function openSampleCase(browser: Browser, base: string) {
  const opened = await openPage(browser.context, base + SAMPLE_CASE);
  await opened.page.waitForSelector('.tabstrip [role="tab"]');
  await opened.page.setViewportSize({ width: 1040, height: 640 });
  return opened;
}

/** Opens an area from the navigator, showing its group's panel first when one is named. */
export async function openArea(page: Page, label: string, group: string | null = null) {
  if (group !== null) {
    const button = page.locator(`.nav-group[title="${group}"]`);
    if ((await button.getAttribute('aria-pressed')) !== 'true') await button.click();
  }
  await page.click(`.nav-entry:has-text("${label}")`);
  await page.locator(`.list-toolbar:visible h2:text-is("${label}")`).waitFor();
}

export async function showInspector(page: Page) {
  const toggle = page.locator('[aria-label="Show or hide inspector"]:visible');
  if ((await toggle.getAttribute('aria-pressed')) !== 'true') await toggle.click();
}

export const rowOf = (page: Page, text: string) => page.locator('.grid-row:visible', { hasText: text }).first();
export const notice = (page: Page, text: string) => page.waitForSelector(`.notice-text:text-is("${text}")`);
export const statusText = (page: Page) => page.locator('.statusbar').first().textContent();
