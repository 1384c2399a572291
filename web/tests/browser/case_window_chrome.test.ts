// The case window's own chrome as a user meets it: the avatar's menu drawn as a menu, a focus
// ring for the keyboard only, and the navigator, title bar, tab strip and status bar whole at the
// window's smallest size.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';
import { openArea, rowOf, showInspector } from './sampleCase';

const base = inject('baseUrl');
const SAMPLE_CASE = 'index.html?view=case&matter=sample-harlow-v-brightline';
const SMALLEST = { width: 1040, height: 640 };

async function openCase(browser: Browser, theme: 'light' | 'dark' | null = null): Promise<Page> {
  const page = await browser.context.newPage();
  await page.setViewportSize(SMALLEST);
  await page.goto(base);
  await page.evaluate((value) => (value ? localStorage.setItem('qv.theme', value) : localStorage.removeItem('qv.theme')), theme);
  await page.goto(base + SAMPLE_CASE);
  await page.waitForSelector('.tabstrip [role="tab"]');
  return page;
}

/** The elements under `selector` whose content runs out of their box. */
function overflowing(page: Page, selector: string) {
  return page.$$eval(selector, (roots) =>
    roots.flatMap((root) =>
      [root, ...root.querySelectorAll('*')]
        .filter((element) => element instanceof HTMLElement && element.offsetParent !== null)
        .filter((element) => element.scrollWidth > element.clientWidth + 1 || element.scrollHeight > element.clientHeight + 1)
        .filter((element) => getComputedStyle(element).textOverflow !== 'ellipsis' && !['auto', 'scroll'].includes(getComputedStyle(element).overflowX))
        .map((element) => `${element.className || element.tagName}: ${element.textContent}`),
    ),
  );
}

/** The controls under `selector` whose near end lies under something else, out of the pointer's reach. */
function unreachable(page: Page, selector: string) {
  return page.$$eval(selector, (roots) =>
    roots.flatMap((root) =>
      [...root.querySelectorAll('button, input, select, [role="tab"]')]
        .filter((control) => {
          const box = control.getBoundingClientRect();
          if (box.width === 0) return false;
          const hit = document.elementFromPoint(box.left + Math.min(6, box.width / 2), box.top + box.height / 2);
          return hit === null || !control.contains(hit);
        })
        .map((control) => control.getAttribute('aria-label') ?? control.textContent ?? control.tagName),
    ),
  );
}

interface Area {
  group: string;
  label: string;
}

/** Every area the navigator lists, group by group. */
async function areasOf(page: Page): Promise<Area[]> {
  const areas: Area[] = [];
  for (const group of await page.$$eval('.nav-group', (buttons) => buttons.map((button) => button.getAttribute('title')!))) {
    const button = page.locator(`.nav-group[title="${group}"]`);
    if ((await button.getAttribute('aria-pressed')) !== 'true') await button.click();
    for (const label of await page.$$eval('.nav-entry .nav-label', (labels) => labels.map((label) => label.textContent!))) areas.push({ group, label });
  }
  return areas;
}

async function visit(page: Page, { group, label }: Area) {
  const button = page.locator(`.nav-group[title="${group}"]`);
  if ((await button.getAttribute('aria-pressed')) !== 'true') await button.click();
  await page.click(`.nav-entry:has(.nav-label:text-is("${label}"))`);
  await page.locator('.tabstrip [role="tab"][aria-selected="true"]', { hasText: label }).waitFor();
}

/** Shows the inspector of the shown area's first row; false for an area with no inspector or rows. */
async function inspectFirstRow(page: Page): Promise<boolean> {
  const row = page.locator('.case-tab:visible .grid-row').first();
  if ((await page.locator('.case-tab:visible [aria-label="Show or hide inspector"]').count()) === 0 || (await row.count()) === 0) return false;
  await showInspector(page);
  await row.click();
  await page.locator('.case-tab:visible .inspector').waitFor();
  return true;
}

/**
 * What pokes out past the shown tab's right edge, or past a parent that clips it, other than
 * inside something that scrolls sideways.
 */
function poking(page: Page) {
  return page.locator('.case-tab:visible').evaluate((tab) => {
    const edge = tab.getBoundingClientRect().right + 0.5;
    const scrollsSideways = (element: Element) => {
      for (let at = element.parentElement; at && at !== tab; at = at.parentElement) {
        if (['auto', 'scroll'].includes(getComputedStyle(at).overflowX)) return true;
      }
      return false;
    };
    return [...tab.querySelectorAll('*')]
      .filter((element) => {
        const right = element.getBoundingClientRect().right;
        const parent = element.parentElement!;
        const clipped = parent !== tab && right > parent.getBoundingClientRect().right + 0.5 && getComputedStyle(parent).overflowX === 'hidden';
        return (right > edge || clipped) && !scrollsSideways(element);
      })
      .map((element) => `${element.className.toString() || element.tagName}: ${element.textContent!.slice(0, 30)}`);
  });
}

/**
 * The list cells, pills and chips of the shown tab that a user sees only in part: a cell cut at
 * its list's visible edge, or a pill, chip or label cut at its cell's. Text that ends in an
 * ellipsis is shortened, not cut; what lies wholly out of sight (scrolled away, or left blank
 * until scrolled into view) is not seen at all.
 */
function cutMidWord(page: Page) {
  return page.locator('.case-tab:visible').evaluate((tab) => {
    const found = new Set<string>();
    const seenPart = (inner: DOMRect, left: number, right: number, top: number, bottom: number) =>
      inner.width > 0 &&
      inner.right > left + 0.5 &&
      inner.left < right - 0.5 &&
      inner.bottom > top + 0.5 &&
      inner.top < bottom - 0.5 &&
      (inner.left < left - 0.5 || inner.right > right + 0.5);
    // Text that ends in an ellipsis: its own, or, for text running on inline, its block's.
    const shortened = (part: HTMLElement) => {
      let at: HTMLElement | null = part;
      while (at && getComputedStyle(at).display === 'inline') at = at.parentElement;
      return at !== null && getComputedStyle(at).textOverflow === 'ellipsis' && (at === part || getComputedStyle(at).overflowX === 'hidden');
    };
    for (const grid of tab.querySelectorAll<HTMLElement>('.grid')) {
      if (grid.offsetParent === null) continue;
      const box = grid.getBoundingClientRect();
      const left = box.left + grid.clientLeft;
      const right = left + grid.clientWidth;
      const list = grid.getAttribute('aria-label');
      const headers = [...grid.querySelectorAll('[role="columnheader"]')].map((header) => header.textContent);
      for (const cell of grid.querySelectorAll<HTMLElement>('.grid-cell')) {
        const own = cell.getBoundingClientRect();
        if (own.bottom <= box.top || own.top >= box.bottom || getComputedStyle(cell).visibility === 'hidden') continue;
        const column = `${list} › ${headers[[...cell.parentElement!.children].indexOf(cell)]}`;
        if (seenPart(own, left, right, own.top, own.bottom)) {
          found.add(`${column}: cut at the list’s edge`);
          continue;
        }
        for (const part of cell.querySelectorAll<HTMLElement>('*')) {
          if (shortened(part)) continue;
          if (seenPart(part.getBoundingClientRect(), own.left, own.right, own.top, own.bottom)) {
            found.add(`${column}: “${(part.textContent ?? '').trim()}” cut in its cell`);
          }
        }
        if (cell.children.length === 0 && cell.scrollWidth > cell.clientWidth + 1 && getComputedStyle(cell).textOverflow !== 'ellipsis') {
          found.add(`${column}: “${cell.textContent}” cut in its cell`);
        }
      }
    }
    return [...found];
  });
}

describe('the case window’s chrome', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it.each(['light', 'dark'] as const)('draws the avatar’s menu as a menu in the %s theme', async (theme) => {
    const page = await openCase(browser, theme);
    await page.click('.nav-avatar');
    const menu = await page.waitForSelector('.ctxmenu[role="menu"]');
    const style = await menu.evaluate((element) => {
      const css = getComputedStyle(element);
      // The design variable's colour as the page draws it.
      const probe = document.body.appendChild(document.createElement('div'));
      probe.style.background = 'var(--raised)';
      const raised = getComputedStyle(probe).backgroundColor;
      probe.remove();
      return {
        position: css.position,
        padding: css.padding,
        radius: css.borderRadius,
        shadow: css.boxShadow !== 'none',
        surface: css.backgroundColor,
        raised,
      };
    });
    expect(style).toEqual({
      position: 'fixed',
      padding: '4px',
      radius: '8px',
      shadow: true,
      surface: style.raised,
      raised: style.raised,
    });
    const item = await page.$eval('.ctxmenu-item:not(:disabled)', (element) => {
      const css = getComputedStyle(element);
      return { height: css.height, border: css.borderStyle, background: css.backgroundColor };
    });
    expect(item).toEqual({ height: '26px', border: 'none', background: 'rgba(0, 0, 0, 0)' });
    await page.keyboard.press('Escape');
    await page.close();
  });

  it('rings the focus the keyboard moves, and not the one a click gives', async () => {
    const page = await openCase(browser);
    const ring = () =>
      page.evaluate(() => {
        const css = getComputedStyle(document.activeElement!);
        return { style: css.outlineStyle, colour: css.outlineColor };
      });
    await page.click('.case-search');
    await page.keyboard.press('Escape');
    await page.click('.nav-group');
    expect((await ring()).style).toBe('none');
    await page.keyboard.press('Tab');
    await expect.poll(() => page.evaluate(() => document.activeElement?.tagName)).toBe('BUTTON');
    const focus = await page.evaluate(() => {
      const probe = document.body.appendChild(document.createElement('div'));
      probe.style.color = 'var(--focus)';
      const colour = getComputedStyle(probe).color;
      probe.remove();
      return colour;
    });
    expect(await ring()).toEqual({ style: 'solid', colour: focus });
    await page.close();
  });

  it('keeps the navigator, title bar, tab strip and status bar whole at 1040 × 640', async () => {
    const page = await openCase(browser);
    const groups = await page.$$eval('.nav-group', (buttons) =>
      buttons.map((button) => ({ text: button.textContent, fits: button.scrollWidth <= button.clientWidth, title: button.getAttribute("title") })),
    );
    expect(groups.map((group) => group.text)).toContain('Discovery');
    for (const group of groups) expect(group).toEqual({ text: group.text, fits: true, title: group.text });
    await expect.poll(() => overflowing(page, '.nav-rail, .nav-panel, .titlebar, .tabstrip, .statusbar')).toEqual([]);
    const bars = await page.$$eval('.titlebar, .tabstrip, .statusbar, .nav', (elements) =>
      elements.map((element) => {
        const box = element.getBoundingClientRect();
        return { name: element.className, inside: box.left >= 0 && box.right <= window.innerWidth + 0.5, height: box.height > 0 };
      }),
    );
    for (const bar of bars) expect(bar).toEqual({ name: bar.name, inside: true, height: true });
    await page.close();
  });

  it('keeps every area inside its tab at 1040 × 640, beside the inspector, a wide list scrolling within it with every cell whole', async () => {
    const page = await openCase(browser);
    const areas = await areasOf(page);
    expect(areas.map((area) => area.label)).toEqual(expect.arrayContaining(['Counts', 'Productions']));
    const outside: string[] = [];
    const cut: string[] = [];
    for (const area of areas) {
      await visit(page, area);
      for (const found of await poking(page)) outside.push(`${area.label}: ${found}`);
      for (const found of await cutMidWord(page)) cut.push(`${area.label}: ${found}`);
      if (!(await inspectFirstRow(page))) continue;
      for (const found of await poking(page)) outside.push(`${area.label}, inspector shown: ${found}`);
      // The list measures its new width in the frame after the inspector took its room.
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      for (const found of await cutMidWord(page)) cut.push(`${area.label}, inspector shown: ${found}`);
    }
    expect(outside).toEqual([]);
    // A list narrower than its columns keeps every cell, pill and label whole.
    expect(cut).toEqual([]);
    await page.close();
  }, 300_000);

  it('keeps every area’s toolbar whole at 1040 × 640 with the AI panel taking its room as well, and within reach beside the inspector', async () => {
    const page = await openCase(browser);
    await page.click('.titlebar button:has-text("Ask AI")');
    await page.locator('aside.ai-panel').waitFor();
    const outside: string[] = [];
    const covered: string[] = [];
    for (const area of await areasOf(page)) {
      await visit(page, area);
      for (const found of await poking(page)) outside.push(`${area.label}: ${found}`);
      if (!(await inspectFirstRow(page))) continue;
      for (const found of await unreachable(page, '.case-tab:visible .list-toolbar')) covered.push(`${area.label}: ${found}`);
    }
    expect(outside).toEqual([]);
    // With the list squeezed to a sliver, its toolbar takes more lines rather than run on under
    // the inspector.
    expect(covered).toEqual([]);
    await visit(page, { group: 'Case', label: 'Counts' });
    const height = () => page.locator('.case-tab:visible .list-toolbar').evaluate((bar) => bar.getBoundingClientRect().height);
    expect(await height()).toBeGreaterThan(44);
    // Given its room back, it returns to its one line.
    await page.click('.titlebar button:has-text("Ask AI")');
    await expect.poll(height).toBe(44);
    await page.close();
  }, 180_000);

  it('shows a crowded toolbar’s buttons as their icons, named as before, and their labels again once there is room', async () => {
    const page = await openCase(browser);
    await openArea(page, 'Evidence', 'Proof');
    const toolbar = page.locator('.list-toolbar:visible');
    const addFiles = toolbar.getByRole('button', { name: 'Add files', exact: true });
    const shown = () =>
      toolbar.evaluate((bar) => {
        const box = bar.getBoundingClientRect();
        const filter = bar.querySelector('.filter')!.getBoundingClientRect();
        const labelled = [...bar.querySelectorAll(':scope > .btn')].map((button) => ({
          text: button.textContent,
          tip: button.getAttribute('title'),
          labelShown: parseFloat(getComputedStyle(button).fontSize) > 0,
        }));
        return { filterWide: filter.width >= 80 && filter.right <= box.right + 0.5, buttons: labelled };
      });
    expect(await shown()).toEqual({
      filterWide: true,
      buttons: [
        { text: 'Add files', tip: null, labelShown: true },
        { text: 'Read In a Pleading', tip: null, labelShown: true },
      ],
    });
    await page.click('.titlebar button:has-text("Ask AI")');
    await expect.poll(shown).toEqual({
      filterWide: true,
      buttons: [
        { text: 'Add files', tip: 'Add files', labelShown: false },
        { text: 'Read In a Pleading', tip: 'Read In a Pleading', labelShown: false },
      ],
    });
    await expect(addFiles.isVisible()).resolves.toBe(true);
    await page.click('.titlebar button:has-text("Ask AI")');
    await expect.poll(shown).toEqual({
      filterWide: true,
      buttons: [
        { text: 'Add files', tip: null, labelShown: true },
        { text: 'Read In a Pleading', tip: null, labelShown: true },
      ],
    });
    await page.close();
  });

  it('opens the row a double-click began on, though its first press moved the rows under the pointer', async () => {
    const page = await openCase(browser);
    await openArea(page, 'Transactions', 'Proof');
    await showInspector(page);
    // A filter that wants a whole line of its own beside the inspector: the first press of the
    // double-click opens the inspector, the toolbar wraps and the rows move down a line.
    await page.addStyleTag({ content: '.list-split .list-toolbar .filter { flex: 0 0 420px; max-width: none; }' });
    const target = rowOf(page, 'Delivery of the load on trailer 2291');
    const box = (await target.boundingBox())!;
    const rowsTop = () => page.locator('.grid-body:visible').evaluate((body) => body.getBoundingClientRect().top);
    const before = await rowsTop();
    await page.mouse.dblclick(box.x + 20, box.y + box.height / 2);
    await expect.poll(() => page.locator('.tabstrip [role="tab"][aria-selected="true"]').textContent()).toContain('TX-11');
    await openArea(page, 'Transactions', 'Proof');
    expect(await rowsTop()).toBeGreaterThan(before);
    await page.close();
  });

  it('keeps a list’s toolbar on one line with its buttons whole, and the day’s totals in view, beside the inspector', async () => {
    const page = await openCase(browser);
    const toolbar = page.locator('.list-toolbar:visible');
    const rowsTop = () => page.locator('.grid-body:visible').evaluate((body) => body.getBoundingClientRect().top);

    await openArea(page, 'Witnesses', 'Proof');
    await showInspector(page);
    const before = await rowsTop();
    await rowOf(page, 'Victor Amari').click();
    await page.locator('.inspector:visible').waitFor();
    // The rows stay where they were clicked as the inspector takes its room.
    expect(await rowsTop()).toBe(before);
    expect(await toolbar.evaluate((bar) => bar.getBoundingClientRect().height)).toBe(44);
    await expect.poll(() => overflowing(page, '.list-toolbar:visible')).toEqual([]);
    const fits = await toolbar.evaluate((bar) => {
      const box = bar.getBoundingClientRect();
      return [...bar.children].every((child) => child.getBoundingClientRect().right <= box.right + 0.5);
    });
    expect(fits).toBe(true);

    await openArea(page, 'Time', 'Work');
    await rowOf(page, 'Dana W.').click();
    const approve = page.locator('.time-footer:visible button', { hasText: 'Approve day' });
    const inView = await approve.evaluate((button) => {
      const box = button.getBoundingClientRect();
      const footer = button.parentElement!.getBoundingClientRect();
      return box.left >= footer.left && box.right <= footer.right + 0.5 && box.bottom <= footer.bottom + 0.5;
    });
    expect(inView).toBe(true);
    await page.close();
  });
});
