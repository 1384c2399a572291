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

declare global {
  interface Window {
    __casesShell?: { calls: Array<{ cmd: string; args: unknown }>; emit(event: string, payload: unknown): void };
  }
}

// Serialised into the page before its scripts run: it must use nothing from outside.
function installShell(setup: ShellSetup): void {
  if (setup.backend === null) localStorage.removeItem('qv.backend');
  else localStorage.setItem('qv.backend', setup.backend);
  const listeners = new Map<number, { event: string; handler: (message: unknown) => void }>();
  let next = 1;
  const calls: Array<{ cmd: string; args: unknown }> = [];
  const emit = (event: string, payload: unknown) => {
    for (const [id, listener] of [...listeners]) if (listener.event === event) listener.handler({ event, id, payload });
  };
  const firm = { id: 'f1', name: 'Lindqvist Partners', role: 'MEMBER', canOpenCases: false, empty: false, practiceAreas: ['LITIGATION'], litigation: true };
  const answers: Record<string, (args: unknown) => unknown> = {
    'plugin:app|version': () => setup.version,
    api_meta: () => (setup.meta === null ? Promise.reject({ status: 0, code: 'network', message: 'Can’t reach Quorvane: refused' }) : setup.meta),
    auth_restore: () => true,
    auth_sign_out: () => null,
    open_case: () => null,
    'plugin:updater|check': () => null,
    'plugin:event|emit': (args) => {
      const { event, payload } = args as { event: string; payload: unknown };
      emit(event, payload);
      return null;
    },
    api_request: (args) => {
      const { path } = args as { path: string };
      if (path === '/api/v1/matters') return { matters: setup.matters };
      if (path === '/api/v1/firms') return { items: [firm], total: 1 };
      return Promise.reject({ status: 404, code: 'not_found', message: 'Not found.' });
    },
  };
  Object.defineProperty(window, '__QUORVANE_INTERNALS__', {
    value: Object.freeze({
      invoke(cmd: string, args?: unknown) {
        calls.push({ cmd, args });
        const answer = answers[cmd];
        try {
          return answer ? Promise.resolve(answer(args)) : Promise.reject(`Command ${cmd} not found`);
        } catch (error) {
          return Promise.reject(error);
        }
      },
      listen(event: string, handler: (message: unknown) => void) {
        const id = next++;
        listeners.set(id, { event, handler });
        return id;
      },
      unlisten(id: number) {
        listeners.delete(id);
      },
      metadata: Object.freeze({ windowLabel: 'main' }),
      convertFileSrc: (path: string) => 'asset://localhost/' + encodeURIComponent(path),
    }),
  });
  window.__casesShell = { calls, emit };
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
  await page.addInitScript(installShell, setup);
  await page.goto(base);
  await page.waitForSelector('[data-view="cases"]:not([data-screen="checking"])');
  return page;
}

const screenOf = (page: Page) => page.getAttribute('[data-view]', 'data-screen');
const commands = (page: Page) => page.evaluate(() => window.__casesShell!.calls.map((call) => call.cmd));

describe('the cases window in the program', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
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
    expect(await screenOf(page)).toBe(screen);
    const asked = await commands(page);
    expect(asked.includes('auth_restore')).toBe(screen === 'cases');
    if (screen === 'update') expect(await page.textContent('.form h1')).toBe('Update required');
    await page.close();
  });

  it('lets an unreachable service through the gate', async () => {
    const page = await open(browser.context, { ...LIVE, meta: null });
    expect(await screenOf(page)).toBe('cases');
    await page.close();
  });

  it('asks to sign in without a live session, with no notices and no server field', async () => {
    const page = await open(browser.context, { ...LIVE, backend: null });
    expect(await screenOf(page)).toBe('signin');
    expect(await page.isEnabled('text=Sign in with your browser')).toBe(true);
    expect(await page.locator('.server-field, .notices').count()).toBe(0);
    expect(await commands(page)).not.toContain('auth_restore');
    await page.close();
  });

  it('lists the live cases with their firms, opens one natively and signs out', async () => {
    const page = await open(browser.context, LIVE);
    await page.waitForSelector('[role="row"][data-id]');
    expect(await page.textContent('.head-firms')).toBe('Ortiz Law, Lindqvist Partners');
    expect(await page.locator('[role="columnheader"]').last().textContent()).toBe('Firm');
    expect(await page.isVisible('text=New Case')).toBe(false);
    await page.keyboard.press('Enter');
    await expect
      .poll(() => page.evaluate(() => window.__casesShell!.calls.filter((call) => call.cmd === 'open_case').map((call) => call.args)))
      .toEqual([{ matterId: 'm1', title: 'Abara v. Lund' }]);

    await page.click('text=Sign out');
    await page.waitForSelector('[data-screen="signin"]');
    expect(await commands(page)).toContain('auth_sign_out');
    expect(await page.evaluate(() => localStorage.getItem('qv.backend'))).toBeNull();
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
      page.evaluate(() => window.__casesShell!.calls.filter((call) => (call.args as { path?: string } | undefined)?.path === '/api/v1/matters').length);
    const before = await reads();
    await page.evaluate(() => window.__casesShell!.emit('matters-changed', null));
    await expect.poll(reads).toBe(before + 1);
    await page.close();
  });
});
