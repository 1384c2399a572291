import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';

import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';
import { openSampleCase, openArea as openAreaIn, rowOf, notice } from './sampleCase';

const base = inject('baseUrl');
const openCase = (browser: Browser) => openSampleCase(browser, base);
const openArea = (page: Page, label: string) => openAreaIn(page, label, 'Discovery');




function pythonCsv(text: string): string[][] {
  const script = 'import csv, io, json, sys\nprint(json.dumps(list(csv.reader(io.StringIO(sys.stdin.read(), newline="")))))';
  return JSON.parse(execFileSync('/usr/bin/python3', ['-c', script], { input: text }).toString()) as string[][];
}

describe('the discovery areas on the sample case', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('resolves a gap from its menu and undoes it', async () => {
    const { page, errors } = await openCase(browser);
    await openArea(page, 'Gaps');
    const gap = rowOf(page, 'No maintenance record for the reefer unit');
    await gap.click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Mark Resolved', exact: true }).click();
    await notice(page, 'Resolved “No maintenance record for the reefer unit”');
    await expect.poll(() => gap.textContent()).toContain('Resolved');
    await page.click('.notice-action:has-text("Undo")');
    await notice(page, 'Undid resolved “No maintenance record for the reefer unit”');
    await expect.poll(() => gap.textContent()).toContain('Open');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('keeps the Add gap form open when the fact number is unknown', async () => {
    const { page, errors } = await openCase(browser);
    await openArea(page, 'Gaps');
    await page.click('.list-toolbar button:has-text("Add gap")');
    const form = page.locator('[role="dialog"]');
    await form.locator('input').first().fill('No photographs of the trailer seal');
    await form.locator('textarea').fill('Nothing shows the seal on arrival.');
    await form.getByPlaceholder('46').fill('99');
    await form.locator('button:text-is("Add")').click();
    await notice(page, 'There is no Fact 99 in this case.');
    await expect.poll(() => form.isVisible()).toBe(true);
    await form.getByPlaceholder('46').fill('9');
    await form.locator('button:text-is("Add")').click();
    await notice(page, 'Added gap “No photographs of the trailer seal”');
    await expect.poll(() => rowOf(page, 'No photographs of the trailer seal').textContent()).toContain('Fact 9');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('makes a set from pasted requests and records a response', async () => {
    const { page, errors } = await openCase(browser);
    await openArea(page, 'Requests');
    await page.click('.list-toolbar button:has-text("Add set")');
    const form = page.locator('[role="dialog"]');
    await form.getByPlaceholder('Plaintiff’s First Requests for Production').fill('Plaintiff’s Third Requests for Production');
    await form.locator('textarea').fill('Request No. 1: The dock camera footage.\r\nRequest No. 2: The pickup checklist\r\nfor the July 18 load.');
    await form.locator('button:text-is("Add")').click();
    await notice(page, 'Added “Plaintiff’s Third Requests for Production”');
    const row = rowOf(page, 'Plaintiff’s Third Requests');
    await expect.poll(() => row.textContent()).toContain('Awaiting response');
    // Opened by a click and Enter: the list reads the sets again after the add, and on a loaded
    // machine that answer can land between the two clicks of a double-click, which then never
    // counts as one; the grid keeps its current row across a new answer.
    await row.click();
    await page.keyboard.press('Enter');
    await page.waitForSelector('.dv-item-head h1:text-is("Plaintiff’s Third Requests for Production")');
    await expect.poll(() => page.locator('.dv-panel:visible h3').allTextContents()).toEqual([
      'Request for Production No. 1',
      'Request for Production No. 2',
    ]);
    await expect.poll(() => page.locator('.dv-panel:visible').nth(1).textContent()).toContain('The pickup checklist for the July 18 load.');
    await page.locator('.dv-panel:visible').nth(1).locator('button:text-is("Record Response")').click();
    const sheet = page.locator('[role="dialog"]');
    await sheet.locator('textarea').nth(2).fill('Harlow will produce the checklist.');
    await sheet.locator('button:text-is("Save")').click();
    await notice(page, 'Recorded the response to No. 2');
    await expect.poll(() => page.locator('.dv-panel:visible').nth(1).textContent()).toContain('Harlow will produce the checklist.');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('exports a disclosure as a CSV that Python reads back', async () => {
    const { page, errors } = await openCase(browser);
    await openArea(page, 'Disclosures');
    await rowOf(page, 'Plaintiff’s Initial Disclosures').dblclick();
    await page.waitForSelector('.dv-item-head h1:text-is("Plaintiff’s Initial Disclosures")');
    const [file] = await Promise.all([page.waitForEvent('download'), page.click('.dv-item-head button:text-is("Export")')]);
    expect(file.suggestedFilename()).toBe('Plaintiffs Initial Disclosures.csv');
    await notice(page, 'Exported Plaintiff’s Initial Disclosures');
    const rows = pythonCsv(await readFile((await file.path())!, 'utf8'));
    expect(rows.slice(0, 5)).toEqual([
      ['Plaintiff’s Initial Disclosures'],
      ['Rule 26(a)(1) · served 15 Oct 2024'],
      [],
      ['A. Individuals likely to have discoverable information'],
      ['Name', 'Role', 'Contact', 'Subjects of information'],
    ]);
    expect(rows).toContainEqual(['Value of the spoiled goods', '$184,220.00', 'Invoice value of the July 18, 2024 load.', 'HFI-0006']);
    expect(rows).toContainEqual(['D. Insurance agreements']);
    expect(rows.at(-1)).toEqual(['Harlow Foods cargo and stock throughput policy', 'Harlow Foods, Inc.', 'Located']);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('records Deny for three matrix rows, one already denied', async () => {
    const { page, errors } = await openCase(browser);
    await openArea(page, 'Pleadings');
    await page.click('.subtab:has-text("Matrix")');
    await rowOf(page, 'Harlow Foods, Inc. is a Delaware').click();
    await page.keyboard.press('Shift+ArrowDown');
    await page.keyboard.press('Shift+ArrowDown');
    await rowOf(page, 'This Court has jurisdiction').click({ button: 'right', modifiers: ['Shift'] });
    await page.getByRole('menuitem', { name: 'Record Deny for 3', exact: true }).click();
    await notice(page, 'Recorded deny for 2 paragraphs');
    await expect.poll(() => rowOf(page, 'Brightline Logistics, LLC is a carrier').textContent()).toContain('Deny');
    await page.click('.notice-action:has-text("Undo")');
    await notice(page, 'Undid recorded deny for 2 paragraphs');
    await expect.poll(() => rowOf(page, 'Brightline Logistics, LLC is a carrier').textContent()).toContain('Admit');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('steps through the complaint’s paragraphs with the keys, each heading shown once', async () => {
    const { page, errors } = await openCase(browser);
    await openArea(page, 'Pleadings');
    await page.locator('.grid-row:visible').filter({ has: page.locator('.grid-cell span:text-is("Complaint")') }).dblclick();
    await page.waitForSelector('.dv-caption h2:text-is("Complaint")');
    await expect.poll(() => page.locator('.dv-heading:text-is("Parties")').count()).toBe(1);
    await expect.poll(() => page.locator('.dv-heading:text-is("Count I — Breach of contract")').count()).toBe(1);
    await page.focus('.dv-doc');
    await page.keyboard.press('Home');
    await page.waitForSelector('.dv-side h3:text-is("Complaint ¶ 1")');
    await page.keyboard.press('ArrowDown');
    await page.waitForSelector('.dv-side h3:text-is("Complaint ¶ 2")');
    await page.keyboard.press('End');
    await page.waitForSelector('.dv-side h3:text-is("Complaint ¶ 88")');
    await expect.poll(() => page.locator('.dv-paragraph[aria-selected="true"]').isVisible()).toBe(true);
    await page.keyboard.press('Escape');
    await page.waitForSelector('.dv-side dt:text-is("Allegations")');
    expect(errors).toEqual([]);
    await page.close();
  });
});
