// Odd values from the service, as a case window in the program meets them: a date the service
// could not write, a size of a petabyte, and names carrying the controls that reorder text (an
// override before "txt.exe" would show "exe.txt"). Measured where chromium draws them.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';

const base = inject('baseUrl');
const RLO = '\u202E';

// Serialised into the page after the stand-in shell: it must use nothing from outside.
function serveOddEvidence(override: string): void {
  localStorage.setItem('qv.backend', 'live');
  const shell = window.__fakeShell!;
  const matter = {
    id: 'm1', name: `Abara ${override}v. Lund`, caption: 'ABARA v. LUND', court: null, caseNumber: null,
    practiceArea: 'LITIGATION', role: 'LEAD_ATTORNEY', closedAt: null, firm: { id: 'f1', name: 'Lindqvist Partners' },
    description: null, filedAt: null, judge: null, capabilities: ['matter.read'],
    standing: { firm: 'ok', readOnlyUntil: null, suspended: false, closed: false, moduleHeld: false },
    badges: { evidence: 3, unresolved: 0, gaps: 0, affidavits: 0, review: 0, tasks: 0, deadlines: 0 },
  };
  const row = (id: string, code: string, title: string, dateCreated: string | null, byteSize: number) => ({
    id, code, title, custodian: 'D. Okafor',
    evidenceType: 'CORRESPONDENCE', privilege: 'NON_PRIVILEGED', confidentiality: 'CONFIDENTIAL', productionStatus: 'INGESTED',
    significance: null, mimeType: 'application/pdf', byteSize, pageCount: 2,
    dateCreated, uploadedAt: '2024-10-28T15:00:00.000Z',
    batesBegin: null, batesEnd: null, linkCounts: { facts: 0, counts: 0 }, location: 'QUORVANE', path: null,
  });
  const rows = [
    row('ev-1', 'HFI-0001', `Invoice ${override}txt.exe`, 'not-a-date', 10 ** 15),
    row('ev-2', 'HFI-0002', 'Invoice txt.exe', '2024-03-05T00:00:00Z', 48_213),
    row('ev-3', `HFI-${override}0003`, 'Delivery note', '2023-11-20T00:00:00Z', 1_500_000),
  ];
  const detail = (item: (typeof rows)[number]) => ({
    ...item, version: '1', description: null, notes: null, authenticationNote: null, source: null, dateNote: null,
    uploadedBy: 'Ines Abara', originalFilename: item.title, sha256: 'ab'.repeat(32), integrityOk: true,
    significanceNote: null, flagged: null, previewable: false, downloadable: false,
    links: { counts: [], facts: [], people: [] }, family: { members: [] }, annotations: [],
  });
  const answers: Record<string, (args: unknown) => unknown> = {
    'plugin:app|version': () => '0.1.29',
    api_meta: () => ({ apiVersion: 1, minDesktopVersion: '0.1.0' }),
    auth_restore: () => true,
    open_item: () => null,
    api_request: (args) => {
      const url = new URL((args as { path: string }).path, 'http://service.invalid');
      if (url.pathname === '/api/v1/matters/m1') return matter;
      if (url.pathname === '/api/v1/matters/m1/evidence') return { items: rows, nextCursor: null, total: rows.length };
      const item = rows.find((candidate) => url.pathname === `/api/v1/matters/m1/evidence/${candidate.id}`);
      if (item) return detail(item);
      return Promise.reject({ status: 404, code: 'not_found', message: 'Not found.' });
    },
  };
  for (const [cmd, give] of Object.entries(answers)) shell.answer(cmd, give);
}

const grid = '.ev-list [role="grid"]';

async function openEvidence(browser: Browser): Promise<Page> {
  const page = await browser.context.newPage();
  page.setDefaultTimeout(30_000);
  await page.setViewportSize({ width: 1040, height: 640 });
  await page.addInitScript(serveOddEvidence, RLO);
  await page.goto(`${base}index.html?view=case&matter=m1`);
  await page.waitForSelector('.tabstrip [role="tab"]');
  await page.click('.tab:has-text("Evidence") .tab-title');
  await page.waitForSelector(`${grid} .grid-row[data-row="ev-3"]`);
  return page;
}

/**
 * The left edge of each character the element shows, in the order it was written, with the text
 * it shows: a text drawn in its written order puts each character right of the one before.
 */
function drawn(page: Page, selector: string): Promise<{ text: string; lefts: number[] }> {
  return page.$eval(selector, (element) => {
    const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
    const lefts: number[] = [];
    let text = '';
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const data = (node as Text).data;
      for (let at = 0; at < data.length; at += 1) {
        const range = document.createRange();
        range.setStart(node, at);
        range.setEnd(node, at + 1);
        const box = range.getBoundingClientRect();
        text += data[at];
        if (box.width > 0 && data[at] !== ' ') lefts.push(box.left);
      }
    }
    return { text, lefts };
  });
}

function inWrittenOrder(lefts: number[]): boolean {
  return lefts.length > 1 && lefts.every((left, at) => at === 0 || left > lefts[at - 1]!);
}

const cell = (id: string, column: number) => `${grid} .grid-row[data-row="${id}"] [role="gridcell"]:nth-child(${column})`;

async function codes(page: Page): Promise<string[]> {
  return page.$$eval(`${grid} .grid-row`, (list) => list.map((element) => element.getAttribute('data-row') ?? ''));
}

describe('odd values from the service in the evidence list', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch({ desktop: true });
  });
  afterAll(() => browser.close());

  it('draws a name carrying an override in its written order, isolated, in the list, the inspector, the tab and the window’s titles', async () => {
    const page = await openEvidence(browser);

    // The list: the same pixels as the same name written plainly.
    await page.mouse.move(1, 1);
    const title = await drawn(page, cell('ev-1', 2));
    expect(title.text).toBe('Invoice txt.exe');
    expect(inWrittenOrder(title.lefts)).toBe(true);
    const overridden = await page.locator(cell('ev-1', 2)).screenshot();
    const plain = await page.locator(cell('ev-2', 2)).screenshot();
    expect(overridden.equals(plain)).toBe(true);
    expect(await page.$eval(cell('ev-1', 2), (element) => getComputedStyle(element).unicodeBidi)).toBe('isolate');

    // The inspector.
    await page.click(cell('ev-1', 2));
    const heading = '.inspector .inspector-titles h3';
    await page.waitForSelector(`${heading}:has-text("Invoice")`);
    const inspected = await drawn(page, heading);
    expect(inspected.text).toBe('Invoice txt.exe');
    expect(inWrittenOrder(inspected.lefts)).toBe(true);
    expect(await page.$eval('.inspector .inspector-field dd', (element) => getComputedStyle(element).unicodeBidi)).toBe('isolate');

    // The window the row opens in, and the Quick Look preview: "<code> · <title>".
    await page.keyboard.press('Control+Enter');
    await expect
      .poll(() => page.evaluate(() => window.__fakeShell!.calls.filter((call) => call.cmd === 'open_item').map((call) => (call.args as { title: string }).title)))
      .toEqual(['HFI-0001 · Invoice txt.exe']);
    await page.keyboard.press(' ');
    const look = '.quicklook .dialog-head h2';
    await page.waitForSelector(look);
    const looked = await drawn(page, look);
    expect(looked.text).toBe('HFI-0001 · Invoice txt.exe');
    expect(inWrittenOrder(looked.lefts)).toBe(true);
    await page.keyboard.press('Escape');
    await page.waitForSelector(look, { state: 'detached' });

    // A tab titled with a code that carries one, and the window's title with the case's name.
    await page.click(cell('ev-3', 2));
    await page.keyboard.press('Enter');
    const tab = '.tab.active .tab-title';
    await page.waitForSelector(`${tab}:has-text("HFI-")`);
    const tabbed = await drawn(page, tab);
    expect(tabbed.text).toBe('HFI-0003');
    expect(inWrittenOrder(tabbed.lefts)).toBe(true);
    expect(await page.$eval(tab, (element) => getComputedStyle(element).unicodeBidi)).toBe('isolate');
    await expect
      .poll(() => page.evaluate(() => (window.__fakeShell!.calls.filter((call) => call.cmd === 'plugin:window|set_title').at(-1)?.args as { value: string } | undefined)?.value))
      .toBe('Abara v. Lund — HFI-0003');
    expect(await page.evaluate(() => document.title)).toBe('Abara v. Lund — HFI-0003');
    const named = await drawn(page, '.case-switch-name');
    expect(named.text).toBe('Abara v. Lund');
    expect(inWrittenOrder(named.lefts)).toBe(true);
    await page.close();
  });

  it('shows and sorts a date it cannot read as no date, and a petabyte in its own unit', async () => {
    const page = await openEvidence(browser);
    expect(await page.textContent(cell('ev-1', 3))).toBe('—');
    // Date ascending by default: the unreadable date stays last whichever way the list runs.
    await expect.poll(() => codes(page)).toEqual(['ev-3', 'ev-2', 'ev-1']);
    await page.click(`${grid} .grid-head button:has-text("Date")`);
    await expect.poll(() => codes(page)).toEqual(['ev-2', 'ev-3', 'ev-1']);

    await page.click(cell('ev-1', 2));
    const field = (label: string) => page.locator(`.inspector .inspector-field:has(dt:text-is("${label}")) dd`);
    await expect.poll(() => field('Size').textContent()).toBe('909.5 TB');
    expect(await field('Date').textContent()).toBe('—');
    await page.close();
  });
});
