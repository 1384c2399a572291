// Paces a reading for the eye. The service finds things in bursts; the engine queues one display
// step per finding and lets them out at a readable rate, sweeping through the paragraphs while
// nothing has been found yet, and catches up when many are waiting.
import { nameKey, isOrganisation, partyRoleLabel } from './labels';
import {
  EMPTY_VIEW,
  type Parsed,
  type CastMember,
  type Part,
  type ReadingResult,
  type ReadingView,
  type RecordedEvent,
  type ViewClaim,
  type ViewDate,
} from './types';

export const TICK_MS = 60;
export const STOPPED_PART_WAY = 'The reading stopped part way. The pleading is saved in the case.';
export const STOPPED = 'The reading stopped.';
const PLAY_LEAD_MS = 600;
const PLAY_LONGEST_MS = 45_000;
const PLAY_END_AFTER_MS = 100;

export interface Step {
  wait: number;
  apply: (view: ReadingView) => ReadingView;
}

export interface EngineOptions {
  /** Whether the system asks for reduced motion; asked at every step. */
  reducedMotion?: () => boolean;
}

function systemReducedMotion(): boolean {
  return typeof window !== 'undefined' && typeof window.matchMedia === 'function'
    ? window.matchMedia('(prefers-reduced-motion: reduce)').matches
    : false;
}

function first(paragraphs: ReadonlyArray<string | number> | undefined): string | null {
  const value = paragraphs?.[0];
  return value === undefined || value === null ? null : String(value);
}

function byIso(a: ViewDate, b: ViewDate): number {
  if (a.iso === b.iso) return 0;
  if (a.iso === null) return 1;
  if (b.iso === null) return -1;
  return a.iso < b.iso ? -1 : 1;
}

/**
 * `dates` (in `byIso` order) with `date` after every date that sorts with it or before it: what a
 * stable sort of the list with the date at its end gives, found in a few comparisons rather than
 * a sort of a long reading's every date at each step.
 */
function insertDate(dates: readonly ViewDate[], date: ViewDate): ViewDate[] {
  let low = 0;
  let high = dates.length;
  while (low < high) {
    const middle = (low + high) >>> 1;
    if (byIso(dates[middle]!, date) <= 0) low = middle + 1;
    else high = middle;
  }
  return [...dates.slice(0, low), date, ...dates.slice(low)];
}

// A member's name key, worked out once: a step that adds a name looks for it among the whole cast.
const memberKeys = new WeakMap<CastMember, string>();
function memberKey(member: CastMember): string {
  let key = memberKeys.get(member);
  if (key === undefined) {
    key = nameKey(member.name);
    memberKeys.set(member, key);
  }
  return key;
}

function patchClaim(view: ReadingView, index: number, patch: (claim: ViewClaim) => ViewClaim): ViewClaim[] {
  return view.claims.map((claim) => (claim.ai === index ? patch(claim) : claim));
}

/** One display step per finding, with its pause and what it changes. */
export function stepFor(part: Part): Step | null {
  switch (part.type) {
    case 'party':
      return {
        wait: 360,
        apply: (view) => {
          const key = nameKey(part.name);
          const cast = view.cast.some((member) => memberKey(member) === key)
            ? view.cast
            : [...view.cast, { name: part.name, role: partyRoleLabel(part.role), org: isOrganisation(part.name), party: true }];
          return { ...view, cast, status: 'Parties', latest: `w:${key}` };
        },
      };
    case 'count':
      return {
        wait: 520,
        apply: (view) => {
          const pendingAt = part.number === null ? -1 : view.claims.findIndex((claim) => claim.pending && claim.number === part.number);
          let claims: ViewClaim[];
          let key: string;
          if (pendingAt >= 0) {
            const filled = { ...view.claims[pendingAt]!, title: part.title, pending: false, ai: part.index };
            key = filled.key;
            claims = view.claims.map((claim, at) => (at === pendingAt ? filled : claim));
          } else {
            key = `a${part.index}`;
            claims = [
              ...view.claims,
              { key, number: part.number ?? view.claims.length + 1, title: part.title, against: [], elements: [], pending: false, ai: part.index },
            ];
          }
          return { ...view, claims, status: 'Claims and what each must prove', latest: `c:${key}` };
        },
      };
    case 'against':
      return {
        wait: 80,
        apply: (view) => ({ ...view, claims: patchClaim(view, part.index, (claim) => ({ ...claim, against: [...part.against] })) }),
      };
    case 'element':
      return {
        wait: 420,
        apply: (view) => {
          const at = first(part.paragraphs);
          const element = { title: part.title, paragraphs: part.paragraphs.map(String) };
          return {
            ...view,
            claims: patchClaim(view, part.count, (claim) => ({ ...claim, elements: [...claim.elements, element] })),
            focus: at ?? view.focus,
            flash: at,
            latest: `e:${part.count}:${part.title}`,
          };
        },
      };
    case 'person':
      return {
        wait: 340,
        apply: (view) => {
          const key = nameKey(part.fullName);
          const cast = view.cast.some((member) => memberKey(member) === key)
            ? view.cast
            : [...view.cast, { name: part.fullName, role: part.role ?? 'Named', org: false, party: false }];
          return { ...view, cast, status: 'People', latest: `w:${key}` };
        },
      };
    case 'fact':
      return {
        wait: 150,
        apply: (view) => {
          const at = first(part.paragraphs);
          return { ...view, allegations: view.allegations + 1, focus: at ?? view.focus, flash: at, status: 'Allegations' };
        },
      };
    case 'date':
      return {
        wait: 330,
        apply: (view) => {
          const at = first(part.paragraphs);
          const date: ViewDate = { title: part.title, iso: part.iso ?? null, display: part.display, paragraph: at };
          const dates = insertDate(view.dates, date);
          return { ...view, dates, focus: at ?? view.focus, flash: at, status: 'Dates', latest: `d:${part.title}` };
        },
      };
    default:
      return null;
  }
}

export interface EngineSnapshot {
  view: ReadingView;
  payload: ReadingResult | null;
  error: string | null;
  drained: boolean;
  done: boolean;
  took: number | null;
  elapsed: number;
}

/** What the reading view follows: the engine, or anything that hands out its snapshots. */
export interface EngineSource {
  snapshot(): EngineSnapshot;
  subscribe(listener: () => void): () => void;
}

export class ReadingEngine implements EngineSource {
  private state: EngineSnapshot = ReadingEngine.fresh();
  private queue: Step[] = [];
  private waiting = new Map<string, Step[]>();
  private partList: Part[] = [];
  private startedAt = Date.now();
  private nextStepAt = 0;
  private streamEnded = false;
  private sweepAt = 0;
  private sweepIndex = 0;
  private firstPassDone = false;
  private ticker: ReturnType<typeof setInterval> | null = null;
  private timers = new Set<ReturnType<typeof setTimeout>>();
  private listeners = new Set<() => void>();
  private readonly reducedMotion: () => boolean;

  constructor(options: EngineOptions = {}) {
    this.reducedMotion = options.reducedMotion ?? systemReducedMotion;
  }

  private static fresh(): EngineSnapshot {
    return { view: EMPTY_VIEW, payload: null, error: null, drained: false, done: false, took: null, elapsed: 0 };
  }

  get view(): ReadingView {
    return this.state.view;
  }
  get payload(): ReadingResult | null {
    return this.state.payload;
  }
  get error(): string | null {
    return this.state.error;
  }
  get drained(): boolean {
    return this.state.drained;
  }
  get done(): boolean {
    return this.state.done;
  }
  get took(): number | null {
    return this.state.took;
  }
  get elapsed(): number {
    return this.state.elapsed;
  }
  get parts(): readonly Part[] {
    return this.partList;
  }

  /** The values as one object that changes whenever any of them does (for `useSyncExternalStore`). */
  snapshot = (): EngineSnapshot => this.state;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  private publish(patch: Partial<EngineSnapshot>): void {
    this.state = { ...this.state, ...patch };
    for (const listener of [...this.listeners]) listener();
  }

  private get stopped(): boolean {
    return this.state.error !== null || this.state.drained;
  }

  /** Forgets the reading and every timer: nothing of it can reach what comes next. */
  reset(): void {
    this.halt();
    this.queue = [];
    this.waiting = new Map();
    this.partList = [];
    this.startedAt = Date.now();
    this.nextStepAt = 0;
    this.streamEnded = false;
    this.sweepAt = 0;
    this.sweepIndex = 0;
    this.firstPassDone = false;
    this.publish(ReadingEngine.fresh());
    this.ticker = setInterval(() => this.tick(), TICK_MS);
  }

  /** Stops every timer without changing what is shown; used when the view goes away. */
  dispose(): void {
    this.halt();
  }

  private halt(): void {
    if (this.ticker !== null) clearInterval(this.ticker);
    this.ticker = null;
    for (const timer of this.timers) clearTimeout(timer);
    this.timers.clear();
  }

  private later(ms: number, run: () => void): void {
    const timer = setTimeout(() => {
      this.timers.delete(timer);
      run();
    }, ms);
    this.timers.add(timer);
  }

  private keyTo(paragraph: string, step: Step): void {
    const list = this.waiting.get(paragraph);
    if (list) list.push(step);
    else this.waiting.set(paragraph, [step]);
  }

  push(event: string, data: unknown): void {
    if (this.stopped || this.state.done || this.ticker === null) return;
    const record = (data ?? {}) as Record<string, unknown>;
    switch (event) {
      case 'parsed': {
        const parsed = record as unknown as Partial<Parsed>;
        for (const heading of parsed.headings ?? []) {
          const number = Number(heading.number);
          this.keyTo(String(heading.first), {
            wait: 0,
            apply: (view) =>
              view.claims.some((claim) => claim.number === number)
                ? view
                : {
                    ...view,
                    claims: [
                      ...view.claims,
                      { key: `h${heading.number}`, number, title: heading.title, against: [], elements: [], pending: true, ai: null },
                    ],
                  },
          });
        }
        for (const sum of parsed.money ?? []) {
          const paragraph = String(sum.paragraph);
          this.keyTo(paragraph, {
            wait: 0,
            apply: (view) => ({ ...view, money: [...view.money, { amount: sum.amount, paragraph }] }),
          });
        }
        this.publish({
          view: { ...this.state.view, paragraphs: parsed.paragraphs ?? [], status: 'Reading the pleading', progress: 0.06 },
        });
        return;
      }
      case 'part': {
        const part = record as unknown as Part;
        this.partList.push(part);
        const step = stepFor(part);
        if (step) this.queue.push(step);
        return;
      }
      case 'stage': {
        const status = record.stage === 'ocr' ? 'Reading the scan' : 'Saving to the case';
        this.queue.push({ wait: 0, apply: (view) => ({ ...view, status }) });
        return;
      }
      case 'done': {
        const paragraphs = this.state.view.paragraphs.map((paragraph) => paragraph.n);
        const order = [...paragraphs, ...[...this.waiting.keys()].filter((key) => !paragraphs.includes(key))];
        for (const key of order) {
          for (const step of this.waiting.get(key) ?? []) this.queue.push({ ...step, wait: 140 });
        }
        this.waiting.clear();
        const result = record as unknown as ReadingResult;
        this.queue.push({
          wait: 0,
          apply: (view) => {
            this.state = { ...this.state, payload: result, done: true, took: Date.now() - this.startedAt };
            return { ...view, status: 'Read', progress: 1, focus: null, flash: null };
          },
        });
        return;
      }
      case 'error': {
        const message = typeof record.error === 'string' && record.error.trim() !== '' ? record.error : STOPPED;
        this.fail(message);
        return;
      }
      default:
        return;
    }
  }

  /** Plays a recorded reading; `map` may change or drop (null) each event before it is pushed. */
  play(events: readonly RecordedEvent[], map: (event: RecordedEvent) => RecordedEvent | null = (event) => event): void {
    const last = events.reduce((longest, event) => Math.max(longest, event.at), 0);
    const scale = last > PLAY_LONGEST_MS ? PLAY_LONGEST_MS / last : 1;
    for (const recorded of events) {
      const mapped = map(recorded);
      if (mapped === null) continue;
      this.later(PLAY_LEAD_MS + recorded.at * scale, () => this.push(mapped.event, mapped.data));
    }
    this.later(PLAY_LEAD_MS + last * scale + PLAY_END_AFTER_MS, () => this.ended());
  }

  status(text: string): void {
    if (this.stopped) return;
    this.publish({ view: { ...this.state.view, status: text } });
  }

  fail(text: string): void {
    if (this.stopped) return;
    this.halt();
    this.publish({ error: text, elapsed: Date.now() - this.startedAt });
  }

  /** The stream is over; what it sent is still shown before the reading settles. */
  ended(): void {
    this.streamEnded = true;
  }

  private tick(): void {
    if (this.stopped) return;
    const now = Date.now();
    let view = this.state.view;
    const patch: Partial<EngineSnapshot> = {};
    if (!this.state.done) patch.elapsed = now - this.startedAt;

    const head = this.queue[0];
    if (head) {
      if (now >= this.nextStepAt) {
        this.queue.shift();
        view = head.apply(view);
        const next = this.queue[0];
        const gap = next ? Math.max(70, next.wait - 22 * (this.queue.length - 1)) : 70;
        this.nextStepAt = this.reducedMotion() ? now : now + gap;
        const done = this.state.done;
        const progress = done ? 1 : Math.max(view.progress, 0.35 + 0.6 * (1 - Math.exp(-this.partList.length / 45)));
        view = { ...view, progress };
        if (done) patch.elapsed = this.state.took ?? patch.elapsed;
      }
      this.publish({ ...patch, view });
      return;
    }

    if (this.state.done) {
      this.halt();
      this.publish({ ...patch, drained: true });
      return;
    }
    const paragraphs = view.paragraphs;
    if (this.streamEnded && (paragraphs.length === 0 || this.firstPassDone || this.partList.length > 0)) {
      this.halt();
      this.publish({ ...patch, error: STOPPED_PART_WAY });
      return;
    }
    if (paragraphs.length > 0 && this.partList.length === 0 && now >= this.sweepAt) {
      const at = this.sweepIndex % paragraphs.length;
      const paragraph = paragraphs[at]!;
      if (!this.firstPassDone) {
        const steps = this.waiting.get(paragraph.n) ?? [];
        this.waiting.delete(paragraph.n);
        for (const step of steps) view = step.apply(view);
        const every = Math.max(70, Math.min(260, 16_000 / paragraphs.length));
        this.sweepAt = now + every + (steps.length > 0 ? 380 : 0);
        const progress = Math.max(view.progress, 0.06 + 0.29 * ((at + 1) / paragraphs.length));
        view = { ...view, focus: paragraph.n, status: `Reading ¶ ${paragraph.n} of ${paragraphs.length}`, progress };
      } else {
        this.sweepAt = now + 320;
        view = { ...view, focus: paragraph.n, status: 'Finding the claims' };
      }
      this.sweepIndex = at + 1;
      if (this.sweepIndex >= paragraphs.length) {
        this.sweepIndex = 0;
        this.firstPassDone = true;
      }
    }
    this.publish({ ...patch, view });
  }
}
