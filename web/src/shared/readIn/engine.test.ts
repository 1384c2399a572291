import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { ReadingEngine, STOPPED, STOPPED_PART_WAY, stepFor, TICK_MS } from './engine';
import { SAMPLE_READING } from './sampleReading';
import { EMPTY_VIEW, type Part, type RecordedEvent } from './types';

const paragraphs = (count: number) => Array.from({ length: count }, (_, at) => ({ n: String(at + 1), text: `Paragraph ${at + 1}.` }));

function engine(reduced = false): ReadingEngine {
  const reading = new ReadingEngine({ reducedMotion: () => reduced });
  reading.reset();
  return reading;
}

/** Runs the clock until `done` holds, in ticks, failing after `limit` ms. */
function until(done: () => boolean, limit = 120_000): void {
  for (let spent = 0; !done(); spent += TICK_MS) {
    if (spent > limit) throw new Error('The reading never got there.');
    vi.advanceTimersByTime(TICK_MS);
  }
}

const part = (data: Part) => ['part', data] as const;

describe('the reading engine', () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it('starts empty and opening', () => {
    const reading = engine();
    expect(reading.view).toMatchObject({ status: 'Opening', progress: 0, claims: [], cast: [], paragraphs: [] });
    reading.dispose();
  });

  it('fills a heading’s pending claim with the count of that number', () => {
    const reading = engine();
    reading.push('parsed', { paragraphs: paragraphs(4), headings: [{ number: 2, title: 'FRAUD', first: '1' }], money: [{ amount: '$5', paragraph: '2' }] });
    until(() => reading.view.claims.length === 1);
    expect(reading.view.claims[0]).toMatchObject({ key: 'h2', number: 2, pending: true, ai: null });
    reading.push(...part({ type: 'count', index: 0, number: 2, title: 'Fraud' }));
    reading.push(...part({ type: 'count', index: 1, number: null, title: 'Negligence' }));
    reading.push(...part({ type: 'against', index: 0, against: ['Acme Inc.'] }));
    reading.push(...part({ type: 'element', count: 0, title: 'A false statement', paragraphs: ['3', '4'] }));
    until(() => reading.view.claims[0]!.elements.length === 1);
    expect(reading.view.claims).toEqual([
      { key: 'h2', number: 2, title: 'Fraud', against: ['Acme Inc.'], elements: [{ title: 'A false statement', paragraphs: ['3', '4'] }], pending: false, ai: 0 },
      { key: 'a1', number: 2, title: 'Negligence', against: [], elements: [], pending: false, ai: 1 },
    ]);
    expect(reading.view).toMatchObject({ focus: '3', flash: '3', latest: 'e:0:A false statement' });
    reading.dispose();
  });

  it('keeps one cast entry per name key and labels roles', () => {
    const reading = engine();
    reading.push(...part({ type: 'party', name: 'Acme, Inc.', role: 'PLAINTIFF' }));
    reading.push(...part({ type: 'party', name: 'acme inc', role: 'DEFENDANT' }));
    reading.push(...part({ type: 'party', name: 'Jo Park', role: 'SOMETHING' }));
    reading.push(...part({ type: 'person', fullName: 'Jo  Park', role: 'Witness' }));
    reading.push(...part({ type: 'person', fullName: 'Lee Moss', role: null }));
    until(() => reading.view.cast.length === 3 && reading.view.latest === 'w:lee moss');
    expect(reading.view.cast).toEqual([
      { name: 'Acme, Inc.', role: 'Plaintiff', org: true, party: true },
      { name: 'Jo Park', role: 'Party', org: false, party: true },
      { name: 'Lee Moss', role: 'Named', org: false, party: false },
    ]);
    reading.dispose();
  });

  it('sorts dates by their iso form, undated last', () => {
    const reading = engine(true);
    for (const [title, iso] of [['b', '2024-05-01'], ['none', null], ['a', '2023-01-09'], ['c', '2025-12-31']] as const) {
      reading.push(...part({ type: 'date', title, iso, display: `the ${title} day`, paragraphs: ['1'] }));
    }
    until(() => reading.view.dates.length === 4);
    expect(reading.view.dates.map((date) => date.title)).toEqual(['a', 'b', 'c', 'none']);
    reading.dispose();
  });

  it('keeps a long reading’s dates in that order as they arrive, those of the same day as they came', () => {
    const isos = ['2024-05-01', null, '2023-01-09', '2024-05-01', null, '2025-12-31', '2023-01-09', '2024-05-01', '2022-07-04'];
    const arrivals = Array.from({ length: 60 }, (_, at) => ({ at, title: `date ${at}`, iso: isos[(at * 5) % isos.length]! }));
    let view = EMPTY_VIEW;
    for (const { title, iso } of arrivals) view = stepFor({ type: 'date', title, iso, display: 'that day', paragraphs: ['1'] })!.apply(view);
    // Undated last; within a day, the order they came in.
    const rank = (iso: string | null) => iso ?? '\uffff';
    const expected = [...arrivals]
      .sort((a, b) => (rank(a.iso) < rank(b.iso) ? -1 : rank(a.iso) > rank(b.iso) ? 1 : a.at - b.at))
      .map(({ title }) => title);
    expect(view.dates.map((date) => date.title)).toEqual(expected);
  });

  it('sweeps the paragraphs, then stops part way when the stream ends with only "parsed"', () => {
    const reading = engine();
    reading.push('parsed', { paragraphs: paragraphs(5), headings: [], money: [{ amount: '$10', paragraph: '3' }] });
    reading.ended();
    const statuses = new Set<string>();
    const unsubscribe = reading.subscribe(() => statuses.add(reading.view.status));
    until(() => reading.error !== null);
    unsubscribe();
    expect([...statuses].filter((status) => status.startsWith('Reading ¶'))).toEqual([1, 2, 3, 4, 5].map((n) => `Reading ¶ ${n} of 5`));
    expect(reading.view.money).toEqual([{ amount: '$10', paragraph: '3' }]);
    expect(reading.view.progress).toBeCloseTo(0.35);
    expect(reading.error).toBe(STOPPED_PART_WAY);
    expect(vi.getTimerCount()).toBe(0);
  });

  it('shows the result once the queue drains, with every waiting step let out first', () => {
    const reading = engine();
    reading.push('parsed', { paragraphs: paragraphs(300), headings: [{ number: 1, title: 'X', first: '290' }], money: [] });
    reading.push(...part({ type: 'fact', statement: 'It happened.', paragraphs: ['7'] }));
    reading.push('stage', { stage: 'ocr' });
    reading.push('done', { ingestionId: 'ing-1', referenced: [] });
    until(() => reading.drained);
    expect(reading.view).toMatchObject({ status: 'Read', progress: 1, focus: null, flash: null, allegations: 1 });
    expect(reading.view.claims.map((claim) => claim.key)).toEqual(['h1']);
    expect(reading.payload).toEqual({ ingestionId: 'ing-1', referenced: [] });
    expect(reading.took).toBeGreaterThan(0);
    expect(reading.parts).toHaveLength(1);
    expect(vi.getTimerCount()).toBe(0);
  });

  it.each([
    ['with its message', { error: 'The service is busy.' }, 'The service is busy.'],
    ['without one', {}, STOPPED],
  ])('stops at an error %s and takes nothing after it', (_, data, message) => {
    const reading = engine();
    reading.push('error', data);
    reading.push('error', { error: 'A second one.' });
    reading.push(...part({ type: 'party', name: 'Late Co', role: 'PLAINTIFF' }));
    vi.advanceTimersByTime(2_000);
    expect(reading.error).toBe(message);
    expect(reading.view.cast).toEqual([]);
    expect(vi.getTimerCount()).toBe(0);
  });

  it('lets steps out at once under reduced motion', () => {
    const paced = engine(false);
    const quick = engine(true);
    for (const reading of [paced, quick]) {
      for (let at = 0; at < 5; at += 1) reading.push(...part({ type: 'party', name: `Party ${at}`, role: 'PLAINTIFF' }));
    }
    vi.advanceTimersByTime(TICK_MS * 6);
    expect(quick.view.cast).toHaveLength(5);
    expect(paced.view.cast.length).toBeLessThan(5);
    paced.dispose();
    quick.dispose();
  });

  it('pushes a recorded event at 90 s at 45.6 s, and ends 100 ms later', () => {
    const reading = engine();
    const pushed: Array<[string, number]> = [];
    const start = Date.now();
    const push = reading.push.bind(reading);
    reading.push = (event, data) => {
      pushed.push([event, Date.now() - start]);
      push(event, data);
    };
    const ended = vi.spyOn(reading, 'ended');
    const events: RecordedEvent[] = [
      { at: 0, event: 'parsed', data: { paragraphs: paragraphs(2), headings: [], money: [] } },
      { at: 45_000, event: 'part', data: { type: 'fact', statement: 'x', paragraphs: ['1'] } },
      { at: 90_000, event: 'done', data: { ingestionId: 'x', referenced: [] } },
    ];
    reading.play(events);
    vi.advanceTimersByTime(45_599);
    expect(pushed.map(([event]) => event)).toEqual(['parsed', 'part']);
    vi.advanceTimersByTime(1);
    expect(pushed).toEqual([
      ['parsed', 600],
      ['part', 23_100],
      ['done', 45_600],
    ]);
    expect(ended).not.toHaveBeenCalled();
    vi.advanceTimersByTime(100);
    expect(ended).toHaveBeenCalledOnce();
    reading.dispose();
  });

  it('clears every timer on reset: nothing of the old reading reaches the new one', () => {
    const reading = engine();
    reading.play(SAMPLE_READING);
    vi.advanceTimersByTime(10_000);
    expect(reading.parts.length).toBeGreaterThan(0);
    reading.reset();
    expect(vi.getTimerCount()).toBe(1);
    vi.advanceTimersByTime(70_000);
    expect(reading.parts).toEqual([]);
    expect(reading.view.paragraphs).toEqual([]);
    reading.dispose();
    expect(vi.getTimerCount()).toBe(0);
  });

  it('plays the sample reading to its result within the time limit', () => {
    const reading = engine();
    reading.play(SAMPLE_READING);
    until(() => reading.drained, 60_000);
    expect(reading.view.claims).toHaveLength(7);
    expect(reading.view.claims.every((claim) => !claim.pending)).toBe(true);
    expect(reading.view.claims.reduce((sum, claim) => sum + claim.elements.length, 0)).toBe(27);
    expect(reading.view.money).toHaveLength(13);
    expect(reading.view.dates).toHaveLength(18);
    expect(reading.view.allegations).toBe(30);
    expect(reading.view.cast).toHaveLength(8);
  });
});

describe('the sample reading', () => {
  it('counts and times its events as recorded', () => {
    const count = (event: string) => SAMPLE_READING.filter((recorded) => recorded.event === event).length;
    expect(SAMPLE_READING).toHaveLength(100);
    expect([count('parsed'), count('part'), count('stage'), count('done')]).toEqual([1, 97, 1, 1]);
    const parts = SAMPLE_READING.filter((recorded) => recorded.event === 'part').map((recorded) => recorded.data as Part);
    const types = (type: string) => parts.filter((p) => p.type === type).length;
    expect(['party', 'count', 'against', 'element', 'person', 'fact', 'date'].map(types)).toEqual([6, 7, 7, 27, 2, 30, 18]);
    const times = SAMPLE_READING.map((recorded) => recorded.at);
    expect(times).toEqual([...times].sort((a, b) => a - b));
    expect(times[1]).toBeGreaterThanOrEqual(1_500);
    expect(times.at(-1)).toBeGreaterThan(66_000);
    const parsed = SAMPLE_READING[0]!.data as { paragraphs: unknown[]; headings: unknown[]; money: unknown[] };
    expect([parsed.paragraphs.length, parsed.headings.length, parsed.money.length]).toEqual([68, 7, 13]);
  });
});
