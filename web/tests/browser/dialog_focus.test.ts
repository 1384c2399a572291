// Every dialog, sheet and palette of the case window by keyboard: the focus moves into it as it
// opens, Tab and Shift+Tab stay inside while it is open, and Escape gives the focus back to the
// control that opened it (a list's grid, whose row the user goes on from).
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { axeViolations, useTheme } from './accessibility';
import { launch, type Browser } from './browser';
import { openArea, openSampleCase } from './sampleCase';

const base = inject('baseUrl');

const menu = (page: Page, id: string) => page.evaluate((menuId) => window.__fakeShell!.emit('menu', menuId), id);

/** Where the focus is: in the open modal, on the element `target` selects, or neither (the body). */
function focusAt(page: Page, target: string) {
  return page.evaluate((selector) => {
    const active = document.activeElement;
    const modal = [...document.querySelectorAll('[aria-modal="true"]')].pop() ?? null;
    return {
      inModal: !!modal && !!active && modal.contains(active),
      onTarget: !!active && active !== document.body && active.matches(selector),
      what: !active || active === document.body ? 'the body' : `${active.tagName.toLowerCase()}.${active.className} ${active.getAttribute('aria-label') ?? ''}`.trim(),
    };
  }, target);
}

/** The evidence list with its first row selected, the list holding the focus. */
async function evidenceGrid(page: Page) {
  await page.click('.tab:has-text("Evidence") .tab-title');
  await page.locator('.case-tab:visible .grid-row').first().click();
  return '.case-tab:not([hidden]) [role="grid"]';
}

async function composerGrid(page: Page) {
  await openArea(page, 'Composer', 'Work');
  await page.locator('.cm-list .grid-row').first().click();
  return '.cm-list [role="grid"]';
}

/** Gives the focus to the control `selector` finds, as the keyboard reaches it; a selector for it. */
async function focused(page: Page, selector: string) {
  const control = page.locator(selector).first();
  await control.evaluate((element) => element.setAttribute('data-opener', ''));
  await control.focus();
  return '[data-opener]';
}

interface DialogCase {
  name: string;
  /** Readies the window and gives the focus to the opener; returns the opener's selector. */
  prepare: (page: Page) => Promise<string>;
  open: (page: Page) => Promise<void>;
}

const DIALOGS: DialogCase[] = [
  { name: 'Quick Look', prepare: evidenceGrid, open: (page) => page.keyboard.press('Space') },
  { name: 'the find palette, from a list', prepare: evidenceGrid, open: (page) => menu(page, 'edit.find') },
  { name: 'the find palette, from the title bar', prepare: (page) => focused(page, 'button.case-search'), open: (page) => page.keyboard.press('Enter') },
  { name: 'Switch Case', prepare: (page) => focused(page, 'button.case-switch'), open: (page) => page.keyboard.press('Enter') },
  { name: 'the read-in sheet', prepare: evidenceGrid, open: (page) => menu(page, 'file.read_in') },
  { name: 'Reports', prepare: evidenceGrid, open: (page) => menu(page, 'file.reports') },
  { name: 'Export Case', prepare: evidenceGrid, open: (page) => menu(page, 'file.export_case') },
  {
    name: 'New Document',
    prepare: async (page) => {
      await composerGrid(page);
      return focused(page, '.cm-list button:has-text("New Document")');
    },
    open: (page) => page.keyboard.press('Enter'),
  },
  {
    name: 'the delete confirmation',
    prepare: composerGrid,
    open: async (page) => {
      await page.locator('.cm-list .grid-row:has-text("Plaintiff’s Initial Disclosures")').click({ button: 'right' });
      await page.click('[role="menu"] [role="menuitem"]:has-text("Delete…")');
    },
  },
  {
    name: 'a form sheet',
    prepare: async (page) => {
      await openArea(page, 'Facts');
      return focused(page, '.case-tab:visible .list-toolbar button:has-text("Add fact")');
    },
    open: (page) => page.keyboard.press('Enter'),
  },
];

describe('dialogs of the case window by keyboard', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch({ desktop: true });
  });
  afterAll(() => browser.close());

  it.each(DIALOGS)('$name takes the focus, keeps Tab inside and gives the focus back on Escape', async ({ prepare, open }) => {
    const { page, errors } = await openSampleCase(browser, base);
    page.setDefaultTimeout(30_000);
    const opener = await prepare(page);
    await expect.poll(async () => (await focusAt(page, opener)).onTarget).toBe(true);
    await open(page);
    await page.locator('[aria-modal="true"]').waitFor();
    await expect.poll(async () => (await focusAt(page, opener)).inModal).toBe(true);

    // What axe finds in the dialog as it shows in either theme, once its reads are in.
    await expect.poll(() => page.locator('[aria-modal="true"] .spinner, [aria-modal="true"] :text-is("Loading…")').count()).toBe(0);
    for (const theme of ['light', 'dark'] as const) {
      await useTheme(page, theme);
      expect(await axeViolations(page, { include: ['[aria-modal="true"]'] }), theme).toEqual([]);
    }

    // Round the dialog both ways, past its ends.
    for (const key of ['Tab', 'Shift+Tab']) {
      for (let press = 0; press < 14; press += 1) {
        await page.keyboard.press(key);
        const at = await focusAt(page, opener);
        expect(at.inModal, `${key} ×${press + 1} left the dialog for ${at.what}`).toBe(true);
      }
    }

    await page.keyboard.press('Escape');
    await expect.poll(() => page.locator('[aria-modal="true"]').count()).toBe(0);
    await expect.poll(() => focusAt(page, opener)).toMatchObject({ onTarget: true });
    expect(errors).toEqual([]);
    await page.close();
  }, 180_000);

  it('goes on in the list after Quick Look: the next arrow moves the row', async () => {
    const { page } = await openSampleCase(browser, base);
    const grid = await evidenceGrid(page);
    const current = () => page.locator(`${grid} .grid-row[aria-selected="true"]`).first().getAttribute('data-row');
    const first = await current();
    await page.keyboard.press('Space');
    await page.locator('.quicklook').waitFor();
    await page.keyboard.press('Escape');
    await page.locator('.quicklook').waitFor({ state: 'detached' });
    await page.keyboard.press('ArrowDown');
    await expect.poll(current).not.toBe(first);
    await expect.poll(current).not.toBeNull();
    await page.close();
  });

  it('gives the focus to the list when the row it was opened for has gone', async () => {
    const { page } = await openSampleCase(browser, base);
    const grid = await composerGrid(page);
    const before = await page.locator(`${grid} .grid-row`).count();
    await page.locator(`${grid} .grid-row:has-text("Plaintiff’s Initial Disclosures")`).click({ button: 'right' });
    await page.click('[role="menu"] [role="menuitem"]:has-text("Delete…")');
    const sheet = page.locator('[role="dialog"]:has-text("Delete")');
    // The question starts on its harmless answer; Tab goes on to the one that deletes.
    await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe('Cancel');
    await page.keyboard.press('Tab');
    await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe('Delete');
    await page.keyboard.press('Enter');
    await sheet.waitFor({ state: 'detached' });
    await expect.poll(() => page.locator(`${grid} .grid-row`).count()).toBe(before - 1);
    await expect.poll(async () => (await focusAt(page, grid)).onTarget).toBe(true);
    await page.close();
  });
});
