import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';

const base = inject('baseUrl');

describe('the built page in a browser', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it.each([
    ['', 'cases'],
    ['index.html', 'cases'],
    ['index.html?view=case&matter=M%C3%BCller+%26+Co', 'case'],
    ['index.html?view=case', 'cases'],
    ['index.html?view=item&matter=m1&kind=evidence&id=e1', 'item'],
    ['index.html?view=item&matter=m1&kind=evidence', 'cases'],
    ['index.html?view=prefs&pane=ai&matter=m+1', 'prefs'],
    ['index.html?view=newcase', 'newcase'],
    ['index.html?view=unknown', 'cases'],
  ])('shows for %j the %s view, with no error under the program’s policy', async (address, view) => {
    const { page, errors } = await openPage(browser.context, base + address);
    await expect.poll(() => page.getAttribute('[data-view]', 'data-view')).toBe(view);
    expect(errors).toEqual([]);
    await page.close();
  });
});

describe('the built page in the program', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch({ desktop: true });
  });
  afterAll(() => browser.close());

  it('answers a close request by destroying its window', async () => {
    const { page } = await openPage(browser.context, base + 'index.html?view=case&matter=m1');
    await page.evaluate(() => window.__fakeShell!.emit('window-close-requested', null));
    await expect
      .poll(() => page.evaluate(() => window.__fakeShell!.calls.map((call) => call.cmd)))
      .toContain('plugin:window|destroy');
    await page.close();
  });
});
