// The Composer area on the sample backend: the list, New Document, the document window, the
// picker, versions and the lock of another user.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';
import { serveComposerCasePage } from './composerCasePage';

const base = inject('baseUrl');
const SAMPLE = 'sample-harlow-v-brightline';
const caseAddress = `${base}index.html?view=case&matter=${SAMPLE}`;
const itemAddress = (id: string) => `${base}index.html?view=item&matter=${SAMPLE}&kind=document&id=${id}`;
const grid = '.cm-list [role="grid"]';

async function openComposer(browser: Browser) {
  const opened = await openPage(browser.context, caseAddress);
  const { page } = opened;
  page.setDefaultTimeout(30_000);
  await page.setViewportSize({ width: 1040, height: 640 });
  await page.waitForSelector('.tabstrip [role="tab"]');
  await page.keyboard.press('Control+k');
  await page.waitForSelector('[role="dialog"][aria-label="Search this case"]');
  await page.keyboard.type('Composer');
  await page.waitForSelector('.palette-row.active:has-text("Composer")');
  await page.keyboard.press('Enter');
  await page.waitForSelector(`${grid} .grid-row`);
  return opened;
}

async function titles(page: Page): Promise<string[]> {
  return page.$$eval(`${grid} .grid-row`, (rows) => rows.map((row) => row.querySelector('.grid-cell')?.textContent ?? ''));
}

function row(page: Page, title: string) {
  return page.locator(`${grid} .grid-row:has(:text-is("${title}"))`);
}

async function menuLabels(page: Page, title: string): Promise<string[]> {
  await row(page, title).click({ button: 'right' });
  await page.waitForSelector('[role="menu"]');
  const labels = await page.$$eval('[role="menu"] [role="menuitem"]', (items) =>
    items.map((item) => `${item.querySelector('span')?.textContent ?? ''}${(item as HTMLButtonElement).disabled ? ' (off)' : ''}`),
  );
  await page.keyboard.press('Escape');
  return labels;
}

describe('the composer list on the sample backend', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('lists, filters, sorts, and offers each row what its document allows', async () => {
    const { page, errors } = await openComposer(browser);
    await expect.poll(() => page.textContent('.cm-list .list-toolbar .total')).toBe('3');
    expect(await titles(page)).toHaveLength(3);
    await page.fill('.cm-list .list-toolbar input[aria-label="Filter"]', 'compel');
    await expect.poll(() => titles(page)).toEqual(['Motion to Compel Discovery']);
    await page.fill('.cm-list .list-toolbar input[aria-label="Filter"]', '');
    await page.click(`${grid} .grid-head button:has-text("Title")`);
    await expect.poll(() => titles(page)).toEqual(['Complaint for Breach of Contract', 'Motion to Compel Discovery', 'Plaintiff’s Initial Disclosures']);
    expect(await menuLabels(page, 'Motion to Compel Discovery')).toEqual(['Open', 'Open in New Window', 'Quick Look', 'Open in Tab', 'Duplicate', 'Change Status…', 'Delete… (off)']);
    expect(await menuLabels(page, 'Plaintiff’s Initial Disclosures')).toEqual(['Open', 'Open in New Window', 'Quick Look', 'Open in Tab', 'Duplicate', 'Delete…']);

    await row(page, 'Motion to Compel Discovery').click();
    const inspector = page.locator('.cm-list .inspector');
    await inspector.waitFor();
    await expect.poll(() => inspector.locator('.inspector-field:has(dt:text-is("Locked by")) dd').textContent()).toBe('Avery Reyes');
    expect(await inspector.locator('.inspector-field:has(dt:text-is("Location")) dd').textContent()).toBe('Quorvane');
    expect(await inspector.locator('button:text-is("Delete")').isDisabled()).toBe(true);
    await inspector.locator('.cm-versions li').first().waitFor();
    expect(errors).toEqual([]);
  });

  it('changes a status from the row menu', async () => {
    const { page, errors } = await openComposer(browser);
    await row(page, 'Complaint for Breach of Contract').click({ button: 'right' });
    await page.click('[role="menu"] [role="menuitem"]:has-text("Change Status…")');
    const sheet = page.locator('[role="dialog"]:has-text("Change Status")');
    await sheet.locator('select').selectOption('CLIENT_REVIEW');
    await sheet.locator('button[type="submit"]').click();
    // The inspector the click opened narrows the list, which may give up its status column: the
    // inspector shows the status.
    await expect.poll(() => page.locator('select[aria-label="Status"]').inputValue()).toBe('CLIENT_REVIEW');
    await page.locator('.notice:has-text("Marked client review")').first().waitFor();
    expect(errors).toEqual([]);
  });

  it('makes a new document: every format for a court naming no state, the best match first', async () => {
    const { page, errors } = await openComposer(browser);
    await page.click('.cm-list button:has-text("New Document")');
    const sheet = page.locator('[role="dialog"]:has-text("New Document")');
    await sheet.waitFor();
    const create = sheet.locator('button[type="submit"]');
    expect(await create.isDisabled()).toBe(true);
    // The sample case's court is "Superior Court of Example County": no state, so no toggle.
    expect(await sheet.locator('label:has-text("All courts")').count()).toBe(0);
    await expect.poll(() => sheet.locator('select option').count()).toBeGreaterThan(200);
    expect(await sheet.locator('select').inputValue()).toBe('federal');
    expect(await sheet.locator('optgroup').evaluateAll((groups) => groups.map((g) => g.getAttribute('label')))).toEqual(['General', 'Other states']);
    const motion = sheet.locator('label.cm-template:has-text("Motion")').first();
    expect(await motion.getAttribute('title')).toBeTruthy();
    await motion.click();
    expect(await sheet.locator('input.input').first().getAttribute('placeholder')).toBe('Motion');
    await sheet.locator('input.input').first().fill('Motion in Limine');
    const pages = browser.context.pages().length;
    await create.click();
    // On the sample data the new document lives in this window's copy: it opens in a tab here.
    await page.waitForSelector('.tabstrip [role="tab"][aria-selected="true"]:has-text("Motion in Limine")');
    await page.waitForSelector('.cw-window .composer-doc[contenteditable="true"]');
    expect(await page.textContent('.cw-window .cw-title')).toContain('Motion in Limine');
    expect(browser.context.pages()).toHaveLength(pages);
    await page.click('.tabstrip [role="tab"]:has-text("Composer")');
    await expect.poll(() => page.textContent('.cm-list .list-toolbar .total')).toBe('4');
    await expect.poll(() =>
      page.$$eval(`${grid} .grid-row[aria-selected="true"]`, (rows) => rows.map((r) => r.querySelector('.grid-cell')?.textContent)),
    ).toEqual(['Motion in Limine']);
    expect(errors).toEqual([]);
  });
});

describe('the document window on the sample backend', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('shows another user’s lock read-only, with the holder and an amber dot', async () => {
    const { page, errors } = await openPage(browser.context, itemAddress('doc-2'));
    page.setDefaultTimeout(30_000);
    await page.setViewportSize({ width: 1040, height: 640 });
    await page.waitForSelector('.cw-window .composer-doc');
    await expect.poll(() => page.textContent('[data-status="lock"]')).toBe('Avery Reyes is editing');
    expect(await page.locator('[data-status="lock"] .dot.amber').count()).toBe(1);
    expect(await page.locator('.cw-head .pill:has-text("Read only")').count()).toBe(1);
    expect(await page.getAttribute('.cw-window .composer-doc', 'contenteditable')).toBe('false');
    expect(errors).toEqual([]);
  });

  async function openItem(id: string, size = { width: 1040, height: 640 }) {
    const opened = await openPage(browser.context, itemAddress(id));
    opened.page.setDefaultTimeout(30_000);
    await opened.page.setViewportSize(size);
    await opened.page.waitForSelector('.cw-window .composer-doc');
    return opened;
  }

  async function untilEditable(page: Page) {
    await expect.poll(() => page.getAttribute('.cw-window .composer-doc', 'contenteditable')).toBe('true');
    await expect.poll(() => page.textContent('[data-status="lock"]')).toBe('Editing — others read only');
  }

  it('follows the scroll through a 30-page draft zoomed in', async () => {
    const { page, errors } = await openItem('doc-1', { width: 1400, height: 800 });
    await untilEditable(page);
    // Paste enough paragraphs for thirty pages.
    await page.click('.cw-window .composer-doc p >> nth=-1');
    await page.keyboard.press('Control+End');
    const paste = (count: number) =>
      page.evaluate((n) => {
        const editor = document.querySelector('.cw-window .composer-doc')!;
        const lines = Array.from({ length: n }, (_, i) => `<p>Paragraph ${i + 1} of the long draft, written out to fill the pages.</p>`);
        const data = new DataTransfer();
        data.setData('text/html', lines.join(''));
        data.setData('text/plain', lines.join(String.fromCharCode(10)));
        editor.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
      }, count);
    const pages = async () => Number(await page.getAttribute('.cw-paper', 'data-pages'));
    await paste(300);
    await expect.poll(pages).toBeGreaterThan(15);
    // Then a paragraph at a time, so the draft stops on its thirtieth page.
    while ((await pages()) < 29) {
      const before = await pages();
      await paste(10);
      await expect.poll(pages).toBeGreaterThanOrEqual(before);
    }
    for (let guard = 0; guard < 200 && (await pages()) < 30; guard += 1) {
      const count = await page.locator('.cw-window .composer-doc > p').count();
      // Pasted paragraphs join the one at the caret: two make one more.
      await paste(2);
      await expect.poll(() => page.locator('.cw-window .composer-doc > p').count()).toBe(count + 1);
    }
    await expect.poll(pages).toBe(30);
    // The zoom goes in tenths: 130 % is the step beside 125 % (the unit table holds 125 % itself).
    for (let i = 0; i < 4; i += 1) await page.click('button[aria-label="Zoom in"]');
    await page.click('button[aria-label="Zoom out"]');
    await expect.poll(() => page.textContent('[data-status="zoom"]')).toBe('130%');
    await page.$eval('.cw-desk', (desk) => {
      desk.scrollTop = 0;
    });
    await expect.poll(() => page.textContent('[data-status="page"]')).toBe('Page 1 of 30');
    await page.$eval('.cw-desk', (desk) => {
      desk.scrollTop = desk.scrollHeight;
    });
    await expect.poll(() => page.textContent('[data-status="page"]')).toBe('Page 30 of 30');
    await page.$eval('.cw-desk', (desk) => {
      const frame = desk.querySelector('.cw-paper-frame') as HTMLElement;
      // The top of page 11 (ten pages of 9 in, the 1 in top margin) at the reading line.
      desk.scrollTop = frame.offsetTop + (96 + 864 * 10) * 1.3 - 0.3 * desk.clientHeight + 20;
    });
    await expect.poll(() => page.textContent('[data-status="page"]')).toBe('Page 11 of 30');
    expect(errors).toEqual([]);
  });

  it('finds with Ctrl+F, saves with Ctrl+S, and puts the caret where the margin is pressed', async () => {
    const { page, errors } = await openItem('doc-1');
    await untilEditable(page);
    await page.keyboard.press('Control+f');
    await page.locator('.composer-findbar input[aria-label="Find"]').waitFor();
    await page.keyboard.press('Escape');
    await page.locator('.composer-findbar').waitFor({ state: 'detached' });

    // A press in the paper's left margin, beside the text, puts the caret in the text.
    const box = (await page.locator('.cw-window .composer-doc p').first().boundingBox())!;
    const paper = (await page.locator('.cw-paper').boundingBox())!;
    await page.mouse.click(paper.x + 20, box.y + box.height / 2);
    await expect.poll(() => page.evaluate(() => document.activeElement?.classList.contains('composer-doc'))).toBe(true);
    await page.keyboard.type('Margin ');
    await expect.poll(() => page.textContent('[data-status="save"]')).toBe('Unsaved changes');
    await page.keyboard.press('Control+s');
    await page.locator('.notice .notice-text:text-is("Saved")').first().waitFor();
    await expect.poll(() => page.textContent('[data-status="save"]')).toMatch(/^Saved /);
    expect(errors).toEqual([]);
  });

  it('inserts a citation from the picker, leaving out a page of 0 or below', async () => {
    const { page, errors } = await openItem('doc-1');
    await untilEditable(page);
    await page.click('.cw-window .composer-doc p >> nth=-1');
    const before = await page.locator('.cw-window .composer-cite').count();
    for (const [typed, pin] of [['0', ''], ['-4', ''], ['3', '']] as const) {
      await page.click('button[aria-label="Insert citation"]');
      const sheet = page.locator('[role="dialog"]:has-text("Insert Citation")');
      await sheet.locator('.cw-picker-row').first().waitFor();
      await sheet.locator('input[aria-label="Filter the vault"]').fill('HFI-0004');
      await expect.poll(() => sheet.locator('.cw-picker-row').count()).toBe(1);
      expect(await sheet.locator('button[type="submit"]').isDisabled()).toBe(true);
      await sheet.locator('.cw-picker-row').click();
      await sheet.locator('input[aria-label="Page"]').fill(typed);
      await sheet.locator('input[aria-label="Pin cite"]').fill(pin);
      await sheet.locator('button[type="submit"]').click();
      await sheet.waitFor({ state: 'detached' });
    }
    const cites = page.locator('.cw-window .composer-cite');
    await expect.poll(() => cites.count()).toBe(before + 3);
    const texts = await cites.allTextContents();
    const added = texts.filter((text) => text.includes('HFI-0004'));
    expect(added).toHaveLength(3);
    expect(added.filter((text) => /at\s*\d|, \d|:\d/.test(text))).toHaveLength(1);
    await expect.poll(() => page.locator('.cw-outline-row:has-text("HFI-0004")').count()).toBe(1);
    expect(errors).toEqual([]);
  });

  it('saves a version from the sheet and restores it', async () => {
    const { page, errors } = await openItem('doc-1');
    await untilEditable(page);
    await page.click('.cw-head button:has-text("Versions")');
    let sheet = page.locator('[role="dialog"]:has-text("Versions")');
    const save = sheet.locator('button[type="submit"]');
    expect(await save.isDisabled()).toBe(true);
    await sheet.locator('input[placeholder="Sent to client"]').fill('  Before the edit  ');
    await save.click();
    await sheet.waitFor({ state: 'detached' });
    await page.locator('.notice:has-text("Saved version “Before the edit”")').first().waitFor();

    await page.click('.cw-window .composer-doc p >> nth=-1');
    await page.keyboard.press('End');
    await page.keyboard.type(' An added sentence.');
    await expect.poll(() => page.textContent('.cw-window .composer-doc')).toContain('An added sentence.');
    await expect.poll(() => page.textContent('[data-status="save"]'), { timeout: 20_000 }).toMatch(/^Saved /);

    await page.click('.cw-head button:has-text("Versions")');
    sheet = page.locator('[role="dialog"]:has-text("Versions")');
    const named = sheet.locator('.cw-version:has-text("Before the edit")');
    await named.waitFor();
    await named.locator('button:has-text("Restore")').click();
    await sheet.waitFor({ state: 'detached' });
    await expect.poll(() => page.textContent('.cw-window .composer-doc')).not.toContain('An added sentence.');
    await page.locator('.notice:has-text("Restored “Before the edit”")').first().waitFor();
    expect(errors).toEqual([]);
  });
});

describe('a quick look of a document', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('shows the paper alone, read-only, fitted between 40 % and 100 %', async () => {
    const { page, errors } = await openComposer(browser);
    await row(page, 'Complaint for Breach of Contract').click();
    await page.keyboard.press('Space');
    const look = page.locator('.quicklook');
    await look.locator('.cw-window.is-quicklook .composer-doc').waitFor();
    const zoom = Number(await look.locator('.cw-desk').getAttribute('data-zoom'));
    expect(zoom).toBeGreaterThanOrEqual(0.4);
    expect(zoom).toBeLessThanOrEqual(1);
    expect(zoom).toBeLessThan(1);
    const width = await look.locator('.cw-desk').evaluate((desk) => desk.clientWidth);
    expect(zoom).toBeCloseTo(Math.max(0.4, (width - 40) / 816), 3);
    expect(await look.locator('.cw-head, .cw-status, .composer-toolbar, .cw-outline, .cw-panels').count()).toBe(0);
    expect(await look.locator('.composer-doc').getAttribute('contenteditable')).toBe('false');
    expect(errors).toEqual([]);
  });
});

describe('where a new document goes when the case asks', () => {
  let browser: Browser;
  let served: { url: string; close: () => Promise<void> };
  beforeAll(async () => {
    served = await serveComposerCasePage();
    browser = await launch({ desktop: true });
  });
  afterAll(async () => {
    await browser.close();
    await served.close();
  });

  it('keeps Create off for the firm drive until a case folder is chosen', async () => {
    const { page, errors } = await openPage(browser.context, `${served.url}?view=case&matter=${SAMPLE}&draftLocation=ASK`);
    page.setDefaultTimeout(30_000);
    await page.setViewportSize({ width: 1040, height: 640 });
    await page.evaluate(() => window.__fakeShell!.answer('plugin:dialog|open', () => '/srv/firm/Harlow'));
    await page.waitForSelector('.tabstrip [role="tab"]');
    await page.click('.nav-group:has-text("Work")');
    await page.click('.nav-entry:has-text("Composer")');
    await page.click('.cm-list button:has-text("New Document")');
    const sheet = page.locator('[role="dialog"]:has-text("New Document")');
    await sheet.locator('label.cm-template:has-text("Complaint")').click();
    const create = sheet.locator('button[type="submit"]');
    const quorvane = sheet.locator('label:has-text("Quorvane") input[type="radio"]');
    await expect.poll(() => quorvane.isChecked()).toBe(true);
    await expect.poll(() => create.isDisabled()).toBe(false);
    await sheet.locator('label:has-text("Firm drive") input[type="radio"]').check();
    await expect.poll(() => create.isDisabled()).toBe(true);
    await sheet.locator('button:has-text("Choose case folder…")').click();
    await expect.poll(() => create.isDisabled()).toBe(false);
    await expect.poll(() => sheet.locator('.cm-note:not(.cm-template-about)').textContent()).toBe('/srv/firm/Harlow');
    expect(errors).toEqual([]);
  });
});
