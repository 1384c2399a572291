import { describe, expect, it, vi } from 'vitest';

import { fadedNodes, fitTransform, layoutGraph, rereadScheduler, wheelStep, zoomAbout } from './graphLayout';
import type { GraphView, NodeKind } from './records';

const node = (id: string, kind: NodeKind, label = id) => ({ id, kind, label, sublabel: null, ref: { kind: 'fact', id } });

const graph: GraphView = {
  nodes: [node('p1', 'PERSON'), node('e1', 'EVIDENCE'), node('e2', 'EVIDENCE'), node('e3', 'EVIDENCE'), node('f1', 'FACT', 'Fact 1'), node('c1', 'COUNT')],
  edges: [
    { from: 'p1', to: 'f1', kind: 'SUPPORTS', label: null },
    { from: 'e1', to: 'f1', kind: 'CONTRADICTS', label: null },
    { from: 'f1', to: 'c1', kind: 'SUPPORTS', label: null },
    { from: 'f1', to: 'gone', kind: 'SUPPORTS', label: null },
  ],
};

describe('the graph layout', () => {
  it('puts four columns 290 apart and centres each against the tallest', () => {
    const layout = layoutGraph(graph);
    const at = (id: string) => layout.byId.get(id)!;
    expect([at('p1').x, at('e1').x, at('f1').x, at('c1').x]).toEqual([0, 290, 580, 870]);
    expect([at('e1').y, at('e2').y, at('e3').y]).toEqual([0, 62, 124]);
    expect(at('p1').y).toBe(62);
    expect(layout.width).toBe(870 + 196);
    expect(layout.height).toBe(124 + 48);
    expect(layout.edges).toHaveLength(3);
    expect(layout.columns.map((column) => [column.title, column.y])).toEqual([['People', -18], ['Evidence', -18], ['Facts', -18], ['Counts', -18]]);
  });

  it.each([
    [4000, 4000, 1.2],
    [100, 100, 0.3],
    [1146, 10_000, 1],
  ])('fits a view of %i × %i at scale %f', (width, height, scale) => {
    const fit = fitTransform(width, height, 1066, 500);
    expect(fit.scale).toBeCloseTo(scale);
    expect(fit.x).toBeCloseTo((width - 1066 * fit.scale) / 2);
    expect(fit.y).toBeCloseTo((height - 500 * fit.scale) / 2 + 12 * fit.scale);
  });

  it('zooms about a point and clamps to 0.3–3', () => {
    const zoomed = zoomAbout({ scale: 1, x: 0, y: 0 }, 2, 100, 50);
    expect(zoomed).toEqual({ scale: 2, x: -100, y: -50 });
    expect(zoomAbout({ scale: 2.8, x: 0, y: 0 }, 1.2, 0, 0).scale).toBe(3);
    expect(zoomAbout({ scale: 0.35, x: 0, y: 0 }, 1 / 1.2, 0, 0).scale).toBe(0.3);
  });

  it('zooms with the wheel, faster with Ctrl, and pans a sideways movement', () => {
    expect(wheelStep(0, 100, true).factor).toBeCloseTo(Math.exp(-1));
    expect(wheelStep(0, 100, false).factor).toBeCloseTo(Math.exp(-0.18));
    expect(wheelStep(50, 10, false)).toEqual({ kind: 'pan', dx: -50 });
  });

  it('fades what the filter leaves out and what the selection does not reach', () => {
    expect([...fadedNodes(graph.nodes, graph.edges, 'fact', null)].sort()).toEqual(['c1', 'e1', 'e2', 'e3', 'p1']);
    expect([...fadedNodes(graph.nodes, graph.edges, '', 'p1')].sort()).toEqual(['c1', 'e1', 'e2', 'e3']);
    expect(fadedNodes(graph.nodes, graph.edges, '', null).size).toBe(0);
  });
});

describe('the re-read after other changes', () => {
  it('reads once, 150 ms after the first of a burst', () => {
    vi.useFakeTimers();
    try {
      const read = vi.fn();
      const scheduler = rereadScheduler(read);
      scheduler.note();
      vi.advanceTimersByTime(100);
      scheduler.note();
      scheduler.note();
      vi.advanceTimersByTime(49);
      expect(read).not.toHaveBeenCalled();
      vi.advanceTimersByTime(1);
      expect(read).toHaveBeenCalledTimes(1);
      scheduler.note();
      scheduler.cancel();
      vi.advanceTimersByTime(500);
      expect(read).toHaveBeenCalledTimes(1);
    } finally {
      vi.useRealTimers();
    }
  });
});
