import { describe, expect, it } from 'vitest';

import { layoutMap, laneOrder, type MapNode } from './mapLayout';

const node = (id: string, court: string | null, year: number, weight: MapNode['weight'] = 'persuasive'): MapNode => ({
  id,
  title: id,
  court,
  year,
  weight,
});

describe('the citation map layout', () => {
  it('puts a single decision at x = 130 in the middle of its lane', () => {
    const layout = layoutMap([node('a', 'Colo.', 2000)], []);
    expect(layout.nodes[0]).toMatchObject({ x: 130, y: 80 });
  });

  it('orders lanes Colo., Colo. App., then the others as they appear', () => {
    expect(laneOrder([node('a', '10th Cir.', 1), node('b', 'Colo. App.', 2), node('c', 'D. Colo.', 3), node('d', 'Colo.', 4)])).toEqual([
      'Colo.',
      'Colo. App.',
      '10th Cir.',
      'D. Colo.',
    ]);
  });

  it('spreads decisions by year then title across every lane and alternates labels within a lane', () => {
    const layout = layoutMap([node('c', 'Colo.', 2010), node('b', 'Colo. App.', 2005), node('a', 'Colo.', 2005), node('d', 'Colo.', 2020)], []);
    const step = ((1000 - 110 - 70) / 3) * 0.96;
    const by = new Map(layout.nodes.map((placed) => [placed.id, placed]));
    expect([by.get('a')!.x, by.get('b')!.x, by.get('c')!.x, by.get('d')!.x]).toEqual([130, 130 + step, 130 + 2 * step, 130 + 3 * step]);
    expect(by.get('b')!.y).toBe(10 + 140 + 70);
    expect([by.get('a')!.above, by.get('c')!.above, by.get('d')!.above]).toEqual([false, true, false]);
  });

  it.each([
    ['Colo.', 'controlling', 11],
    ['Colo.', 'persuasive', 9],
    ['Colo. App.', 'controlling', 9],
  ] as const)('a %s %s decision has radius %i', (court, weight, r) => {
    expect(layoutMap([node('a', court, 2000, weight)], []).nodes[0]!.r).toBe(r);
  });

  it('skips arrows to a missing decision and from a decision to itself', () => {
    const layout = layoutMap([node('a', 'Colo.', 2000), node('b', 'Colo.', 2001)], [
      { from: 'b', to: 'a' },
      { from: 'b', to: 'gone' },
      { from: 'a', to: 'a' },
    ]);
    expect(layout.edges.map((edge) => `${edge.from}>${edge.to}`)).toEqual(['b>a']);
    expect(layout.edges[0]!.d).toMatch(/^M[\d.]+,[\d.]+ Q/);
  });
});
