import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';
import { openSampleCase, openArea, rowOf, notice } from './sampleCase';

const base = inject('baseUrl');
const openCase = (browser: Browser) => openSampleCase(browser, base);




describe('the claims areas on the sample case', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('lists the counts in the navigator and opens a count with its sub-tabs', async () => {
    const { page, errors } = await openCase(browser);
    await page.waitForSelector('.nav-count');
    await expect.poll(() => page.$$eval('.nav-count', (rows) => rows.map((row) => row.textContent))).toEqual([
      'IBreach of contract',
      'IINegligence',
      'IIIBreach of bailment',
    ]);
    await page.click('.nav-count:has-text("Breach of contract")');
    await page.waitForSelector('.cl-item-head h1:text-is("Count I · Breach of contract")');
    await expect.poll(() => page.textContent('.cl-item-head .cl-pills')).toContain('Complaint ¶¶ 12–14, 20, 21');
    await page.click('.subtab:has-text("Elements")');
    await page.waitForSelector('.panel h3:has-text("Pleaded")');
    await expect.poll(() => page.textContent('.cl-element-detail')).toContain('I.1 Valid contract');
    await page.click('.subtab:has-text("Gaps")');
    await page.waitForSelector('.grid-row:has-text("No carrier temperature download")');
    await page.click('.subtab:has-text("Notes")');
    await page.waitForSelector('.panel h3:has-text("Attorney notes")');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('sets an element’s status inline, with its notice and Undo', async () => {
    const { page, errors } = await openCase(browser);
    await openArea(page, 'Counts');
    await page.click('.cl-switch button:has-text("All elements")');
    await page.locator('.list-toolbar:visible h2:text-is("All elements")').waitFor();
    const toggle = page.locator('[aria-label="Show or hide inspector"]:visible');
    if ((await toggle.getAttribute('aria-pressed')) !== 'true') await toggle.click();
    await rowOf(page, 'Damages').click();
    await page.waitForSelector('.inspector .cl-inline-choice');
    await page.click('.inspector .cl-inline-choice button:has-text("Supported")');
    await notice(page, 'Set I.4 to supported');
    await page.waitForSelector('.inspector .cl-inline-choice button[aria-pressed="true"]:text-is("Supported")');
    await page.click('.notice-action:has-text("Undo")');
    await notice(page, 'Undid set I.4 to supported');
    await page.waitForSelector('.inspector .cl-inline-choice button[aria-pressed="true"]:text-is("Evidence needed")');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('adds a fact with an element, links evidence, opens it from its chip, and deletes the fact', async () => {
    const { page, errors } = await openCase(browser);
    // At the size a case window opens at, the list has room for all its columns, chips included.
    await page.setViewportSize({ width: 1440, height: 900 });
    await openArea(page, 'Facts');
    await page.click('.list-toolbar button:has-text("Add fact")');
    await page.fill('[role="dialog"] textarea >> nth=0', 'The trailer door seal was torn on arrival.');
    await page.selectOption('[role="dialog"] select >> nth=1', { label: 'III.3 Return in damaged condition' });
    await page.click('[role="dialog"] button:has-text("Add")');
    await notice(page, 'Added Fact 30');
    await page.fill('.list-toolbar:visible input[type="search"]', 'door seal');
    const added = rowOf(page, 'The trailer door seal was torn');
    await added.waitFor();
    await expect.poll(() => added.textContent()).toContain('None');
    await expect.poll(() => added.textContent()).toContain('III');

    await added.click({ button: 'right' });
    await page.click('[role="menuitem"]:has-text("Link Evidence…")');
    await page.fill('[role="dialog"] input', 'inspection report');
    await page.waitForSelector('.cl-pick button:has-text("HFI-0005")');
    await page.click('[role="dialog"] button:text-is("Link")');
    await notice(page, 'Linked HFI-0005 to Fact 30');
    const chip = page.locator('.grid-row:visible:has-text("The trailer door seal") .cl-chip:text-is("HFI-0005")');
    await chip.waitFor();
    await chip.click();
    await page.waitForSelector('.tab[aria-selected="true"]:has-text("HFI-0005")');

    await page.click('.tab:has-text("Facts") .tab-title');
    await page.waitForSelector('.list-toolbar:visible h2:text-is("Facts")');
    await rowOf(page, 'The trailer door seal').click({ button: 'right' });
    await page.click('[role="menuitem"]:has-text("Delete Fact…")');
    await page.waitForSelector('[role="dialog"]:has-text("Delete Fact 30?")');
    await expect.poll(() => page.textContent('[role="dialog"] .cl-dl')).toContain('1 unlinked');
    await page.click('[role="dialog"] button:text-is("Delete")');
    await notice(page, 'Deleted Fact 30');
    await page.waitForSelector('.grid-state:visible:has-text("No matches")');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('offers “Resolve 2…” and “Reopen” on a mixed selection of issues', async () => {
    const { page, errors } = await openCase(browser);
    await openArea(page, 'Issues');
    await rowOf(page, 'Email to outside counsel').click();
    await rowOf(page, 'Voicemail needs a sponsoring').click({ modifiers: ['Control'] });
    await rowOf(page, 'Temperature log export').click({ modifiers: ['Control'] });
    await rowOf(page, 'Temperature log export').click({ button: 'right' });
    const labels = await page.$$eval('[role="menuitem"]', (items) => items.map((item) => item.textContent));
    expect(labels).toEqual(expect.arrayContaining(['Resolve 2…', 'Reopen', 'Copy 3 Issues']));
    await page.click('[role="menuitem"]:has-text("Resolve 2…")');
    await page.waitForSelector('[role="dialog"]:has-text("Resolve 2 issues")');
    await page.click('[role="dialog"] button:text-is("Resolve")');
    await notice(page, 'Resolved 2 issues');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('decides a contradiction', async () => {
    const { page, errors } = await openCase(browser);
    await openArea(page, 'Contradictions');
    await rowOf(page, 'C-1').click({ button: 'right' });
    await page.click('[role="menuitem"]:has-text("Mark Confirmed…")');
    await page.waitForSelector('[role="dialog"]:has-text("Decide C-1")');
    await expect.poll(() => page.locator('[role="dialog"] button:text-is("Save")').isDisabled()).toBe(true);
    await page.fill('[role="dialog"] textarea', 'The call log settles it.');
    await page.click('[role="dialog"] button:text-is("Save")');
    await notice(page, 'Confirmed C-1');
    await page.locator('.grid-row:visible:has-text("C-1") .pill:text-is("Confirmed")').waitFor();
    expect(errors).toEqual([]);
    await page.close();
  });

  it('shows the counts’ bands on the overview', async () => {
    const { page, errors } = await openCase(browser);
    await page.waitForSelector('.ov h1');
    await page.waitForSelector('.ov :text("Breach of bailment")');
    const rows = await page.$$eval('[aria-label="Counts"] .ov-tr.link', (elements) =>
      elements.map((row) => [row.querySelector('.ov-count-title')?.textContent, row.querySelector('.ov-count .dot')?.className]),
    );
    // Half the elements supported is amber; a contradicted element makes the count red.
    expect(rows).toEqual([
      ['Breach of contract', 'dot amber'],
      ['Negligence', 'dot red'],
      ['Breach of bailment', 'dot amber'],
    ]);
    await expect.poll(() => page.textContent('[aria-label="Counts"]')).toContain('1 contradicted');
    expect(errors).toEqual([]);
    await page.close();
  });
});
