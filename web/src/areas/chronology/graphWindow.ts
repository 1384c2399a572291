// Which part of the case graph to draw. A tall graph fits at no less than 0.3, so most of it lies
// outside the view; the page holds the nodes whose box meets the drawn area and the edges whose
// curve can meet it. The drawn area is the view grown by a margin, and it is kept while the view
// stays inside it, so that a small pan or zoom draws nothing again.
import { clamp, curvePath, edgeCurve, NODE_HEIGHT, NODE_WIDTH, type Curve, type GraphLayout, type PlacedNode, type Transform } from './graphLayout';
import type { GraphEdgeView } from './records';

/** A rectangle in graph units. */
export interface Area {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

/** Drawn beyond each edge of the view, as a share of the view's width and height. */
export const OVERSCAN = 0.25;
/** A drawn area more than this many times the one the view needs is drawn again, smaller. */
export const SHRINK_AFTER = 2.5;
/** More than half an edge's stroke: a curve just outside the area still shows its edge inside. */
const STROKE = 2;

/** The part of the graph the view shows, in graph units. */
export function visibleArea(transform: Transform, width: number, height: number): Area {
  return {
    left: -transform.x / transform.scale,
    top: -transform.y / transform.scale,
    right: (width - transform.x) / transform.scale,
    bottom: (height - transform.y) / transform.scale,
  };
}

const grown = (area: Area, share: number): Area => {
  const dx = (area.right - area.left) * share;
  const dy = (area.bottom - area.top) * share;
  return { left: area.left - dx, top: area.top - dy, right: area.right + dx, bottom: area.bottom + dy };
};

const size = (area: Area) => (area.right - area.left) * (area.bottom - area.top);

const contains = (outer: Area, inner: Area) =>
  outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right && outer.bottom >= inner.bottom;

export const meets = (a: Area, b: Area) => a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;

/**
 * The area to draw for the view: the one drawn before while it still holds the view and is not
 * far larger than the view needs (a zoom in from far out), else the view grown by the overscan.
 */
export function drawnArea(previous: Area | null, visible: Area): Area {
  if (previous && contains(previous, visible) && size(previous) <= size(grown(visible, OVERSCAN)) * SHRINK_AFTER) return previous;
  return grown(visible, OVERSCAN);
}

export const nodeBox = (node: PlacedNode): Area => ({ left: node.x, top: node.y, right: node.x + NODE_WIDTH, bottom: node.y + NODE_HEIGHT });

export interface PlacedEdge extends GraphEdgeView {
  /** Its place among the layout's edges, which names it while it is drawn. */
  at: number;
  curve: Curve;
  /** Holds the whole curve: a Bézier curve lies inside the box of its four points. */
  box: Area;
}

/** An edge as drawn: the piece of its curve that lies in the drawn area. */
export interface DrawnEdge extends PlacedEdge {
  /** Which band of the drawn area the piece lies in, for an edge drawn in bands; else 0. */
  band: number;
  d: string;
  /** How far along the whole curve the piece starts, so that a dashed piece keeps the whole curve's dashes. */
  offset: number;
}

/** Each edge's curve and the box that holds it, worked out once for a layout. */
export function placeEdges(layout: GraphLayout): PlacedEdge[] {
  return layout.edges.map((edge, at) => {
    const curve = edgeCurve(layout.byId.get(edge.from)!, layout.byId.get(edge.to)!);
    const { x1, y1, x2, y2, bend } = curve;
    const box = {
      left: Math.min(x1, x2 - bend) - STROKE,
      top: Math.min(y1, y2) - STROKE,
      right: Math.max(x2, x1 + bend) + STROKE,
      bottom: Math.max(y1, y2) + STROKE,
    };
    return { ...edge, at, curve, box };
  });
}

type Point = [number, number];

const lerp = (a: Point, b: Point, t: number): Point => [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t];

/** The curve's four points. */
const pointsOf = ({ x1, y1, x2, y2, bend }: Curve): [Point, Point, Point, Point] => [
  [x1, y1],
  [x1 + bend, y1],
  [x2 - bend, y2],
  [x2, y2],
];

/** The part of the curve from `t0` to `t1` (de Casteljau). */
function piece(points: [Point, Point, Point, Point], t0: number, t1: number): [Point, Point, Point, Point] {
  const split = ([p0, p1, p2, p3]: [Point, Point, Point, Point], t: number) => {
    const a = lerp(p0, p1, t);
    const b = lerp(p1, p2, t);
    const c = lerp(p2, p3, t);
    const ab = lerp(a, b, t);
    const bc = lerp(b, c, t);
    const at = lerp(ab, bc, t);
    return { before: [p0, a, ab, at] as [Point, Point, Point, Point], after: [at, bc, c, p3] as [Point, Point, Point, Point] };
  };
  const head = t1 < 1 ? split(points, t1).before : points;
  return t0 > 0 ? split(head, t0 / t1).after : head;
}

const pointAt = (points: [Point, Point, Point, Point], t: number): Point => piece(points, 0, t)[3];

/** The length of the curve up to `t`, by chords. */
function lengthTo(points: [Point, Point, Point, Point], t: number): number {
  const CHORDS = 64;
  let length = 0;
  let was = points[0];
  for (let step = 1; step <= CHORDS; step += 1) {
    const next = pointAt(points, (t * step) / CHORDS);
    length += Math.hypot(next[0] - was[0], next[1] - was[1]);
    was = next;
  }
  return length;
}

/**
 * Where the curve is at height `y`. Its control points stand level with its ends, so its height
 * runs y1 + (y2 − y1)(3t² − 2t³), which rises all the way, and that cubic has a closed inverse.
 */
function tAtHeight({ y1, y2 }: Curve, y: number): number {
  const share = clamp((y - y1) / (y2 - y1), 0, 1);
  return clamp(0.5 - Math.sin(Math.asin(1 - 2 * share) / 3), 0, 1);
}

const round = (value: number) => Math.round(value * 100) / 100;

/**
 * The piece of an edge's curve inside the area. The engine walks a path whole, every dash of it,
 * for each tile it paints; a curve across a tall graph runs thousands of pixels past the view.
 */
export function clipEdge(edge: PlacedEdge, area: Area, band = 0): DrawnEdge {
  const { curve } = edge;
  const [from, to] = curve.y1 === curve.y2 ? [0, 1] : [tAtHeight(curve, area.top), tAtHeight(curve, area.bottom)].sort((a, b) => a - b) as [number, number];
  if (from <= 0 && to >= 1) return { ...edge, band, d: curvePath(curve), offset: 0 };
  const points = pointsOf(curve);
  const [p0, p1, p2, p3] = piece(points, from, to).map((point) => point.map(round));
  return {
    ...edge,
    band,
    d: `M${p0![0]},${p0![1]} C${p1![0]},${p1![1]} ${p2![0]},${p2![1]} ${p3![0]},${p3![1]}`,
    offset: from > 0 ? round(lengthTo(points, from)) : 0,
  };
}

/** How many bands, one above the other, a dashed edge is cut into across the drawn area. */
export const DASH_BANDS = 4;

/**
 * A dashed edge cut into the pieces that lie in each band of the area. The engine dashes a path
 * whole for each tile the path's box meets; a piece a band tall is dashed only by the tiles
 * near it. Each piece starts its dashes where the whole curve has them there.
 */
export function bandEdge(edge: PlacedEdge, area: Area): DrawnEdge[] {
  const height = (area.bottom - area.top) / DASH_BANDS;
  const pieces: DrawnEdge[] = [];
  for (let band = 0; band < DASH_BANDS; band += 1) {
    const strip = { ...area, top: area.top + band * height, bottom: band === DASH_BANDS - 1 ? area.bottom : area.top + (band + 1) * height };
    if (edge.box.top < strip.bottom && strip.top < edge.box.bottom) pieces.push(clipEdge(edge, strip, band));
  }
  return pieces;
}

/** The nodes and edges to draw for an area, each edge cut to the area, the dashed kinds in bands. */
export function inArea<N extends PlacedNode>(
  nodes: readonly N[],
  edges: readonly PlacedEdge[],
  area: Area,
  dashed: ReadonlySet<string> = new Set(),
): { nodes: N[]; edges: DrawnEdge[] } {
  return {
    nodes: nodes.filter((node) => meets(nodeBox(node), area)),
    edges: edges
      .filter((edge) => meets(edge.box, area))
      .flatMap((edge) => (dashed.has(edge.kind) ? bandEdge(edge, area) : [clipEdge(edge, area)])),
  };
}
