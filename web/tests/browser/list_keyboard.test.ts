// The lists by keyboard and as a screen reader reads them, in chromium: the focus stays on each
// list while its keys move the current row, which the list names as its active descendant (also
// in a list far longer than the rows it draws); a selected row and the focus ring stand out in
// either theme; and every list is one valid pattern of roles, as axe-core checks them.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { activeDescendantOf, axeViolations, contrastOf, ROLE_RULES } from './accessibility';
import { launch, openPage, type Browser } from './browser';
import { openArea, openSampleCase, showInspector } from './sampleCase';

const base = inject('baseUrl');

interface Screen {
  /** Opens the screen in the sample case's window (or, for the cases window, in its own). */
  open(browser: Browser): Promise<Page>;
  /** What holds the focus and names the current row. */
  holder: string;
  /** The rows or options it names. */
  item: string;
  keys: readonly string[];
}

const GRID_KEYS = ['Home', 'ArrowDown', 'ArrowDown', 'End', 'ArrowUp', 'PageUp', 'PageDown', 'Home'];
const LIST_KEYS = ['Home', 'ArrowDown', 'ArrowDown', 'End', 'ArrowUp', 'Home'];

/**
 * The case window with the area shown and its reads in: on a loaded machine a list's rows can
 * come well after its tab, and a key pressed before them has no row to reach.
 */
async function inArea(browser: Browser, label: string, group: string): Promise<Page> {
  const { page } = await openSampleCase(browser, base);
  page.setDefaultTimeout(30_000);
  await openArea(page, label, group);
  await expect.poll(() => page.locator('.case-tab:not([hidden]) :text-is("Loading…"):visible').count()).toBe(0);
  return page;
}

async function pleadingItem(browser: Browser): Promise<Page> {
  const page = await inArea(browser, 'Pleadings', 'Discovery');
  await page.locator('.grid-row:visible').filter({ has: page.locator('.grid-cell span:text-is("Complaint")') }).dblclick();
  await page.waitForSelector('.dv-caption h2:text-is("Complaint")');
  return page;
}

async function casesWindow(browser: Browser): Promise<Page> {
  const { page } = await openPage(browser.context, base);
  page.setDefaultTimeout(30_000);
  await page.setViewportSize({ width: 1040, height: 640 });
  await page.waitForSelector('.cases-row[data-id]');
  return page;
}

const SCREENS: Record<string, Screen> = {
  'the evidence list': {
    open: (browser) => inArea(browser, 'Evidence', 'Proof'),
    holder: '[role="grid"][aria-label="Evidence"]',
    item: '.grid-row',
    keys: GRID_KEYS,
  },
  'the damages list': {
    open: (browser) => inArea(browser, 'Damages', 'Proof'),
    holder: '[role="grid"][aria-label="Damages"]',
    item: '.grid-row',
    keys: GRID_KEYS,
  },
  'the pleadings list': {
    open: (browser) => inArea(browser, 'Pleadings', 'Discovery'),
    holder: '[role="grid"][aria-label="Pleadings"]',
    item: '.grid-row',
    keys: GRID_KEYS,
  },
  'the cases window’s grid': {
    open: casesWindow,
    holder: '[role="grid"][aria-label="Cases"]',
    item: '.cases-row[data-id]',
    keys: ['ArrowDown', 'ArrowDown', 'ArrowUp'],
  },
  'the cases window’s filter': {
    open: casesWindow,
    holder: 'input[aria-label="Filter"]',
    item: '.cases-row[data-id]',
    keys: ['ArrowDown', 'ArrowDown', 'ArrowUp'],
  },
  'the timeline': {
    open: (browser) => inArea(browser, 'Timeline', 'Proof'),
    holder: '[role="listbox"][aria-label="Timeline"]',
    item: '.chron-event',
    keys: LIST_KEYS,
  },
  'a pleading’s paragraphs': {
    open: pleadingItem,
    holder: '[role="listbox"][aria-label="Paragraphs"]',
    item: '.dv-paragraph',
    keys: LIST_KEYS,
  },
};

/** Whether the holder has the focus, and where the row it names stands among the screen's items (-1 when it is none of them). */
function current(page: Page, { holder, item }: Screen) {
  return page.evaluate(({ holder, item }) => {
    const own = document.querySelector(holder);
    const id = own?.getAttribute('aria-activedescendant') ?? null;
    const named = id === null ? null : document.getElementById(id);
    const items = [...document.querySelectorAll(item)].filter((element) => (element as HTMLElement).offsetParent !== null);
    return {
      focused: document.activeElement === own,
      exists: named !== null,
      selected: named?.getAttribute('aria-selected') === 'true',
      place: named ? items.indexOf(named) : -1,
      last: items.length - 1,
    };
  }, { holder, item });
}

describe('a list’s current row, by keyboard and to assistive technology', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it.each(Object.entries(SCREENS))('%s keeps the focus and names the row each key reaches', async (_, screen) => {
    const page = await screen.open(browser);
    await page.locator(`${screen.item}:visible`).first().waitFor();
    const holder = page.locator(`${screen.holder}:visible`).first();
    await holder.focus();
    let previous: string | null = null;
    for (const key of screen.keys) {
      await page.keyboard.press(key);
      // The row the key reached, named with its text, the focus where it was.
      await expect.poll(async () => (await current(page, screen)).exists).toBe(true);
      const now = await current(page, screen);
      expect(now, key).toMatchObject({ focused: true, selected: true });
      if (key === 'Home') expect(now.place, key).toBe(0);
      if (key === 'End') expect(now.place, key).toBe(now.last);
      const told = await activeDescendantOf(page, screen.holder);
      expect(told.focused, key).toBe(true);
      expect(told.current?.selected, key).toBe(true);
      expect(told.current?.name.trim(), key).not.toBe('');
      const id = await holder.getAttribute('aria-activedescendant');
      if (key === 'ArrowDown' || key === 'ArrowUp') expect(id, key).not.toBe(previous);
      previous = id;
    }
    await page.close();
  });
});

describe('a list’s menu by keyboard', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it.each(['Shift+F10', 'ContextMenu'])('%s opens the menu of the current row at that row, and Escape gives the focus back', async (key) => {
    const page = await inArea(browser, 'Damages', 'Proof');
    const grid = page.locator('[role="grid"][aria-label="Damages"]');
    await grid.focus();
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press(key);
    const menu = page.getByRole('menu');
    await menu.waitFor();
    await expect.poll(() => menu.evaluate((element) => element.contains(document.activeElement))).toBe(true);
    const [row, box] = await Promise.all([page.locator('.grid-row.current').boundingBox(), menu.boundingBox()]);
    expect(Math.abs(box!.y - (row!.y + row!.height))).toBeLessThanOrEqual(8);
    await page.keyboard.press('Escape');
    await expect.poll(() => menu.count()).toBe(0);
    await expect.poll(() => grid.evaluate((element) => document.activeElement === element)).toBe(true);
    await page.close();
  });
});

// Serialised into the page after the stand-in shell: a case of `count` evidence items, and a
// cases window of `count` cases. It must use nothing from outside.
function serveLongLists(count: number): void {
  localStorage.setItem('qv.backend', 'live');
  const shell = window.__fakeShell!;
  const firm = { id: 'f1', name: 'Lindqvist Partners' };
  const matter = {
    id: 'm1', name: 'Abara v. Lund', caption: 'ABARA v. LUND', court: null, caseNumber: null,
    practiceArea: 'LITIGATION', role: 'LEAD_ATTORNEY', closedAt: null, firm,
    description: null, filedAt: null, judge: null,
    capabilities: ['matter.read', 'evidence.edit'],
    standing: { firm: 'ok', readOnlyUntil: null, suspended: false, closed: false, moduleHeld: false },
    badges: { evidence: count, unresolved: 0, gaps: 0, affidavits: 0, review: 0, tasks: 0, deadlines: 0 },
  };
  const number = (n: number) => String(n).padStart(5, '0');
  const matters = Array.from({ length: count }, (_, at) => ({
    ...matter, id: 'm' + (at + 1), name: 'Matter ' + number(at + 1) + ' v. Lund', caseNumber: '24-CV-' + number(at + 1),
  }));
  const item = (n: number) => ({
    id: 'ev-' + n, code: 'ABL-' + number(n), title: 'Document ' + n, custodian: null,
    evidenceType: 'EMAIL', privilege: 'NON_PRIVILEGED', confidentiality: 'CONFIDENTIAL', productionStatus: 'INGESTED',
    significance: null, mimeType: 'message/rfc822', byteSize: 1000 + n, pageCount: null,
    dateCreated: new Date(Date.UTC(2020, 0, 1) + n * 3_600_000).toISOString(), uploadedAt: '2024-10-28T15:00:00.000Z',
    batesBegin: null, batesEnd: null, linkCounts: { facts: 0, counts: 0 }, location: 'QUORVANE', path: null,
  });
  const answers: Record<string, (args: unknown) => unknown> = {
    'plugin:app|version': () => '0.1.29',
    'plugin:updater|check': () => null,
    'plugin:window|title': () => 'Abara v. Lund',
    api_meta: () => ({ apiVersion: 1, minDesktopVersion: '0.1.0' }),
    auth_restore: () => true,
    api_request: (args) => {
      const url = new URL((args as { path: string }).path, 'http://service.invalid');
      if (url.pathname === '/api/v1/matters') return { matters };
      if (url.pathname === '/api/v1/firms') return { items: [{ ...firm, role: 'MEMBER', canOpenCases: false }], total: 1 };
      if (url.pathname === '/api/v1/matters/m1') return matter;
      if (url.pathname === '/api/v1/matters/m1/evidence') {
        const from = Number(url.searchParams.get('cursor') ?? '0');
        const end = Math.min(count, from + Number(url.searchParams.get('limit')));
        const items = [];
        for (let n = from; n < end; n += 1) items.push(item(n + 1));
        return { items, nextCursor: end < count ? String(end) : null, total: count };
      }
      return Promise.reject({ status: 404, code: 'not_found', message: 'Not found.' });
    },
  };
  for (const [cmd, give] of Object.entries(answers)) shell.answer(cmd, give);
}

const LONG = 3000;

describe('a list far longer than the rows it draws', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch({ desktop: true });
  });
  afterAll(() => browser.close());

  async function openLong(address: string, ready: string): Promise<Page> {
    const page = await browser.context.newPage();
    page.setDefaultTimeout(30_000);
    await page.addInitScript(serveLongLists, LONG);
    await page.setViewportSize({ width: 1040, height: 640 });
    await page.goto(base + address);
    await page.waitForSelector(ready);
    return page;
  }

  it.each([
    {
      name: 'the evidence list',
      open: async () => {
        const page = await openLong('index.html?view=case&matter=m1', '.tabstrip [role="tab"]');
        await page.click('.tab:has-text("Evidence") .tab-title');
        await expect.poll(() => page.textContent('.list-toolbar:visible .total')).toBe('3,000');
        return page;
      },
      holder: '[role="grid"][aria-label="Evidence"]',
      scroller: '[role="grid"][aria-label="Evidence"]',
      toLast: ['End'],
      last: 'ABL-03000',
      first: 'ABL-00001',
    },
    {
      name: 'the cases window',
      open: () => openLong('', '.cases-row[data-id]'),
      holder: '[role="grid"][aria-label="Cases"]',
      scroller: '.cases-body',
      // The cases window moves by one row at a time.
      toLast: Array.from({ length: 60 }, () => 'ArrowDown'),
      last: 'Matter 00061 v. Lund',
      first: 'Matter 00001 v. Lund',
    },
  ])('$name keeps its current row in the page and named while it scrolls away', async ({ open, holder, scroller, toLast, last, first }) => {
    const page = await open();
    const grid = page.locator(`${holder}:visible`);
    await grid.focus();
    for (const key of toLast) await page.keyboard.press(key);
    const told = () => activeDescendantOf(page, holder).then((state) => state.current?.name ?? '');
    await expect.poll(told).toContain(last);
    // Scrolled back to the top with the wheel's way, far from the current row: the rows drawn are
    // the first ones, the current row is still in the page and named, and the focus never moved.
    await page.locator(`${scroller}:visible`).evaluate((element) => {
      element.scrollTop = 0;
      element.dispatchEvent(new Event('scroll'));
    });
    await page.locator(`${holder}:visible [role="row"]:has-text("${first}")`).waitFor();
    expect(await told()).toContain(last);
    const named = await grid.evaluate((element) => {
      const row = document.getElementById(element.getAttribute('aria-activedescendant') ?? '');
      return { focused: document.activeElement === element, inPage: row !== null && element.contains(row) };
    });
    expect(named).toEqual({ focused: true, inPage: true });
    await page.close();
  });

  it('moves a page at a time with PageDown and PageUp, and Shift extends the selection', async () => {
    const page = await openLong('index.html?view=case&matter=m1', '.tabstrip [role="tab"]');
    await page.click('.tab:has-text("Evidence") .tab-title');
    const holder = '[role="grid"][aria-label="Evidence"]';
    await page.locator(`${holder}:visible .grid-row`).first().waitFor();
    await page.locator(`${holder}:visible`).focus();
    const at = () => page.locator(`${holder}:visible`).evaluate((element) => {
      const row = document.getElementById(element.getAttribute('aria-activedescendant') ?? '');
      return Number(row?.getAttribute('aria-rowindex') ?? 0) - 2;
    });
    await page.keyboard.press('Home');
    await expect.poll(at).toBe(0);
    await page.keyboard.press('PageDown');
    await expect.poll(at).toBeGreaterThan(5);
    const page1 = await at();
    await page.keyboard.press('PageDown');
    await expect.poll(at).toBe(page1 * 2);
    await page.keyboard.press('PageUp');
    await expect.poll(at).toBe(page1);
    await page.keyboard.press('Shift+PageDown');
    await expect.poll(() => page.textContent('.statusbar')).toContain(`${page1 + 1} selected`);
    await page.close();
  });
});

interface Marked {
  open(browser: Browser): Promise<Page>;
  /** Focuses the list and selects an item that has an unselected one beside it. */
  select(page: Page): Promise<void>;
  holder: string;
  /** The selected item, the element that draws its mark, and an unselected one. */
  selected: string;
  mark: string;
  unselected: string;
}

async function focusAndPress(page: Page, holder: string, ...keys: string[]) {
  await page.locator(`${holder}:visible`).first().focus();
  for (const key of keys) await page.keyboard.press(key);
}

const MARKED: Record<string, Marked> = {
  'the list grid': {
    open: (browser) => inArea(browser, 'Damages', 'Proof'),
    select: (page) => focusAndPress(page, '[role="grid"][aria-label="Damages"]', 'Home', 'ArrowDown'),
    holder: '[role="grid"][aria-label="Damages"]',
    selected: '.grid-row.selected',
    mark: '.grid-row.selected',
    unselected: '.grid-row:not(.selected)',
  },
  'the cases window': {
    open: casesWindow,
    select: (page) => focusAndPress(page, '[role="grid"][aria-label="Cases"]', 'ArrowDown'),
    holder: '[role="grid"][aria-label="Cases"]',
    selected: '.cases-row.selected',
    mark: '.cases-row.selected > :first-child',
    unselected: '.cases-row[data-id]:not(.selected) > :first-child',
  },
  'the timeline': {
    open: (browser) => inArea(browser, 'Timeline', 'Proof'),
    select: (page) => focusAndPress(page, '[role="listbox"][aria-label="Timeline"]', 'Home', 'ArrowDown'),
    holder: '[role="listbox"][aria-label="Timeline"]',
    selected: '.chron-event[aria-selected="true"]',
    mark: '.chron-event[aria-selected="true"]',
    unselected: '.chron-event[aria-selected="false"]',
  },
  'a pleading’s paragraphs': {
    open: pleadingItem,
    select: (page) => focusAndPress(page, '[role="listbox"][aria-label="Paragraphs"]', 'Home', 'ArrowDown'),
    holder: '[role="listbox"][aria-label="Paragraphs"]',
    selected: '.dv-paragraph[aria-selected="true"]',
    mark: '.dv-paragraph[aria-selected="true"]',
    unselected: '.dv-paragraph[aria-selected="false"]',
  },
};

/** The colours a selection is drawn with, as the page computes them. */
function selectionColours(page: Page, { selected, mark, unselected }: Marked) {
  return page.evaluate(({ selected, mark, unselected }) => {
    const visible = (selector: string) =>
      [...document.querySelectorAll<HTMLElement>(selector)].find((element) => element.offsetParent !== null) ?? null;
    // What an element is drawn on: its own background, else the nearest one behind it.
    const ground = (element: Element | null): string => {
      for (let at = element; at; at = at.parentElement) {
        const colour = getComputedStyle(at).backgroundColor;
        if (!/rgba\(.*,\s*0\)$/.test(colour) && colour !== 'transparent') return colour;
      }
      return 'rgb(255, 255, 255)';
    };
    const row = visible(selected);
    const marker = visible(mark);
    const other = visible(unselected);
    if (!row || !marker || !other) return null;
    const shadow = getComputedStyle(marker).boxShadow;
    const ring = getComputedStyle(row);
    return {
      mark: /rgba?\([^)]*\)/.exec(shadow)?.[0] ?? shadow,
      fill: ground(marker),
      beside: ground(other),
      ring: { colour: ring.outlineColor, style: ring.outlineStyle, width: parseFloat(ring.outlineWidth) },
    };
  }, { selected, mark, unselected });
}

describe('a selection and the focus, in either theme', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  const cases = Object.entries(MARKED).flatMap(([name, marked]) => (['light', 'dark'] as const).map((theme) => [name, theme, marked] as const));
  it.each(cases)('%s marks its selection and its current row in the %s theme', async (_, theme, marked) => {
    const page = await marked.open(browser);
    await page.emulateMedia({ colorScheme: theme });
    await marked.select(page);
    await expect.poll(() => selectionColours(page, marked).then((colours) => colours !== null)).toBe(true);
    const colours = (await selectionColours(page, marked))!;
    // The selection's mark against the rows beside it and against its own fill, and the focus
    // ring of the current row against the rows beside it: each at least 3:1.
    expect(contrastOf(colours.mark, colours.beside), `mark ${colours.mark} beside ${colours.beside}`).toBeGreaterThanOrEqual(3);
    expect(contrastOf(colours.mark, colours.fill), `mark ${colours.mark} on ${colours.fill}`).toBeGreaterThanOrEqual(3);
    expect(colours.ring.style).toBe('solid');
    expect(colours.ring.width).toBeGreaterThanOrEqual(2);
    expect(contrastOf(colours.ring.colour, colours.beside), `ring ${colours.ring.colour} beside ${colours.beside}`).toBeGreaterThanOrEqual(3);
    expect(contrastOf(colours.ring.colour, colours.fill), `ring ${colours.ring.colour} on ${colours.fill}`).toBeGreaterThanOrEqual(3);
    await page.close();
  });
});

describe('the lists’ roles', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it.each([
    { name: 'the overview’s counts', open: async (b: Browser) => (await openSampleCase(b, base)).page, within: '.ov', ready: '.ov [role="table"][aria-label="Counts"] [role="row"] button' },
    { name: 'the evidence list', open: (b: Browser) => inArea(b, 'Evidence', 'Proof'), within: '.ev-list', ready: '.ev-list .grid-row' },
    { name: 'the damages list', open: (b: Browser) => inArea(b, 'Damages', 'Proof'), within: '.list-split:visible', ready: '.grid-row:visible' },
    { name: 'the timeline', open: (b: Browser) => inArea(b, 'Timeline', 'Proof'), within: '.chron-timeline', ready: '.chron-event' },
    { name: 'a pleading', open: pleadingItem, within: '.dv-item', ready: '.dv-paragraph' },
    {
      name: 'the propositions',
      open: async (b: Browser) => {
        const page = await inArea(b, 'Authority', 'Work');
        await page.click('.au-view .subtab:has-text("Propositions")');
        return page;
      },
      within: '.au-view',
      ready: '.au-link-row',
    },
    { name: 'the cases window', open: casesWindow, within: 'main.cases', ready: '.cases-row[data-id]' },
  ])('$name is one valid pattern of roles', async ({ open, within, ready }) => {
    const page = await open(browser);
    await page.locator(ready).first().waitFor();
    // With a row selected, so that the selected state and the active descendant are checked too.
    const selectable = page.locator('[role="grid"]:visible, [role="listbox"]:visible').first();
    if ((await selectable.count()) > 0) {
      await selectable.focus();
      await page.keyboard.press('ArrowDown');
    }
    const scope = await page.locator(within).first().evaluate((element) => {
      element.setAttribute('data-axe-scope', '');
      return '[data-axe-scope]';
    });
    expect(await axeViolations(page, { include: [scope], rules: ROLE_RULES })).toEqual([]);
    await page.close();
  });

  it('opens a count from the overview’s table by keyboard, and a proposition’s link by Space and Enter', async () => {
    const { page } = await openSampleCase(browser, base);
    const count = page.getByRole('table', { name: 'Counts' }).getByRole('button', { name: /Count II\b/ });
    await count.focus();
    await page.keyboard.press('Enter');
    await page.locator('.tabstrip [role="tab"][aria-selected="true"]:has-text("Count II")').waitFor();

    await openArea(page, 'Authority', 'Work');
    await showInspector(page);
    await page.click('.au-view .subtab:has-text("Propositions")');
    const link = page.locator('.au-link-row .au-link-main').first();
    const title = (await link.locator('.au-link-title').textContent())!;
    await link.focus();
    await page.keyboard.press('Space');
    await expect.poll(() => link.getAttribute('aria-current')).toBe('true');
    await page.locator(`.inspector :text("${title}")`).first().waitFor();
    await page.keyboard.press('Enter');
    await page.locator(`.tabstrip [role="tab"][aria-selected="true"]`).filter({ hasText: title.slice(0, 12) }).waitFor();
    await page.close();
  });
});
