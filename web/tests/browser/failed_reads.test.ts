// Every area of a case on the live service, its first read failing: the screen says why and
// offers to read again, and never passes the failure off as an empty case (no "0", no "No … yet",
// no loading for ever). Once the service answers, "Try again" brings the rows.
import type { Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { AREAS } from '../../src/areas/registry/areas';
import { launch, type Browser } from './browser';
import { casePath, MATTER_ID, serveLiveCase } from './liveCase';

const base = inject('baseUrl');

const SERVER_ERROR = { status: 500, code: 'http', message: 'The server answered 500.' };
const BAD_ANSWER = { status: 0, code: 'bad_response', message: 'The service’s answer could not be read.' };
const ENDLESS_MESSAGE = 'The service sent a page of a list twice.';
/** A case opens a window, fails a read twice (the cache tries once more) and reads again. */
const CASE_MS = 120_000;

interface AreaReads {
  /** The reads that fail, by path. */
  failing: string[];
  /** What a row the service then answers shows. */
  row: string;
}

// By area id: what its first screen reads and one row of what it shows.
const READS: Record<string, AreaReads> = {
  counts: { failing: ['/counts'], row: 'Breach of contract' },
  facts: { failing: ['/facts'], row: 'Rent went unpaid in March.' },
  issues: { failing: ['/issues'], row: 'The lease is unsigned' },
  contradictions: { failing: ['/contradictions'], row: 'CX-1' },
  review: { failing: ['/suggestions'], row: 'Link the lease to Fact 1' },
  evidence: { failing: ['/evidence'], row: 'Lease agreement' },
  witnesses: { failing: ['/witnesses'], row: 'Jane Doe' },
  people: { failing: ['/people'], row: 'Richard Roe' },
  affidavits: { failing: ['/affidavits'], row: 'Statement of Jane Doe' },
  timeline: { failing: ['/timeline'], row: 'Rent due' },
  transactions: { failing: ['/transactions'], row: 'T-1' },
  damages: { failing: ['/damages'], row: 'Unpaid rent' },
  graph: { failing: ['/graph'], row: 'Jane Doe' },
  gaps: { failing: ['/gaps'], row: 'No payment records' },
  requests: { failing: ['/requests'], row: 'First requests for production' },
  disclosures: { failing: ['/disclosures'], row: 'Initial disclosures' },
  productions: { failing: ['/productions'], row: 'PROD001' },
  pleadings: { failing: ['/pleadings'], row: 'Complaint for breach of lease' },
  composer: { failing: ['/composer'], row: 'Motion to compel' },
  authority: { failing: ['/authority'], row: 'Smith v. Jones' },
  time: { failing: ['/time/entries'], row: 'Reviewed the lease.' },
};

/** A count of nothing, or an empty list's own words, where a failed read stands. */
const EMPTY_WORDS = /\bNo [\p{L} ]+ yet\b|Nothing here yet|No matches|\bNone\b/u;
/** The status bar's texts: the tab's own count among them, when it has one. */
const statusTexts = (page: Page) => page.locator('.statusbar .status-text').allInnerTexts();
const counted = (texts: string[]) => texts.filter((text) => /^\d/.test(text));

async function openCase(browser: Browser, setup: Parameters<typeof serveLiveCase>[1]): Promise<Page> {
  const page = await browser.context.newPage();
  page.setDefaultTimeout(30_000);
  await page.clock.install();
  await serveLiveCase(page, setup);
  await page.goto(`${base}index.html?view=case&matter=${MATTER_ID}`);
  await page.waitForSelector('.tabstrip [role="tab"]');
  await page.setViewportSize({ width: 1040, height: 640 });
  return page;
}

/**
 * `look`, for a poll that moves the page's clock on before each look. The cache tries a failed read
 * once more after a wait of its own (a second); the page's clock, running as it does, lets each
 * test spend that second at once rather than idle.
 */
function clockOn<T>(page: Page, look: () => Promise<T>): () => Promise<T> {
  return async () => {
    await page.clock.runFor(500);
    return look();
  };
}

/** The text of what `found` finds, or null while it finds nothing: a look that does not wait. */
const textNow = async (found: Locator) => ((await found.count()) > 0 ? found.textContent() : null);

/** The area's tab, once shown from the navigator. */
async function showArea(page: Page, id: string): Promise<Locator> {
  const area = AREAS.find((candidate) => candidate.id === id)!;
  const group = page.locator(`.nav-group[title="${area.group}"]`);
  if ((await group.getAttribute('aria-pressed')) !== 'true') await group.click();
  await page.click(`.nav-entry:has(.nav-label[title="${area.label}"])`);
  const tab = page.locator(`section.case-tab:not([hidden])[aria-label="${area.label}"]`);
  await tab.waitFor();
  return tab;
}


describe('a case whose reads fail', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch({ desktop: true });
  });
  afterAll(() => browser.close());

  it('names a read for every area but the overview', () => {
    expect(Object.keys(READS).sort()).toEqual(AREAS.map((area) => area.id).filter((id) => id !== 'overview').sort());
  });

  const cases = Object.entries(READS).flatMap(([id, reads]) => [
    [id, 'the server refusing', reads, SERVER_ERROR] as const,
    [id, 'an answer it cannot read', reads, BAD_ANSWER] as const,
  ]);

  it.each(cases)('%s, %s, says why, counts nothing and reads again', async (id, _how, reads, failure) => {
    const page = await openCase(browser, { failing: reads.failing.map(casePath), failure });
    const tab = await showArea(page, id);
    const alert = tab.getByRole('alert').first();
    await expect.poll(clockOn(page, () => textNow(alert)), { timeout: 30_000 }).toBe(failure.message);
    const again = tab.getByRole('button', { name: 'Try again' }).first();
    expect(await again.isVisible()).toBe(true);
    const shown = (await tab.innerText()).replace(failure.message, '');
    expect(shown).not.toMatch(EMPTY_WORDS);
    expect(shown).not.toContain('Loading…');
    expect(await tab.locator('.list-toolbar .total').count()).toBe(0);
    expect(counted(await statusTexts(page))).toEqual([]);

    await page.evaluate(() => window.__liveCase!.release());
    // From the keyboard, as a user who cannot point would.
    await again.focus();
    await page.keyboard.press('Enter');
    await tab.getByText(reads.row, { exact: true }).first().waitFor();
    expect(await tab.getByRole('alert').count()).toBe(0);
  }, CASE_MS);

  it('an evidence list whose pages never end says so, and reads again', async () => {
    const page = await openCase(browser, { endless: [casePath('/evidence')] });
    const tab = await showArea(page, 'evidence');
    const alert = tab.getByRole('alert');
    await expect.poll(clockOn(page, () => textNow(alert)), { timeout: 30_000 }).toBe(ENDLESS_MESSAGE);
    expect(await tab.innerText()).not.toContain('No evidence yet');
    expect(await tab.locator('.list-toolbar .total').count()).toBe(0);
    expect(counted(await statusTexts(page))).toEqual([]);
    await page.evaluate(() => window.__liveCase!.release());
    await tab.getByRole('button', { name: 'Try again' }).click();
    await tab.getByText('Lease agreement', { exact: true }).waitFor();
    await expect.poll(() => tab.locator('.list-toolbar .total').textContent()).toBe('5');
    await expect.poll(async () => counted(await statusTexts(page))).toEqual(['5 items']);
  }, CASE_MS);

  it.each([
    ['the server refusing', SERVER_ERROR],
    ['an answer it cannot read', BAD_ANSWER],
  ])('the overview, its dashboard %s, builds what it can from the other reads', async (_how, failure) => {
    const page = await openCase(browser, { failing: [casePath('/dashboard')], failure });
    const tab = page.locator('section.case-tab:not([hidden])[aria-label="Overview"]');
    await expect.poll(clockOn(page, () => tab.locator('.pill', { hasText: 'Partial' }).isVisible()), { timeout: 30_000 }).toBe(true);
    expect(await tab.getByRole('alert').count()).toBe(0);
    expect(await tab.innerText()).not.toContain('Loading…');
  }, CASE_MS);

  it('the overview, its dashboard unusable, says why and reads again', async () => {
    const page = await openCase(browser, { unusable: { [casePath('/dashboard')]: null } });
    const tab = page.locator('section.case-tab:not([hidden])[aria-label="Overview"]');
    const alert = tab.getByRole('alert');
    await expect.poll(clockOn(page, () => alert.isVisible()), { timeout: 30_000 }).toBe(true);
    expect((await alert.textContent())?.trim()).not.toBe('');
    expect(await tab.innerText()).not.toContain('Loading…');
    await page.evaluate(() => window.__liveCase!.release());
    await tab.getByRole('button', { name: 'Try again' }).click();
    await tab.getByText('Record completeness').waitFor();
    expect(await tab.getByRole('alert').count()).toBe(0);
  }, CASE_MS);

  it.each([
    ['the server refusing', SERVER_ERROR],
    ['an answer it cannot read', BAD_ANSWER],
  ])('the cases list, %s, says why and reads again', async (_how, failure) => {
    const page = await browser.context.newPage();
    page.setDefaultTimeout(30_000);
    await page.clock.install();
    await serveLiveCase(page, { failing: ['/api/v1/matters'], failure });
    await page.goto(base);
    await page.waitForSelector('[data-view="cases"][data-screen="cases"]');
    const alert = page.getByRole('alert');
    await expect.poll(clockOn(page, () => textNow(alert)), { timeout: 30_000 }).toBe(`Can’t load your cases${failure.message}`);
    expect(await page.locator('.cases').innerText()).not.toContain('No cases yet');
    await page.evaluate(() => window.__liveCase!.release());
    await page.getByRole('button', { name: 'Try again' }).click();
    await page.getByText('Abara v. Lund', { exact: true }).waitFor();
    expect(await alert.count()).toBe(0);
  }, CASE_MS);
});
