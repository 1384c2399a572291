// The Time area on the sample backend, in a real browser: hours typed by hand, a day approved
// and undone, the timer through the status bar, a refused rate, and both billing files read
// back by readers of their own.
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';
import { readLedes1998B } from './timeLedesReader';

const base = inject('baseUrl');
const SAMPLE_CASE = 'index.html?view=case&matter=sample-harlow-v-brightline';
const SHOTS = process.env.QV_TIME_SHOTS;

async function openTime(browser: Browser, theme?: 'light' | 'dark') {
  const opened = await openPage(browser.context, base + SAMPLE_CASE);
  const { page } = opened;
  await page.setViewportSize({ width: 1040, height: 640 });
  if (theme) await page.evaluate((value) => document.documentElement.setAttribute('data-theme', value), theme);
  await page.waitForSelector('.tabstrip [role="tab"]');
  await page.click('.nav-group:has-text("Work")');
  await page.getByRole('button', { name: 'Time', exact: true }).click();
  await page.waitForSelector('.time-view .grid-row');
  return opened;
}

async function shot(page: Page, name: string) {
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/${name}.png` });
}

const notice = (page: Page, text: string) => page.locator('.notice', { hasText: text });
const sheet = (page: Page, title: string) => page.locator('[role="dialog"]', { hasText: title });

async function rowCells(page: Page, text: string): Promise<string[]> {
  const row = page.locator('.time-view .grid-row', { hasText: text }).first();
  await row.waitFor();
  return row.locator('[role="gridcell"]').allTextContents();
}

function pythonCsv(text: string): string[][] {
  const script = 'import csv, io, json, sys\nprint(json.dumps(list(csv.reader(io.StringIO(sys.stdin.read(), newline="")))))';
  return JSON.parse(execFileSync('python3', ['-c', script], { input: text }).toString()) as string[][];
}

async function downloadBytes(page: Page, button: string): Promise<Uint8Array> {
  const [file] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: button }).click()]);
  return new Uint8Array(await readFile((await file.path())!));
}

async function download(page: Page, button: string): Promise<string> {
  return new TextDecoder().decode(await downloadBytes(page, button));
}

describe('the Time area in a browser', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('saves 0.05 hours typed by hand as six minutes', async () => {
    const { page, errors } = await openTime(browser);
    await shot(page, 'day');
    await page.getByRole('button', { name: 'Add entry' }).click();
    const form = sheet(page, 'Add Time Entry');
    await form.getByLabel('Activity', { exact: true }).fill('Proofread the exhibit list');
    await form.getByLabel('Start').fill('15:00');
    await form.getByPlaceholder('1.5').fill('0.05');
    await shot(page, 'entry-form');
    await form.getByRole('button', { name: 'Add', exact: true }).click();
    await notice(page, 'Added 0.1 h on').waitFor();
    const cells = await rowCells(page, 'Proofread the exhibit list');
    expect(cells[1]).toBe('0:06 · 0.1');
    expect(cells.at(-1)).toBe('Captured');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('shows an entry in the inspector and opens it in a tab of its own', async () => {
    const { page, errors } = await openTime(browser, 'light');
    await page.click('.time-view .grid-row:has-text("Marcus B.")');
    // The toggle says whether the inspector is shown: the inspector may take a moment to appear.
    const toggle = page.locator('[aria-label="Show or hide inspector"]:visible');
    if ((await toggle.getAttribute('aria-pressed')) !== 'true') await toggle.click();
    const inspector = page.locator('.time-inspector');
    await inspector.waitFor();
    await expect.poll(() => inspector.textContent()).toContain('Marcus Bell · Paralegal');
    await expect.poll(() => inspector.textContent()).toContain('(current)');
    await shot(page, 'inspector');
    // The inspector narrows the list, which may give up the timekeeper's column: the row is the
    // one the click selected.
    await page.dblclick('.time-view .grid-row[aria-selected="true"]');
    await page.waitForSelector('.time-item h1');
    await expect.poll(() => page.textContent('.tabstrip [role="tab"][aria-selected="true"]')).toMatch(/^\d+\.\d h · Marcus Bell/);
    await expect.poll(() => page.textContent('.time-item')).toContain('Captured');
    await shot(page, 'item');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('refuses more than 16 hours and keeps the form', async () => {
    const { page } = await openTime(browser);
    await page.getByRole('button', { name: 'Add entry' }).click();
    const form = sheet(page, 'Add Time Entry');
    await form.getByLabel('Activity', { exact: true }).fill('Too long');
    await form.getByPlaceholder('1.5').fill('16.5');
    await form.getByRole('button', { name: 'Add', exact: true }).click();
    await form.locator('.form-error').waitFor();
    await expect.poll(() => form.isVisible()).toBe(true);
    await page.close();
  });

  it('approves the day and undoes it', async () => {
    const { page, errors } = await openTime(browser, 'dark');
    const button = page.locator('.time-footer button');
    const label = (await button.textContent()) ?? '';
    const count = Number(/\((\d+)\)/.exec(label)?.[1]);
    expect(count).toBeGreaterThan(0);
    await button.click();
    await notice(page, `Approved ${count} ${count === 1 ? 'entry' : 'entries'} for`).waitFor();
    await page.waitForFunction(() => document.querySelector('.time-footer button')?.textContent === 'Approve day');
    const statuses = await page.locator('.time-view .grid-row .pill').allTextContents();
    expect(statuses.every((status) => status === 'Approved')).toBe(true);
    await shot(page, 'approved');
    await notice(page, 'Approved').getByRole('button', { name: 'Undo' }).click();
    await notice(page, 'Undid approved').waitFor();
    await page.waitForFunction((n) => document.querySelector('.time-footer button')?.textContent === `Approve day (${n})`, count);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('runs the timer in the status bar and stops it into a captured entry', async () => {
    const { page, errors } = await openTime(browser);
    await page.getByLabel('What the timer is for').fill('Prepare the hearing binder');
    await page.getByRole('button', { name: 'Start', exact: true }).click();
    await notice(page, 'Timer started').waitFor();
    const status = page.locator('.statusbar .time-status');
    await status.waitFor();
    await expect.poll(() => status.getAttribute('title')).toBe('Prepare the hearing binder');
    await expect.poll(() => status.textContent()).toMatch(/^0:\d\dPrepare the hearing binderStop$/);
    await shot(page, 'timer');
    await status.getByRole('button', { name: 'Stop' }).click();
    await notice(page, 'Timer stopped').waitFor();
    await status.waitFor({ state: 'detached' });
    await page.locator('.time-view .grid-row', { hasText: 'Prepare the hearing binder' }).filter({ hasText: 'Captured' }).waitFor();
    const cells = await rowCells(page, 'Prepare the hearing binder');
    expect(cells[1]).toBe('0:06 · 0.1');
    expect(cells.at(-1)).toBe('Captured');
    await expect.poll(() => page.getByLabel('What the timer is for').inputValue()).toBe('');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('refuses an hourly rate of 5,000.01', async () => {
    const { page } = await openTime(browser, 'dark');
    await page.getByRole('tab', { name: 'Rates' }).click();
    await page.waitForSelector('.time-view .grid-row:has-text("Everyone in the firm")');
    await shot(page, 'rates');
    await page.getByRole('button', { name: 'Set rate' }).click();
    const form = sheet(page, 'Set Rate');
    await form.getByPlaceholder('450.00').fill('5,000.01');
    await expect.poll(() => form.getByPlaceholder('450.00').inputValue()).toBe('5000.01');
    await form.getByRole('button', { name: 'Set rate' }).click();
    await form.locator('.form-error').waitFor();
    await shot(page, 'rate-refused');
    await form.getByPlaceholder('450.00').fill('5000');
    await form.getByRole('button', { name: 'Set rate' }).click();
    await notice(page, 'Set rate').waitFor();
    await page.waitForSelector('.time-view .grid-row:has-text("$5,000.00/h")');
    await page.close();
  });

  it('downloads the CSV and the LEDES file of the period, each read by its own reader', async () => {
    const { page, errors } = await openTime(browser);
    await page.getByRole('tab', { name: 'Expenses' }).click();
    await page.waitForSelector('.time-view .grid-row');
    await shot(page, 'expenses');
    await page.getByRole('tab', { name: 'Report' }).click();
    await page.waitForSelector('.time-figure');
    await page.waitForFunction(() => {
      const button = [...document.querySelectorAll('button')].find((b) => b.textContent === 'Export CSV');
      return button && !button.disabled;
    });
    await shot(page, 'report');

    // The notice lasts five seconds, which fetching the file may outlast on a loaded machine.
    const [csv] = await Promise.all([download(page, 'Export CSV'), notice(page, 'Saved sample-harlow-v-brightline-time-').waitFor()]);
    const rows = pythonCsv(csv);
    expect(rows[0]![0]).toBe('Date');
    expect(rows.some((row) => row[0] === 'Expenses')).toBe(true);
    expect(csv.endsWith('\n')).toBe(false);

    // The bytes as saved: the reader refuses any that is not printable ASCII.
    const items = readLedes1998B(await downloadBytes(page, 'Export LEDES'));
    expect(items.length).toBeGreaterThan(0);
    expect(new Set(items.map((item) => item['EXP/FEE/INV_ADJ_TYPE']))).toEqual(new Set(['F', 'E']));
    expect(items[0]!.LAW_FIRM_MATTER_ID).toBe('2024-CV-03117');
    expect(errors).toEqual([]);
    await page.close();
  });
});
