import { describe, expect, it } from 'vitest';

import { click, lastSelected, NO_SELECTION, placeOf, prune, selectAll, selectedInOrder, type Selection } from './selection';

/** A display order that counts how often it is read, entry by entry. */
function countedOrder(count: number): { order: readonly string[]; reads: () => number } {
  const ids = Array.from({ length: count }, (_, index) => `row-${index}`);
  let reads = 0;
  const order = new Proxy(ids, {
    get(target, key, receiver) {
      if (typeof key === 'string' && /^\d+$/.test(key)) reads += 1;
      return Reflect.get(target, key, receiver) as unknown;
    },
  });
  return { order, reads: () => reads };
}

describe('selection work after a new order', () => {
  it.each<[string, (order: readonly string[]) => unknown]>([
    ['pruning', (order) => prune(NO_SELECTION, order)],
    ['listing the selected rows', (order) => selectedInOrder(NO_SELECTION, order)],
    ['finding the row selected last', (order) => lastSelected(NO_SELECTION, order)],
  ])('%s reads nothing of the order while nothing is selected', (_, work) => {
    const { order, reads } = countedOrder(20_000);
    work(order);
    expect(reads()).toBe(0);
  });

  it('reads a new order once, however often the selection asks', () => {
    const { order, reads } = countedOrder(2_000);
    const state: Selection = click(click(NO_SELECTION, order, 'row-10'), order, 'row-20', { extend: true });
    const once = reads();
    expect(once).toBeLessThanOrEqual(2_000 + 11);
    expect(prune(state, order)).toBe(state);
    expect(selectedInOrder(state, order)).toHaveLength(11);
    expect(lastSelected(state, order)).toBe('row-20');
    expect(reads()).toBe(once);
  });

  it.each<[string, Selection, readonly string[], string[], string | null]>([
    ['keeps display order, not the order of selecting', click(click(NO_SELECTION, ['a', 'b', 'c'], 'c'), ['a', 'b', 'c'], 'a', { toggle: true }), ['a', 'b', 'c'], ['a', 'c'], 'a'],
    ['follows a reversed order', selectAll(['a', 'b', 'c']), ['c', 'b', 'a'], ['c', 'b', 'a'], 'c'],
    ['drops rows a filter took away, the lead among them', selectAll(['a', 'b', 'c']), ['b', 'a'], ['b', 'a'], 'a'],
    ['the lead while it is listed', { selected: new Set(['a', 'b']), anchor: 'a', lead: 'a' }, ['a', 'b'], ['a', 'b'], 'a'],
  ])('%s', (_, state, order, inOrder, last) => {
    expect(selectedInOrder(prune(state, order), order)).toEqual(inOrder);
    expect(lastSelected(prune(state, order), order)).toBe(last);
  });

  it('places a row by its first listing', () => {
    const order = ['a', 'b', 'a'];
    expect([placeOf(order, 'a'), placeOf(order, 'b'), placeOf(order, 'z')]).toEqual([0, 1, -1]);
  });
});
