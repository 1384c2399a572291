// The case window's tab strip by keyboard and at its narrowest: one stop of the Tab order, the
// arrows, Home and End between the tabs, Delete and Ctrl+W to close one, the close mark beside
// the tab rather than inside it, and titles that stay readable with every area open.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { axeViolations, useTheme } from './accessibility';
import { launch, type Browser } from './browser';
import { openSampleCase } from './sampleCase';

const base = inject('baseUrl');

/** The tabs' titles, the shown one, and the one holding the focus (none when it is elsewhere). */
function strip(page: Page) {
  return page.evaluate(() => {
    const tabs = [...document.querySelectorAll<HTMLElement>('.tabstrip [role="tab"]')];
    const active = document.activeElement;
    return {
      titles: tabs.map((tab) => tab.title),
      shown: tabs.find((tab) => tab.getAttribute('aria-selected') === 'true')?.title ?? null,
      focused: tabs.find((tab) => tab === active)?.title ?? null,
    };
  });
}

/** Opens every area the navigator offers, group by group, so the strip holds more tabs than room. */
async function openEveryArea(page: Page) {
  for (const group of ['Case', 'Proof', 'Discovery', 'Work']) {
    const button = page.locator(`.nav-group[title="${group}"]`);
    if ((await button.getAttribute('aria-pressed')) !== 'true') await button.click();
    for (const entry of await page.locator('.nav-entry').all()) await entry.click();
  }
}

describe('the tab strip by keyboard', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('is one stop of the Tab order, reached from the title bar, on the shown tab', async () => {
    const { page } = await openSampleCase(browser, base);
    await page.locator('button.case-search').focus();
    let reached = null;
    for (let press = 0; press < 60 && reached === null; press += 1) {
      await page.keyboard.press('Tab');
      reached = (await strip(page)).focused;
    }
    expect(reached).toBe('Overview');
    expect(await page.locator('.tabstrip [role="tab"][tabindex="0"]').count()).toBe(1);
    // The next stop is past the strip, not the next tab or a close mark.
    await page.keyboard.press('Tab');
    await expect.poll(() => page.evaluate(() => !!document.activeElement?.closest('.tabstrip'))).toBe(false);
    await page.close();
  });

  it('moves between the tabs with the arrows, Home and End, showing each', async () => {
    const { page } = await openSampleCase(browser, base);
    await page.click('.tab:has-text("Overview") .tab-title');
    await page.keyboard.press('Control+Shift+E');
    await page.keyboard.press('Control+k');
    await page.keyboard.type('Facts');
    await page.waitForSelector('.palette-row.active:has-text("Facts")');
    await page.keyboard.press('Enter');
    await expect.poll(() => strip(page)).toMatchObject({ titles: ['Overview', 'Evidence', 'Facts'], shown: 'Facts' });
    await page.locator('.tabstrip [role="tab"][aria-selected="true"]').focus();

    const steps: Array<[string, string]> = [
      ['ArrowRight', 'Overview'],
      ['ArrowRight', 'Evidence'],
      ['ArrowLeft', 'Overview'],
      ['ArrowLeft', 'Facts'],
      ['Home', 'Overview'],
      ['End', 'Facts'],
    ];
    for (const [key, title] of steps) {
      await page.keyboard.press(key);
      await expect.poll(() => strip(page)).toMatchObject({ shown: title, focused: title });
      await expect.poll(() => page.locator('section.case-tab:not([hidden])').getAttribute('aria-label')).toBe(title);
    }
    await page.close();
  });

  it('closes the focused tab with Delete and with Ctrl+W, the focus staying in the strip', async () => {
    const { page } = await openSampleCase(browser, base);
    await page.click('.tab:has-text("Overview") .tab-title');
    await page.keyboard.press('Control+k');
    await page.keyboard.type('Facts');
    await page.waitForSelector('.palette-row.active:has-text("Facts")');
    await page.keyboard.press('Enter');
    await page.locator('.tabstrip [role="tab"][aria-selected="true"]').focus();
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowRight');
    await expect.poll(() => strip(page)).toMatchObject({ focused: 'Evidence' });

    await page.keyboard.press('Delete');
    await expect.poll(() => strip(page)).toEqual({ titles: ['Overview', 'Facts'], shown: 'Facts', focused: 'Facts' });
    await page.keyboard.press('Control+w');
    await expect.poll(() => strip(page)).toEqual({ titles: ['Overview'], shown: 'Overview', focused: 'Overview' });
    await page.keyboard.press('Delete');
    await expect.poll(() => page.textContent('.tabstrip')).toBe('No tabs open');
    await expect.poll(() => page.evaluate(() => document.activeElement?.className)).toBe('tabstrip');
    await page.close();
  });

  it('keeps the close mark beside the tab, out of the Tab order, closing by pointer', async () => {
    const { page } = await openSampleCase(browser, base);
    expect(await page.locator('[role="tab"] button, [role="tab"] [tabindex]').count()).toBe(0);
    const mark = page.locator('.tabstrip .tab-close[title="Close Evidence"]');
    expect(await mark.getAttribute('tabindex')).toBe('-1');
    const box = (await mark.boundingBox())!;
    expect(Math.min(box.width, box.height)).toBeGreaterThanOrEqual(24);
    await page.click('.tab:has-text("Overview") .tab-title');
    await mark.click();
    await expect.poll(() => strip(page)).toEqual({ titles: ['Overview'], shown: 'Overview', focused: 'Overview' });
    await page.close();
  });

  it('keeps every title readable with every area open, the shown tab in sight after Home and End', async () => {
    const { page } = await openSampleCase(browser, base);
    await openEveryArea(page);
    const cut = () =>
      page.$$eval('.tabstrip .tab-title', (titles) =>
        titles.filter((title) => title.scrollWidth > title.clientWidth + 1).map((title) => title.textContent),
      );
    expect(await cut()).toEqual([]);
    const inSight = () =>
      page.evaluate(() => {
        const strip = document.querySelector('.tabstrip')!.getBoundingClientRect();
        const tab = document.querySelector('.tab-slot.active')!.getBoundingClientRect();
        return tab.left >= strip.left - 0.5 && tab.right <= strip.right + 0.5;
      });
    expect(await page.evaluate(() => document.querySelector('.tabstrip')!.scrollWidth > document.querySelector('.tabstrip')!.clientWidth)).toBe(true);
    await page.locator('.tabstrip [role="tab"][aria-selected="true"]').focus();
    for (const [key, title] of [['Home', 'Overview'], ['End', 'Time'], ['ArrowRight', 'Overview'], ['ArrowLeft', 'Time']]) {
      await page.keyboard.press(key!);
      await expect.poll(() => strip(page)).toMatchObject({ shown: title, focused: title });
      await expect.poll(inSight).toBe(true);
    }
    await page.close();
  }, 180_000);

  it.each(['light', 'dark'] as const)('leaves axe nothing to find in the strip, the navigator and the title bar, %s', async (theme) => {
    const { page } = await openSampleCase(browser, base);
    await useTheme(page, theme);
    await openEveryArea(page);
    expect(await axeViolations(page, { include: ['.tabstrip', '.nav', '.titlebar'] })).toEqual([]);
    await page.close();
  }, 180_000);
});
