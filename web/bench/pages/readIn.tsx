// The reading view while a long pleading is read: one display step against a full render of
// the same pleading, both in this page.
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';

import '../../src/app/app.css';
import type { EngineSnapshot, EngineSource } from '../../src/shared/readIn/engine';
import { stepFor } from '../../src/shared/readIn/engine';
import { ReadingView } from '../../src/shared/readIn/ReadingView';
import { EMPTY_VIEW, type Part, type ReadingView as View } from '../../src/shared/readIn/types';
import { bench, exposeBenchmarks } from '../bench';
import './bench.css';

const PARAGRAPHS = 1_000;
const PARTS = 3_000;

function partAt(at: number): Part {
  const paragraph = String((at % PARAGRAPHS) + 1);
  const kind = at % 10;
  const count = at % 100;
  if (at < 100) return { type: 'count', index: at, number: at + 1, title: `Count title ${at + 1}` };
  if (kind === 0) return { type: 'party', name: `Party ${at} Inc.`, role: 'DEFENDANT' };
  if (kind === 1) return { type: 'person', fullName: `Person ${at}`, role: null };
  if (kind < 5) return { type: 'element', count, title: `Element ${at}`, paragraphs: [paragraph] };
  if (kind < 7) return { type: 'date', title: `Date ${at}`, iso: `20${String(10 + (at % 15))}-0${1 + (at % 9)}-1${at % 9}`, display: 'then', paragraphs: [paragraph] };
  return { type: 'fact', statement: `Allegation ${at}`, paragraphs: [paragraph] };
}

function fold(view: View, part: Part): View {
  return stepFor(part)?.apply(view) ?? view;
}

const paragraphs = Array.from({ length: PARAGRAPHS }, (_, at) => ({
  n: String(at + 1),
  text: `On or about the ${at + 1}th day the defendant, acting through its agents, did the things here alleged, to the plaintiff's loss.`,
}));
let full: View = { ...EMPTY_VIEW, paragraphs, status: 'Reading the pleading', progress: 0.5 };
for (let at = 0; at < PARTS; at += 1) full = fold(full, partAt(at));

function source(view: View): EngineSource & { set(next: View): void } {
  let snapshot: EngineSnapshot = { view, payload: null, error: null, drained: false, done: false, took: null, elapsed: 30_000 };
  const listeners = new Set<() => void>();
  return {
    snapshot: () => snapshot,
    subscribe: (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    set(next) {
      snapshot = { ...snapshot, view: next };
      for (const listener of listeners) listener();
    },
  };
}

// The view that steps stays mounted across rounds, as it does while a reading runs.
const live = source(full);
const stage = document.createElement('div');
stage.className = 'bench-host';
document.body.append(stage);
const liveRoot = createRoot(stage);
flushSync(() => liveRoot.render(<ReadingView engine={live} />));
let next = PARTS;

bench('reading view: one display step ÷ full render, 1,000 paragraphs and 3,000 parts', {
  run: () => {
    const current = live.snapshot().view;
    flushSync(() => live.set(fold(current, partAt(next++))));
  },
  reference: (host) => {
    // Shown where the stepping view is shown, over it: below the window, a render would lay out
    // and paint none of the chunks that a reading in view draws.
    Object.assign(host.style, { position: 'fixed', inset: '0', zIndex: '1', background: 'var(--surface)' });
    const root = createRoot(host);
    flushSync(() => root.render(<ReadingView engine={source(full)} />));
    return () => root.unmount();
  },
  referenceLabel: 'full render of the pleading',
  target: 0.1,
  inFrame: true,
});

exposeBenchmarks();
