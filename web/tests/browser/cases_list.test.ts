import type { Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';

const base = inject('baseUrl');

function names(page: Page) {
  return page.locator('[role="row"][data-id] .cases-title strong').allTextContents();
}

function selectedName(page: Page) {
  return page.locator('[role="row"][aria-selected="true"] .cases-title strong').textContent();
}

describe('the cases window in a browser, on the sample cases', () => {
  let browser: Browser;
  let page: Page;
  let errors: string[];
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());
  beforeEach(async () => {
    ({ page, errors } = await openPage(browser.context, base));
    await page.waitForSelector('[role="row"][data-id]');
    return () => page.close();
  });

  it('lists open cases by name, the closed one last, with the first selected', async () => {
    await expect.poll(() => names(page)).toEqual([
      'Harlow Foods v. Brightline Logistics',
      'In re Calloway Street Fire',
      'Okafor v. Meridian Health Partners',
      'Veldt Supply Agreement Review',
    ]);
    await expect.poll(() => page.textContent('.head-firms')).toBe('Sample');
    await expect.poll(() => page.locator('[role="columnheader"]').allTextContents()).toEqual(['Case', 'Number', 'Your role', 'Court']);
    const closed = page.locator('[role="row"][data-id]').last();
    await expect.poll(() => closed.locator('.pill').textContent()).toBe('Closed');
    await expect.poll(() => closed.locator('[role="gridcell"]').nth(1).textContent()).toBe('—');
    await expect.poll(() => selectedName(page)).toBe('Harlow Foods v. Brightline Logistics');
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('placeholder'))).toBe('Filter');
    await expect.poll(() => page.isVisible('text=New Case')).toBe(true);
    await expect.poll(() => page.isVisible('text=Sign out')).toBe(false);
    expect(errors).toEqual([]);
  });

  it('filters on name, number, caption and firm, and says when nothing matches', async () => {
    await page.fill('.head-filter', '  OKAFOR ');
    await expect.poll(() => names(page)).toEqual(['Okafor v. Meridian Health Partners']);
    await page.fill('.head-filter', '2024-cv-03117');
    await expect.poll(() => names(page)).toEqual(['Harlow Foods v. Brightline Logistics']);
    await page.fill('.head-filter', 'whitlock');
    await expect.poll(() => names(page)).toHaveLength(4);
    await page.fill('.head-filter', 'no such case');
    await expect.poll(() => page.textContent('.cases-empty')).toBe('No matches');
    await expect.poll(() => page.locator('[role="columnheader"]').count()).toBe(0);
  });

  it('moves the selection with the arrow keys, stopping at the ends', async () => {
    await page.keyboard.press('ArrowUp');
    await expect.poll(() => selectedName(page)).toBe('Harlow Foods v. Brightline Logistics');
    for (let i = 0; i < 5; i += 1) await page.keyboard.press('ArrowDown');
    await expect.poll(() => selectedName(page)).toBe('Veldt Supply Agreement Review');
    await page.keyboard.press('ArrowUp');
    await expect.poll(() => selectedName(page)).toBe('Okafor v. Meridian Health Partners');
  });

  it('keeps a selection the filter hides, opening nothing until another row is chosen', async () => {
    await page.click('text=Okafor v. Meridian Health Partners');
    await page.fill('.head-filter', 'harlow');
    await expect.poll(() => page.locator('[role="row"][aria-selected="true"]').count()).toBe(0);
    await expect.poll(() => page.isDisabled('button:text-is("Open")')).toBe(true);
    await page.keyboard.press('Enter');
    expect(new URL(page.url()).search).toBe('');
    await page.keyboard.press('ArrowDown');
    await expect.poll(() => selectedName(page)).toBe('Harlow Foods v. Brightline Logistics');
  });

  it.each([
    ['Enter', async (p: Page) => {
      await p.keyboard.press('ArrowDown');
      await p.keyboard.press('Enter');
    }],
    ['a double click', (p: Page) => p.dblclick('text=In re Calloway Street Fire')],
    ['Open', async (p: Page) => {
      await p.click('text=In re Calloway Street Fire');
      await p.click('button:text-is("Open")');
    }],
  ])('opens the selected case with %s', async (_, open) => {
    await open(page);
    await page.waitForURL(/view=case/);
    expect(new URL(page.url()).searchParams.get('matter')).toBe('sample-calloway-street-fire');
    await page.waitForSelector('[data-view="case"]');
  });

  it('reloads the list when another window opens a sample case', async () => {
    const other = await browser.context.newPage();
    await other.goto(base);
    await other.evaluate(() => {
      const made = {
        id: 'sample-acme-v-roe-1',
        name: 'Acme v. Roe',
        caption: 'Acme v. Roe',
        court: null,
        caseNumber: null,
        practiceArea: 'LITIGATION',
        role: 'LEAD_ATTORNEY',
        closedAt: null,
        firm: { id: 'firm-whitlock-reyes', name: 'Whitlock & Reyes LLP' },
      };
      localStorage.setItem('qv.sample.opened', JSON.stringify([made]));
    });
    await expect.poll(() => names(page)).toContain('Acme v. Roe');
    await expect.poll(async () => (await names(page))[0]).toBe('Acme v. Roe');
    await other.evaluate(() => localStorage.removeItem('qv.sample.opened'));
    await other.close();
  });
});

describe('the launch screens in a browser', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('previews the sign-in screen, whose browser sign-in is off and whose server field is a button away', async () => {
    const { page, errors } = await openPage(browser.context, base + '?stage=signin');
    await page.waitForSelector('.launch .form h1');
    await expect.poll(() => page.isDisabled('text=Sign in with your browser')).toBe(true);
    await expect.poll(() => page.locator('.server-field').count()).toBe(0);
    await page.click('text=Server…');
    await page.fill('.server-field input', '  https://firm.example  ');
    await page.click('.form h1');
    await expect.poll(() => page.evaluate(() => localStorage.getItem('qv.server'))).toBe('https://firm.example');
    await expect.poll(() => page.locator('.notices').count()).toBe(0);
    await page.click('text=Open the sample case');
    await page.waitForURL(/view=case/);
    await expect.poll(() => page.evaluate(() => localStorage.getItem('qv.backend'))).toBe('sample');
    expect(errors).toEqual([]);
    await page.evaluate(() => localStorage.clear());
    await page.close();
  });

  it('previews the update screen, whose install finds nothing to install outside the program', async () => {
    const { page } = await openPage(browser.context, base + '?stage=update');
    await expect.poll(() => page.textContent('.form h1')).toBe('Update required');
    await page.click('text=Restart to Update');
    await page.waitForSelector('text=Quorvane is up to date');
    await page.close();
  });
});
