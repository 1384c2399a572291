import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';

const base = inject('baseUrl');

function theme(page: Page) {
  return page.evaluate(() => ({
    attribute: document.documentElement.getAttribute('data-theme'),
    surface: getComputedStyle(document.documentElement).getPropertyValue('--surface').trim(),
  }));
}

function menu(page: Page, id: string) {
  return page.evaluate((menuId) => window.__fakeShell!.emit('menu', menuId), id);
}

describe('the theme across windows', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch({ desktop: true });
  });
  afterAll(() => browser.close());

  it('follows a choice made in another window, and the system when none is made', async () => {
    const { page: cases } = await openPage(browser.context, base);
    const { page: other } = await openPage(browser.context, base + 'index.html?view=prefs');
    await other.emulateMedia({ colorScheme: 'dark' });
    await expect.poll(() => theme(other)).toEqual({ attribute: null, surface: '#161514' });

    await menu(cases, 'view.theme.light');
    await expect.poll(() => theme(other)).toEqual({ attribute: 'light', surface: '#f6f6f4' });
    await expect.poll(() => theme(cases)).toEqual({ attribute: 'light', surface: '#f6f6f4' });

    await menu(cases, 'view.theme.dark');
    await expect.poll(() => theme(other)).toEqual({ attribute: 'dark', surface: '#161514' });

    await menu(cases, 'view.theme.system');
    await expect.poll(() => theme(other)).toEqual({ attribute: null, surface: '#161514' });
    await expect.poll(() => theme(cases)).toEqual({ attribute: null, surface: '#f6f6f4' });
  });

  it('starts a new window in the stored theme', async () => {
    const { page: first } = await openPage(browser.context, base);
    await menu(first, 'view.theme.dark');
    const { page: second } = await openPage(browser.context, base + 'index.html?view=newcase');
    await expect.poll(() => theme(second)).toEqual({ attribute: 'dark', surface: '#161514' });
    await expect.poll(() => second.isVisible('img.wordmark.dark')).toBe(false);
    await second.goto(base);
    await second.waitForSelector('[data-view]');
    await expect.poll(() => second.isVisible('img.wordmark.dark')).toBe(true);
    await expect.poll(() => second.isVisible('img.wordmark.light')).toBe(false);
  });
});
