import { describe, expect, it } from 'vitest';

import { layoutGraph, zoomAbout, type Transform } from './graphLayout';
import { bandEdge, clipEdge, DASH_BANDS, drawnArea, inArea, OVERSCAN, placeEdges, visibleArea, type Area } from './graphWindow';
import type { GraphView, NodeKind } from './records';

const node = (id: string, kind: NodeKind) => ({ id, kind, label: id, sublabel: null, ref: { kind: 'fact', id } });

// Twenty evidence boxes (x 290–486, y 0, 62, … 1178) between one person and one fact, both at
// x 0–196 and 580–776, y 589–637.
const graph: GraphView = {
  nodes: [node('p', 'PERSON'), ...Array.from({ length: 20 }, (_, at) => node(`e${at}`, 'EVIDENCE')), node('f', 'FACT')],
  edges: [
    { from: 'p', to: 'e0', kind: 'SUPPORTS', label: null },
    { from: 'p', to: 'e19', kind: 'SUPPORTS', label: null },
    { from: 'e0', to: 'f', kind: 'CONTRADICTS', label: null },
    { from: 'e19', to: 'f', kind: 'SUPPORTS', label: null },
  ],
};
const layout = layoutGraph(graph);
const edges = placeEdges(layout);

describe('the part of the graph in view', () => {
  it('reads the view in graph units from the transform and the view size', () => {
    expect(visibleArea({ scale: 0.5, x: 100, y: -200 }, 400, 300)).toEqual({ left: -200, top: 400, right: 600, bottom: 1000 });
  });

  it.each<[string, Transform, [number, number], string[], string[]]>([
    ['the top left at full size', { scale: 1, x: 0, y: 0 }, [300, 100], ['e0', 'e1'], ['p→e0']],
    ['the bottom, zoomed out', { scale: 0.5, x: 0, y: -500 }, [400, 300], ['e16', 'e17', 'e18', 'e19'], ['p→e19', 'e19→f']],
    ['the gap between two columns', { scale: 1, x: -200, y: -300 }, [80, 100], [], ['p→e0']],
    ['the whole graph, fitted', { scale: 0.3, x: 40, y: 20 }, [400, 460], graph.nodes.map((n) => n.id), ['p→e0', 'p→e19', 'e0→f', 'e19→f']],
    ['nothing, panned past the right', { scale: 1, x: -900, y: 0 }, [300, 300], [], []],
  ])('draws, for %s, the boxes that meet the view and the curves that can', (_, transform, [width, height], nodes, links) => {
    const drawn = inArea(layout.nodes, edges, visibleArea(transform, width, height));
    expect(drawn.nodes.map((n) => n.id)).toEqual(nodes);
    expect(drawn.edges.map((edge) => `${edge.from}→${edge.to}`)).toEqual(links);
  });

  it('keeps each edge its own curve and a box that holds it', () => {
    expect(clipEdge(edges[0]!, visibleArea({ scale: 1, x: 0, y: 0 }, 2000, 2000))).toMatchObject({ at: 0, d: 'M196,613 C243,613 243,24 290,24', offset: 0, box: { left: 194, top: 22, right: 292, bottom: 615 } });
  });
});

describe('a curve cut to the drawn area', () => {
  const numbers = (d: string) => d.match(/-?[\d.]+/g)!.map(Number);
  // The curve of p→e0 at t, by the Bernstein form of its four points.
  const onCurve = (t: number) => {
    const [x0, y0, x1, y1, x2, y2, x3, y3] = [196, 613, 243, 613, 243, 24, 290, 24];
    const u = 1 - t;
    return [u ** 3 * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t ** 3 * x3, u ** 3 * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t ** 3 * y3];
  };

  it.each<[string, Area, [number, number], [number, number]]>([
    ['a band across its middle', { left: 0, top: 300, right: 600, bottom: 400 }, [400, 300], [213, 307]],
    ['the view over its upper end', { left: 0, top: -100, right: 600, bottom: 100 }, [100, 24], [513, 607]],
    ['the view over its lower end', { left: 0, top: 500, right: 600, bottom: 900 }, [613, 500], [0, 0]],
  ])('keeps, for %s, the piece between the area’s edges, on the same curve', (_, area, [fromY, toY], [least, most]) => {
    const drawn = clipEdge(edges[0]!, area);
    const [x0, y0, , , , , x3, y3] = numbers(drawn.d);
    expect(y0).toBeCloseTo(fromY, 1);
    expect(y3).toBeCloseTo(toY, 1);
    // Its ends lie on the whole curve, and the dashes start as far along as the piece does.
    const matches = (x: number, y: number) => Array.from({ length: 2001 }, (_, step) => onCurve(step / 2000)).some(([cx, cy]) => Math.hypot(cx! - x, cy! - y) < 0.5);
    expect(matches(x0!, y0!) && matches(x3!, y3!)).toBe(true);
    expect(drawn.offset).toBeGreaterThanOrEqual(least);
    expect(drawn.offset).toBeLessThanOrEqual(most);
  });
});

describe('a dashed curve cut into bands', () => {
  const numbers = (d: string) => d.match(/-?[\d.]+/g)!.map(Number);

  it('draws one piece for each band the curve crosses, end to end, each starting the dashes where the last left them', () => {
    // p→e0 rises from y 613 to 24: across four bands 200 high it runs through every one, upwards.
    const pieces = bandEdge(edges[0]!, { left: 0, top: 0, right: 800, bottom: 800 });
    expect(DASH_BANDS).toBe(4);
    expect(pieces.map((piece) => piece.band)).toEqual([0, 1, 2, 3]);
    const ends = pieces.map((piece) => numbers(piece.d)).map((n) => ({ start: [n[0]!, n[1]!], end: [n[6]!, n[7]!] }));
    expect(ends.map(({ start, end }) => [Math.round(start[1]!), Math.round(end[1]!)])).toEqual([[200, 24], [400, 200], [600, 400], [613, 600]]);
    for (let band = 0; band < 3; band += 1) {
      expect(ends[band]!.start[0]).toBeCloseTo(ends[band + 1]!.end[0]!, 1);
      expect(ends[band]!.start[1]).toBeCloseTo(ends[band + 1]!.end[1]!, 1);
    }
    const offsets = pieces.map((piece) => piece.offset);
    expect(offsets[3]).toBe(0);
    expect(offsets[2]).toBeGreaterThanOrEqual(13);
    expect(offsets[1]! - offsets[2]!).toBeGreaterThanOrEqual(200);
    expect(offsets[0]! - offsets[1]!).toBeGreaterThanOrEqual(200);
  });

  it('leaves out the bands the curve does not reach, and a plain edge whole', () => {
    expect(bandEdge(edges[0]!, { left: 0, top: 0, right: 800, bottom: 2000 }).map((piece) => piece.band)).toEqual([0, 1]);
    const drawn = inArea(layout.nodes, edges, { left: 0, top: 0, right: 800, bottom: 800 }, new Set(['CONTRADICTS']));
    expect(drawn.edges.map((edge) => `${edge.from}→${edge.to}:${edge.band}`)).toEqual(['p→e0:0', 'p→e19:0', 'e0→f:0', 'e0→f:1', 'e0→f:2', 'e0→f:3', 'e19→f:0']);
  });
});

describe('the drawn area', () => {
  const view = { scale: 1, x: 0, y: 0 };
  const first = drawnArea(null, visibleArea(view, 400, 200));
  const area = (transform: Transform) => drawnArea(first, visibleArea(transform, 400, 200));

  it('is the view grown by the overscan on every side', () => {
    expect(first).toEqual<Area>({ left: -400 * OVERSCAN, top: -200 * OVERSCAN, right: 400 + 400 * OVERSCAN, bottom: 200 + 200 * OVERSCAN });
  });

  it.each<[string, boolean, Transform]>([
    ['a small pan', true, { scale: 1, x: -60, y: 30 }],
    ['a zoom in about the centre', true, zoomAbout(view, 1.2, 200, 100)],
    ['a zoom out about the centre', true, zoomAbout(view, 1 / 1.2, 200, 100)],
    ['two zooms in', true, zoomAbout(view, 1.44, 200, 100)],
    ['a pan past the overscan', false, { scale: 1, x: -120, y: 0 }],
    ['two zooms out', true, zoomAbout(view, 1 / 1.44, 200, 100)],
    ['three zooms out', false, zoomAbout(view, 1 / 1.728, 200, 100)],
    ['a zoom in far from the drawn area', false, zoomAbout(view, 3, 200, 100)],
  ])('after %s, is kept: %s', (_, kept, transform) => {
    const next = area(transform);
    expect(next === first).toBe(kept);
    const visible = visibleArea(transform, 400, 200);
    expect(next.left <= visible.left && next.top <= visible.top && next.right >= visible.right && next.bottom >= visible.bottom).toBe(true);
  });
});
