import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';

const base = inject('baseUrl');
const SAMPLE_CASE = 'index.html?view=case&matter=sample-harlow-v-brightline';
const CLOSED_CASE = 'index.html?view=case&matter=sample-veldt-supply-review';

async function openCase(browser: Browser, address = SAMPLE_CASE) {
  const opened = await openPage(browser.context, base + address);
  await opened.page.waitForSelector('.tabstrip [role="tab"]');
  await opened.page.setViewportSize({ width: 1040, height: 640 });
  return opened;
}

const panel = (page: Page) => page.locator('aside.ai-panel');

async function askFromTitleBar(page: Page, question: string) {
  await page.click('.titlebar button:has-text("Ask AI"), button[aria-pressed]:has-text("Ask AI")');
  await panel(page).waitFor();
  await page.fill('.ai-composer textarea', question);
  await page.keyboard.press('Enter');
}

describe('the Ask AI panel on the sample case', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('asks from the title bar, shows the stages, the answer, a chip that opens its evidence and a follow-up', async () => {
    const { page, errors } = await openCase(browser);
    await askFromTitleBar(page, 'What happened on the night of the failure?');
    await page.waitForSelector('.ai-question:text-is("What happened on the night of the failure?")');
    await page.waitForSelector('.ai-stage:has-text("Writing from 14 sources…"), .ai-stage:has-text("Writing…")');
    await page.waitForSelector('.ai-draft');
    await page.waitForSelector('.ai-answer');
    const answer = page.locator('.ai-answer').first();
    await expect.poll(() => answer.locator('h3').allTextContents()).toEqual(['Answer', 'What supports it', 'Not in the record']);
    await expect.poll(() => answer.locator('.pill.green').first().textContent()).toBe('Checked');
    await expect.poll(() => answer.locator('.ai-keep-label').textContent()).toBe('AI answer · needs review');
    // The long first segment is regrouped into more than one paragraph.
    await expect.poll(() => answer.locator('.ai-segment').first().locator('p.selectable').count()).toBeGreaterThan(1);

    await answer.locator('.ai-chip:text-is("HFI-0004")').first().click();
    await page.waitForSelector('.tabstrip [role="tab"][aria-selected="true"]:has-text("HFI-0004")');

    await answer.locator('.ai-followups button').first().click();
    await page.waitForFunction(() => document.querySelectorAll('.ai-answer').length === 2);
    await expect.poll(() => page.locator('.ai-question').count()).toBe(2);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('asks one question at a time', async () => {
    const { page, errors } = await openCase(browser);
    // The sample's answer comes in timed steps: the clock stands still while the second question
    // is put, so that the first is still being answered however slowly the test goes.
    await page.clock.install();
    await page.clock.pauseAt(Date.now() + 1_000);
    await askFromTitleBar(page, 'What is the claim worth?');
    await page.waitForSelector('.ai-stage');
    await expect.poll(() => page.locator('.ai-composer button[aria-label="Ask"]').isDisabled()).toBe(true);
    await page.fill('.ai-composer textarea', 'A second question');
    await page.keyboard.press('Enter');
    await page.clock.resume();
    await page.waitForSelector('.ai-answer');
    await expect.poll(() => page.locator('.ai-question').allTextContents()).toEqual(['What is the claim worth?']);
    await expect.poll(() => page.locator('.ai-answer h3').allTextContents()).toContain('What cuts against it');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('runs the Timeline agent to “finished · 3 for review”, and Review shows three more', async () => {
    const { page, errors } = await openCase(browser);
    await page.click('button[aria-pressed]:has-text("Ask AI")');
    await page.click('.ai-tabs [role="tab"]:has-text("Agents")');
    await page.click('button[aria-label="Run Timeline agent"]');
    await page.waitForSelector('.ai-run:has-text("Running")');
    await expect.poll(() => page.textContent('.ai-tabs')).toContain('running');
    await page.waitForSelector('.notice-text:text-is("Timeline agent finished · 3 for review")', { timeout: 20_000 });
    await page.waitForSelector('.ai-run button:text-is("3 to review")');
    await page.click('.notice:has-text("Timeline agent finished") button:text-is("Review")');
    await page.locator('.list-toolbar:visible h2:text-is("Review queue")').waitFor();
    await page.waitForFunction(() => {
      const total = [...document.querySelectorAll('.list-toolbar')].find((bar) => bar.querySelector('h2')?.textContent === 'Review queue');
      return total?.querySelector('.total')?.textContent === '9';
    });
    expect(errors).toEqual([]);
    await page.close();
  });

  it('has no Review queue and no Ask AI on the closed case', async () => {
    const { page, errors } = await openCase(browser, CLOSED_CASE);
    await page.waitForSelector('.nav-entry');
    await expect.poll(() => page.locator('.nav-entry:has-text("Review queue")').count()).toBe(0);
    await expect.poll(() => page.locator('button:has-text("Ask AI")').count()).toBe(0);
    expect(errors).toEqual([]);
    await page.close();
  });
});
