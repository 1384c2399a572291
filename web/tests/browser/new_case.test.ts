// The new-case wizard on the sample backend, as a browser shows it: the sample complaint read and
// opened as a case, and the plain form.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';

const base = inject('baseUrl');
const WIZARD = 'index.html?view=newcase';

const footButton = (page: Page, label: string) => page.locator(`.nc-foot button:text-is("${label}")`);

describe('the new-case wizard on the sample backend', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('reads the sample complaint, shows the case and opens it, listed in the cases window', async () => {
    const page = await browser.context.newPage();
    page.setDefaultTimeout(30_000);
    const errors: string[] = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.clock.install();
    await page.goto(base + WIZARD);
    await page.waitForSelector('h1:text-is("Open a Case from a Pleading")');
    await expect.poll(() => page.title()).toBe('New Case');
    await expect.poll(() => footButton(page, 'Continue').isDisabled()).toBe(true);

    await page.click('button:text-is("Try the Sample Complaint")');
    await page.waitForSelector('h1:text-is("Case Details")');
    await expect.poll(() => page.locator('.nc-chip').allTextContents()).toEqual([
      'Complaint for Breach of Contract, Fraud and Declaratory Relief',
      '68 paragraphs',
      '7 counts',
      'Sample',
    ]);
    await expect.poll(() => page.textContent('.nc-file-name')).toBe('Sample complaint.pdf');
    await expect.poll(() => page.locator('label:has-text("Case Name") input').inputValue()).toBe('Harbor Line Freight v. Corvel Packaging');
    await footButton(page, 'Continue').click();

    await page.waitForSelector('h1:text-is("Which Side Does the Firm Act For?")');
    await expect.poll(() => footButton(page, 'Read the Pleading').isDisabled()).toBe(true);
    await page.click('.nc-side:has-text("Plaintiff")');
    await expect.poll(() => page.locator('.nc-side:has-text("Plaintiff")').getAttribute('aria-pressed')).toBe('true');
    await footButton(page, 'Read the Pleading').click();

    await page.waitForSelector('.nc-reading .ri-reading');
    await expect.poll(() => page.locator('.nc-rail-step.current').textContent()).toBe('4Reading');
    await page.waitForSelector('.nc-foot .ri-tag:text-is("Sample")');
    // At the wizard's smallest, a person's long role shares the row with the name, which breaks
    // only between its words.
    await page.setViewportSize({ width: 940, height: 620 });
    const ellison = page.locator('.ri-cast:has-text("Maria Ellison")');
    for (let spent = 0; (await ellison.count()) === 0; spent += 500) {
      expect(spent).toBeLessThan(90_000);
      await page.clock.runFor(500);
    }
    const brokenNames = await page.$$eval('.ri-cast > span:nth-child(2)', (names) =>
      names
        .filter((name) => {
          const range = document.createRange();
          range.selectNodeContents(name);
          return range.getClientRects().length > (name.textContent ?? '').split(/\s+/).length;
        })
        .map((name) => name.textContent),
    );
    expect(brokenNames).toEqual([]);
    const reveal = page.locator('h1:text-is("Your Case")');
    for (let spent = 0; (await reveal.count()) === 0; spent += 2_000) {
      expect(spent).toBeLessThan(90_000);
      await page.clock.runFor(2_000);
    }
    await expect.poll(() => page.textContent('.nc-case-name')).toBe('Harbor Line Freight v. Corvel Packaging');
    await expect.poll(() => page.locator('.nc-figure').allInnerTexts()).toEqual([
      '7\nClaims',
      '27\nElements',
      '7\nPeople and Companies',
      '18\nDates',
      '30\nAllegations',
      '$1,978,300\nSought · ¶67',
    ]);
    await expect.poll(() => page.locator('.nc-reveal-title').innerText()).toMatch(/CV-2026-04417 · Superior Court.*\nRead in 0:4\d/);
    await page.waitForSelector('h2:has-text("What You Must Prove")');
    await page.waitForSelector('h2:has-text("Gaps in the Pleading")');
    await expect.poll(() => page.locator('.nc-claim').count()).toBe(7);
    await expect.poll(() => page.locator('.nc-finding').count()).toBe(2);
    await expect.poll(() => page.locator('.nc-sum').count()).toBe(13);
    await expect.poll(() => footButton(page, 'Watch Again').count()).toBe(1);

    await footButton(page, 'Open Case').click();
    await page.waitForURL(/view=case&matter=sample-harbor-line-freight-v-corvel-packaging-/);
    await page.waitForSelector('[data-view="case"]');
    expect(errors).toEqual([]);

    const { page: cases } = await openPage(browser.context, base);
    await cases.waitForSelector('.cases-row:has-text("Harbor Line Freight v. Corvel Packaging")');
    await cases.close();
    await page.close();
  });

  it('opens a case from the plain form with the prefix taken from the client', async () => {
    const { page, errors } = await openPage(browser.context, base + WIZARD);
    await page.click('button:text-is("Fill In by Hand")');
    await page.waitForSelector('h1:text-is("Case Details")');
    await expect.poll(() => page.locator('.nc-rail-step').evaluateAll((steps) => steps.map((step) => step.className))).toEqual([
      'nc-rail-step done',
      'nc-rail-step current',
      'nc-rail-step off',
      'nc-rail-step off',
      'nc-rail-step off',
    ]);
    // The sample firm lists two practice areas.
    await page.selectOption('label:has-text("Practice Area") select', 'COMMERCIAL_CONTRACTS');
    await expect.poll(() => footButton(page, 'Open Case').isDisabled()).toBe(true);
    await page.fill('label:has-text("Case Name") input', '  Acme v. Roadrunner  ');
    await page.fill('label:has-text("Client") input', ' acme & sons ');
    const prefix = page.locator('label:has-text("Evidence Prefix") input');
    await expect.poll(() => prefix.getAttribute('placeholder')).toBe('ACME');
    await prefix.fill('a');
    await expect.poll(() => prefix.inputValue()).toBe('A');
    await expect.poll(() => footButton(page, 'Open Case').isDisabled()).toBe(true);
    await prefix.fill('');
    await expect.poll(() => footButton(page, 'Open Case').isDisabled()).toBe(false);
    await footButton(page, 'Open Case').click();
    await page.waitForURL(/view=case&matter=sample-acme-v-roadrunner-/);
    const opened = await page.evaluate(() => JSON.parse(localStorage.getItem('qv.sample.opened') ?? '[]'));
    expect(opened).toContainEqual(expect.objectContaining({ name: 'Acme v. Roadrunner', caption: 'Acme v. Roadrunner', practiceArea: 'COMMERCIAL_CONTRACTS' }));
    expect(errors).toEqual([]);
    await page.close();
  });

  it('asks for the app when a file is to be chosen in a browser', async () => {
    const { page, errors } = await openPage(browser.context, base + WIZARD);
    await page.click('button:text-is("Choose File…")');
    await page.waitForSelector('.nc-problem:text-is("Reading your own pleading needs the Quorvane app. Try the sample complaint.")');
    await expect.poll(() => page.locator('h1').textContent()).toBe('Open a Case from a Pleading');
    await expect.poll(() => page.locator('.notice').count()).toBe(0);
    expect(errors).toEqual([]);
    await page.close();
  });
});
