// The new-case wizard with the stand-in shell answering as the program on the live service: the
// firms it may open cases in, caption answers that arrive late, drops at the wrong moment, and
// cases made once whatever is pressed twice.
import type { BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';

const base = inject('baseUrl');

interface Setup {
  firms: unknown[];
}

interface Control {
  captions: Array<{ file: string; finish(answer: unknown): void }>;
  creates: unknown[];
  /** The next creates' refusals, in order; an empty list lets them through. */
  refuseCreates: unknown[];
  uploads: unknown[];
  streams: string[];
  opened: unknown[];
  closes: number;
}

declare global {
  interface Window {
    __newCase?: Control;
  }
}

// Serialised into the page after the stand-in shell: it must use nothing from outside.
function answerAsTheProgram(setup: Setup): void {
  localStorage.setItem('qv.backend', 'live');
  const shell = window.__fakeShell!;
  const control: Control = { captions: [], creates: [], refuseCreates: [], uploads: [], streams: [], opened: [], closes: 0 };
  Object.defineProperty(window, '__newCase', { value: control });
  const answers: Record<string, (args: unknown) => unknown> = {
    api_multipart: (args) =>
      new Promise((resolve) => {
        control.captions.push({ file: (args as { file: string }).file, finish: resolve });
      }),
    api_upload: (args) => {
      control.uploads.push(args);
      shell.emit('upload', { id: (args as { id: string }).id, stage: 'sending', sent: 1, total: 4 });
      return { id: 'ev-7', code: 'ABL-00001', title: 'Complaint', duplicateOf: null, reReadAs: null };
    },
    api_stream: (args) => {
      control.streams.push((args as { path: string }).path);
      return Promise.reject({ status: 403, code: 'forbidden', message: 'Reading pleadings is paused for this firm.' });
    },
    open_case: (args) => {
      control.opened.push(args);
      return null;
    },
    'plugin:window|close': () => {
      control.closes += 1;
      return null;
    },
    api_request: (args) => {
      const { path, method, body } = args as { path: string; method: string; body: unknown };
      if (method === 'GET' && path === '/api/v1/firms') return { items: setup.firms, total: setup.firms.length };
      if (method === 'POST' && /^\/api\/v1\/firms\/[^/]+\/matters$/.test(path)) {
        control.creates.push({ path, body });
        const refusal = control.refuseCreates.shift();
        if (refusal) return Promise.reject(refusal);
        // Held a moment, as the service takes its time; a second press comes meanwhile.
        return new Promise((resolve) =>
          setTimeout(() => resolve({ id: 'm-new', name: (body as { name: string }).name, caption: 'X' }), 150),
        );
      }
      return Promise.reject({ status: 404, code: 'not_found', message: 'Not found.' });
    },
  };
  for (const [cmd, give] of Object.entries(answers)) shell.answer(cmd, give);
}

const firm = (id: string, name: string, litigation: boolean, practiceAreas: string[] = ['LITIGATION']) => ({
  id, name, role: 'OWNER', canOpenCases: true, empty: false, practiceAreas, litigation,
});

async function open(context: BrowserContext, setup: Setup): Promise<{ page: Page; errors: string[] }> {
  const page = await context.newPage();
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.addInitScript(answerAsTheProgram, setup);
  await page.goto(base + 'index.html?view=newcase');
  await page.waitForSelector('[data-view="newcase"] .nc-step, [data-view="newcase"] .nc-closed h1');
  return { page, errors };
}

const control = <T,>(page: Page, read: (control: Control) => T) =>
  page.evaluate((source) => {
    return new Function('control', `return (${source})(control);`)(window.__newCase);
  }, read.toString()) as Promise<T>;

const drop = (page: Page, path: string) =>
  page.evaluate((file) => window.__fakeShell!.emit('window-drag-drop', { paths: [file], position: { x: 300, y: 300 } }), path);

const caption = (name: string) => ({
  fields: { name, court: 'D. Mass.', caseNumber: '1:24-cv-100', judge: 'Hon. R. Ode', plaintiffs: 'Abara Ltd', defendants: 'Lund GmbH; K. Lund', juryDemand: true },
  kind: 'complaint',
  title: 'Verified Complaint',
  scanned: false,
  paragraphs: 40,
  counts: 3,
});

const finishCaption = (page: Page, at: number, answer: unknown) =>
  page.evaluate(([index, value]) => window.__newCase!.captions[index as number]!.finish(value), [at, answer] as const);

const footButton = (page: Page, label: string) => page.locator(`.nc-foot button:text-is("${label}")`);

describe('the new-case wizard on the live service', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch({ desktop: true });
  });
  afterAll(() => browser.close());

  it('offers a firm without the litigation module only the form, and chooses among several firms', async () => {
    const { page, errors } = await open(browser.context, { firms: [firm('f1', 'Lindqvist Partners', true), firm('f2', 'Ortiz Law', false)] });
    const select = page.locator('label:has-text("Firm") select');
    await expect.poll(() => select.locator('option').allTextContents()).toEqual(['Lindqvist Partners', 'Ortiz Law']);
    await page.waitForSelector('.nc-drop button:text-is("Choose File…")');
    await select.selectOption('f2');
    await page.waitForSelector('.nc-drop :text-is("Reading a pleading needs the Litigation module")');
    await expect.poll(() => page.locator('.nc-body button').allTextContents()).toEqual(['Fill In by Hand']);
    // A file dropped on the window is not taken either.
    await drop(page, '/home/ines/Complaint.pdf');
    await expect.poll(() => control(page, (c) => c.captions.length)).toBe(0);
    await expect.poll(() => page.locator('h1').textContent()).toBe('Open a Case from a Pleading');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('says so when no firm may open cases', async () => {
    const { page } = await open(browser.context, { firms: [{ ...firm('f1', 'Lindqvist Partners', true), canOpenCases: false }] });
    await page.waitForSelector('h1:text-is("You can’t open cases")');
    await page.waitForSelector('.nc-hint:text-is("Opening a case needs an owner, administrator or lead attorney of a firm. Ask your firm\'s administrator.")');
    await expect.poll(() => page.locator('button').allTextContents()).toEqual(['Close']);
    await page.click('button:text-is("Close")');
    await expect.poll(() => control(page, (c) => c.closes)).toBe(1);
    await page.close();
  });

  it('drops a late caption answer, ignores drops from the side on, makes one case and opens it after a refused read', async () => {
    const { page, errors } = await open(browser.context, { firms: [firm('f1', 'Lindqvist Partners', true)] });
    await drop(page, '/home/ines/Old Complaint.pdf');
    await page.waitForSelector('.nc-chip:has-text("Reading the caption")');
    await expect.poll(() => page.textContent('.nc-file-name')).toBe('Old Complaint.pdf');
    // Another file replaces the first while its caption is still being read.
    await drop(page, '/home/ines/Amended Complaint.pdf');
    await expect.poll(() => control(page, (c) => c.captions.map((entry) => entry.file))).toEqual([
      '/home/ines/Old Complaint.pdf',
      '/home/ines/Amended Complaint.pdf',
    ]);
    await expect.poll(() => page.textContent('.nc-file-name')).toBe('Amended Complaint.pdf');
    await finishCaption(page, 0, caption('Old v. Stale'));
    await finishCaption(page, 1, caption('Abara v. Lund'));
    const name = page.locator('label:has-text("Case Name") input');
    await expect.poll(() => name.inputValue()).toBe('Abara v. Lund');
    await expect.poll(() => page.locator('.nc-chip').allTextContents()).toEqual(['Verified Complaint', '40 paragraphs', '3 counts']);
    const multipart = await page.evaluate(() => window.__fakeShell!.calls.filter((call) => call.cmd === 'api_multipart').map((call) => call.args));
    expect(multipart[1]).toEqual({ path: '/api/v1/firms/f1/caption', file: '/home/ines/Amended Complaint.pdf', field: 'file' });

    await footButton(page, 'Continue').click();
    await page.waitForSelector('h1:text-is("Which Side Does the Firm Act For?")');
    await expect.poll(() => page.locator('.nc-side:has-text("Defendant") li').allTextContents()).toEqual(['Lund GmbH', 'K. Lund']);
    await drop(page, '/home/ines/Other.pdf');
    await page.click('.nc-side:has-text("Defendant")');
    await footButton(page, 'Read the Pleading').dblclick();
    await page.waitForSelector('.ri-error:text-is("Reading pleadings is paused for this firm.")');
    expect(await control(page, (c) => c.captions.length)).toBe(2);
    expect(await control(page, (c) => c.creates)).toEqual([
      {
        path: '/api/v1/firms/f1/matters',
        body: {
          from: 'pleading', name: 'Abara v. Lund', plaintiffs: 'Abara Ltd', defendants: 'Lund GmbH; K. Lund', side: 'DEFENDANT',
          court: 'D. Mass.', caseNumber: '1:24-cv-100', judge: 'Hon. R. Ode', juryDemand: true,
        },
      },
    ]);
    expect(await control(page, (c) => c.uploads)).toEqual([
      expect.objectContaining({ matterId: 'm-new', file: '/home/ines/Amended Complaint.pdf', fields: { custodian: null, source: null } }),
    ]);
    expect(await control(page, (c) => c.streams)).toEqual(['/api/v1/matters/m-new/evidence/ev-7/read']);
    const told = await page.evaluate(() =>
      window.__fakeShell!.calls.filter((call) => call.cmd === 'plugin:event|emit').map((call) => (call.args as { event: string }).event),
    );
    expect(told).toEqual(['matters-changed']);

    await expect.poll(() => footButton(page, 'Back').count()).toBe(0);
    await footButton(page, 'Open Case').dblclick();
    await expect.poll(() => control(page, (c) => c.opened)).toEqual([{ matterId: 'm-new', title: 'Abara v. Lund' }]);
    await expect.poll(() => control(page, (c) => c.closes)).toBe(1);
    expect(await control(page, (c) => c.creates.length)).toBe(1);
    await expect.poll(() => page.locator('.notice').count()).toBe(0);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('keeps every field of the form when the create fails, and opens the case on the next press', async () => {
    const { page, errors } = await open(browser.context, { firms: [firm('f1', 'Lindqvist Partners', true, ['LITIGATION', 'FAMILY'])] });
    await page.evaluate(() => window.__newCase!.refuseCreates.push({ status: 422, code: 'invalid', message: 'That prefix is taken.' }));
    await page.click('button:text-is("Fill In by Hand")');
    await page.selectOption('label:has-text("Practice Area") select', 'FAMILY');
    await page.fill('label:has-text("Case Name") input', ' In re Brandt ');
    await page.fill('label:has-text("Client") input', 'Mara Brandt');
    await page.fill('label:has-text("Evidence Prefix") input', 'ab');
    await page.fill('label:has-text("Filed") input', '2024-10-01');
    await footButton(page, 'Open Case').click();
    await page.waitForSelector('.nc-problem:text-is("That prefix is taken.")');
    await expect.poll(() => page.locator('label:has-text("Case Name") input').inputValue()).toBe(' In re Brandt ');
    await expect.poll(() => page.locator('label:has-text("Evidence Prefix") input').inputValue()).toBe('AB');
    await expect.poll(() => page.locator('label:has-text("Practice Area") select').inputValue()).toBe('FAMILY');
    await footButton(page, 'Open Case').dblclick();
    await expect.poll(() => control(page, (c) => c.opened)).toEqual([{ matterId: 'm-new', title: 'In re Brandt' }]);
    const creates = await control(page, (c) => c.creates);
    expect(creates).toHaveLength(2);
    expect(creates[1]).toEqual({
      path: '/api/v1/firms/f1/matters',
      body: { from: 'form', practiceArea: 'FAMILY', name: 'In re Brandt', newClient: 'Mara Brandt', evidencePrefix: 'AB', court: '', caseNumber: '', filedAt: '2024-10-01' },
    });
    expect(errors).toEqual([]);
    await page.close();
  });
});
