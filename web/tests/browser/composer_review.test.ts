// The composer's Review and Compare panels in the document window, on the sample backend:
// comment threads and their undo, their highlights, tracked changes resolved from the panel,
// and a version compared with the current draft.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';
import { PANEL_BODY as BODY, PAPER, documentAddress, openDocument, openPanel, writeParagraph } from './composerDocument';

const base = inject('baseUrl');
const COMMENTS = `${BODY} section[aria-label="Comments"]`;
const CHANGES = `${BODY} section[aria-label="Tracked changes"]`;

/** Selects the `nth` occurrence of `words` in the paper's paragraph that holds them. */
async function selectWords(page: Page, words: string, nth = 0): Promise<void> {
  await page.evaluate(({ selector, words, nth }) => {
    const walker = document.createTreeWalker(document.querySelector(selector)!, NodeFilter.SHOW_TEXT);
    let seen = 0;
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      let at = (node.textContent ?? '').indexOf(words);
      while (at >= 0) {
        if (seen === nth) {
          const range = document.createRange();
          range.setStart(node, at);
          range.setEnd(node, at + words.length);
          getSelection()!.removeAllRanges();
          getSelection()!.addRange(range);
          return;
        }
        seen += 1;
        at = (node.textContent ?? '').indexOf(words, at + 1);
      }
    }
    throw new Error(`no ${words}`);
  }, { selector: PAPER, words, nth });
  // The editor reads the page's selection when it changes.
  await expect.poll(() => page.evaluate(() => getSelection()!.toString())).toBe(words);
}

async function addComment(page: Page, body: string): Promise<void> {
  await page.click(`${COMMENTS} button:text-is("Comment")`);
  await page.fill(`${COMMENTS} textarea[aria-label="Comment"]`, body);
  await page.keyboard.press('Control+Enter');
  await page.waitForSelector(`${COMMENTS} .cpr-thread :text-is("${body}")`);
}

const count = (page: Page, selector: string) => page.locator(selector).count();
const texts = (page: Page, selector: string) => page.$$eval(selector, (nodes) => nodes.map((node) => node.textContent ?? ''));

const notice = (page: Page, text: string) => page.locator(`.notice-text:text-is("${text}")`).count();

async function undoFromNotice(page: Page, label: string): Promise<void> {
  await page.click(`.notice:has(.notice-text:text-is("${label}")) .notice-action`);
}

describe('the review and compare panels on the sample backend', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('lists the motion’s readiness rows and scrolls to the block a row names', async () => {
    const { page, errors } = await openPage(browser.context, documentAddress(base, 'doc-2'));
    page.setDefaultTimeout(30_000);
    await page.setViewportSize({ width: 1040, height: 640 });
    await page.waitForSelector(`${BODY}[aria-label="Review"] .cpr-row`);
    const rows = () => page.$$eval(`${BODY} .cpr-row`, (nodes) => nodes.map((node) => [node.querySelector('.cpr-label')?.textContent, node.querySelector('.cpr-value')?.textContent]));
    await expect.poll(rows).toEqual([
      ['Citations verified', 'None'],
      ['Exhibits attached', 'None'],
      ['Placeholders left', expect.stringMatching(/^\d+ left$/)],
      ['Conferral certificate', 'Incomplete'],
      ['Certificate of service', 'Present'],
      ['Court format', 'Federal district court (general)'],
      ['Tracked changes', 'None pending'],
      ['Comments', 'None open'],
    ]);
    expect(await page.textContent(`${BODY} section[aria-label="Ready to file"] .cp-count`)).toBe('2');
    expect(errors).toEqual([]);

    const editable = await openDocument(browser, base, 'doc-3');
    await editable.page.waitForSelector(`${BODY} .cpr-row[data-row="prompts"]:not([disabled])`);
    await editable.page.click(`${BODY} .cpr-row[data-row="prompts"]`);
    await expect.poll(() => editable.page.evaluate(() => getSelection()?.anchorNode?.parentElement?.closest('.composer-doc > *')?.textContent ?? '')).toMatch(/\[[^\]]+\]/);
    expect(editable.errors).toEqual([]);
  });

  it('adds, replies to, resolves and reopens a comment on a selection, undoing each', async () => {
    const { page, errors } = await openDocument(browser, base, 'doc-3');
    await openPanel(page, 'Review');
    await writeParagraph(page, 'The reefer unit failed at Dock 4.');
    await selectWords(page, 'failed at Dock 4');
    await page.click(`${COMMENTS} button:text-is("Comment")`);
    expect(await page.textContent(`${COMMENTS} .cpr-draft .cp-detail`)).toBe('“failed at Dock 4”');
    await page.fill(`${COMMENTS} textarea[aria-label="Comment"]`, 'Which dock log shows this?');
    await page.click(`${COMMENTS} button:text-is("Add Comment")`);
    const thread = `${COMMENTS} .cpr-thread`;
    await expect.poll(() => texts(page, `${thread} .cpr-quote`)).toEqual(['“failed at Dock 4”']);
    await expect.poll(() => texts(page, `${PAPER} .composer-comment-hl`)).toEqual(['failed at Dock 4']);
    expect(await page.textContent(`${COMMENTS} .cp-section-head .cp-count`)).toBe('1');
    await undoFromNotice(page, 'Added a comment');
    await expect.poll(() => page.textContent(`${COMMENTS} .cp-empty`)).toBe('No open comments');
    await expect.poll(() => count(page, `${PAPER} .composer-comment-hl`)).toBe(0);

    await selectWords(page, 'failed at Dock 4');
    await addComment(page, 'Which dock log shows this?');
    await page.fill(`${thread} textarea[aria-label="Reply"]`, 'The July log.');
    await page.keyboard.press('Control+Enter');
    await expect.poll(() => texts(page, `${thread} .cpr-body`)).toEqual(['Which dock log shows this?', 'The July log.']);
    await undoFromNotice(page, 'Replied to a comment');
    await expect.poll(() => texts(page, `${thread} .cpr-body`)).toEqual(['Which dock log shows this?']);

    await page.click(`${thread} button:text-is("Resolve")`);
    await undoFromNotice(page, 'Resolved a comment');
    await expect.poll(() => notice(page, 'Undid resolved a comment')).toBe(1);
    await expect.poll(() => count(page, thread)).toBe(1);
    await page.click(`${thread} button:text-is("Resolve")`);
    await expect.poll(() => page.textContent(`${COMMENTS} .cp-empty`)).toBe('No open comments');
    await expect.poll(() => count(page, `${PAPER} .composer-comment-hl`)).toBe(0);
    await page.click(`${COMMENTS} button:text-is("Resolved")`);
    await expect.poll(() => page.textContent(`${thread} .cpr-message + .cp-detail`)).toMatch(/^Resolved by .+ · /);
    await page.click(`${thread} button:text-is("Reopen")`);
    await undoFromNotice(page, 'Reopened a comment');
    await expect.poll(() => notice(page, 'Undid reopened a comment')).toBe(1);
    await expect.poll(() => count(page, `${thread} button:text-is("Reopen")`)).toBe(1);
    await page.click(`${thread} button:text-is("Reopen")`);
    await expect.poll(() => page.textContent(`${COMMENTS} .cp-empty`)).toBe('None resolved');
    await page.click(`${COMMENTS} button:text-is("Open")`);
    await expect.poll(() => count(page, thread)).toBe(1);
    expect(errors).toEqual([]);
  });

  it('highlights only the first occurrence for two open threads quoting the same words, and a pressed highlight focuses its thread', async () => {
    const { page, errors } = await openDocument(browser, base, 'doc-3');
    await openPanel(page, 'Review');
    await writeParagraph(page, 'The dock was cold and the trailer was cold.');
    await selectWords(page, 'cold', 0);
    await addComment(page, 'First.');
    await selectWords(page, 'cold', 1);
    await addComment(page, 'Second.');
    const highlighted = () =>
      page.evaluate((selector) => {
        const paragraph = [...document.querySelectorAll(`${selector} > p`)].find((p) => p.textContent?.includes('trailer was cold'))!;
        const walker = document.createTreeWalker(paragraph, NodeFilter.SHOW_TEXT);
        const marks: boolean[] = [];
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
          for (let at = (node.textContent ?? '').indexOf('cold'); at >= 0; at = (node.textContent ?? '').indexOf('cold', at + 1)) {
            marks.push(node.parentElement?.closest('.composer-comment-hl') !== null);
          }
        }
        return marks;
      }, PAPER);
    await expect.poll(highlighted).toEqual([true, false]);
    // The newest thread is focused and listed first.
    await expect.poll(() => texts(page, `${COMMENTS} .cpr-thread.is-focused .cpr-body`)).toEqual(['Second.']);
    expect(await texts(page, `${COMMENTS} .cpr-thread .cpr-body`)).toEqual(['Second.', 'First.']);
    await selectWords(page, 'trailer');
    await addComment(page, 'Third.');
    await page.click(`${COMMENTS} button:text-is("Resolved")`);
    // A pressed highlight brings the Review panel back on its thread, among the open ones.
    await openPanel(page, 'Compare');
    await page.click(`${PAPER} .composer-comment-hl:text-is("cold") >> nth=0`);
    await page.waitForSelector(`${BODY}[aria-label="Review"]`);
    await expect.poll(() => page.getAttribute(`${COMMENTS} button[role="radio"]:text-is("Open")`, 'aria-checked')).toBe('true');
    await expect.poll(async () => ['First.', 'Second.'].includes((await texts(page, `${COMMENTS} .cpr-thread.is-focused .cpr-body`))[0] ?? '')).toBe(true);
    expect(await page.locator(`${COMMENTS} .cpr-thread >> nth=0`).getAttribute('class')).toContain('is-focused');
    expect(errors).toEqual([]);
  });

  it('tracks what the user types once Track changes is on, under the user’s name', async () => {
    const { page, errors } = await openDocument(browser, base, 'doc-3');
    await openPanel(page, 'Review');
    await page.click('button[aria-label="Track changes"]');
    await page.waitForSelector('button[aria-label="Stop tracking changes"]');
    await writeParagraph(page, 'Tracked words');
    await expect.poll(() => texts(page, `${CHANGES} .cpr-change-text`)).toEqual(['Added “Tracked words”']);
    expect(await page.textContent(`${CHANGES} .cpr-change`)).toContain('Dana Whitlock');
    expect(await count(page, `${PAPER} ins.composer-ins`)).toBeGreaterThan(0);
    expect(errors).toEqual([]);
  });

  it('accepts and rejects tracked changes from the panel, one by one and all at once', async () => {
    const { page, errors } = await openDocument(browser, base, 'doc-3');
    await openPanel(page, 'Review');
    // Another author's changes arrive as pasted revisions.
    const twoChanges = async (added: string, deleted: string) => {
      await writeParagraph(page, 'Kept ');
      await page.evaluate(({ selector, html }) => {
        const data = new DataTransfer();
        data.setData('text/html', html);
        data.setData('text/plain', html.replace(/<[^>]+>/g, ''));
        document.querySelector(selector)!.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
      }, {
        selector: PAPER,
        html: `<ins data-author-id="u-avery" data-author="Avery Reyes" data-at="2024-09-12T16:02:00.000Z" data-origin="AI">${added}</ins> middle <del data-author-id="u-avery" data-author="Avery Reyes">${deleted}</del>`,
      });
      await expect.poll(() => count(page, `${CHANGES} .cpr-change`)).toBe(2);
    };
    await twoChanges('Alpha added.', 'Beta gone.');
    expect(await texts(page, `${CHANGES} .cpr-change-text`)).toEqual(['Added “Alpha added.”', 'Deleted “Beta gone.”']);
    expect(await texts(page, `${CHANGES} .cpr-change >> nth=0 >> .pill`)).toEqual(['Quorvane · Needs review']);
    expect(await page.textContent(`${CHANGES} .cpr-change >> nth=1`)).toContain('Avery Reyes');
    await page.click(`${CHANGES} .cpr-change >> nth=0 >> button:text-is("Accept")`);
    await expect.poll(() => texts(page, `${CHANGES} .cpr-change-text`)).toEqual(['Deleted “Beta gone.”']);
    expect(await count(page, `${PAPER} ins.composer-ins`)).toBe(0);
    expect(await count(page, `${CHANGES} button:text-is("Accept All")`)).toBe(0);
    await page.click(`${CHANGES} button:text-is("Reject")`);
    await expect.poll(() => page.textContent(`${CHANGES} .cp-empty`)).toBe('None');
    expect(await page.textContent(PAPER)).toContain('Alpha added. middle Beta gone.');

    await twoChanges('Gamma added.', 'Delta gone.');
    await page.click(`${CHANGES} button:text-is("Accept All")`);
    await expect.poll(() => page.textContent(`${CHANGES} .cp-empty`)).toBe('None');
    expect(await page.textContent(PAPER)).toContain('Gamma added. middle');
    expect(await page.textContent(PAPER)).not.toContain('Delta gone.');

    await twoChanges('Epsilon added.', 'Zeta gone.');
    await page.click(`${CHANGES} button:text-is("Reject All")`);
    await expect.poll(() => page.textContent(`${CHANGES} .cp-empty`)).toBe('None');
    expect(await page.textContent(PAPER)).not.toContain('Epsilon added.');
    expect(await page.textContent(PAPER)).toContain('middle Zeta gone.');
    expect(errors).toEqual([]);
  });

  it('compares a version with the current draft: summary, pills and redline', async () => {
    const { page, errors } = await openDocument(browser, base, 'doc-1');
    await openPanel(page, 'Compare');
    expect(await page.textContent(`${BODY} .cp-empty`)).toBe('Choose two versions');
    expect(await page.isDisabled(`${BODY} button:text-is("Compare")`)).toBe(true);
    await writeParagraph(page, 'Damages reached $25,000 by March 3, 2024.');
    await page.selectOption(`${BODY} select >> nth=0`, '1');
    await page.click(`${BODY} button:text-is("Compare")`);
    await page.waitForSelector(`${BODY} .cpc-title`);
    expect(await page.textContent(`${BODY} .cpc-title`)).toBe('Created → Current draft');
    expect(await page.textContent(`${BODY} .cpc-head .cp-detail`)).toMatch(/^0 changed · 1 added · 0 removed/);
    expect(await texts(page, `${BODY} .cpc-pills .pill`)).toEqual(['+ $25,000', '+ March 3, 2024']);
    expect(await texts(page, `${BODY} .cpc-block ins`)).toEqual(['Damages reached $25,000 by March 3, 2024.']);
    const shown = await count(page, `${BODY} .cpc-block`);
    await page.check(`${BODY} input[type="checkbox"]`);
    await expect.poll(() => count(page, `${BODY} .cpc-block`)).toBeGreaterThan(shown);
    await page.click(`${BODY} .cpc-block[data-change="added"]`);
    await expect.poll(() => page.evaluate(() => getSelection()?.anchorNode?.parentElement?.closest('p')?.textContent ?? '')).toContain('Damages reached');

    await page.selectOption(`${BODY} select >> nth=1`, '2');
    await page.click(`${BODY} button:text-is("Compare")`);
    await expect.poll(() => page.textContent(`${BODY} .cpc-title`)).toBe('Created → Sent to client');
    expect(await page.textContent(`${BODY} .cpc-head .cp-empty`)).toBe('No differences');
    expect(errors).toEqual([]);
  });
});
