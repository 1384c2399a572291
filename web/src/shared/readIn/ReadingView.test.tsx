// @vitest-environment jsdom
import { act, render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';

import type { EngineSnapshot, EngineSource } from './engine';
import { ReadingView } from './ReadingView';
import { EMPTY_VIEW, type ReadingView as View } from './types';

function source(view: View): EngineSource & { set(next: View): void } {
  let snapshot: EngineSnapshot = { view, payload: null, error: null, drained: false, done: false, took: null, elapsed: 0 };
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

// A pleading that numbers a paragraph twice (a schedule starting again at 1) and runs past the
// first run of paragraphs drawn together.
const paragraphs = [
  ...Array.from({ length: 60 }, (_, at) => ({ n: String(at + 1), text: `Paragraph ${at + 1}.` })),
  { n: '2', text: 'Schedule paragraph 2.' },
];

function states(container: HTMLElement): string[] {
  return [...container.querySelectorAll('.ri-para')].map((row) => row.className.replace('ri-para ', ''));
}

describe('the reading view’s pleading', () => {
  it.each([
    ['the first paragraph of a number given twice', '2', '2', [1, 1]],
    ['a paragraph past the first run', '55', '54', [54, 53]],
    ['a number the pleading does not have', '99', '99', [-1, -1]],
  ] as const)('marks %s as followed and read before it', (_, focus, flash, [focusAt, flashAt]) => {
    const engine = source({ ...EMPTY_VIEW, paragraphs, focus: '1', flash: null });
    const { container } = render(<ReadingView engine={engine} />);
    act(() => engine.set({ ...engine.snapshot().view, focus, flash }));
    const shown = states(container);
    expect(shown.findIndex((state) => state.startsWith('focus'))).toBe(focusAt);
    expect(shown.findIndex((state) => state.includes('flash'))).toBe(flashAt);
    expect(shown.filter((state) => state.startsWith('read')).length).toBe(Math.max(0, focusAt));
    expect(shown.at(-1)).toBe('ahead');
  });
});
