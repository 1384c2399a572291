// The cases window of a user with 100,000 cases, from a stand-in service behind the stand-in
// shell, at the window's smallest size: the page holds only a window's worth of rows, and the
// filter, the keys and both themes still work over all of them.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';

const base = inject('baseUrl');
const COUNT = 100_000;
// The main window's minimum size.
const MIN_VIEW = { width: 720, height: 480 };

// Serialised into the page after the stand-in shell and before the page's scripts: it must use
// nothing from outside. Every tenth case is closed; names are numbered so that their order is
// known.
function serveManyCases(count: number): void {
  localStorage.setItem('qv.backend', 'live');
  const shell = window.__fakeShell!;
  const firm = { id: 'f1', name: 'Lindqvist Partners' };
  const matters: object[] = [];
  for (let n = count; n >= 1; n -= 1) {
    const number = String(n).padStart(6, '0');
    matters.push({
      id: 'm' + n, name: 'Matter ' + number + ' v. Lund', caption: 'MATTER ' + number + ' v. LUND', court: 'D. Mass.',
      caseNumber: '24-CV-' + number, practiceArea: 'LITIGATION', role: 'ATTORNEY',
      closedAt: n % 10 === 0 ? '2024-01-01T00:00:00.000Z' : null, firm,
    });
  }
  const answers: Record<string, (args: unknown) => unknown> = {
    'plugin:app|version': () => '0.1.29',
    api_meta: () => ({ apiVersion: 1, minDesktopVersion: '0.1.0' }),
    auth_restore: () => true,
    'plugin:updater|check': () => null,
    api_request: (args) => {
      const { path } = args as { path: string };
      if (path === '/api/v1/matters') return { matters };
      if (path === '/api/v1/firms') return { items: [{ ...firm, role: 'MEMBER', canOpenCases: true }], total: 1 };
      return Promise.reject({ status: 404, code: 'not_found', message: 'Not found.' });
    },
  };
  for (const [cmd, give] of Object.entries(answers)) shell.answer(cmd, give);
}

const selectedRow = (page: Page) => page.locator('[role="row"][aria-selected="true"]');
const drawnRows = (page: Page) => page.locator('[role="row"][data-id]').count();

/** Whether the selected row lies whole inside the list's box, below the header row. */
function selectedInView(page: Page) {
  return page.evaluate(() => {
    const row = document.querySelector('[role="row"][aria-selected="true"]');
    const body = document.querySelector('.cases-body');
    const head = document.querySelector('.cases-columns');
    if (!row || !body || !head) return false;
    const [own, box, header] = [row, body, head].map((element) => element.getBoundingClientRect());
    return own!.top >= header!.bottom - 0.5 && own!.bottom <= box!.bottom + 0.5;
  });
}

/** What the window shows at its size: nothing cut off sideways, and the colours of the theme. */
function layout(page: Page) {
  return page.evaluate(() => {
    const body = document.querySelector('.cases-body')!;
    const head = document.querySelector('.cases .head')!;
    const headBox = head.getBoundingClientRect();
    const variable = (name: string) => {
      const probe = document.createElement('div');
      probe.style.background = `var(${name})`;
      document.body.append(probe);
      const colour = getComputedStyle(probe).backgroundColor;
      probe.remove();
      return colour;
    };
    const background = (selector: string) => getComputedStyle(document.querySelector(selector)!).backgroundColor;
    return {
      sideways: body.scrollWidth > body.clientWidth + 1 || document.documentElement.scrollWidth > window.innerWidth,
      headControlsCut: [...head.querySelectorAll('button, input')]
        .map((control) => control.getBoundingClientRect())
        .some((box) => box.left < headBox.left - 0.5 || box.right > headBox.right + 0.5),
      selected: background('[role="row"][aria-selected="true"] > [role="gridcell"]') === variable('--sel'),
      columns: background('.cases-columns') === variable('--surface'),
      header: background('.cases .head') === variable('--chrome'),
    };
  });
}

/** The cases window of the 100,000 cases, at its smallest, once its first rows are drawn. */
async function openMany(browser: Browser): Promise<Page> {
  const page = await browser.context.newPage();
  page.setDefaultTimeout(30_000);
  await page.setViewportSize(MIN_VIEW);
  await page.addInitScript(serveManyCases, COUNT);
  await page.goto(base);
  await page.waitForSelector('[role="row"][data-id]');
  return page;
}

/** Scrolls the list to its end, where the last case, a closed one, is drawn. */
async function scrollToLast(page: Page) {
  await page.evaluate(() => {
    const body = document.querySelector('.cases-body')!;
    body.scrollTop = body.scrollHeight;
  });
  const last = page.locator('[role="row"][data-id="m100000"]');
  await last.waitFor();
  return last;
}

describe('a user with 100,000 cases', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch({ desktop: true });
  });
  afterAll(() => browser.close());

  it('draws a window of rows, the first open case selected, and follows the keys through the list', async () => {
    const page = await openMany(browser);
    await expect.poll(() => page.getAttribute('[role="grid"]', 'aria-rowcount')).toBe(String(COUNT + 1));
    expect(await drawnRows(page)).toBeLessThan(60);
    await expect.poll(() => selectedRow(page).getAttribute('data-id')).toBe('m1');
    for (let i = 0; i < 20; i += 1) await page.keyboard.press('ArrowDown');
    // Every tenth case is closed and listed last: the 21st open case is number 23.
    await expect.poll(() => selectedRow(page).getAttribute('data-id')).toBe('m23');
    await expect.poll(() => selectedInView(page)).toBe(true);
    expect(await drawnRows(page)).toBeLessThan(60);
    await page.keyboard.press('ArrowUp');
    await expect.poll(() => selectedRow(page).getAttribute('data-id')).toBe('m22');
  });

  it('scrolls to the last case, a closed one, drawing only the rows there', async () => {
    const page = await openMany(browser);
    const last = await scrollToLast(page);
    await expect.poll(() => last.getAttribute('aria-rowindex')).toBe(String(COUNT + 1));
    await expect.poll(() => last.locator('.pill').textContent()).toBe('Closed');
    expect(await drawnRows(page)).toBeLessThan(60);
  });

  it('filters all of them, and keeps the keys working on what is listed', async () => {
    const page = await openMany(browser);
    await scrollToLast(page);
    await page.fill('.head-filter', ' 24-cv-0999 ');
    // 099900 to 099999, but for the ten closed ones listed last.
    await expect.poll(() => page.getAttribute('[role="grid"]', 'aria-rowcount')).toBe('101');
    // Still scrolled to the end: the list's last rows are drawn, the closed ones.
    await expect.poll(() => page.locator('[role="row"][data-id="m99990"]').count()).toBe(1);
    await page.evaluate(() => {
      document.querySelector('.cases-body')!.scrollTop = 0;
    });
    await page.click('[role="row"][data-id="m99901"]');
    await page.focus('.head-filter');
    await page.keyboard.press('ArrowDown');
    await expect.poll(() => selectedRow(page).getAttribute('data-id')).toBe('m99902');
    await page.fill('.head-filter', 'no such case');
    await expect.poll(() => page.textContent('.cases-empty')).toBe('No matches');
    await page.fill('.head-filter', '');
    await expect.poll(() => page.getAttribute('[role="grid"]', 'aria-rowcount')).toBe(String(COUNT + 1));
    await expect.poll(() => selectedInView(page)).toBe(true);
  });

  it.each(['light', 'dark'])('fits the smallest window in the %s theme', async (theme) => {
    const page = await openMany(browser);
    await page.evaluate((id) => window.__fakeShell!.emit('menu', id), `view.theme.${theme}`);
    await expect.poll(() => page.getAttribute('html', 'data-theme')).toBe(theme);
    await expect.poll(() => layout(page)).toEqual({
      sideways: false,
      headControlsCut: false,
      selected: true,
      columns: true,
      header: true,
    });
  });
});
