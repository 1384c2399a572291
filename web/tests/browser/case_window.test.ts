import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';

const base = inject('baseUrl');
const SAMPLE_CASE = 'index.html?view=case&matter=sample-harlow-v-brightline';

async function openCase(browser: Browser) {
  const opened = await openPage(browser.context, base + SAMPLE_CASE);
  await opened.page.waitForSelector('.tabstrip [role="tab"]');
  return opened;
}

function tabs(page: Page) {
  return page.$$eval('.tabstrip [role="tab"]', (elements) =>
    elements.map((element) => ({
      title: element.querySelector('.tab-title')?.textContent ?? '',
      active: element.getAttribute('aria-selected') === 'true',
    })),
  );
}

async function activeTitle(page: Page) {
  return (await tabs(page)).find((tab) => tab.active)?.title ?? null;
}

describe('the case window in a browser', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('opens on the overview of the case, with evidence beside it', async () => {
    const { page, errors } = await openCase(browser);
    await expect.poll(() => tabs(page)).toEqual([
      { title: 'Overview', active: true },
      { title: 'Evidence', active: false },
    ]);
    await page.waitForSelector('.ov h1');
    await expect.poll(() => page.textContent('.ov h1')).toBe('Harlow Foods v. Brightline Logistics');
    await expect.poll(() => page.title()).toBe('Harlow Foods v. Brightline Logistics — Overview');
    await expect.poll(() => page.textContent('.statusbar')).toContain('Sample case');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('finds an evidence item in the palette and opens it in a tab', async () => {
    const { page, errors } = await openCase(browser);
    await page.keyboard.press('Control+k');
    await page.waitForSelector('[role="dialog"][aria-label="Search this case"]');
    await page.keyboard.type('reefer');
    await page.waitForSelector('.palette-row:has-text("Email: reefer unit failure at Dock 4")');
    await expect.poll(() => page.textContent('.palette-row.active')).toContain('HFI-0004');
    await page.keyboard.press('Enter');
    await expect.poll(() => page.locator('[role="dialog"]').count()).toBe(0);
    await expect.poll(() => activeTitle(page)).toBe('HFI-0004');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('closes tabs by the activation rule and opens a shown tab again instead of a second one', async () => {
    const { page } = await openCase(browser);
    await page.keyboard.press('Control+k');
    await page.keyboard.type('reefer');
    await page.waitForSelector('.palette-row.active:has-text("HFI-0004")');
    await page.keyboard.press('Enter');

    // The shown middle tab gives way to the tab that moves into its place.
    await page.click('.tab:has-text("Evidence") .tab-title');
    await page.click('[aria-label="Close Evidence"]');
    await expect.poll(() => tabs(page)).toEqual([
      { title: 'Overview', active: false },
      { title: 'HFI-0004', active: true },
    ]);

    // Ctrl+Shift+E shows Evidence: opened again once, then shown where it is.
    await page.keyboard.press('Control+Shift+E');
    await page.click('.tab:has-text("Overview") .tab-title');
    await page.keyboard.press('Control+Shift+E');
    await expect.poll(async () => (await tabs(page)).map((tab) => tab.title)).toEqual(['Overview', 'HFI-0004', 'Evidence']);
    await expect.poll(() => activeTitle(page)).toBe('Evidence');

    // Closing the shown last tab shows the new last; a middle click closes a tab too.
    await page.click('[aria-label="Close Evidence"]');
    await expect.poll(() => activeTitle(page)).toBe('HFI-0004');
    await page.click('.tab:has-text("HFI-0004") .tab-title', { button: 'middle' });
    await page.keyboard.press('Control+w');
    await expect.poll(() => page.textContent('.tabstrip')).toBe('No tabs open');
    await expect.poll(() => page.title()).toBe('Harlow Foods v. Brightline Logistics');
    await page.close();
  });
  it('shows a case’s name as text, whatever it holds', async () => {
    const page = await browser.context.newPage();
    await page.goto(base);
    await page.evaluate(() =>
      localStorage.setItem(
        'qv.sample.opened',
        JSON.stringify([
          {
            id: 'sample-markup',
            name: '<b>x</b>',
            caption: '<i>y</i>',
            court: null,
            caseNumber: null,
            practiceArea: 'LITIGATION',
            role: 'LEAD_ATTORNEY',
            closedAt: null,
            firm: { id: 'f', name: 'Firm' },
          },
        ]),
      ),
    );
    await page.goto(base + 'index.html?view=case&matter=sample-markup');
    await page.waitForSelector('.ov h1');
    await expect.poll(() => page.textContent('.ov h1')).toBe('<b>x</b>');
    await expect.poll(() => page.textContent('.case-switch-name')).toBe('<b>x</b>');
    await expect.poll(() => page.locator('.window b, .window i').count()).toBe(0);
    await page.evaluate(() => localStorage.removeItem('qv.sample.opened'));
    await page.close();
  });
});

describe('the case window in the program', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch({ desktop: true });
  });
  afterAll(() => browser.close());

  const menu = (page: Page, id: string) => page.evaluate((menuId) => window.__fakeShell!.emit('menu', menuId), id);

  it('steps through the tabs cyclically from the menu and opens the audit log in its own window', async () => {
    const { page } = await openCase(browser);
    await menu(page, 'window.prev_tab');
    await expect.poll(() => activeTitle(page)).toBe('Evidence');
    await menu(page, 'window.next_tab');
    await expect.poll(() => activeTitle(page)).toBe('Overview');
    await menu(page, 'window.audit');
    const calls = await page.evaluate(() => window.__fakeShell!.calls.filter((call) => call.cmd === 'open_item'));
    expect(calls).toEqual([
      { cmd: 'open_item', args: { matterId: 'sample-harlow-v-brightline', kind: 'audit', id: 'log', title: 'Audit Log' } },
    ]);
    await page.close();
  });

  it('keeps the shown tab in sight in a strip with more tabs than room, which a plain wheel moves along', async () => {
    const { page } = await openCase(browser);
    await page.setViewportSize({ width: 1040, height: 640 });
    const strip = page.locator('.tabstrip');
    for (const group of ['Proof', 'Discovery', 'Work']) {
      await page.click(`.nav-group[title="${group}"]`);
      for (const entry of await page.locator('.nav-entry').all()) await entry.click();
    }
    expect(await strip.evaluate((element) => element.scrollWidth > element.clientWidth)).toBe(true);
    const inSight = () =>
      strip.evaluate((element) => {
        const box = element.getBoundingClientRect();
        const tab = element.querySelector('.tab.active')!.getBoundingClientRect();
        return tab.left >= box.left - 0.5 && tab.right <= box.right + 0.5;
      });
    expect(await activeTitle(page)).toBe('Time');
    expect(await inSight()).toBe(true);
    // From the last tab, the next is the first, at the strip's other end.
    await menu(page, 'window.next_tab');
    await expect.poll(() => activeTitle(page)).toBe('Overview');
    await expect.poll(inSight).toBe(true);
    const box = (await strip.boundingBox())!;
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.wheel(0, 400);
    await expect.poll(() => strip.evaluate((element) => element.scrollLeft)).toBeGreaterThan(0);
    await page.close();
  });
});
