// Every list counts in the status bar what its filter leaves, not what the case holds: a text that
// leaves one row reads "1 <noun>", on each list and on each sub-tab that is a list of its own.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';
import { openArea, openSampleCase } from './sampleCase';

const base = inject('baseUrl');

interface Filtered {
  area: string;
  group: string;
  /** The sub-tab shown, when not the first. */
  tab?: string;
  /** The field the text goes into, when not the toolbar's filter. */
  field?: string;
  text: string;
  /** The status bar's count of the one row left. */
  count: string;
}

const LISTS: Filtered[] = [
  { area: 'Counts', group: 'Case', text: 'bailment', count: '1 count' },
  { area: 'Facts', group: 'Case', text: 'board approved', count: '1 fact' },
  { area: 'Issues', group: 'Case', text: 'ISS-4', count: '1 issue' },
  { area: 'Contradictions', group: 'Case', text: 'Dock 4 email', count: '1 contradiction' },
  { area: 'Evidence', group: 'Proof', text: 'HFI-0201', count: '1 item' },
  { area: 'Witnesses', group: 'Proof', text: 'Castellano', count: '1 witness' },
  { area: 'People', group: 'Proof', text: 'Ben Okafor', count: '1 person' },
  { area: 'Affidavits', group: 'Proof', text: 'Lena Ortiz', count: '1 statement' },
  { area: 'Timeline', group: 'Proof', text: 'board approves', count: '1 event' },
  { area: 'Transactions', group: 'Proof', text: 'Fuel surcharge', count: '1 item' },
  { area: 'Damages', group: 'Proof', text: 'Cancelled standing', count: '1 item' },
  { area: 'Gaps', group: 'Discovery', text: 'maintenance record', count: '1 gap' },
  { area: 'Requests', group: 'Discovery', text: 'Second Interrogatories', count: '1 set' },
  { area: 'Requests', group: 'Discovery', tab: 'Served by us', text: 'Second Interrogatories', count: '1 set' },
  { area: 'Disclosures', group: 'Discovery', text: 'Second Supplemental', count: '1 item' },
  { area: 'Disclosures', group: 'Discovery', tab: 'People', text: 'Greg Novak', count: '1 person' },
  { area: 'Disclosures', group: 'Discovery', tab: 'Documents', text: 'Spoilage inspection', count: '1 document' },
  { area: 'Productions', group: 'Discovery', text: 'BLG-PROD', count: '1 production' },
  { area: 'Pleadings', group: 'Discovery', text: 'Reply to', count: '1 pleading' },
  { area: 'Pleadings', group: 'Discovery', tab: 'Matrix', text: '¶ 3', count: '1 allegation' },
  { area: 'Pleadings', group: 'Discovery', tab: 'Responses', text: 'Delaware corporation', count: '1 response' },
  { area: 'Composer', group: 'Work', text: 'Motion to Compel', count: '1 document' },
  { area: 'Authority', group: 'Work', field: 'Search case law', text: 'Lindqvist', count: '1 result' },
  { area: 'Authority', group: 'Work', tab: 'Folders', text: 'Economic loss', count: '1 folder' },
];

const tabCount = (page: Page) => page.locator('.statusbar .status-text').allTextContents();

describe('a list’s count in the status bar', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it.each(LISTS.map((list) => [`${list.area}${list.tab ? ` › ${list.tab}` : ''}`, list] as const))(
    '%s counts what the filter leaves',
    async (_name, { area, group, tab, field = 'Filter', text, count }) => {
      const { page, errors } = await openSampleCase(browser, base);
      page.setDefaultTimeout(30_000);
      await openArea(page, area, group);
      if (tab) await page.locator(`.subtabs:visible [role="tab"]:text-is("${tab}")`).click();
      // The whole list's count first, so that the one below is the filter's.
      await expect.poll(async () => (await tabCount(page)).some((shown) => /^\d+ /.test(shown) && shown !== count)).toBe(true);
      await page.getByRole('searchbox', { name: field }).fill(text);
      await expect.poll(() => tabCount(page)).toContain(count);
      expect(errors).toEqual([]);
      await page.close();
    },
  );
});
