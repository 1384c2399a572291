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
// the next one as they are drawn, without the wait between the two.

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
}

export interface BenchResult {
  name: string;
  runMs: number;
  referenceMs: number;
  referenceLabel: string;
  target: number | null;
  rounds: number;
}

export interface BenchPage {
  names(): string[];
  run(rounds: number): Promise<BenchResult[]>;
}

declare global {
  interface Window {
    __qvBench?: BenchPage;
  }
}

const cases: { name: string; body: BenchCase }[] = [];

export function bench(name: string, body: BenchCase): void {
  if (cases.some((entry) => entry.name === name)) throw new Error(`benchmark "${name}" is registered twice`);
  cases.push({ name, body });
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

async function timeOnce(body: BenchBody, inFrame: boolean): Promise<number> {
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
    const first = await timeOnce(runFirst ? body.run : body.reference, inFrame);
    const second = await timeOnce(runFirst ? body.reference : body.run, inFrame);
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

/** Called once by each page after its cases are registered, for the runner to find. */
export function exposeBenchmarks(): void {
  const page: BenchPage = {
    names: () => cases.map((entry) => entry.name),
    async run(rounds) {
      const results: BenchResult[] = [];
      for (const { name, body } of cases) results.push(await runCase(name, body, rounds));
      return results;
    },
  };
  Object.defineProperty(window, '__qvBench', { value: Object.freeze(page) });
}
