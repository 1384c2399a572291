// The Evidence list of a case with 20,000 items, from a stand-in service behind the stand-in
// shell: the page holds only a window's worth of rows, and the keys and the menu still reach all.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';

const base = inject('baseUrl');
const COUNT = 20_000;

// Serialised into the page after the stand-in shell: it must use nothing from outside.
function serveLargeCase(count: number): void {
  localStorage.setItem('qv.backend', 'live');
  const shell = window.__fakeShell!;
  const copied: string[] = [];
  Object.defineProperty(window, '__copied', { value: copied });
  Object.defineProperty(navigator, 'clipboard', {
    value: { writeText: async (text: string) => void copied.push(text) },
  });
  const matter = {
    id: 'm1', name: 'Abara v. Lund', caption: 'ABARA v. LUND', court: null, caseNumber: null,
    practiceArea: 'LITIGATION', role: 'LEAD_ATTORNEY', closedAt: null, firm: { id: 'f1', name: 'Lindqvist Partners' },
    description: null, filedAt: null, judge: null,
    capabilities: ['matter.read', 'evidence.upload', 'evidence.edit', 'evidence.flag', 'privilege.determine', 'count.edit'],
    standing: { firm: 'ok', readOnlyUntil: null, suspended: false, closed: false, moduleHeld: false },
    badges: { evidence: count, unresolved: 0, gaps: 0, affidavits: 0, review: 0, tasks: 0, deadlines: 0 },
  };
  const code = (n: number) => 'ABL-' + String(n).padStart(5, '0');
  const rowOf = (n: number) => ({
    id: 'ev-' + n, code: code(n), title: 'Document ' + n, custodian: n % 3 ? 'Ines Abara' : null,
    evidenceType: 'EMAIL', privilege: 'NON_PRIVILEGED', confidentiality: 'CONFIDENTIAL', productionStatus: 'INGESTED',
    significance: null, mimeType: 'message/rfc822', byteSize: 1000 + n, pageCount: null,
    dateCreated: new Date(Date.UTC(2020, 0, 1) + n * 3_600_000).toISOString(), uploadedAt: '2024-10-28T15:00:00.000Z',
    batesBegin: null, batesEnd: null, linkCounts: { facts: 0, counts: 0 }, location: 'QUORVANE', path: null,
  });
  const answers: Record<string, (args: unknown) => unknown> = {
    'plugin:app|version': () => '0.1.29',
    api_meta: () => ({ apiVersion: 1, minDesktopVersion: '0.1.0' }),
    auth_restore: () => true,
    'plugin:window|title': () => 'Abara v. Lund',
    api_request: (args) => {
      const { path } = args as { path: string };
      const url = new URL(path, 'http://service.invalid');
      if (url.pathname === '/api/v1/matters/m1') return matter;
      if (url.pathname === '/api/v1/matters/m1/evidence') {
        const limit = Number(url.searchParams.get('limit'));
        const from = Number(url.searchParams.get('cursor') ?? '0');
        const end = Math.min(count, from + limit);
        const items = [];
        for (let n = from; n < end; n += 1) items.push(rowOf(n + 1));
        return { items, nextCursor: end < count ? String(end) : null, total: count };
      }
      return Promise.reject({ status: 404, code: 'not_found', message: 'Not found.' });
    },
  };
  for (const [cmd, give] of Object.entries(answers)) shell.answer(cmd, give);
}

const grid = '.ev-list [role="grid"]';

async function openLarge(browser: Browser): Promise<Page> {
  const page = await browser.context.newPage();
  page.setDefaultTimeout(20_000);
  await page.addInitScript(serveLargeCase, COUNT);
  await page.goto(`${base}index.html?view=case&matter=m1`);
  await page.waitForSelector('.tabstrip [role="tab"]');
  await page.click('.tab:has-text("Evidence") .tab-title');
  await page.waitForSelector(`${grid} .grid-row`);
  return page;
}

describe('a list of 20,000 evidence items', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch({ desktop: true });
  });
  afterAll(() => browser.close());

  it('draws a window of rows, shows the last on End, and copies every code after Ctrl+A', async () => {
    const page = await openLarge(browser);
    await expect.poll(() => page.textContent('.list-toolbar .total')).toBe('20,000');
    const drawn = await page.locator(`${grid} .grid-row`).count();
    expect(drawn).toBeGreaterThan(10);
    expect(drawn).toBeLessThan(100);

    await page.focus(grid);
    await page.keyboard.press('End');
    const last = page.locator(`${grid} .grid-row[aria-selected="true"]`);
    await expect.poll(() => page.textContent('.statusbar')).toContain('1 selected');
    await last.waitFor();
    await expect.poll(() => last.getAttribute('data-row')).toBe('ev-20000');
    await expect.poll(() => last.getAttribute('aria-rowindex')).toBe(String(COUNT + 1));
    // Shown, not merely drawn: inside the grid's visible box, below its header.
    const [box, view] = await Promise.all([last.boundingBox(), page.locator(grid).boundingBox()]);
    expect(box!.y + box!.height).toBeLessThanOrEqual(view!.y + view!.height + 1);
    expect(box!.y).toBeGreaterThanOrEqual(view!.y);
    await expect.poll(() => page.locator(`${grid} .grid-row`).count()).toBeLessThan(100);

    await page.keyboard.press('Control+a');
    await page.waitForSelector('.statusbar:has-text("20000 selected")');
    await page.locator(`${grid} [data-row="ev-20000"]`).click({ button: 'right' });
    await page.click('[role="menu"] [role="menuitem"]:has-text("Copy 20000 Codes")');
    const copied = await page.waitForFunction(() => (window as unknown as { __copied: string[] }).__copied[0]);
    const lines = ((await copied.jsonValue()) as string).split('\n');
    expect(lines.length).toBe(COUNT);
    expect(lines[0]).toBe('ABL-00001');
    expect(lines.at(-1)).toBe('ABL-20000');
    await page.close();
  });
});
