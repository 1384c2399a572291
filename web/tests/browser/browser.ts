// Debian's chromium, headless, one per test file, with a fresh profile (a context of its own) for
// each `launch` and nothing reaching beyond loopback; each test has pages of its own.
import { chromium, type Browser as Chromium, type BrowserContext, type Page } from 'playwright-core';
import { afterAll, afterEach, inject } from 'vitest';

import { CHROMIUM_ARGS, CHROMIUM_PATH, CHROMIUM_SANDBOX } from '../chromium.mjs';
import { installFakeShell } from './fakeShell';

export interface Browser {
  context: BrowserContext;
  close(): Promise<void>;
}

// Most of what a fresh page cost the browser was a renderer process of its own: started (for the
// blank page a new tab begins with, and again for the test server's site), taught the page's
// scripts afresh, then ended with the page. Here every page shares one renderer (one process per
// site, and no more than one renderer process where isolation does not ask for more), kept alive
// from test to test by an anchor: an empty document of the test server's site, held open by this
// file and closed by no test. Sites are not isolated from one another (the tests' pages are all of
// one site), so a new page's first blank document opens in that renderer too, rather than in a
// process of its own that was started and ended again within a tenth of a second for every page.
// Each page is still a document of its own with scripts of its own;
// what pages of one origin share (storage, cookies) they share in any process model. And the
// browser does not build the address bar's popup, a page of its own that a headless browser never
// shows, at every start. The benchmarks keep chromium's own ways: they time pages as a user's
// browser runs them.
//
// Chromium reads only the last --disable-features it is given, and Playwright gives one of its
// own: ours repeats Playwright's (playwright-core 1.66) and adds the popup's.
const PLAYWRIGHT_DISABLED_FEATURES = [
  'AvoidUnnecessaryBeforeUnloadCheckSync',
  'DestroyProfileOnBrowserClose',
  'HttpsUpgrades',
  'HttpsFirstBalancedModeAutoEnable',
  'LensOverlay',
  'MediaRouter',
  'PaintHolding',
  'SuppressFullscreenFromUnfocusedView',
  'ThirdPartyStoragePartitioning',
  'AvoidCorsURLLoaderRestartOnRedirect',
  'OptimizationHints',
  'NetworkTimeServiceQuerying',
  'AimEnabled',
  'PreconnectToSearch',
];
const TEST_ARGS = [
  '--process-per-site',
  '--disable-site-isolation-trials',
  '--renderer-process-limit=1',
  `--disable-features=${[...PLAYWRIGHT_DISABLED_FEATURES, 'WebUIOmniboxPopup', 'WebUIOmniboxAimPopup', 'WebUIOmniboxFullPopup'].join(',')}`,
];

const ANCHOR_PATH = '.browser-anchor';

/** The browsers open in this file, each with its anchor page, which no test sees closed. */
const running = new Map<BrowserContext, Page>();

// The pages a test opened are closed once it ends, passed or failed: a page left open goes on
// running its timers, frames and requests in the browser the next tests use, and on a loaded
// machine it takes their time. (Imported by every browser test file, this hook is each file's.)
// A test that closed every page took the anchor too: the next test gets a new one.
afterEach(async () => {
  await Promise.all(
    [...running].map(async ([context, anchor]) => {
      await Promise.all(context.pages().filter((page) => page !== anchor).map((page) => page.close()));
      if (anchor.isClosed()) running.set(context, await holdSite(context));
    }),
  );
});

/** Holds the test server's site in the first page, an empty document that runs nothing. */
async function holdSite(context: BrowserContext): Promise<Page> {
  const anchor = context.pages()[0] ?? (await context.newPage());
  const address = inject('baseUrl') + ANCHOR_PATH;
  await anchor.route(address, (route) => route.fulfill({ contentType: 'text/html', body: '' }));
  await anchor.goto(address);
  await anchor.unrouteAll();
  return anchor;
}

// A file's browser is started by its first `launch` and ends with the file. Starting chromium cost
// more than a second of both cores each time, and a file that wants a fresh profile for a group of
// its tests needs only a fresh context: its own storage, cookies and cache, as a new profile has.
let chromiumOfFile: Promise<Chromium> | undefined;

afterAll(async () => {
  const started = chromiumOfFile;
  chromiumOfFile = undefined;
  if (started) await (await started).close();
});

export async function launch(options: { desktop?: boolean } = {}): Promise<Browser> {
  chromiumOfFile ??= chromium.launch({
    executablePath: CHROMIUM_PATH,
    headless: true,
    chromiumSandbox: CHROMIUM_SANDBOX,
    args: [...CHROMIUM_ARGS, ...TEST_ARGS],
  });
  const context = await (await chromiumOfFile).newContext();
  // Before the stand-in shell's script, which the anchor has no use for.
  const anchor = await holdSite(context);
  if (options.desktop) await context.addInitScript(installFakeShell);
  running.set(context, anchor);
  return {
    context,
    async close() {
      running.delete(context);
      await context.close();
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
