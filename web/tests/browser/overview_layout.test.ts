// The case overview as a user meets it at the case window's smallest size and at a wide one:
// nothing runs out of its box, nothing collapses, and text cut short shows itself whole on hover.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';

const base = inject('baseUrl');
const SAMPLE_CASE = 'index.html?view=case&matter=sample-harlow-v-brightline';
const AREAS = '.ov, .nav-rail, .nav-panel, .titlebar';

async function openOverview(browser: Browser, size: { width: number; height: number }): Promise<Page> {
  const page = await browser.context.newPage();
  await page.setViewportSize(size);
  await page.goto(base + SAMPLE_CASE);
  await page.waitForSelector('.ov h1');
  await page.waitForSelector('.ov-panel');
  return page;
}

/** What the page draws wrongly under `selector`: content out of its box, a squeezed dot, a cut text with no tooltip. */
function faults(page: Page, selector: string) {
  return page.$$eval(selector, (roots) => {
    const found: string[] = [];
    const name = (element: Element) => `${element.className || element.tagName}: ${(element.textContent ?? '').slice(0, 60)}`;
    for (const element of roots.flatMap((root) => [root, ...root.querySelectorAll('*')])) {
      if (!(element instanceof HTMLElement) || element.offsetParent === null) continue;
      const css = getComputedStyle(element);
      const wide = element.scrollWidth > element.clientWidth + 1;
      const tall = element.scrollHeight > element.clientHeight + 1;
      const scrolls = (axis: string) => axis === 'auto' || axis === 'scroll';
      if (css.textOverflow === 'ellipsis') {
        // The tooltip may be the element's own or that of the row it is part of.
        const tip = element.closest('[title]')?.getAttribute('title') ?? '';
        if (wide && !tip.includes(element.textContent ?? '')) found.push(`cut without its text as tooltip: ${name(element)}`);
      } else if ((wide && !scrolls(css.overflowX)) || (tall && !scrolls(css.overflowY))) {
        found.push(`overflows: ${name(element)}`);
      }
    }
    for (const dot of roots.flatMap((root) => [...root.querySelectorAll('.dot')])) {
      const box = dot.getBoundingClientRect();
      if (Math.round(box.width) !== 8 || Math.round(box.height) !== 8) found.push(`squeezed dot: ${box.width} × ${box.height}`);
    }
    // The overview and its table scroll down, never sideways.
    for (const scroller of roots.flatMap((root) => [...root.querySelectorAll('.ov-table'), ...(root.matches('.ov') ? [root] : [])])) {
      if (scroller.scrollWidth > scroller.clientWidth + 1) found.push(`scrolls sideways: ${scroller.className}`);
    }
    return found;
  }, undefined);
}

describe('the overview’s layout', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it.each([
    ['the window’s smallest size', { width: 1040, height: 640 }],
    ['a wide window', { width: 1600, height: 1000 }],
  ])('keeps every box whole at %s', async (_, size) => {
    const page = await openOverview(browser, size);
    await expect.poll(() => faults(page, AREAS)).toEqual([]);
    await page.close();
  });

  it('cuts a long title and a long figure with an ellipsis and shows them whole as a tooltip', async () => {
    const page = await openOverview(browser, { width: 1040, height: 640 });
    const long = 'Serve the supplemental disclosures on every party to the consolidated actions before the hearing';
    const money = '$123,456,789,012';
    // The sample case's own texts are short; stand longer ones in, as a real case has them.
    await page.evaluate(
      ([title, figure]) => {
        const row = document.querySelector('#ov-deadlines .ov-grow') as HTMLElement;
        row.textContent = row.title = title!;
        const cell = document.querySelector('.ov-figure') as HTMLElement;
        cell.textContent = cell.title = figure!;
      },
      [long, money],
    );
    const shape = (selector: string) =>
      page.$eval(selector, (element) => ({
        cut: element.scrollWidth > element.clientWidth,
        // One line: a title squeezed to a column of letters would stand many lines tall.
        oneLine: element.getBoundingClientRect().height < 2 * parseFloat(getComputedStyle(element).fontSize),
      }));
    await expect.poll(() => shape('#ov-deadlines .ov-grow')).toEqual({ cut: true, oneLine: true });
    await expect.poll(() => shape('.ov-figure')).toEqual({ cut: true, oneLine: true });
    await expect.poll(() => faults(page, AREAS)).toEqual([]);
    await page.close();
  });
});
