// Runs the front end's benchmarks in Debian's chromium: builds each page under bench/pages on
// its own with the front end's own build setup, serves them on loopback, has each page time its
// cases (bench.ts) in a browser of its own and prints one line per case, program ÷ reference, as
// the native benchmarks do.
//   node bench/run.mjs [page ...]      (pages by file name without .html; all when none given)
//   node bench/run.mjs --build-only <folder> [page ...]
//                                      (builds the pages into the folder and stops, for the
//                                      benchmarks that run a page in the program's own webview)
// QV_BENCH_ROUNDS sets the counted rounds per case (default 15). A benchmark reports; it never
// fails the run, except when a page cannot be built or opened.
import { readdirSync, readFileSync } from 'node:fs';
import { mkdtemp, readdir, readFile, rm } from 'node:fs/promises';
import { createServer } from 'node:http';
import { loadavg, tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';
import { build } from 'vite';

import { CHROMIUM_ARGS, CHROMIUM_PATH, CHROMIUM_SANDBOX } from '../tests/chromium.mjs';

const web = join(import.meta.dirname, '..');
const pagesDir = join(import.meta.dirname, 'pages');
const rounds = Number(process.env.QV_BENCH_ROUNDS ?? 15);
const buildOnly = process.argv[2] === '--build-only' ? process.argv[3] : null;
const wanted = process.argv.slice(buildOnly === null ? 2 : 4);

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.svg': 'image/svg+xml' };

function formatValue(value, unit) {
  const magnitude = Math.abs(value);
  const decimals = magnitude >= 100 ? 0 : magnitude >= 10 ? 1 : magnitude >= 1 ? 2 : 3;
  return `${value.toFixed(decimals)} ${unit}`;
}

function line(result) {
  const ratio = result.referenceMs > 0 ? `${(result.runMs / result.referenceMs).toFixed(2)}x` : 'n/a';
  const target = result.target === null ? '' : ` (target ≤ ${result.target.toFixed(2)}x)`;
  return (
    `${result.name} (median of ${result.rounds}): quorvane ${formatValue(result.runMs, 'ms')} ÷ ` +
    `${result.referenceLabel} ${formatValue(result.referenceMs, 'ms')} = ${ratio}${target}`
  );
}

function lagLine(result) {
  return (
    `${result.name} (${result.keys} keys): the text at most ${formatValue(result.maxLagMs, 'ms')} behind the last key ` +
    `(median ${formatValue(result.medianLagMs, 'ms')}; target ≤ ${formatValue(result.targetMs, 'ms')})`
  );
}

// A key as a keyboard sends it, through the browser's input domain: the page gets it as it would
// a typed key (key events, the editing the engine does, the input event).
const KEY_DOWN = { type: 'keyDown', key: 'a', code: 'KeyA', text: 'a', unmodifiedText: 'a', windowsVirtualKeyCode: 65 };
const KEY_UP = { type: 'keyUp', key: 'a', code: 'KeyA', windowsVirtualKeyCode: 65 };

function sendKey(cdp) {
  return Promise.all([cdp.send('Input.dispatchKeyEvent', KEY_DOWN), cdp.send('Input.dispatchKeyEvent', KEY_UP)]);
}

function readLine(path) {
  try {
    return readFileSync(path, 'utf8');
  } catch {
    return '';
  }
}

/**
 * The processor time so far of every thread of the browser's processes under this runner, in
 * milliseconds, by thread id, with the kind of process it is in (renderer, gpu-process, ...).
 * Far less dependent on the machine's load than a key's wall time.
 */
function browserThreads() {
  const children = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    const stat = readLine(`/proc/${name}/stat`);
    const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(Number(name));
  }
  const threads = new Map();
  const pending = [...(children.get(process.pid) ?? [])];
  while (pending.length) {
    const pid = pending.pop();
    pending.push(...(children.get(pid) ?? []));
    const kind = /--type=([\w-]+)/.exec(readLine(`/proc/${pid}/cmdline`).replaceAll('\0', ' '))?.[1] ?? 'browser';
    let tasks = [];
    try {
      tasks = readdirSync(`/proc/${pid}/task`);
    } catch {
      continue;
    }
    // schedstat's first field is the time on a processor, in nanoseconds.
    for (const tid of tasks) threads.set(tid, { kind, ms: Number(readLine(`/proc/${pid}/task/${tid}/schedstat`).split(' ')[0]) / 1e6 });
  }
  return threads;
}

/** Adds what each kind of process used between the two readings (a thread that started in between counts whole). */
function addUsed(used, before, after) {
  for (const [tid, { kind, ms }] of after) used[kind] = (used[kind] ?? 0) + ms - (before.get(tid)?.ms ?? 0);
}

function usedText(used, keys) {
  const kinds = Object.entries(used).sort((a, b) => b[1] - a[1]);
  const total = kinds.reduce((sum, [, ms]) => sum + ms, 0);
  return `${(total / keys).toFixed(1)} ms a key in all (${kinds.map(([kind, ms]) => `${kind} ${(ms / keys).toFixed(1)}`).join(', ')})`;
}

/** The page's key cases: real keys, one at a time, the two sides in turn. */
async function measureKeys(page, cdp) {
  const keyCases = await page.evaluate(() => window.__qvBench.keyCases());
  for (const { name, warmup } of keyCases) {
    const used = { run: {}, reference: {} };
    const load = loadavg()[0];
    for (let round = -warmup; round < rounds; round += 1) {
      const order = round % 2 === 0 ? ['run', 'reference'] : ['reference', 'run'];
      for (const side of order) {
        await page.evaluate(([n, s, counted]) => window.__qvBench.armKey(n, s, counted), [name, side, round >= 0]);
        const before = browserThreads();
        await sendKey(cdp);
        await page.evaluate(() => window.__qvBench.keyTime());
        if (round >= 0) addUsed(used[side], before, browserThreads());
      }
    }
    console.error(
      `${name}: processor time in chromium, load average ${load.toFixed(1)} to ${loadavg()[0].toFixed(1)}: ` +
        `quorvane ${usedText(used.run, rounds)}; reference ${usedText(used.reference, rounds)}`,
    );
  }
  const results = await page.evaluate(() => window.__qvBench.keyResults());
  for (const result of results) console.log(line(result));
  const lagCases = await page.evaluate(() => window.__qvBench.lagCases());
  for (const { name, keys, intervalMs } of lagCases) {
    const used = {};
    const load = loadavg()[0];
    const before = browserThreads();
    await page.evaluate((n) => window.__qvBench.armLag(n), name);
    const sent = [];
    const sending = [];
    const start = Date.now();
    for (let i = 0; i < keys; i += 1) {
      const at = start + i * intervalMs;
      const wait = at - Date.now();
      if (wait > 0) await new Promise((resolve) => setTimeout(resolve, wait));
      sent.push(Date.now());
      sending.push(sendKey(cdp));
    }
    await Promise.all(sending);
    const result = await page.evaluate(([n, times]) => window.__qvBench.lagResult(n, times), [name, sent]);
    addUsed(used, before, browserThreads());
    console.error(`${name}: processor time in chromium, load average ${load.toFixed(1)} to ${loadavg()[0].toFixed(1)}: ${usedText(used, keys)}`);
    console.log(lagLine(result));
  }
}

function serve(root) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url ?? '/', 'http://x').pathname));
    const file = join(root, path);
    try {
      if (!file.startsWith(root)) throw new Error('outside');
      const body = await readFile(file);
      response.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const pages = (await readdir(pagesDir))
  .filter((name) => name.endsWith('.html'))
  .map((name) => name.slice(0, -'.html'.length))
  .filter((name) => wanted.length === 0 || wanted.includes(name))
  .sort();
if (pages.length === 0) {
  console.log('front-end benchmarks: not measured (no page under web/bench/pages matches)');
  process.exit(0);
}

if (buildOnly !== null) {
  await build({
    root: web,
    logLevel: 'error',
    build: {
      outDir: buildOnly,
      emptyOutDir: true,
      rollupOptions: { input: Object.fromEntries(pages.map((name) => [name, join(pagesDir, `${name}.html`)])) },
    },
  });
  process.exit(0);
}

/** Times one opened page's cases and prints their lines; a page that fails is reported, not fatal. */
async function measure(name, page, errors) {
  try {
    // A page that opens long documents draws them before it registers its cases: that can take a while.
    await page.waitForFunction(() => window.__qvBench !== undefined || window.__qvBenchFailed !== undefined, null, { timeout: 600_000 });
  } catch {
    console.log(`${name}: not measured (the page registered no benchmarks${errors.length ? ': ' + errors[0] : ''})`);
    return;
  }
  const failed = await page.evaluate(() => window.__qvBenchFailed);
  if (failed !== undefined) {
    console.log(`${name}: not measured (the page registered no benchmarks: ${failed})`);
    return;
  }
  let results;
  try {
    results = await page.evaluate((count) => window.__qvBench.run(count), rounds);
  } catch (error) {
    console.log(`${name}: not measured (${String(error?.message ?? error).split('\n')[0]})`);
    return;
  }
  for (const result of results) console.log(line(result));
  try {
    await measureKeys(page, await page.context().newCDPSession(page));
  } catch (error) {
    console.log(`${name}: keys not measured (${String(error?.message ?? error).split('\n')[0]})`);
    return;
  }
  if (errors.length) console.log(`${name}: the page reported an error while measuring (${errors[0]})`);
}

/**
 * Opens `address` in a chromium of its own and measures its cases. Pages of one browser share a
 * renderer and its heap, and a page's figures would then depend on the pages measured before it.
 */
async function measureInOwnBrowser(name, address) {
  const profile = await mkdtemp(join(tmpdir(), 'qv-bench-chromium-'));
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: CHROMIUM_PATH,
      headless: true,
      chromiumSandbox: CHROMIUM_SANDBOX,
      viewport: { width: 1440, height: 900 },
      args: [...CHROMIUM_ARGS],
    });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(address);
    await measure(name, page, errors);
  } finally {
    await context?.close();
    await rm(profile, { recursive: true, force: true });
  }
}

const outDir = await mkdtemp(join(tmpdir(), 'qv-bench-web-'));
let server;
try {
  // Each page is built on its own, so that its modules run in the order it imports them, as
  // they would were it the only page: built together, the modules pages share go to a chunk
  // that runs before anything of the page's own (such as a native side a page puts in place
  // before the shell loads).
  for (const name of pages) {
    await build({
      root: web,
      base: `/${name}/`,
      logLevel: 'error',
      build: {
        outDir: join(outDir, name),
        emptyOutDir: true,
        rollupOptions: { input: { [name]: join(pagesDir, `${name}.html`) } },
      },
    });
  }
  server = await serve(outDir);
  const origin = `http://127.0.0.1:${server.address().port}`;
  for (const name of pages) await measureInOwnBrowser(name, `${origin}/${name}/bench/pages/${name}.html`);
} finally {
  await new Promise((resolve) => (server ? server.close(resolve) : resolve()));
  await rm(outDir, { recursive: true, force: true });
}
