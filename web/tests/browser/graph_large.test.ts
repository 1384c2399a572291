// The Case graph of a case with 800 people, exhibits, facts and counts and 2,400 links, from a
// stand-in service behind the stand-in shell: fitted, the graph is far taller than its view, and
// the page holds only the boxes near the view; a pan or a zoom brings the others in, and a box
// brought in is selected and opened as any other.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';
import { serveOneCase } from './oneCase';
import { openArea, statusText } from './sampleCase';

const base = inject('baseUrl');
const COLUMNS = { PERSON: 60, EVIDENCE: 400, FACT: 300, COUNT: 40 };
const TOTAL = 800;

/** The graph's boxes, column by column, and 2,400 links. */
function largeGraph(columns: Record<string, number>) {
  const refs: Record<string, string> = { PERSON: 'witness', EVIDENCE: 'evidence', FACT: 'fact', COUNT: 'count' };
  const names: Record<string, string> = { PERSON: 'Person', EVIDENCE: 'Exhibit', FACT: 'Finding', COUNT: 'Claim' };
  const kinds = Object.keys(columns);
  const nodes = kinds.flatMap((kind) =>
    Array.from({ length: columns[kind]! }, (_, at) => ({
      id: `${kind}-${at + 1}`, kind, label: `${names[kind]} ${at + 1}`, sublabel: `What ${kind.toLowerCase()} ${at + 1} is about`,
      ref: { kind: refs[kind], id: `${refs[kind]}-${at + 1}` },
    })),
  );
  // Each link joins a box to one in the next column, a third of the way down it from its own row.
  const edges = Array.from({ length: 2_400 }, (_, at) => {
    const column = at % 3;
    const from = kinds[column]!;
    const to = kinds[column + 1]!;
    const row = Math.floor(at / 3) % columns[from]!;
    return {
      from: `${from}-${row + 1}`, to: `${to}-${((row * 7 + at) % columns[to]!) + 1}`,
      relation: at % 5 === 0 ? 'CONTRADICTS' : 'SUPPORTS', label: null,
    };
  });
  return { nodes, edges };
}

const canvas = '.chron-graph';
const drawn = (page: Page) => page.locator(`${canvas} .node`).count();
const nodeOf = (page: Page, label: string) => page.locator(`${canvas} .node`, { has: page.locator(`text.label:text-is("${label}")`) });

async function openLarge(browser: Browser): Promise<Page> {
  const page = await browser.context.newPage();
  page.setDefaultTimeout(30_000);
  await page.setViewportSize({ width: 1040, height: 640 });
  await serveOneCase(page, { reads: { '/graph': largeGraph(COLUMNS) } });
  await page.goto(`${base}index.html?view=case&matter=m1`);
  await page.waitForSelector('.tabstrip [role="tab"]');
  await openArea(page, 'Case graph', 'Proof');
  await page.waitForSelector(`${canvas} .node`);
  await expect.poll(() => page.locator('.chron-zoom').textContent()).toBe('30%');
  return page;
}

/** Drags the drawing down 300 pixels at a time, from the middle of the view, until `done`. */
async function panDownUntil(page: Page, done: () => Promise<boolean>): Promise<void> {
  const view = (await page.locator(canvas).boundingBox())!;
  const x = view.x + view.width / 2;
  const y = view.y + view.height / 2 - 150;
  for (let step = 0; step < 40 && !(await done()); step += 1) {
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x, y + 300, { steps: 4 });
    await page.mouse.up();
  }
}

/** Whether the box lies wholly inside the graph's view. */
async function inView(page: Page, label: string): Promise<boolean> {
  if ((await nodeOf(page, label).count()) === 0) return false;
  const [box, view] = await Promise.all([nodeOf(page, label).boundingBox(), page.locator(canvas).boundingBox()]);
  return box !== null && view !== null && box.y >= view.y && box.y + box.height <= view.y + view.height && box.x >= view.x && box.x + box.width <= view.x + view.width;
}

describe('a case graph of 800 boxes', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch({ desktop: true });
  });
  afterAll(() => browser.close());

  it('draws only the boxes near the view, and the ones a pan brings in can be selected and opened', async () => {
    const page = await openLarge(browser);
    const fitted = await drawn(page);
    expect(fitted).toBeGreaterThan(40);
    expect(fitted).toBeLessThan(TOTAL / 3);
    // Fitted at 30 %, the middle rows are in view; the first exhibit is some 3,400 pixels up.
    expect(await nodeOf(page, 'Exhibit 200').count()).toBe(1);
    expect(await nodeOf(page, 'Exhibit 1').count()).toBe(0);

    await panDownUntil(page, () => inView(page, 'Exhibit 1'));
    expect(await inView(page, 'Exhibit 1')).toBe(true);
    expect(await nodeOf(page, 'Exhibit 200').count()).toBe(0);
    expect(await drawn(page)).toBeLessThan(TOTAL / 3);

    await nodeOf(page, 'Exhibit 1').click();
    await expect.poll(() => nodeOf(page, 'Exhibit 1').getAttribute('class')).toBe('node selected');
    await expect.poll(() => statusText(page)).toMatch(/Exhibit 1 · \d+ links/);
    await expect.poll(() => page.locator(`${canvas} .node.faded`).count()).toBeGreaterThan(10);
    await page.locator(canvas).press('Enter');
    await page.waitForSelector('.tabstrip [role="tab"]:has-text("Exhibit 1")');
    await page.close();
  });

  it('leaves the faint edges as they are when the selection moves to another box, and draws the new one\'s edges in full', async () => {
    const page = await openLarge(browser);
    const labels = await page.locator(`${canvas} .node text.label`).allTextContents();
    const shown: string[] = [];
    for (const label of labels) if (shown.length < 2 && (await inView(page, label))) shown.push(label);
    const [first, second] = shown as [string, string];
    const faint = () =>
      page.locator(`${canvas} .edge.faded`).evaluateAll((looks) =>
        looks.map((look) => ({ look: look.getAttribute('class'), d: [look, ...look.querySelectorAll('path')].map((path) => path.getAttribute('d') ?? '').join('|'), kept: look.hasAttribute('data-was') })),
      );
    await nodeOf(page, first).click();
    await expect.poll(() => nodeOf(page, first).getAttribute('class')).toBe('node selected');
    const before = await faint();
    expect(before.length).toBeGreaterThan(0);
    await page.locator(`${canvas} .edge.faded`).evaluateAll((looks) => looks.forEach((look) => look.setAttribute('data-was', '')));
    const full = await page.locator(`${canvas} path.edge:not(.faded)`).evaluateAll((paths) => paths.map((path) => path.getAttribute('d')));

    await nodeOf(page, second).click();
    await expect.poll(() => nodeOf(page, second).getAttribute('class')).toBe('node selected');
    expect(await faint()).toEqual(before.map((look) => ({ ...look, kept: true })));
    expect(await page.locator(`${canvas} path.edge:not(.faded)`).evaluateAll((paths) => paths.map((path) => path.getAttribute('d')))).not.toEqual(full);
    await page.close();
  });

  it('draws fewer boxes zoomed in, and the ones a zoom out brings back open by double click', async () => {
    const page = await openLarge(browser);
    const fitted = await drawn(page);
    // The highest exhibit wholly in the fitted view.
    const labels = await page.locator(`${canvas} .node text.label`).allTextContents();
    const inFit: string[] = [];
    for (const label of labels.filter((text) => text.startsWith('Exhibit'))) if (await inView(page, label)) inFit.push(label);
    const top = inFit.sort((a, b) => Number(a.split(' ')[1]) - Number(b.split(' ')[1]))[0]!;

    await page.locator(canvas).focus();
    for (let step = 0; step < 4; step += 1) await page.keyboard.press('=');
    await expect.poll(() => page.locator('.chron-zoom').textContent()).toBe('62%');
    await expect.poll(() => drawn(page)).toBeLessThan(fitted * 0.7);
    expect(await nodeOf(page, top).count()).toBe(0);

    for (let step = 0; step < 4; step += 1) await page.keyboard.press('-');
    await expect.poll(() => page.locator('.chron-zoom').textContent()).toBe('30%');
    await expect.poll(() => inView(page, top)).toBe(true);
    await nodeOf(page, top).dblclick();
    await page.waitForSelector(`.tabstrip [role="tab"]:has-text("${top}")`);
    await page.close();
  });
});
