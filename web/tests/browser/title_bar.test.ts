// The title bar moves the window: inside the program a left press on its empty part asks the
// shell to start dragging, a press on a control in it does not, and in a browser (which moves
// its own window) a press asks nothing and breaks nothing.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';

const base = inject('baseUrl');
const SAMPLE_CASE = 'index.html?view=case&matter=sample-harlow-v-brightline';

/** A point of the case window's title bar that no control covers. */
async function emptyPartOfBar(page: Page): Promise<{ x: number; y: number }> {
  const point = await page.$eval('.titlebar', (bar) => {
    const box = bar.getBoundingClientRect();
    const y = box.top + box.height / 2;
    for (let x = box.right - 2; x > box.left; x -= 4) {
      const hit = document.elementFromPoint(x, y);
      if (hit && bar.contains(hit) && !hit.closest('button, input, a, [role="button"]')) return { x, y };
    }
    return null;
  });
  if (!point) throw new Error('The title bar has no empty part.');
  return point;
}

async function press(page: Page, { x, y }: { x: number; y: number }, button: 'left' | 'right' = 'left') {
  await page.mouse.move(x, y);
  await page.mouse.down({ button });
  await page.mouse.up({ button });
}

const drags = (page: Page) =>
  page.evaluate(() => window.__fakeShell!.calls.filter((call) => call.cmd === 'plugin:window|start_dragging').length);

describe('the title bar inside the program', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch({ desktop: true });
  });
  afterAll(() => browser.close());

  it('starts a drag from its empty part on a left press only, never from a control in it', async () => {
    const { page, errors } = await openPage(browser.context, base + SAMPLE_CASE);
    await page.waitForSelector('.tabstrip [role="tab"]');
    const empty = await emptyPartOfBar(page);

    await press(page, empty, 'right');
    const askAi = await page.locator('.titlebar button:has-text("Ask AI")').boundingBox();
    await press(page, { x: askAi!.x + askAi!.width / 2, y: askAi!.y + askAi!.height / 2 });
    await press(page, empty);
    await expect.poll(() => drags(page)).toBe(1);
    // The refusal a fake shell without the command gives is kept to the wrapper.
    expect(errors).toEqual([]);
    await page.close();
  });
});

describe('the title bar in a browser', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('asks nothing of a shell that is not there', async () => {
    const { page, errors } = await openPage(browser.context, base + SAMPLE_CASE);
    await page.waitForSelector('.tabstrip [role="tab"]');
    await press(page, await emptyPartOfBar(page));
    await expect.poll(() => page.locator('.tabstrip [role="tab"]').count()).toBeGreaterThan(0);
    expect(errors).toEqual([]);
    await page.close();
  });
});
