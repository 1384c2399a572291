// A case whose evidence list never ends, from a stand-in service behind the stand-in shell: the
// page gives up on the list instead of asking for pages, and showing "Loading…", for ever.
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';

const base = inject('baseUrl');

type Endless = 'empty pages' | 'a cursor given twice';

// Serialised into the page after the stand-in shell: it must use nothing from outside.
function serveEndlessEvidence(kind: Endless): void {
  localStorage.setItem('qv.backend', 'live');
  const shell = window.__fakeShell!;
  const matter = {
    id: 'm1', name: 'Abara v. Lund', caption: 'ABARA v. LUND', court: null, caseNumber: null,
    practiceArea: 'LITIGATION', role: 'LEAD_ATTORNEY', closedAt: null, firm: { id: 'f1', name: 'Lindqvist Partners' },
    description: null, filedAt: null, judge: null, capabilities: ['matter.read'],
    standing: { firm: 'ok', readOnlyUntil: null, suspended: false, closed: false, moduleHeld: false },
    badges: { evidence: 1, unresolved: 0, gaps: 0, affidavits: 0, review: 0, tasks: 0, deadlines: 0 },
  };
  const row = (n: number) => ({
    id: 'ev-' + n, code: 'ABL-' + n, title: 'Document ' + n, custodian: null,
    evidenceType: 'EMAIL', privilege: 'NON_PRIVILEGED', confidentiality: 'CONFIDENTIAL', productionStatus: 'INGESTED',
    significance: null, mimeType: 'message/rfc822', byteSize: 1000, pageCount: null,
    dateCreated: '2024-10-28T15:00:00.000Z', uploadedAt: '2024-10-28T15:00:00.000Z',
    batesBegin: null, batesEnd: null, linkCounts: { facts: 0, counts: 0 }, location: 'QUORVANE', path: null,
  });
  let pages = 0;
  const answers: Record<string, (args: unknown) => unknown> = {
    'plugin:app|version': () => '0.1.29',
    api_meta: () => ({ apiVersion: 1, minDesktopVersion: '0.1.0' }),
    auth_restore: () => true,
    'plugin:window|title': () => 'Abara v. Lund',
    api_request: (args) => {
      const url = new URL((args as { path: string }).path, 'http://service.invalid');
      if (url.pathname === '/api/v1/matters/m1') return matter;
      if (url.pathname === '/api/v1/matters/m1/evidence') {
        pages += 1;
        if (kind === 'empty pages') return { items: [], nextCursor: 'page-' + pages, total: 1 };
        return { items: [row(pages)], nextCursor: 'again', total: 1 };
      }
      return Promise.reject({ status: 404, code: 'not_found', message: 'Not found.' });
    },
  };
  for (const [cmd, give] of Object.entries(answers)) shell.answer(cmd, give);
}

describe('an evidence list whose pages never end', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch({ desktop: true });
  });
  afterAll(() => browser.close());

  it.each<[Endless]>([['empty pages'], ['a cursor given twice']])(
    'stops asking and stops loading: %s',
    async (kind) => {
      const page = await browser.context.newPage();
      page.setDefaultTimeout(20_000);
      await page.addInitScript(serveEndlessEvidence, kind);
      await page.goto(`${base}index.html?view=case&matter=m1`);
      await page.waitForSelector('.tabstrip [role="tab"]');
      await page.click('.tab:has-text("Evidence") .tab-title');
      // The list stops loading and says why it has no rows.
      await page.locator('.ev-list [role="alert"]').waitFor();
      expect(await page.locator('.ev-list [role="grid"]').count()).toBe(0);
      // The read failed and was tried once more, as every failing read is; then no more pages.
      const asked = await page.evaluate(
        () =>
          window.__fakeShell!.calls.filter(
            (call) => call.cmd === 'api_request' && (call.args as { path: string }).path.includes('/evidence?'),
          ).length,
      );
      expect(asked).toBe(kind === 'empty pages' ? 2 : 4);
      await page.close();
    },
  );
});
