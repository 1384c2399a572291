// Every kind of item window at its smallest, 720 × 480: the sub-tabs of an item stay in sight,
// wrapping on to another row rather than hiding past a sideways scroll.
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';
import { stripInSight } from './layout';

const base = inject('baseUrl');
const SAMPLE = 'sample-harlow-v-brightline';

const ITEMS: [kind: string, id: string][] = [
  ['count', '1'],
  ['witness', 'person-victor-amari'],
  ['person', 'p-3'],
  ['disclosure', 'disc-1'],
  ['request', 'set-1'],
  ['production', 'prod-vol-001'],
  ['evidence', 'hfi-0201'],
  ['fact', 'fact-1'],
];

describe('item windows at their smallest', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it.each(ITEMS)('keeps every sub-tab in sight in the %s window at 720 × 480', async (kind, id) => {
    const { page, errors } = await openPage(browser.context, `${base}index.html?view=item&matter=${SAMPLE}&kind=${kind}&id=${id}`);
    await page.setViewportSize({ width: 720, height: 480 });
    await page.locator('.item-window > :not(.view-state)').first().waitFor();
    for (const strip of await page.locator('.item-window .subtabs').all()) {
      expect(await strip.evaluate(stripInSight)).toMatchObject({ scrolls: false, outside: [] });
    }
    expect(errors).toEqual([]);
    await page.close();
  });
});
