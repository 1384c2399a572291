// Where the citation map puts its lanes, dots, labels and arrows. Decisions are counted in year,
// then title order across every lane, so that left to right reads as time on the whole map.
import type { Weight } from '../../service/contract';

export const MAP_WIDTH = 1000;
export const LANE_HEIGHT = 140;
const TOP = 10;

export interface MapNode {
  id: string;
  title: string;
  court: string | null;
  year: number | null;
  weight: Weight;
}

export interface MapEdge {
  from: string;
  to: string;
}

export interface PlacedNode extends MapNode {
  x: number;
  y: number;
  lane: number;
  r: number;
  /** The title and year sit above the dot (else below). */
  above: boolean;
  muted: boolean;
}

export interface PlacedEdge extends MapEdge {
  d: string;
}

export interface MapLayout {
  lanes: Array<{ court: string; y: number; height: number }>;
  nodes: PlacedNode[];
  edges: PlacedEdge[];
  height: number;
}

const courtName = (court: string | null) => court ?? 'Other courts';

/** "Colo." first, "Colo. App." second, the others in order of appearance. */
export function laneOrder(nodes: readonly MapNode[]): string[] {
  const seen: string[] = [];
  for (const node of nodes) {
    const court = courtName(node.court);
    if (!seen.includes(court)) seen.push(court);
  }
  const rank = (court: string) => (court === 'Colo.' ? 0 : court === 'Colo. App.' ? 1 : 2);
  return seen
    .map((court, index) => ({ court, index }))
    .sort((a, b) => rank(a.court) - rank(b.court) || a.index - b.index)
    .map((entry) => entry.court);
}

function byYearThenTitle(a: MapNode, b: MapNode): number {
  const year = (a.year ?? 0) - (b.year ?? 0);
  return year !== 0 ? year : a.title.localeCompare(b.title);
}

/** The arc between two dots, bowed to the left of the direction of travel. */
export function arrowPath(from: { x: number; y: number }, to: { x: number; y: number }, r: number): string {
  const dx = to.x - from.x;
  const dy = to.y - from.y;
  const length = Math.hypot(dx, dy) || 1;
  const ux = dx / length;
  const uy = dy / length;
  const sx = from.x + ux * r;
  const sy = from.y + uy * r;
  const ex = to.x - ux * (r + 2);
  const ey = to.y - uy * (r + 2);
  const bow = Math.min(60, length * 0.2);
  const cx = (sx + ex) / 2 - uy * bow;
  const cy = (sy + ey) / 2 + ux * bow;
  // The head is two short strokes along the curve's last direction, part of the same path, so
  // that every arrow of the map can be one path without markers.
  const tx = ex - cx;
  const ty = ey - cy;
  const tangent = Math.hypot(tx, ty) || 1;
  const hx = (tx / tangent) * 6;
  const hy = (ty / tangent) * 6;
  const f = (value: number) => value.toFixed(1);
  return (
    `M${f(sx)},${f(sy)} Q${f(cx)},${f(cy)} ${f(ex)},${f(ey)}` +
    ` M${f(ex - hx - hy * 0.6)},${f(ey - hy + hx * 0.6)} L${f(ex)},${f(ey)} L${f(ex - hx + hy * 0.6)},${f(ey - hy - hx * 0.6)}`
  );
}

export function layoutMap(nodes: readonly MapNode[], edges: readonly MapEdge[]): MapLayout {
  const courts = laneOrder(nodes);
  const lane = new Map(courts.map((court, index) => [court, index]));
  const sorted = [...nodes].sort(byYearThenTitle);
  const n = sorted.length;
  const step = ((MAP_WIDTH - 110 - 70) / Math.max(1, n - 1)) * 0.96;
  const inLane = new Map<number, number>();
  const placed = sorted.map((node, index): PlacedNode => {
    const laneIndex = lane.get(courtName(node.court))!;
    const order = inLane.get(laneIndex) ?? 0;
    inLane.set(laneIndex, order + 1);
    return {
      ...node,
      x: 130 + index * step,
      y: TOP + laneIndex * LANE_HEIGHT + LANE_HEIGHT / 2,
      lane: laneIndex,
      r: node.court === 'Colo.' && node.weight === 'controlling' ? 11 : 9,
      above: order % 2 === 1,
      muted: node.weight === 'persuasive',
    };
  });
  const byId = new Map(placed.map((node) => [node.id, node]));
  const drawn: PlacedEdge[] = [];
  for (const edge of edges) {
    const from = byId.get(edge.from);
    const to = byId.get(edge.to);
    if (!from || !to || from === to) continue;
    drawn.push({ ...edge, d: arrowPath(from, to, to.r) });
  }
  return {
    lanes: courts.map((court, index) => ({ court, y: TOP + index * LANE_HEIGHT, height: LANE_HEIGHT })),
    nodes: placed,
    edges: drawn,
    height: TOP * 2 + courts.length * LANE_HEIGHT,
  };
}
