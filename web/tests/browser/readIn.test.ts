// Reading in a pleading from the case window: on the sample backend with its recorded reading,
// and with the stand-in shell as the live service, the test sending the stream's events.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';

const base = inject('baseUrl');
const SAMPLE = 'index.html?view=case&matter=sample-harlow-v-brightline';
const sheet = '[role="dialog"]:has(h2:has-text("Read In a Pleading"))';

const menu = (page: Page, id: string) => page.evaluate((menuId) => window.__fakeShell!.emit('menu', menuId), id);

describe('reading in a pleading on the sample backend', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch({ desktop: true });
  });
  afterAll(() => browser.close());

  it('opens from the menu, plays the sample reading to Review and adds the picks', async () => {
    const page = await browser.context.newPage();
    page.setDefaultTimeout(30_000);
    const errors: string[] = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.clock.install();
    await page.goto(base + SAMPLE);
    await page.waitForSelector('.tabstrip [role="tab"]');
    await menu(page, 'file.read_in');
    await page.waitForSelector(`${sheet} [role="option"]`);
    // The sample shows no file button: there is no service to upload to.
    await expect.poll(() => page.locator(`${sheet} button:has-text("Choose File…")`).count()).toBe(0);
    await page.fill(`${sheet} input[aria-label="Filter PDF and Word documents"]`, 'zzzz-nothing');
    await page.waitForSelector(`${sheet} :text("No PDF or Word documents")`);
    await page.fill(`${sheet} input[aria-label="Filter PDF and Word documents"]`, '');
    const code = (await page.locator(`${sheet} [role="option"]`).nth(1).locator('.ri-choose-code').textContent())!;
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await page.waitForSelector(`${sheet} h2:text-is("Read In a Pleading — ${code}")`);
    await page.waitForSelector(`${sheet} .ri-tag:text-is("Sample")`);
    await expect.poll(() => page.locator(`${sheet} button:text-is("Review")`).isDisabled()).toBe(true);
    // Outside the sheet, a click leaves a reading alone.
    await page.mouse.click(5, 5);
    await expect.poll(() => page.locator(sheet).count()).toBe(1);

    await page.clock.runFor(20_000);
    await page.waitForSelector(`${sheet} .ri-claim`);
    await page.waitForSelector(`${sheet} .ri-caption-title:text-is("Complaint for Breach of Contract, Fraud and Declaratory Relief")`);
    // The recording ends at 45.7 s; the display then catches up. The sheet turns to Review
    // 700 ms after that, so the clock moves in steps short enough to see "Read" first. At each
    // step the sheet's status and where the focused paragraph sits in the pleading's column are
    // read together, in one call to the page.
    const focusPlaces: { top: number; bottom: number; scrolled: number }[] = [];
    const reading = () =>
      page.evaluate(() => {
        const dialog = [...document.querySelectorAll('[role="dialog"]')].find((element) =>
          element.querySelector('h2')?.textContent?.includes('Read In a Pleading'),
        );
        const status = dialog?.querySelector('.ri-status')?.textContent ?? null;
        const column = document.querySelector('.ri-pleading');
        const row = column?.querySelector('.ri-para.focus');
        if (!column || !row) return { status, place: null };
        const box = column.getBoundingClientRect();
        const at = row.getBoundingClientRect();
        return { status, place: { top: at.top - box.top, bottom: box.bottom - at.bottom, scrolled: column.scrollTop } };
      });
    for (let spent = 0, now = await reading(); now.status !== 'Read'; spent += 200) {
      expect(spent).toBeLessThan(60_000);
      await page.clock.runFor(200);
      now = await reading();
      if (now.place) focusPlaces.push(now.place);
    }
    // Each focused paragraph was in view, paragraphs far down the pleading among them.
    expect(focusPlaces.length).toBeGreaterThan(0);
    expect(focusPlaces.filter((place) => place.top < 0 || place.bottom < 0)).toEqual([]);
    expect(focusPlaces.some((place) => place.scrolled > 0)).toBe(true);
    await expect.poll(() => page.locator(`${sheet} .ri-claim`).count()).toBe(7);
    await page.clock.runFor(1_000);
    await page.waitForSelector(`${sheet} :text("Claims · 7 of 7")`);
    await expect.poll(() => page.textContent(`${sheet} .ri-foot`)).toContain('65 selected');
    // Case details and the filed text, 6 parties, 7 counts, 2 people, 30 allegations, 18 dates.
    await page.click(`${sheet} button:text-is("Add to Case")`);
    await page.waitForSelector(`.notice:has-text("Added 65 items from ${code}")`);
    await expect.poll(() => page.locator(sheet).count()).toBe(0);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('reads an evidence item at once from its menu, skipping the choice', async () => {
    const { page, errors } = await openPage(browser.context, base + SAMPLE);
    page.setDefaultTimeout(30_000);
    await page.waitForSelector('.tabstrip [role="tab"]');
    await page.click('.tab:has-text("Evidence") .tab-title');
    await page.fill('.list-toolbar input[aria-label="Filter"]', 'Spoilage inspection');
    const row = page.locator('.ev-list .grid-row:has-text("Spoilage inspection report")');
    await row.click({ button: 'right' });
    await page.click('[role="menu"] [role="menuitem"]:has-text("Read In as a Pleading…")');
    await page.waitForSelector(`${sheet} .ri-reading`);
    await expect.poll(() => page.textContent(`${sheet} h2`)).toMatch(/^Read In a Pleading — HFI-\d+ · Spoilage inspection report$/);
    await expect.poll(() => page.locator(`${sheet} [role="option"]`).count()).toBe(0);
    await page.keyboard.press('Escape');
    await page.waitForSelector(sheet, { state: 'detached' });
    expect(errors).toEqual([]);
    await page.close();
  });

  it('closes on a click outside while choosing, and on Escape', async () => {
    const { page } = await openPage(browser.context, base + SAMPLE);
    await page.waitForSelector('.tabstrip [role="tab"]');
    await menu(page, 'file.read_in');
    await page.waitForSelector(sheet);
    await page.mouse.click(5, 5);
    await page.waitForSelector(sheet, { state: 'detached' });
    await menu(page, 'file.read_in');
    await page.waitForSelector(sheet);
    await page.keyboard.press('Escape');
    await page.waitForSelector(sheet, { state: 'detached' });
    await page.close();
  });

  it('brings each finding into the board’s view as it is added', async () => {
    const page = await browser.context.newPage();
    page.setDefaultTimeout(30_000);
    await page.clock.install();
    await page.goto(base + SAMPLE);
    await page.waitForSelector('.tabstrip [role="tab"]');
    // A finding is the first row that shows its key: rows drawn again (a chunk that splits) keep
    // theirs, and a heading's claim keeps its own when the count fills it. A heading's claim,
    // known from the paragraphs alone, is not a finding and is not followed.
    await page.evaluate(() => {
      const seen = new Set<string>();
      const board = window as unknown as { __newest: string | null };
      board.__newest = null;
      new MutationObserver((records) => {
        for (const record of records) {
          for (const node of record.addedNodes) {
            if (!(node instanceof Element)) continue;
            for (const row of [node, ...node.querySelectorAll('[data-key]')]) {
              const key = row.getAttribute('data-key');
              if (key === null || seen.has(key) || !row.closest('.ri-board')) continue;
              seen.add(key);
              if (!key.startsWith('c:h')) board.__newest = key;
            }
          }
        }
      }).observe(document.body, { childList: true, subtree: true });
    });
    await menu(page, 'file.read_in');
    await page.waitForSelector(`${sheet} [role="option"]`);
    await page.keyboard.press('Enter');
    await page.waitForSelector(`${sheet} .ri-reading`);
    // The ticker applies at most one step in 60 ms, so a finding read here is the last one added.
    const look = () =>
      page.evaluate(() => {
        const board = window as unknown as { __newest: string | null };
        const key = board.__newest;
        board.__newest = null;
        const status = document.querySelector('.ri-status')?.textContent ?? null;
        const box = document.querySelector('.ri-board');
        const row = key === null ? null : box?.querySelector(`[data-key="${CSS.escape(key)}"]`);
        if (!box || !row) return { status, key, inView: null, scrolled: box?.scrollTop ?? 0 };
        const frame = box.getBoundingClientRect();
        const at = row.getBoundingClientRect();
        return { status, key, inView: at.top >= frame.top - 1 && at.bottom <= frame.bottom + 1, scrolled: box.scrollTop };
      });
    const outOfView: string[] = [];
    let findings = 0;
    let scrolled = 0;
    for (let spent = 0, now = await look(); now.status !== 'Read'; spent += 60) {
      expect(spent).toBeLessThan(60_000);
      await page.clock.runFor(60);
      now = await look();
      scrolled = Math.max(scrolled, now.scrolled);
      if (now.inView === null) continue;
      findings += 1;
      if (!now.inView) outOfView.push(now.key!);
    }
    expect(findings).toBeGreaterThan(20);
    expect(outOfView).toEqual([]);
    // The board outgrew its height, so following the findings took scrolling.
    expect(scrolled).toBeGreaterThan(0);
    await page.close();
  });
});

// Serialised into the page after the stand-in shell: it must use nothing from outside.
function serveCase(): void {
  localStorage.setItem('qv.backend', 'live');
  const shell = window.__fakeShell!;
  const matter = {
    id: 'm1', name: 'Abara v. Lund', caption: 'ABARA v. LUND', court: null, caseNumber: null,
    practiceArea: 'LITIGATION', role: 'LEAD_ATTORNEY', closedAt: null, firm: { id: 'f1', name: 'Lindqvist Partners' },
    description: null, filedAt: null, judge: null,
    capabilities: ['matter.read', 'evidence.upload', 'evidence.edit', 'count.edit'],
    standing: { firm: 'ok', readOnlyUntil: null, suspended: false, closed: false, moduleHeld: true },
    badges: { evidence: 1, unresolved: 0, gaps: 0, affidavits: 0, review: 0, tasks: 0, deadlines: 0 },
  };
  const row = {
    id: 'ev-1', code: 'ABL-00001', title: 'Verified Complaint', custodian: null, evidenceType: 'PLEADING',
    privilege: 'NON_PRIVILEGED', confidentiality: 'PUBLIC', productionStatus: 'INGESTED', significance: null,
    mimeType: 'application/pdf', byteSize: 1000, pageCount: 12, dateCreated: '2024-10-01T00:00:00.000Z',
    uploadedAt: '2024-10-28T15:00:00.000Z', batesBegin: null, batesEnd: null, linkCounts: { facts: 0, counts: 0 },
    location: 'QUORVANE', path: null,
  };
  const control = {
    streams: [] as string[],
    applies: [] as unknown[],
    finishApply: null as null | ((ok: boolean) => void),
    uploads: [] as unknown[],
    finishUpload: null as null | (() => void),
  };
  Object.defineProperty(window, '__readIn', { value: control });
  const answers: Record<string, (args: unknown) => unknown> = {
    'plugin:app|version': () => '0.1.29',
    api_meta: () => ({ apiVersion: 1, minDesktopVersion: '0.1.0' }),
    auth_restore: () => true,
    'plugin:window|title': () => 'Abara v. Lund',
    'plugin:dialog|open': () => '/home/ines/Pleadings/Amended Complaint.pdf',
    api_upload: (args) => {
      const { id } = args as { id: string };
      control.uploads.push(args);
      shell.emit('upload', { id, stage: 'sending', sent: 250, total: 1000 });
      return new Promise((resolve) => {
        control.finishUpload = () => {
          shell.emit('upload', { id, stage: 'done', sent: 1000, total: 1000 });
          resolve({ id: 'ev-2', code: 'ABL-00002', title: 'Amended Complaint', duplicateOf: null, reReadAs: null });
        };
      });
    },
    api_stream: (args) => {
      control.streams.push((args as { id: string }).id);
      return new Promise(() => {});
    },
    api_request: (args) => {
      const { path, method, body } = args as { path: string; method: string; body: unknown };
      const url = new URL(path, 'http://service.invalid');
      if (url.pathname === '/api/v1/matters/m1') return matter;
      if (url.pathname === '/api/v1/matters/m1/evidence') return { items: [row], nextCursor: null, total: 1 };
      if (method === 'POST' && url.pathname === '/api/v1/matters/m1/ingestions/ing-1/apply') {
        control.applies.push(body);
        return new Promise((resolve, reject) => {
          control.finishApply = (ok) =>
            ok ? resolve({ ok: true }) : reject({ status: 409, code: 'applied', message: 'This reading was applied already.' });
        });
      }
      return Promise.reject({ status: 404, code: 'not_found', message: 'Not found.' });
    },
  };
  for (const [cmd, give] of Object.entries(answers)) shell.answer(cmd, give);
}

interface Control {
  streams: string[];
  applies: unknown[];
  finishApply: null | ((ok: boolean) => void);
  uploads: unknown[];
  finishUpload: null | (() => void);
}

declare global {
  interface Window {
    __readIn?: Control;
  }
}

const emitStream = (page: Page, events: Array<[string, unknown]>) =>
  page.evaluate((list) => {
    const id = window.__readIn!.streams.at(-1)!;
    for (const [event, data] of list) window.__fakeShell!.emit('stream', { id, event, data });
  }, events);

const paragraphs = Array.from({ length: 6 }, (_, at) => ({ n: String(at + 1), text: `The defendant did thing ${at + 1}.` }));

describe('reading in a pleading from the service', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch({ desktop: true });
  });
  afterAll(() => browser.close());

  async function startReading(): Promise<Page> {
    const page = await browser.context.newPage();
    page.setDefaultTimeout(30_000);
    await page.emulateMedia({ reducedMotion: 'reduce' });
    await page.addInitScript(serveCase);
    await page.goto(`${base}index.html?view=case&matter=m1`);
    await page.waitForSelector('.tabstrip [role="tab"]');
    await menu(page, 'file.read_in');
    await page.waitForSelector(sheet);
    await page.waitForSelector(`${sheet} button:text-is("Choose File…")`);
    await page.click(`${sheet} [role="option"]:has-text("ABL-00001")`);
    await expect.poll(() => page.evaluate(() => window.__readIn!.streams.length)).toBe(1);
    return page;
  }

  it('closes with Escape while reading, and shows the service’s text as text', async () => {
    const page = await startReading();
    const text = '<b>Not bold</b> & the rest.';
    await emitStream(page, [['parsed', { paragraphs: [{ n: '1', text }], headings: [], money: [] }]]);
    await page.waitForSelector(`${sheet} .ri-para-text`);
    await expect.poll(() => page.textContent(`${sheet} .ri-para-text`)).toBe(text);
    await expect.poll(() => page.locator(`${sheet} .ri-para-text b`).count()).toBe(0);
    await page.keyboard.press('Escape');
    await page.waitForSelector(sheet, { state: 'detached' });
    // The reading left behind keeps streaming; none of it reaches the next sheet.
    const errors: string[] = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await emitStream(page, [
      ['part', { type: 'party', name: 'Left Behind Inc.', role: 'PLAINTIFF' }],
      ['done', { ingestionId: 'ing-old', referenced: [] }],
      ['end', null],
    ]);
    await menu(page, 'file.read_in');
    await page.waitForSelector(`${sheet} [role="option"]`);
    await expect.poll(() => page.textContent(`${sheet} h2`)).toBe('Read In a Pleading');
    await page.click(`${sheet} [role="option"]:has-text("ABL-00001")`);
    await expect.poll(() => page.evaluate(() => window.__readIn!.streams.length)).toBe(2);
    await expect.poll(() => page.locator(`${sheet} :text("Left Behind Inc.")`).count()).toBe(0);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('applies once, holds Escape while applying, and keeps the sheet and ticks after a refusal', async () => {
    const page = await startReading();
    await emitStream(page, [
      ['parsed', { paragraphs, headings: [], money: [] }],
      ['part', { type: 'party', name: 'Abara Foods LLC', role: 'PLAINTIFF' }],
      ['part', { type: 'count', index: 0, number: 1, title: 'Breach of Contract' }],
      ['part', { type: 'element', count: 0, title: 'A contract', paragraphs: ['2'] }],
      ['part', { type: 'fact', statement: 'The goods spoiled.', paragraphs: ['3'] }],
      ['part', { type: 'fact', statement: 'Notice was given.', paragraphs: ['4'] }],
      ['done', { ingestionId: 'ing-1', referenced: [{ title: 'Exhibit A' }] }],
      ['end', null],
    ]);
    await page.waitForSelector(`${sheet} :text("Allegations · 2 of 2")`);
    // 2 pleading boxes, 1 referenced document, 1 party, 1 count, 2 allegations.
    await expect.poll(() => page.textContent(`${sheet} .ri-foot`)).toContain('7 selected');
    await page.uncheck(`${sheet} label:has-text("The goods spoiled.") input`);
    await page.uncheck(`${sheet} label:has-text("Filed text") input`);
    await expect.poll(() => page.locator(`${sheet} label:has-text("Documents it refers to") input`).isDisabled()).toBe(true);
    await expect.poll(() => page.textContent(`${sheet} .ri-foot`)).toContain('4 selected');
    const ticks = () => page.$$eval(`${sheet} .ri-review input[type="checkbox"]`, (boxes) => boxes.map((box) => (box as HTMLInputElement).checked));
    const before = await ticks();

    await page.dblclick(`${sheet} button:text-is("Add to Case")`);
    await page.waitForSelector(`${sheet} button:text-is("Adding…")`);
    await page.keyboard.press('Enter');
    await page.keyboard.press('Escape');
    await expect.poll(() => page.locator(sheet).count()).toBe(1);
    const applies = await page.evaluate(() => window.__readIn!.applies);
    expect(applies).toEqual([
      {
        picks: {
          caseDetails: true, pleading: false, referenced: false, parties: ['Abara Foods LLC'], counts: [1],
          people: [], facts: [1], dates: [],
        },
      },
    ]);
    await page.evaluate(() => window.__readIn!.finishApply!(false));
    await page.waitForSelector('.notice:has-text("This reading was applied already.")');
    await page.waitForSelector(`${sheet} button:text-is("Add to Case")`);
    expect(await ticks()).toEqual(before);
    // With nothing ticked there is nothing to add.
    for (const group of ['Claims', 'Allegations', 'Parties']) {
      const box = page.locator(`${sheet} .ri-group-head:has-text("${group} ·") input`);
      while (await box.evaluate((input) => (input as HTMLInputElement).checked || (input as HTMLInputElement).indeterminate)) await box.click();
    }
    await page.uncheck(`${sheet} label:has-text("Case details from the caption") input`);
    await expect.poll(() => page.textContent(`${sheet} .ri-foot`)).toContain('0 selected');
    await expect.poll(() => page.locator(`${sheet} button:text-is("Add to Case")`).isDisabled()).toBe(true);
    await page.keyboard.press('Escape');
    await page.waitForSelector(sheet, { state: 'detached' });
    await page.close();
  });

  it('uploads a chosen file with its progress, then reads it under its new code', async () => {
    const page = await browser.context.newPage();
    page.setDefaultTimeout(30_000);
    await page.addInitScript(serveCase);
    await page.goto(`${base}index.html?view=case&matter=m1`);
    await page.waitForSelector('.tabstrip [role="tab"]');
    await menu(page, 'file.read_in');
    await page.click(`${sheet} button:text-is("Choose File…")`);
    await page.waitForSelector(`${sheet} h2:text-is("Read In a Pleading — Amended Complaint.pdf")`);
    await page.waitForSelector(`${sheet} .ri-status:text-is("Saving the pleading · 25%")`);
    const dialog = await page.evaluate(() => window.__fakeShell!.calls.find((call) => call.cmd === 'plugin:dialog|open')?.args);
    expect(dialog).toEqual({ options: { filters: [{ name: 'Pleading', extensions: ['pdf', 'docx', 'doc'] }] } });
    await expect.poll(() => page.evaluate(() => window.__readIn!.uploads)).toEqual([
      {
        id: expect.stringMatching(/^nc-\d+-\d+$/),
        matterId: 'm1',
        file: '/home/ines/Pleadings/Amended Complaint.pdf',
        fields: { custodian: null, source: null },
      },
    ]);
    const evidenceReads = () =>
      page.evaluate(
        () =>
          window.__fakeShell!.calls.filter(
            (call) => call.cmd === 'api_request' && /^\/api\/v1\/matters\/m1\/evidence(\?|$)/.test((call.args as { path: string }).path),
          ).length,
      );
    const readsBefore = await evidenceReads();
    await page.evaluate(() => window.__readIn!.finishUpload!());
    // The new item joins the case's evidence list.
    await expect.poll(evidenceReads).toBeGreaterThan(readsBefore);
    await page.waitForSelector(`${sheet} h2:text-is("Read In a Pleading — ABL-00002")`);
    await expect.poll(() => page.evaluate(() => window.__readIn!.streams.length)).toBe(1);
    const read = await page.evaluate(() => window.__fakeShell!.calls.find((call) => call.cmd === 'api_stream')?.args);
    expect(read).toMatchObject({ path: '/api/v1/matters/m1/evidence/ev-2/read?mode=review', body: {} });
    await page.waitForSelector(`${sheet} .ri-status:text-is("Reading the pleading")`);
    await page.close();
  });

  it('shows the service’s message when the read is refused', async () => {
    const page = await startReading();
    await emitStream(page, [['error', { error: 'You can’t read pleadings in this case.' }]]);
    await page.waitForSelector(`${sheet} .ri-error:text-is("You can’t read pleadings in this case.")`);
    await page.waitForSelector(`${sheet} .ri-status:text-is("The reading stopped")`);
    await page.close();
  });
});
