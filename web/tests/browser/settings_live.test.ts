// The settings window inside the program, answered by a stand-in service behind the stand-in
// shell: the live wording, a refused invitation, and a suspended firm.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';

const base = inject('baseUrl');

interface Setup {
  suspended: boolean;
}

// Serialised into the page after the stand-in shell: it must use nothing from outside.
function serveFirm(setup: Setup): void {
  localStorage.setItem('qv.backend', 'live');
  const shell = window.__fakeShell!;
  const requests: Array<{ method: string; path: string; body: unknown }> = [];
  Object.defineProperty(window, '__requests', { value: requests });
  const firmRef = { id: 'f1', name: 'Lindqvist Partners' };
  const summary = {
    id: 'm1', name: 'Abara v. Lund', caption: 'ABARA v. LUND', court: null, caseNumber: null,
    practiceArea: 'LITIGATION', role: 'LEAD_ATTORNEY', closedAt: null, firm: firmRef,
  };
  const matter = {
    ...summary, description: null, filedAt: null, judge: null,
    capabilities: ['matter.read', 'matter.manage', 'firm.manage', 'user.manage'],
    standing: { firm: 'ok', readOnlyUntil: null, suspended: setup.suspended, closed: false, moduleHeld: true },
    badges: { evidence: 0, unresolved: 0, gaps: 0, affidavits: 0, review: 0, tasks: 0, deadlines: 0 },
  };
  const me = { id: 'u1', email: 'ines@lindqvist.example', name: 'Ines Abara', mfaEnabled: false, device: { id: 'd1', deviceName: 'Work PC', platform: 'windows' } };
  const people = [
    { id: 'u1', name: 'Ines Abara', email: 'ines@lindqvist.example', role: 'LEAD_ATTORNEY', seat: 'ATTORNEY', status: 'ACTIVE', mfaEnabled: false, lastActiveAt: null },
    { id: 'u2', name: 'Tomas Lund', email: 'tomas@lindqvist.example', role: 'PARALEGAL', seat: 'PARALEGAL', status: 'ACTIVE', mfaEnabled: false, lastActiveAt: null },
  ];
  const reads: Record<string, unknown> = {
    '/api/v1/me': me,
    '/api/v1/matters': { matters: [summary] },
    '/api/v1/matters/m1': matter,
    '/api/v1/matters/m1/firm': { ...firmRef, address: null, phone: null, mfaRequired: 'OFF', createdAt: '2024-01-01T00:00:00Z' },
    '/api/v1/matters/m1/firm/people': { items: people, total: people.length },
    '/api/v1/matters/m1/firm/seats': { attorneys: 3, paralegals: 1, attorneyCents: 148_500, paralegalCents: 19_900, monthlyCents: 168_400, invoiced: false },
    '/api/v1/matters/m1/screens': { items: [], total: 0 },
  };
  shell.answer('plugin:app|version', () => '0.2.4');
  shell.answer('api_request', (args) => {
    const { method, path, body } = args as { method: string; path: string; body: unknown };
    requests.push({ method, path, body });
    const url = new URL(path, 'http://service.invalid');
    if (method === 'GET' && url.pathname in reads) return reads[url.pathname];
    if (method === 'POST' && url.pathname === '/api/v1/matters/m1/firm/people') {
      // Held until the test lets it go, so that a second press lands while the first still runs.
      return new Promise((_resolve, reject) => {
        Object.defineProperty(window, '__refuse', {
          configurable: true,
          value: () => reject({ status: 403, code: 'forbidden', message: 'Only a firm administrator can invite people.' }),
        });
      });
    }
    if (method === 'PATCH' && url.pathname === '/api/v1/matters/m1/firm') return { ...(reads[url.pathname] as object), ...(body as object) };
    if (method === 'PATCH' && url.pathname === '/api/v1/matters/m1/firm/people/u2') return { ...people[1], ...(body as object) };
    return Promise.reject({ status: 404, code: 'not_found', message: 'Not found.' });
  });
}

async function open(browser: Browser, setup: Setup, query: string): Promise<Page> {
  const page = await browser.context.newPage();
  page.setDefaultTimeout(30_000);
  await page.addInitScript(serveFirm, setup);
  await page.goto(`${base}index.html?view=prefs${query}`);
  await page.waitForSelector('[data-view="prefs"]');
  return page;
}

const requests = (page: Page) => page.evaluate(() => (window as unknown as { __requests: Array<{ method: string; path: string; body: unknown }> }).__requests);

describe('the settings window on the service', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch({ desktop: true });
  });
  afterAll(() => browser.close());

  it('shows the program’s version and offers the update check', async () => {
    const page = await open(browser, { suspended: false }, '');
    await page.waitForFunction(() => document.querySelector('[data-testid="app-version"]')?.textContent === '0.2.4');
    await expect.poll(() => page.getByRole('button', { name: 'Check for Updates' }).isDisabled()).toBe(false);
    await page.close();
  });

  it('uses the live wording and keeps a refused invitation open as typed', async () => {
    const page = await open(browser, { suspended: false }, '&pane=firm&matter=m1');
    const people = page.getByRole('table', { name: 'People' });
    await people.locator('tr', { hasText: 'Tomas Lund' }).click({ button: 'right' });
    const menu = page.getByRole('menu');
    await expect.poll(() => menu.getByRole('menuitem').allTextContents()).toEqual(['Change Role on This Case…', 'Deactivate Account…']);
    await page.keyboard.press('Escape');
    await expect.poll(() => page.getByRole('button', { name: 'Change role on this case…' }).count()).toBe(1);
    await expect.poll(() => page.textContent('.settings-section:has(h2:text("Seats and billing"))')).toContain('3 × $495 = $1,485');

    await page.getByRole('button', { name: 'Invite person…' }).click();
    const sheet = page.getByRole('dialog', { name: 'Invite a person' });
    await expect.poll(() => sheet.textContent()).toContain('Role on this case');
    await sheet.getByLabel(/^Name/).fill(' Ada Holm ');
    await sheet.getByLabel(/^Email/).fill(' Ada.Holm@Lindqvist.Example ');
    await sheet.getByRole('button', { name: 'Send invitation' }).dblclick();
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => '__refuse' in window);
    await page.evaluate(() => (window as unknown as { __refuse: () => void }).__refuse());
    await page.waitForSelector('.notice:has-text("Only a firm administrator can invite people.")');
    await expect.poll(() => sheet.isVisible()).toBe(true);
    await expect.poll(() => sheet.getByLabel(/^Name/).inputValue()).toBe(' Ada Holm ');
    const sent = (await requests(page)).filter((request) => request.method === 'POST');
    expect(sent).toEqual([
      { method: 'POST', path: '/api/v1/matters/m1/firm/people', body: { name: 'Ada Holm', email: 'ada.holm@lindqvist.example', role: 'ATTORNEY' } },
    ]);
    await expect.poll(() => people.locator('tbody tr').count()).toBe(2);
    await page.close();
  });

  it('sends only the changed firm details, and a role change on this case once', async () => {
    const page = await open(browser, { suspended: false }, '&pane=firm&matter=m1');
    await page.getByRole('button', { name: 'Edit…' }).click();
    const sheet = page.getByRole('dialog', { name: 'Firm details' });
    await sheet.getByLabel(/^Telephone/).fill(' 555-0142 ');
    await sheet.getByRole('button', { name: 'Save' }).click();
    await page.waitForSelector('.notice:has-text("Changed firm details")');
    await page.getByRole('table', { name: 'People' }).locator('tr', { hasText: 'Tomas Lund' }).dblclick();
    const role = page.getByRole('dialog', { name: 'Tomas Lund: role on this case' });
    await expect.poll(() => role.locator('.form-hint').getAttribute('aria-label')).toBe(
      'Changes their role on this case only. Their other cases keep theirs. Can’t be undone here.',
    );
    await role.getByRole('combobox').selectOption('ATTORNEY');
    await role.getByRole('button', { name: 'Save' }).click();
    await page.waitForSelector('.notice:has-text("Made Tomas Lund attorney on this case")');
    const writes = (await requests(page)).filter((request) => request.method !== 'GET');
    expect(writes).toEqual([
      { method: 'PATCH', path: '/api/v1/matters/m1/firm', body: { phone: '555-0142' } },
      { method: 'PATCH', path: '/api/v1/matters/m1/firm/people/u2', body: { role: 'ATTORNEY' } },
    ]);
    await page.close();
  });

  it('leaves every section of a suspended firm read-only', async () => {
    const page = await open(browser, { suspended: true }, '&pane=firm&matter=m1');
    await page.getByRole('table', { name: 'People' }).locator('tbody tr').nth(1).waitFor();
    await page.waitForFunction(() => document.querySelectorAll('.settings-section .pill').length >= 3);
    const pills = await page.locator('.settings-section-head .pill').allTextContents();
    expect(pills).toEqual(['Set by an administrator', 'Set by an administrator', 'Set by an administrator']);
    for (const name of ['Edit…', 'Invite person…', 'Screen someone…']) {
      await expect.poll(() => page.getByRole('button', { name }).count()).toBe(0);
    }
    await page.getByRole('table', { name: 'People' }).locator('tr', { hasText: 'Tomas Lund' }).click({ button: 'right' });
    await expect.poll(() => page.getByRole('menu').count()).toBe(0);
    await page.close();
  });
});
