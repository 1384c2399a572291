// The front end's benchmarks: a page registers cases, each a piece of the front end and a
// reference built in the same page, and the runner (run.mjs) has the page time them in turn.
//
//   bench('list grid first paint, 2,000 rows', {
//     run: (host) => { …render into host…; return () => …tear down… },
//     reference: (host) => { … },
//     referenceLabel: 'plain HTML table',
//     target: 1.5,
//   });
//
// A round times `run`, then `reference` (the order swaps every round, so neither always goes
// first), each from its call to the frame after the one that shows its result; a teardown it
// returns runs outside the time. The runner prints the medians as one line, program ÷ reference.
// A case with `inFrame` calls each body at the start of a frame instead, and times that frame and
// the next one as they are drawn, without the wait between the two. A case with `presented` times
// each body until the frame that shows its result is on screen, its raster included.
//
// Some costs only show with real input: a key typed into a page goes through the engine's own
// event, editing and selection code, which a call into the page's script skips. A key case
// (`keyBench`) is driven from outside, by whatever runs the page: for each sample it arms the case
// (`armKey`), sends one real key event through the browser, and reads what that key cost
// (`keyTime`); `keyResults` gives the medians. A lag case (`lagBench`) has the runner send keys at
// a steady pace and compares, key by key, when each was sent with when its text was on screen.

/** Tears down what a run built; not timed. */
export type Teardown = () => void;
export type BenchBody = (host: HTMLElement) => Teardown | void | Promise<Teardown | void>;

export interface BenchCase {
  run: BenchBody;
  reference: BenchBody;
  /** What the reference is, for the printed line. */
  referenceLabel?: string;
  /** The ratio program ÷ reference to stay at or below, when there is one. */
  target?: number;
  /** Rounds before the first counted one. */
  warmup?: number;
  /**
   * For bodies that change the page synchronously: calls each at the start of a frame and times
   * that frame until it is drawn, then the next frame from its start until it is drawn. Timed
   * from an arbitrary moment, a body much shorter than a frame is timed mostly from its wait for
   * the next one, while a long body overruns its frame and hardly waits at all; starting at a
   * frame times only the work. The next frame is counted because the browser lays out and paints
   * what a change scrolls into view under `content-visibility: auto` only then. A body that
   * returns a promise may take this too when the promise settles without waiting on a timer, a
   * frame or the network, as work done in one go does: its frame is then drawn once it settles.
   */
  inFrame?: boolean;
  /**
   * Times each body until the frame that shows its result has been presented, rather than until
   * the page's own part of that frame is done. Chromium rasters a frame on other threads after
   * the page has finished with it; a drawing cheap to lay out and dear to raster would otherwise
   * be timed without its raster, which then runs while the other side is being timed. Not with
   * `inFrame`, which it leaves as it is.
   */
  presented?: boolean;
}

export interface BenchResult {
  name: string;
  runMs: number;
  referenceMs: number;
  referenceLabel: string;
  target: number | null;
  rounds: number;
}

/** A key typed for real: `run` and `reference` each put the caret where the key goes. */
export interface KeyCase {
  run: KeyTarget;
  reference: KeyTarget;
  referenceLabel?: string;
  target?: number;
  /** Samples of each before the first counted one. */
  warmup?: number;
}

/** What a key goes into: it gives its editor the focus and says when the key's change is made. */
export interface KeyTarget {
  /** Gives the focus where the key goes. */
  focus(): void;
  /** The window whose document holds the editor, when it is a frame's rather than the page's. */
  view?: Window;
  /** Calls `changed` once after each change a key makes; returns the unsubscribe. */
  onChange(changed: () => void): () => void;
}

/** Keys sent every `intervalMs`, `keys` of them, into `into`. */
export interface LagCase {
  into: KeyTarget;
  keys: number;
  intervalMs: number;
  /** The longest a key's text may stay off the screen, in milliseconds. */
  targetMs: number;
}

export interface LagResult {
  name: string;
  keys: number;
  intervalMs: number;
  /** The longest and the median time from a key's sending to the frame that showed it. */
  maxLagMs: number;
  medianLagMs: number;
  targetMs: number;
}

export interface BenchPage {
  names(): string[];
  run(rounds: number): Promise<BenchResult[]>;
  /** The key cases, with the samples of each side to send before the counted ones. */
  keyCases(): { name: string; warmup: number }[];
  /** Readies `side` of the key case for one key; resolves once the page has settled. */
  armKey(name: string, side: 'run' | 'reference', counted: boolean): Promise<void>;
  /** The cost of the armed key, once the frame that shows it has been drawn. */
  keyTime(): Promise<number>;
  keyResults(): BenchResult[];
  lagCases(): { name: string; keys: number; intervalMs: number }[];
  /** Readies the lag case: the runner then sends its keys. */
  armLag(name: string): Promise<void>;
  /**
   * Once every key's text has been drawn: the lags against the times (milliseconds since the
   * epoch) the runner sent them at.
   */
  lagResult(name: string, sentEpochMs: number[]): Promise<LagResult>;
}

declare global {
  interface Window {
    __qvBench?: BenchPage;
    /** Why a page that opens what it times in steps could not: the runners report it. */
    __qvBenchFailed?: string;
  }
}

const cases: { name: string; body: BenchCase }[] = [];
const keyCases: { name: string; body: KeyCase; runs: number[]; references: number[] }[] = [];
const lagCases: { name: string; body: LagCase }[] = [];

function registered(name: string): boolean {
  return [...cases, ...keyCases, ...lagCases].some((entry) => entry.name === name);
}

export function bench(name: string, body: BenchCase): void {
  if (registered(name)) throw new Error(`benchmark "${name}" is registered twice`);
  cases.push({ name, body });
}

export function keyBench(name: string, body: KeyCase): void {
  if (registered(name)) throw new Error(`benchmark "${name}" is registered twice`);
  keyCases.push({ name, body, runs: [], references: [] });
}

export function lagBench(name: string, body: LagCase): void {
  if (registered(name)) throw new Error(`benchmark "${name}" is registered twice`);
  lagCases.push({ name, body });
}

/** Resolves once the frame that shows what was just done has been drawn. */
export function frameAfter(): Promise<void> {
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
}

export function median(values: readonly number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  if (sorted.length === 0) return 0;
  return sorted.length % 2 === 1 ? sorted[middle]! : (sorted[middle - 1]! + sorted[middle]!) / 2;
}

const PRESENT_WAIT_MS = 30_000;
let presentMarks = 0;

/**
 * Resolves with the time (on the page's clock) at which the frame that shows what was just done
 * was presented, raster included.
 *
 * Chromium: the page's part of a frame ends before its tiles are rastered, on other threads, and
 * the page may already be at work on the next frame meanwhile, so no wait for frames (one or two
 * requestAnimationFrame and a task) is sure to end after the raster. What it does report is the
 * presentation time of the frame in which an element was first painted (element timing, the
 * `renderTime` of an `elementtiming` element): a one-character mark added now is painted in the
 * same frame as the change, and that frame is shown only once every tile in view is rastered.
 * WebKit has no element timing; it starts no rendering update before the one before has been
 * painted and composited (the drawing area waits for the previous frame to be done), so the start
 * of the second frame after the change, and a task after it, come once the change is on screen.
 */
export function presentedAt(): Promise<number> {
  if (!PerformanceObserver.supportedEntryTypes?.includes('element')) {
    return new Promise((resolve) =>
      requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => resolve(performance.now()), 0))),
    );
  }
  const id = `qv-presented-${(presentMarks += 1)}`;
  const mark = document.createElement('span');
  mark.setAttribute('elementtiming', id);
  mark.setAttribute('aria-hidden', 'true');
  mark.textContent = '.';
  mark.style.cssText = 'position:fixed;left:0;top:0;font:10px sans-serif;pointer-events:none;z-index:2147483647';
  return new Promise((resolve, reject) => {
    const finish = () => {
      clearTimeout(deadline);
      observer.disconnect();
      mark.remove();
    };
    const deadline = setTimeout(() => {
      finish();
      reject(new Error('the frame was never presented'));
    }, PRESENT_WAIT_MS);
    const observer = new PerformanceObserver((list) => {
      for (const entry of list.getEntries() as (PerformanceEntry & { identifier?: string; renderTime?: number })[]) {
        if (entry.identifier !== id) continue;
        finish();
        resolve(entry.renderTime || entry.startTime);
        return;
      }
    });
    observer.observe({ type: 'element', buffered: true });
    document.body.append(mark);
  });
}

/** Resolves at the start of the next frame, before the page is drawn. */
function frameStart(): Promise<void> {
  return new Promise((resolve) => requestAnimationFrame(() => resolve()));
}

/** Resolves once the frame now being made has been drawn. */
function thisFrameDrawn(): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, 0));
}

/** The time the next frame takes from its start until it is drawn. */
async function nextFrameMs(): Promise<number> {
  await frameStart();
  const start = performance.now();
  await thisFrameDrawn();
  return performance.now() - start;
}

async function timeOnce(body: BenchBody, inFrame: boolean, presented: boolean): Promise<number> {
  const host = document.createElement('div');
  host.className = 'bench-host';
  document.body.append(host);
  await frameAfter();
  if (inFrame) await frameStart();
  const start = performance.now();
  let teardown: Teardown | void;
  let ms: number;
  const result = body(host);
  if (inFrame) {
    teardown = await result;
    await thisFrameDrawn();
    ms = performance.now() - start;
    ms += await nextFrameMs();
  } else if (presented) {
    teardown = await result;
    ms = (await presentedAt()) - start;
  } else {
    teardown = await result;
    await frameAfter();
    ms = performance.now() - start;
  }
  teardown?.();
  host.remove();
  return ms;
}

async function runCase(name: string, body: BenchCase, rounds: number): Promise<BenchResult> {
  const runs: number[] = [];
  const references: number[] = [];
  const warmup = body.warmup ?? 2;
  for (let round = -warmup; round < rounds; round += 1) {
    const runFirst = round % 2 === 0;
    const inFrame = body.inFrame ?? false;
    const presented = body.presented ?? false;
    const first = await timeOnce(runFirst ? body.run : body.reference, inFrame, presented);
    const second = await timeOnce(runFirst ? body.reference : body.run, inFrame, presented);
    if (round < 0) continue;
    runs.push(runFirst ? first : second);
    references.push(runFirst ? second : first);
  }
  return {
    name,
    runMs: median(runs),
    referenceMs: median(references),
    referenceLabel: body.referenceLabel ?? 'reference',
    target: body.target ?? null,
    rounds,
  };
}

const KEY_WAIT_MS = 30_000;

function keyCase(name: string) {
  const found = keyCases.find((entry) => entry.name === name);
  if (!found) throw new Error(`no key benchmark "${name}"`);
  return found;
}

function lagCase(name: string) {
  const found = lagCases.find((entry) => entry.name === name);
  if (!found) throw new Error(`no lag benchmark "${name}"`);
  return found;
}

/**
 * The armed key's cost: from the key event's time stamp (when the browser took the key) until its
 * change is made and the task that made it has ended, then the next frame from its start until it
 * is drawn (where the engine lays out and paints what the key changed). The wait for that frame
 * is left out, as with `inFrame`: it depends on where in the frame the key came, not on the page.
 */
let armed: Promise<number> | null = null;

function armOne(target: KeyTarget): void {
  let keyAt: number | null = null;
  const view = target.view ?? window;
  // A frame's events are stamped on the frame's own clock.
  const offset = view.performance.timeOrigin - performance.timeOrigin;
  const onKey = (event: KeyboardEvent) => {
    if (keyAt !== null) return;
    const now = performance.now();
    const at = event.timeStamp + offset;
    keyAt = event.timeStamp > 0 && at <= now ? at : now;
  };
  view.addEventListener('keydown', onKey, true);
  armed = new Promise<number>((resolve, reject) => {
    const deadline = setTimeout(() => {
      stop();
      view.removeEventListener('keydown', onKey, true);
      reject(new Error('the key made no change'));
    }, KEY_WAIT_MS);
    const stop = target.onChange(() => {
      stop();
      clearTimeout(deadline);
      view.removeEventListener('keydown', onKey, true);
      setTimeout(() => {
        const handled = performance.now() - (keyAt ?? performance.now());
        void nextFrameMs().then((frame) => resolve(handled + frame));
      }, 0);
    });
  });
  target.focus();
}

function epochNow(): number {
  return performance.timeOrigin + performance.now();
}

/** When each change of the lag case was on screen (milliseconds since the epoch), in order. */
let lagShown: number[] = [];
let lagStop: (() => void) | null = null;

function armLagCase(body: LagCase): void {
  lagStop?.();
  lagShown = [];
  let made = 0;
  let waiting = false;
  const stop = body.into.onChange(() => {
    made += 1;
    if (waiting) return;
    waiting = true;
    requestAnimationFrame(() =>
      setTimeout(() => {
        waiting = false;
        const drawn = epochNow();
        while (lagShown.length < made) lagShown.push(drawn);
      }, 0),
    );
  });
  lagStop = stop;
  body.into.focus();
}

async function lagOutcome(name: string, body: LagCase, sent: number[]): Promise<LagResult> {
  const deadline = performance.now() + KEY_WAIT_MS;
  while (lagShown.length < sent.length && performance.now() < deadline) await frameAfter();
  lagStop?.();
  lagStop = null;
  if (lagShown.length < sent.length) throw new Error(`${sent.length - lagShown.length} of the keys made no change`);
  const lags = sent.map((at, index) => Math.max(0, lagShown[index]! - at));
  return {
    name,
    keys: sent.length,
    intervalMs: body.intervalMs,
    maxLagMs: Math.max(...lags),
    medianLagMs: median(lags),
    targetMs: body.targetMs,
  };
}

/** Called once by each page after its cases are registered, for the runner to find. */
export function exposeBenchmarks(): void {
  const page: BenchPage = {
    names: () => cases.map((entry) => entry.name),
    async run(rounds) {
      const results: BenchResult[] = [];
      for (const { name, body } of cases) results.push(await runCase(name, body, rounds));
      return results;
    },
    keyCases: () => keyCases.map(({ name, body }) => ({ name, warmup: body.warmup ?? 2 })),
    async armKey(name, side, counted) {
      const entry = keyCase(name);
      armOne(entry.body[side]);
      // What the focus moved (the caret, focus styles) is drawn before the key comes.
      await frameAfter();
      await frameAfter();
      const pending = armed!;
      armed = pending.then((ms) => {
        if (counted) (side === 'run' ? entry.runs : entry.references).push(ms);
        return ms;
      });
    },
    keyTime() {
      if (!armed) return Promise.reject(new Error('no key is armed'));
      const pending = armed;
      armed = null;
      return pending;
    },
    keyResults: () =>
      keyCases.map(({ name, body, runs, references }) => ({
        name,
        runMs: median(runs),
        referenceMs: median(references),
        referenceLabel: body.referenceLabel ?? 'reference',
        target: body.target ?? null,
        rounds: Math.min(runs.length, references.length),
      })),
    lagCases: () => lagCases.map(({ name, body }) => ({ name, keys: body.keys, intervalMs: body.intervalMs })),
    async armLag(name) {
      armLagCase(lagCase(name).body);
      await frameAfter();
      await frameAfter();
    },
    lagResult: (name, sent) => lagOutcome(name, lagCase(name).body, sent),
  };
  Object.defineProperty(window, '__qvBench', { value: Object.freeze(page) });
}
