// One case on the live service, "Abara v. Lund" (m1), behind the stand-in shell: each read a
// test names by its path answers with the body given, and every other read is "Not found.".
import type { Page } from 'playwright-core';

export interface OneCase {
  /** What the user may do in the case, beyond reading it. */
  capabilities?: string[];
  /** Settings the page finds in its storage, as a user's earlier visit left them. */
  storage?: Record<string, string>;
  /** The answers, by the path under the case (`/graph`, `/timeline`). */
  reads: Record<string, unknown>;
}

// Serialised into the page after the stand-in shell: it must use nothing from outside.
function answerOneCase({ capabilities, storage, reads }: Required<OneCase>): void {
  localStorage.setItem('qv.backend', 'live');
  for (const [key, value] of Object.entries(storage)) localStorage.setItem(key, value);
  const shell = window.__fakeShell!;
  const matter = {
    id: 'm1', name: 'Abara v. Lund', caption: 'ABARA v. LUND', court: null, caseNumber: null,
    practiceArea: 'LITIGATION', role: 'LEAD_ATTORNEY', closedAt: null, firm: { id: 'f1', name: 'Lindqvist Partners' },
    description: null, filedAt: null, judge: null,
    capabilities: ['matter.read', ...capabilities],
    standing: { firm: 'ok', readOnlyUntil: null, suspended: false, closed: false, moduleHeld: false },
    badges: { evidence: 0, unresolved: 0, gaps: 0, affidavits: 0, review: 0, tasks: 0, deadlines: 0 },
  };
  const answers: Record<string, (args: unknown) => unknown> = {
    'plugin:app|version': () => '0.1.29',
    api_meta: () => ({ apiVersion: 1, minDesktopVersion: '0.1.0' }),
    auth_restore: () => true,
    'plugin:window|title': () => 'Abara v. Lund',
    api_request: (args) => {
      const { path } = args as { path: string };
      const url = new URL(path, 'http://service.invalid');
      if (url.pathname === '/api/v1/matters/m1') return matter;
      const under = url.pathname.slice('/api/v1/matters/m1'.length);
      if (url.pathname.startsWith('/api/v1/matters/m1/') && under in reads) return reads[under];
      return Promise.reject({ status: 404, code: 'not_found', message: 'Not found.' });
    },
  };
  for (const [cmd, give] of Object.entries(answers)) shell.answer(cmd, give);
}

/** The page's next loads find the case so. */
export async function serveOneCase(page: Page, { capabilities = [], storage = {}, reads }: OneCase): Promise<void> {
  await page.addInitScript(answerOneCase, { capabilities, storage, reads });
}
