// Debian's chromium, headless, with a fresh profile per test file and nothing reaching beyond
// loopback; each test has pages of its own.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium, type BrowserContext, type Page } from 'playwright-core';
import { afterEach } from 'vitest';

import { CHROMIUM_ARGS, CHROMIUM_PATH } from '../chromium.mjs';
import { installFakeShell } from './fakeShell';

export interface Browser {
  context: BrowserContext;
  close(): Promise<void>;
}

const running = new Set<BrowserContext>();

// The pages a test opened are closed once it ends, passed or failed: a page left open goes on
// running its timers, frames and requests in the browser the next tests use, and on a loaded
// machine it takes their time. (Imported by every browser test file, this hook is each file's.)
afterEach(async () => {
  await Promise.all([...running].flatMap((context) => context.pages().map((page) => page.close())));
});

export async function launch(options: { desktop?: boolean } = {}): Promise<Browser> {
  const profile = await mkdtemp(join(tmpdir(), 'qv-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM_PATH,
    headless: true,
    args: [...CHROMIUM_ARGS],
  });
  if (options.desktop) await context.addInitScript(installFakeShell);
  running.add(context);
  return {
    context,
    async close() {
      running.delete(context);
      await context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

/** Opens `address`, failing on any script error or policy violation the page reports. */
export async function openPage(context: BrowserContext, address: string): Promise<{ page: Page; errors: string[] }> {
  const page = await context.newPage();
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto(address);
  await page.waitForSelector('[data-view]');
  return { page, errors };
}
