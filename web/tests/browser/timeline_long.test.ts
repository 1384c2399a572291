// The Timeline of a case with 3,000 events, from a stand-in service behind the stand-in shell: the
// page holds only the events in view and a margin, wherever the list is scrolled or the keys take
// the selection, and again once the filter narrows the list.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';
import { serveOneCase } from './oneCase';
import { openArea } from './sampleCase';

const base = inject('baseUrl');
const COUNT = 3_000;

/** The case's events, a day apart; every third has a description, so that rows differ in height. */
function longTimeline(count: number) {
  const eventOf = (n: number) => {
    const at = new Date(Date.UTC(2019, 0, 1) + n * 86_400_000).toISOString();
    return {
      id: 'ev-' + n, occurredAt: at, endAt: null, precision: 'DAY', displayDate: at.slice(0, 10),
      title: 'Event ' + n, description: n % 3 === 0 ? 'A delivery logged at the north dock, with its weight and the driver named.' : null,
      sourceNote: null, aiGenerated: false, confirmed: true, dateConflicts: [], counts: [], facts: [], people: [],
      evidence: [], transactions: [],
    };
  };
  const events = Array.from({ length: count }, (_, at) => eventOf(at + 1));
  return { items: events, nextCursor: null, total: count };
}

const timeline = '.chron-timeline';
const drawn = (page: Page) => page.locator(`${timeline} .chron-event`).count();
const selected = (page: Page) => page.locator(`${timeline} .chron-event[aria-selected="true"]`);

async function openLong(browser: Browser): Promise<Page> {
  const page = await browser.context.newPage();
  page.setDefaultTimeout(30_000);
  await page.setViewportSize({ width: 1040, height: 640 });
  await serveOneCase(page, {
    capabilities: ['timeline.edit'],
    storage: { 'chronology.timeline.mode': 'timeline' },
    reads: { '/timeline': longTimeline(COUNT) },
  });
  await page.goto(`${base}index.html?view=case&matter=m1`);
  await page.waitForSelector('.tabstrip [role="tab"]');
  await openArea(page, 'Timeline', 'Proof');
  await page.waitForSelector(`${timeline} .chron-event`);
  return page;
}

/** The selected event lies inside the timeline's visible box. */
async function inView(page: Page): Promise<boolean> {
  const [box, view] = await Promise.all([selected(page).boundingBox(), page.locator(timeline).boundingBox()]);
  return box !== null && view !== null && box.y >= view.y - 1 && box.y + box.height <= view.y + view.height + 1;
}

describe('a timeline of 3,000 events', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch({ desktop: true });
  });
  afterAll(() => browser.close());

  it('draws the events in view wherever it is scrolled, and after the filter narrows it', async () => {
    const page = await openLong(browser);
    await expect.poll(() => page.textContent('.list-toolbar .total')).toBe('3,000');
    const first = await drawn(page);
    expect(first).toBeGreaterThan(3);
    expect(first).toBeLessThan(100);

    // Scrolled to the middle: the events there, and no more than a window of them.
    const height = await page.locator(timeline).evaluate((element) => element.scrollHeight);
    await page.locator(timeline).evaluate((element, top) => element.scrollTo({ top }), Math.floor(height / 2));
    await expect.poll(() => page.locator(`${timeline} .chron-event`).first().getAttribute('data-event')).not.toBe('ev-1');
    expect(await drawn(page)).toBeLessThan(100);

    // The keys reach the last event: shown, selected and still one window of the page.
    await page.locator(timeline).focus();
    await page.keyboard.press('End');
    await expect.poll(() => selected(page).getAttribute('data-event')).toBe(`ev-${COUNT}`);
    await expect.poll(() => inView(page)).toBe(true);
    expect(await drawn(page)).toBeLessThan(100);
    await expect.poll(() => page.locator(timeline).getAttribute('aria-activedescendant')).toBe(`chron-event-ev-${COUNT}`);

    // And back to the first, which draws the top again.
    await page.keyboard.press('Home');
    await expect.poll(() => selected(page).getAttribute('data-event')).toBe('ev-1');
    await expect.poll(() => inView(page)).toBe(true);
    expect(await drawn(page)).toBeLessThan(100);

    await page.keyboard.press('Escape');
    // "Event 1" leaves 1, 10-19, 100-199 and 1000-1999: 1,111 events, still drawn a window at a time.
    await page.getByRole('searchbox', { name: 'Filter' }).fill('Event 1');
    await expect.poll(() => page.textContent('.statusbar')).toContain('1,111 events');
    expect(await drawn(page)).toBeLessThan(100);
    await page.locator(timeline).evaluate((element) => element.scrollTo({ top: element.scrollHeight }));
    await expect.poll(() => page.locator(`${timeline} .chron-event`).last().getAttribute('data-event')).toBe('ev-1999');
    expect(await drawn(page)).toBeLessThan(100);
    await page.close();
  });
});
