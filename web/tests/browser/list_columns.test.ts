// The area lists at the case window's smallest size, beside the inspector and without it: no
// list scrolls sideways, so nothing is cut at its edge; an amount, a count, a date or a code is
// never cut (text columns give way first); and a header that its column cannot show whole has
// its full name as its tooltip and its accessible name.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { accessibleName } from './accessibility';
import { launch, type Browser } from './browser';
import { openArea, openSampleCase, showInspector } from './sampleCase';

const base = inject('baseUrl');

// Each list, its navigator group, and the columns that read only whole, wherever they are shown.
const LISTS: ReadonlyArray<readonly [area: string, group: string, whole: readonly string[]]> = [
  ['Damages', 'Proof', ['Code', 'Counts', 'Amount']],
  ['Transactions', 'Proof', ['Code', 'Date', 'Amount']],
  ['Evidence', 'Proof', ['Code', 'Date']],
  ['Counts', 'Case', ['Count', 'Elements']],
  ['Review queue', 'Case', ['Proposed']],
  ['Productions', 'Discovery', ['Date', 'Documents', 'Pages']],
  ['Pleadings', 'Discovery', ['Filed', 'Paragraphs']],
  ['Authority', 'Work', ['Decided', 'Citation', 'State']],
];

interface Measured {
  scrollsSideways: boolean;
  headers: Array<{ key: string; label: string; cut: boolean; title: string | null }>;
  /** Cells the list cuts although their column reads only whole, or is right-aligned (money, counts). */
  cutCells: string[];
}

function measure(page: Page, whole: readonly string[]): Promise<Measured> {
  return page.locator('[role="grid"]:visible').first().evaluate((grid, whole) => {
    grid.setAttribute('data-measured', '');
    const headers = [...grid.querySelectorAll<HTMLElement>('[role="columnheader"]')].map((header) => {
      const label = header.querySelector<HTMLElement>('.grid-head-label') ?? header;
      return {
        key: header.dataset.column ?? '',
        label: label.textContent ?? '',
        cut: label.scrollWidth > label.clientWidth + 1,
        title: header.getAttribute('title'),
      };
    });
    const cutCells: string[] = [];
    for (const row of grid.querySelectorAll<HTMLElement>('.grid-row')) {
      [...row.children].forEach((cell, at) => {
        const header = headers[at];
        const mustBeWhole = whole.includes(header?.label ?? '') || cell.classList.contains('end');
        if (mustBeWhole && cell.scrollWidth > cell.clientWidth + 1) cutCells.push(`${header?.label}: ${cell.textContent}`);
      });
    }
    return { scrollsSideways: grid.scrollWidth > grid.clientWidth + 1, headers, cutCells };
  }, whole);
}

describe('the area lists at the smallest size', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  const cases = LISTS.flatMap(([area, group, whole]) => (['hidden', 'shown'] as const).map((inspector) => [area, inspector, group, whole] as const));
  it.each(cases)('%s with the inspector %s cuts no amount, count or date, and names a cut header', async (area, inspector, group, whole) => {
    const { page } = await openSampleCase(browser, base);
    page.setDefaultTimeout(30_000);
    await openArea(page, area, group);
    const toggle = page.locator('[aria-label="Show or hide inspector"]:visible');
    if (inspector === 'shown') {
      await showInspector(page);
      await page.locator('.grid-row:visible').first().click();
      await page.locator('.inspector:visible').first().waitFor();
    } else if ((await toggle.getAttribute('aria-pressed')) === 'true') {
      await toggle.click();
    }
    await page.locator('.grid-row:visible').first().waitFor();
    // The columns settle once the list has measured itself.
    await expect.poll(() => measure(page, whole).then((found) => found.scrollsSideways)).toBe(false);
    const found = await measure(page, whole);
    expect(found.cutCells).toEqual([]);
    for (const header of found.headers) {
      if (header.cut) expect(header.title, header.label).toBe(header.label);
      expect(await accessibleName(page, `[data-measured] [role="columnheader"][data-column="${header.key}"]`), header.key).toBe(header.label);
    }
    if (area === 'Damages' && inspector === 'hidden') expect(found.headers.map((header) => header.label)).toContain('Evidence');
    await page.close();
  });

  it('gives the damages item’s links targets of at least 24 × 24 px', async () => {
    const { page } = await openSampleCase(browser, base);
    await openArea(page, 'Damages', 'Proof');
    await page.locator('.grid-row:visible', { hasText: 'D-1' }).dblclick();
    await page.locator('.chron-item:visible .chron-chip').first().waitFor();
    const small = await page.locator('.chron-item:visible').evaluate((item) =>
      [...item.querySelectorAll('button.chron-chip, button.link-text')].flatMap((target) => {
        const box = target.getBoundingClientRect();
        return box.width < 24 || box.height < 24 ? [`${target.textContent}: ${box.width} × ${box.height}`] : [];
      }),
    );
    expect(small).toEqual([]);
    await page.close();
  });
});
