// Reports and the audit log on the sample case: a report chosen in the Reports sheet, opened,
// zoomed and saved as CSV (read back by Python's csv module); the audit log filtered and one
// event's change shown.
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';

const base = inject('baseUrl');
const MATTER = 'sample-harlow-v-brightline';

function pythonCsv(text: string): string[][] {
  const script = 'import csv, io, json, sys\nprint(json.dumps(list(csv.reader(io.StringIO(sys.stdin.read(), newline="")))))';
  return JSON.parse(execFileSync('/usr/bin/python3', ['-c', script], { input: text }).toString()) as string[][];
}

async function download(page: Page, button: string): Promise<{ name: string; text: string }> {
  const [file] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: button, exact: true }).click()]);
  return { name: file.suggestedFilename(), text: await readFile((await file.path())!, 'utf8') };
}

describe('reports in a browser', () => {
  let browser: Browser;
  let desktop: Browser;
  beforeAll(async () => {
    browser = await launch();
    desktop = await launch({ desktop: true });
  });
  afterAll(async () => {
    await browser.close();
    await desktop.close();
  });

  it('opens a report from the Reports sheet in its own window', async () => {
    const { page } = await openPage(desktop.context, `${base}index.html?view=case&matter=${MATTER}`);
    await page.waitForSelector('.tabstrip [role="tab"]');
    await page.evaluate(() => window.__fakeShell!.emit('menu', 'file.reports'));
    await page.waitForSelector('[role="dialog"]:has-text("Reports")');
    await expect.poll(() => page.locator('.rp-group').allTextContents()).toEqual(['Producible', 'Work product']);
    await expect.poll(() => page.locator('.rp-choice.off').count()).toBe(3);
    await page.focus('[role="listbox"][aria-label="Reports"]');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await expect.poll(() => page.locator('[role="dialog"]').count()).toBe(0);
    const opened = await page.evaluate(() => window.__fakeShell!.calls.filter((call) => call.cmd === 'open_item').map((call) => call.args));
    expect(opened).toEqual([{ matterId: MATTER, kind: 'report', id: 'disclosure-documents', title: 'Initial disclosure — case-in-chief documents' }]);
    await page.close();
  });

  it('shows a report on pages, zooms it and saves it as CSV', async () => {
    const { page, errors } = await openPage(browser.context, `${base}index.html?view=item&matter=${MATTER}&kind=report&id=witness-directory`);
    await page.waitForSelector('.rp-pages .rp-page');
    await expect.poll(() => page.textContent('.rp-toolbar .pill')).toBe('Work product');
    // Eight columns: the page is landscape letter at 96 pixels an inch.
    const size = await page.$eval('.rp-pages .rp-page', (element) => [element.clientWidth, element.clientHeight]);
    expect(size).toEqual([1056, 816]);
    await expect.poll(() => page.textContent('.rp-pages .rp-page footer')).toMatch(/^Witness directoryPage 1 of \d+$/);
    await page.getByRole('button', { name: 'Zoom in' }).click();
    await expect.poll(() => page.textContent('.rp-zoom-value')).toBe('110 %');
    await page.getByRole('button', { name: 'Zoom out' }).click();
    await page.getByRole('button', { name: 'Zoom out' }).click();
    await expect.poll(() => page.textContent('.rp-zoom-value')).toBe('90 %');
    // The notice stays its five seconds, which reading the file back may outlast on a loaded
    // machine: it is looked for from the click on.
    const [saved] = await Promise.all([
      download(page, 'CSV'),
      page.waitForSelector('.notice-text:text-is("Saved harlow-foods-v.-brightline-logistics-witness-directory.csv")'),
    ]);
    expect(saved.name).toBe('harlow-foods-v.-brightline-logistics-witness-directory.csv');
    const rows = pythonCsv(saved.text);
    expect(rows[0]).toEqual(['Name', 'Role', 'Organization', 'Stance', 'Disclosure', 'Email', 'Telephone', 'Address']);
    expect(rows.length).toBeGreaterThan(1);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('says a report the page cannot build is live only', async () => {
    const { page } = await openPage(browser.context, `${base}index.html?view=item&matter=${MATTER}&kind=report&id=publication-matrix`);
    await expect.poll(() => page.textContent('.rp-live-only')).toBe('Defamation publication matrixLive only');
    await page.close();
  });

  it('filters the audit log, shows an event’s change and exports the shown events', async () => {
    const { page, errors } = await openPage(browser.context, `${base}index.html?view=item&matter=${MATTER}&kind=audit&id=log`);
    await page.waitForSelector('.rp-audit .grid');
    await expect.poll(() => page.locator('.rp-audit .list-toolbar .total').textContent()).toBe('43');
    await page.selectOption('.rp-audit-filters label:has-text("Who") select', { label: 'Quorvane AI' });
    await expect.poll(() => page.locator('.rp-audit .list-toolbar .total').textContent()).toBe('6');
    await page.selectOption('.rp-audit-filters label:has-text("Who") select', { label: 'Everyone' });
    await page.selectOption('.rp-audit-filters label:has-text("Action") select', 'production');
    await expect.poll(() => page.locator('.rp-audit .list-toolbar .total').textContent()).toBe('5');
    await page.getByRole('button', { name: 'Clear' }).click();
    await expect.poll(() => page.locator('.rp-audit .list-toolbar .total').textContent()).toBe('43');
    await page.fill('.rp-audit .list-toolbar input[type="search"]', 'HFI-0019');
    await page.click('.rp-audit .grid [role="row"]:has-text("evidence.privilege")');
    await expect.poll(() => page.locator('.inspector .rp-change tbody tr').allTextContents()).toEqual([
      'privilegePOTENTIALLY_PRIVILEGEDATTORNEY_CLIENT',
    ]);
    const saved = await download(page, 'Export CSV');
    expect(saved.name).toBe(`${MATTER}-audit-log.csv`);
    const rows = pythonCsv(saved.text);
    expect(rows).toHaveLength(2);
    expect(rows[1]!.slice(1, 5)).toEqual(['Dana Whitlock', 'evidence.privilege', 'Evidence', 'HFI-0019']);
    expect(rows[1]!.slice(7)).toEqual(['{"privilege":"POTENTIALLY_PRIVILEGED"}', '{"privilege":"ATTORNEY_CLIENT"}']);
    expect(errors).toEqual([]);
    await page.close();
  });
});
