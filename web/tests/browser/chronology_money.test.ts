import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';
import { openSampleCase, openArea as openAreaIn, rowOf, notice, statusText, showInspector } from './sampleCase';

const base = inject('baseUrl');
const openCase = (browser: Browser) => openSampleCase(browser, base);
const openArea = (page: Page, label: string) => openAreaIn(page, label, 'Proof');
const SHOTS = process.env.QV_CHRONOLOGY_SHOTS;




const field = (page: Page, label: string) => page.locator(`.sheet label:has(.form-label:text-is("${label}"))`).locator('input, select, textarea').first();

describe('transactions, damages and the case graph on the sample case', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('shows a transaction of "1,234.5" as $1,234.50 and sums two selected', async () => {
    const { page, errors } = await openCase(browser);
    await openArea(page, 'Transactions');
    await rowOf(page, 'June freight invoice').waitFor();
    await page.click('.list-toolbar button:text-is("Add Transaction")');
    await field(page, 'Description').fill('Reefer repair deposit');
    await field(page, 'Amount').fill('1,234.5');
    await page.click('.sheet button:text-is("Add")');
    await notice(page, 'Added a transaction');
    const added = rowOf(page, 'Reefer repair deposit');
    await expect.poll(() => added.textContent()).toContain('$1,234.50');
    await rowOf(page, 'Fuel surcharge').click();
    await added.click({ modifiers: ['Control'] });
    await expect.poll(() => statusText(page)).toContain('2 selected · $4,355.00');
    if (SHOTS) await page.screenshot({ path: `${SHOTS}/transactions.png` });
    expect(errors).toEqual([]);
    await page.close();
  });

  it('edits a line’s inputs, sets its figure and approves it, the totals following', async () => {
    const { page, errors } = await openCase(browser);
    await openArea(page, 'Damages');
    await showInspector(page);
    const totals = page.locator('.chron-totals');
    await expect.poll(() => totals.textContent()).toContain('Compensatory$278,520.00');
    await expect.poll(() => totals.textContent()).toContain('Total with trebling$671,760.00');
    await rowOf(page, 'Disposal of the spoiled load').click();
    await page.click('.inspector button:text-is("Inputs")');
    const value = page.locator('.chron-inputs input[aria-label="Value"]').first();
    await value.fill('13,000.00');
    await expect.poll(() => page.locator('.chron-calc .value').textContent()).toBe('$13,000.00');
    await page.locator('.sheet label.checkbox:has-text("Set claimed amount to $13,000.00") input').check();
    await page.click('.sheet button:text-is("Save")');
    await notice(page, 'Updated D-2 inputs');
    await expect.poll(() => totals.textContent()).toContain('Compensatory$279,120.00');
    await expect.poll(() => totals.textContent()).toContain('Added by trebling+$394,440.00');
    await page.locator('.inspector label.checkbox:has-text("Attorney approved") input').click();
    await notice(page, 'Approved D-2');
    await expect.poll(() => page.locator('.inspector .pill:text-is("Attorney approved")').count()).toBe(1);
    if (SHOTS) await page.screenshot({ path: `${SHOTS}/damages.png` });
    expect(errors).toEqual([]);
    await page.close();
  });

  it('opens a computed line with its computation, and refuses an unknown evidence code', async () => {
    const { page, errors } = await openCase(browser);
    await openArea(page, 'Damages');
    await rowOf(page, 'Treble damages').dblclick();
    await page.waitForSelector('.chron-item-head h1:text-is("Treble damages for the bailment loss")');
    const computation = page.locator('.panel:has(h3:text-is("Computation"))');
    await expect.poll(() => computation.textContent()).toContain('3 × $196,620.00$589,860.00');
    await openArea(page, 'Transactions');
    await rowOf(page, 'Fuel surcharge').click();
    await page.keyboard.press('Enter');
    await page.waitForSelector('.chron-item-head h1:text-is("Fuel surcharge, second quarter")');
    await page.click('.chron-item-head:visible button:text-is("Edit")');
    await field(page, 'Evidence').fill('HFI-0014, ZZZ-9999');
    await page.click('.sheet button:text-is("Save")');
    await notice(page, 'There is no ZZZ-9999 in this matter.');
    await expect.poll(() => page.locator('.sheet').count()).toBe(1);
    if (SHOTS) await page.screenshot({ path: `${SHOTS}/transaction-item.png` });
    expect(errors).toEqual([]);
    await page.close();
  });

  it('draws the graph at its fitted scale from the start, each dashed edge a curve of its own', async () => {
    const { page, errors } = await openCase(browser);
    // Every change the drawing's own style goes through once it is in the page.
    await page.evaluate(() => {
      const changes: string[] = [];
      (window as unknown as { graphStyleChanges: string[] }).graphStyleChanges = changes;
      new MutationObserver((records) => {
        for (const record of records) {
          if (record.target instanceof SVGSVGElement && record.target.closest('.chron-graph')) changes.push(record.oldValue ?? '');
        }
      }).observe(document.body, { subtree: true, attributes: true, attributeFilter: ['style'], attributeOldValue: true });
    });
    await openArea(page, 'Case graph');
    await page.waitForSelector('.chron-graph .node');
    await expect.poll(() => page.locator('.chron-zoom').textContent()).toMatch(/^\d+%$/);
    // Drawn first unscaled and then moved to the fit, every label would be laid out twice.
    expect(await page.evaluate(() => (window as unknown as { graphStyleChanges: string[] }).graphStyleChanges)).toEqual([]);
    expect(await page.locator('.chron-graph svg[role="img"]').getAttribute('style')).toMatch(/^transform: translate\(.+\) scale\(.+\);$/);
    // The engine dashes a path whole for every tile it paints: one curve per dashed path.
    const dashed = await page.locator('.chron-graph .edge.CONTRADICTS path').evaluateAll((paths) =>
      paths.map((path) => ({ curves: (path.getAttribute('d') ?? '').split('M').length - 1, dashes: getComputedStyle(path).strokeDasharray })),
    );
    expect(dashed.length).toBeGreaterThan(1);
    for (const path of dashed) expect(path).toEqual({ curves: 1, dashes: '5px, 4px' });
    expect(errors).toEqual([]);
    await page.close();
  });

  it('zooms the graph by keys, fades what a selection does not reach and opens a node by double click', async () => {
    const { page, errors } = await openCase(browser);
    await openArea(page, 'Case graph');
    await page.waitForSelector('.chron-graph .node');
    const zoom = page.locator('.chron-zoom');
    await expect.poll(() => zoom.textContent()).toMatch(/^\d+%$/);
    const first = Number((await zoom.textContent())!.replace('%', ''));
    await page.locator('.chron-graph').focus();
    await page.keyboard.press('=');
    await expect.poll(async () => Number((await zoom.textContent())!.replace('%', ''))).toBe(Math.round(first * 1.2));
    await page.keyboard.press('0');
    await expect.poll(async () => Number((await zoom.textContent())!.replace('%', ''))).toBe(first);
    const node = page.locator('.chron-graph .node', { hasText: 'Tomás Reyes' });
    await node.click();
    await expect.poll(() => statusText(page)).toMatch(/Tomás Reyes · \d+ links?/);
    await expect.poll(() => page.locator('.chron-graph .node.faded').count()).toBeGreaterThan(10);
    await expect.poll(() => node.getAttribute('class')).toBe('node selected');
    // The edges the selection reaches stay drawn in full, the others faint.
    const edges = await page.locator('.chron-graph path.edge').evaluateAll((paths) => paths.map((path) => path.getAttribute('class')));
    expect(edges.some((look) => look?.includes('faded'))).toBe(true);
    expect(edges.some((look) => !look?.includes('faded'))).toBe(true);
    if (SHOTS) await page.screenshot({ path: `${SHOTS}/graph.png` });
    await node.dblclick();
    await page.waitForSelector('.tabstrip [role="tab"]:has-text("Tomás Reyes")');
    expect(errors).toEqual([]);
    await page.close();
  });
});
