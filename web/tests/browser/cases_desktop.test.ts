// The cases window's desktop paths, against a stand-in shell whose answers each test chooses.
import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';

const base = inject('baseUrl');

interface ShellSetup {
  version: string;
  /** The service's metadata, or null when it cannot be reached. */
  meta: unknown;
  backend: string | null;
  matters: unknown[];
}

// Serialised into the page after the stand-in shell and before the page's scripts: it must use
// nothing from outside.
function answerAsTheProgram(setup: ShellSetup): void {
  if (setup.backend === null) localStorage.removeItem('qv.backend');
  else localStorage.setItem('qv.backend', setup.backend);
  const shell = window.__fakeShell!;
  const firm = { id: 'f1', name: 'Lindqvist Partners', role: 'MEMBER', canOpenCases: false, empty: false, practiceAreas: ['LITIGATION'], litigation: true };
  const answers: Record<string, (args: unknown) => unknown> = {
    'plugin:app|version': () => setup.version,
    api_meta: () => (setup.meta === null ? Promise.reject({ status: 0, code: 'network', message: 'Can’t reach Quorvane: refused' }) : setup.meta),
    auth_restore: () => true,
    auth_sign_out: () => null,
    open_case: () => null,
    'plugin:updater|check': () => null,
    api_request: (args) => {
      const { path } = args as { path: string };
      if (path === '/api/v1/matters') return { matters: setup.matters };
      if (path === '/api/v1/firms') return { items: [firm], total: 1 };
      return Promise.reject({ status: 404, code: 'not_found', message: 'Not found.' });
    },
  };
  for (const [cmd, give] of Object.entries(answers)) shell.answer(cmd, give);
}

const matter = (id: string, name: string, firm: string) => ({
  id, name, caption: name.toUpperCase(), court: null, caseNumber: null, practiceArea: 'LITIGATION',
  role: 'PARALEGAL', closedAt: null, firm: { id: firm, name: firm === 'f1' ? 'Lindqvist Partners' : 'Ortiz Law' },
});

const LIVE: ShellSetup = {
  version: '0.1.29',
  meta: { apiVersion: 1, minDesktopVersion: '0.1.0' },
  backend: 'live',
  matters: [matter('m2', 'Brandt v. Kessler', 'f2'), matter('m1', 'Abara v. Lund', 'f1')],
};

async function open(context: BrowserContext, setup: ShellSetup): Promise<Page> {
  const page = await context.newPage();
  await page.addInitScript(answerAsTheProgram, setup);
  await page.goto(base);
  await page.waitForSelector('[data-view="cases"]:not([data-screen="checking"])');
  return page;
}

const screenOf = (page: Page) => page.getAttribute('[data-view]', 'data-screen');
const commands = (page: Page) => page.evaluate(() => window.__fakeShell!.calls.map((call) => call.cmd));

describe('the cases window in the program', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch({ desktop: true });
  });
  afterAll(() => browser.close());

  it.each([
    ['0.2.0', 'update'],
    ['0.1.29', 'cases'],
    ['0.1', 'cases'],
    ['0.1.3', 'cases'],
    ['0.x.0', 'cases'],
  ])('0.1.29 against a minimum of %s shows %s', async (minimum, screen) => {
    const page = await open(browser.context, { ...LIVE, meta: { apiVersion: 1, minDesktopVersion: minimum } });
    await expect.poll(() => screenOf(page)).toBe(screen);
    const asked = await commands(page);
    expect(asked.includes('auth_restore')).toBe(screen === 'cases');
    if (screen === 'update') await expect.poll(() => page.textContent('.form h1')).toBe('Update required');
    await page.close();
  });

  it('lets an unreachable service through the gate', async () => {
    const page = await open(browser.context, { ...LIVE, meta: null });
    await expect.poll(() => screenOf(page)).toBe('cases');
    await page.close();
  });

  it('asks to sign in without a live session, with no notices and no server field', async () => {
    const page = await open(browser.context, { ...LIVE, backend: null });
    await expect.poll(() => screenOf(page)).toBe('signin');
    await expect.poll(() => page.isEnabled('text=Sign in with your browser')).toBe(true);
    await expect.poll(() => page.locator('.server-field, .notices').count()).toBe(0);
    await expect.poll(() => commands(page)).not.toContain('auth_restore');
    await page.close();
  });

  it('lists the live cases with their firms, opens one natively and signs out', async () => {
    const page = await open(browser.context, LIVE);
    await page.waitForSelector('[role="row"][data-id]');
    await expect.poll(() => page.textContent('.head-firms')).toBe('Ortiz Law, Lindqvist Partners');
    await expect.poll(() => page.locator('[role="columnheader"]').last().textContent()).toBe('Firm');
    await expect.poll(() => page.isVisible('text=New Case')).toBe(false);
    await page.keyboard.press('Enter');
    await expect
      .poll(() => page.evaluate(() => window.__fakeShell!.calls.filter((call) => call.cmd === 'open_case').map((call) => call.args)))
      .toEqual([{ matterId: 'm1', title: 'Abara v. Lund' }]);

    await page.click('text=Sign out');
    await page.waitForSelector('[data-screen="signin"]');
    await expect.poll(() => commands(page)).toContain('auth_sign_out');
    await expect.poll(() => page.evaluate(() => localStorage.getItem('qv.backend'))).toBeNull();
    await page.close();
  });

  it('goes to the sign-in screen when a case window signs out', async () => {
    const page = await open(browser.context, LIVE);
    await page.waitForSelector('[role="row"][data-id]');
    const other = await browser.context.newPage();
    await other.goto(base + 'index.html?view=prefs');
    await other.evaluate(() => localStorage.removeItem('qv.backend'));
    await page.waitForSelector('[data-screen="signin"]');
    await other.close();
    await page.close();
  });

  it('fetches the list again on "matters-changed"', async () => {
    const page = await open(browser.context, LIVE);
    await page.waitForSelector('[role="row"][data-id]');
    const reads = () =>
      page.evaluate(() => window.__fakeShell!.calls.filter((call) => (call.args as { path?: string } | undefined)?.path === '/api/v1/matters').length);
    const before = await reads();
    await page.evaluate(() => window.__fakeShell!.emit('matters-changed', null));
    await expect.poll(reads).toBe(before + 1);
    await page.close();
  });
});
