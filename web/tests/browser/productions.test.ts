// Productions on the sample case: a set opened, filled, refused until stamped, stamped and
// recorded as produced, its log and the set exported and read back by Python's csv module.
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';

const base = inject('baseUrl');
const SAMPLE_CASE = 'index.html?view=case&matter=sample-harlow-v-brightline';

const notice = (page: Page, text: string) => page.waitForSelector(`.notice-text:text-is("${text}")`);

function pythonCsv(text: string): string[][] {
  const script = 'import csv, io, json, sys\nprint(json.dumps(list(csv.reader(io.StringIO(sys.stdin.read(), newline="")))))';
  return JSON.parse(execFileSync('/usr/bin/python3', ['-c', script], { input: text }).toString()) as string[][];
}

async function download(page: Page, button: string): Promise<{ name: string; text: string }> {
  const [file] = await Promise.all([page.waitForEvent('download'), page.locator('.pr-toolbar:visible').getByRole('button', { name: button, exact: true }).click()]);
  return { name: file.suggestedFilename(), text: await readFile((await file.path())!, 'utf8') };
}

describe('productions in a browser', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('takes a new set from open to produced and exports its log and contents', async () => {
    const { page, errors } = await openPage(browser.context, base + SAMPLE_CASE);
    await page.waitForSelector('.tabstrip [role="tab"]');
    await page.setViewportSize({ width: 1040, height: 640 });
    const group = page.locator('.nav-group[title="Discovery"]');
    if ((await group.getAttribute('aria-pressed')) !== 'true') await group.click();
    await page.click('.nav-entry:has-text("Productions")');
    await page.locator('.list-toolbar:visible h2:text-is("Productions")').waitFor();
    await expect.poll(() => page.locator('.list-toolbar:visible .total').textContent()).toBe('3');

    await page.getByRole('button', { name: 'New production' }).click();
    await expect.poll(() => page.inputValue('[role="dialog"] input')).toBe('HARLOW-003');
    await page.getByRole('button', { name: 'Create' }).click();
    await notice(page, 'Opened HARLOW-003');
    await page.locator('.grid-row:visible', { hasText: 'HARLOW-003' }).dblclick();
    await page.locator('.pr-toolbar:visible h2:text-is("HARLOW-003")').waitFor();

    await page.getByRole('button', { name: 'Add documents' }).click();
    await page.fill('[role="dialog"] textarea', 'hfi-0013, HFI-9999');
    await expect.poll(() => page.locator('.pr-codes li').allTextContents()).toEqual([
      expect.stringContaining('HFI-0013'),
      'HFI-9999 Not in the vault',
    ]);
    await page.locator('[role="dialog"]').getByRole('button', { name: 'Add', exact: true }).click();
    await notice(page, 'Added 1 document to HARLOW-003');
    // The set is read again after the write; its readiness is judged on what it now holds.
    await expect.poll(() => page.locator('.grid-row:visible', { hasText: 'HFI-0013' }).count()).toBeGreaterThan(0);

    await page.getByRole('button', { name: 'Mark produced' }).click();
    await notice(page, 'Stamp the set first: 1 document with no Bates number.');

    await page.getByRole('button', { name: 'Assign Bates' }).click();
    await page.waitForSelector('[role="dialog"]:has-text("Assign Bates numbers to HARLOW-003?")');
    await expect.poll(() => page.locator('[role="dialog"] p.mono').textContent()).toBe('HFI0016–HFI0019');
    await page.getByRole('button', { name: 'Assign', exact: true }).click();
    await notice(page, 'Stamped HARLOW-003 from HFI0016');
    await expect.poll(() => page.textContent('.pr-toolbar:visible .pr-range')).toBe('HFI0016–HFI0019');

    await page.getByRole('button', { name: 'Mark produced' }).click();
    await page.getByRole('button', { name: 'Record produced' }).click();
    await notice(page, 'Recorded HARLOW-003 as produced');
    await expect.poll(() => page.locator('.pr-toolbar:visible').getByRole('button', { name: 'Add documents' }).count()).toBe(0);

    const log = await download(page, 'Export log');
    expect(log.name).toBe('HARLOW-003 privilege log.csv');
    expect(pythonCsv(log.text)).toEqual([['Bates', 'Date', 'Author', 'Recipients', 'Privilege', 'Description']]);
    await notice(page, 'Exported the HARLOW-003 privilege log');

    const set = await download(page, 'Export production');
    expect(set.name).toBe('HARLOW-003 production.csv');
    expect(pythonCsv(set.text)).toEqual([
      ['Bates begin', 'Bates end', 'Document', 'Description', 'Custodian', 'Date', 'Status'],
      ['HFI0016', 'HFI0019', 'HFI-0013', expect.any(String), 'Lena Ortiz', expect.stringMatching(/^\d{4}-\d{2}-\d{2}$/), 'Produced'],
    ]);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('exports the produced set’s privilege log sorted by Bates', async () => {
    const { page } = await openPage(browser.context, `${base}index.html?view=item&matter=sample-harlow-v-brightline&kind=production&id=prod-vol-001`);
    await page.locator('.pr-toolbar h2:text-is("HARLOW-001")').waitFor();
    await page.getByRole('tab', { name: /Privilege log/ }).click();
    await expect.poll(() => page.locator('.grid-row:visible').count()).toBe(1);
    const log = await download(page, 'Export log');
    const rows = pythonCsv(log.text);
    expect(rows).toHaveLength(2);
    expect(rows[1]!.slice(4)).toEqual(['Attorney–client', 'Email to counsel seeking legal advice on the claim against the carrier.']);
    await page.close();
  });

  it('wraps the set’s toolbar around its controls in the item window at its smallest, 720 × 480', async () => {
    const { page } = await openPage(browser.context, `${base}index.html?view=item&matter=sample-harlow-v-brightline&kind=production&id=prod-vol-001`);
    await page.setViewportSize({ width: 720, height: 480 });
    const toolbar = page.locator('.pr-toolbar:visible');
    await toolbar.locator('h2:text-is("HARLOW-001")').waitFor();
    const layout = await toolbar.evaluate((bar) => {
      const box = bar.getBoundingClientRect();
      const tabs = bar.parentElement!.querySelector('.subtabs')!.getBoundingClientRect();
      const outside = [...bar.children].filter((child) => {
        const own = child.getBoundingClientRect();
        return own.top < box.top - 0.5 || own.bottom > box.bottom + 0.5 || own.right > box.right + 0.5;
      });
      return { outside: outside.map((child) => child.textContent || child.getAttribute('aria-label')), tabsBelow: tabs.top >= box.bottom - 0.5 };
    });
    expect(layout).toEqual({ outside: [], tabsBelow: true });
    await page.close();
  });
});
