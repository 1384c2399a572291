// Where the case graph puts things: four columns of boxes (people, evidence, facts, counts), the
// curves between them, and the view transform (fit, zoom about a point, clamps).
import { NODE_KINDS, type GraphEdgeView, type GraphNodeView, type GraphView, type NodeKind } from './records';

export const COLUMN_GAP = 290;
export const ROW_GAP = 62;
export const NODE_WIDTH = 196;
export const NODE_HEIGHT = 48;
export const TITLE_RISE = 18;
export const LABEL_MAX = 24;
export const SUBLABEL_MAX = 28;

export const FIT_MIN = 0.3;
export const FIT_MAX = 1.2;
export const ZOOM_MIN = 0.3;
export const ZOOM_MAX = 3;
export const ZOOM_STEP = 1.2;

export interface PlacedNode extends GraphNodeView {
  x: number;
  y: number;
  column: number;
}

export interface GraphLayout {
  nodes: PlacedNode[];
  byId: Map<string, PlacedNode>;
  edges: GraphEdgeView[];
  columns: Array<{ kind: NodeKind; title: string; x: number; y: number }>;
  width: number;
  height: number;
}

export function cut(text: string, max: number): string {
  const chars = Array.from(text);
  return chars.length <= max ? text : `${chars.slice(0, max - 1).join('')}…`;
}

/** Columns 290 apart; rows 62 apart, each column centred against the tallest. */
export function layoutGraph(graph: GraphView): GraphLayout {
  const groups = NODE_KINDS.map(({ kind }) => graph.nodes.filter((node) => node.kind === kind));
  const tallest = Math.max(1, ...groups.map((group) => group.length));
  const nodes: PlacedNode[] = [];
  groups.forEach((group, column) => {
    const offset = ((tallest - group.length) * ROW_GAP) / 2;
    group.forEach((node, row) => nodes.push({ ...node, column, x: column * COLUMN_GAP, y: offset + row * ROW_GAP }));
  });
  const byId = new Map(nodes.map((node) => [node.id, node]));
  return {
    nodes,
    byId,
    edges: graph.edges.filter((edge) => byId.has(edge.from) && byId.has(edge.to)),
    columns: NODE_KINDS.map(({ kind, title }, column) => ({ kind, title, x: column * COLUMN_GAP, y: -TITLE_RISE })),
    width: (NODE_KINDS.length - 1) * COLUMN_GAP + NODE_WIDTH,
    height: (tallest - 1) * ROW_GAP + NODE_HEIGHT,
  };
}

/** The curve's ends and how far its control points stand out from them, sideways. */
export interface Curve {
  x1: number;
  y1: number;
  x2: number;
  y2: number;
  bend: number;
}

/** The curve from the right side of the left node to the left side of the right one. */
export function edgeCurve(a: PlacedNode, b: PlacedNode): Curve {
  const [left, right] = a.x <= b.x ? [a, b] : [b, a];
  const x1 = left.x + NODE_WIDTH;
  const x2 = right.x;
  return { x1, y1: left.y + NODE_HEIGHT / 2, x2, y2: right.y + NODE_HEIGHT / 2, bend: Math.max(40, (x2 - x1) / 2) };
}

export function curvePath({ x1, y1, x2, y2, bend }: Curve): string {
  return `M${x1},${y1} C${x1 + bend},${y1} ${x2 - bend},${y2} ${x2},${y2}`;
}

export interface Transform {
  scale: number;
  x: number;
  y: number;
}

export const clamp = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value));

/** Fits the graph into the view: scale clamped to 0.3–1.2, centred, then shifted down 12 × scale. */
export function fitTransform(width: number, height: number, graphWidth: number, graphHeight: number): Transform {
  const scale = clamp(Math.min(width / (graphWidth + 80), height / (graphHeight + 110)), FIT_MIN, FIT_MAX);
  return {
    scale,
    x: (width - graphWidth * scale) / 2,
    y: (height - graphHeight * scale) / 2 + 12 * scale,
  };
}

/** Zooms by `factor` about the view point (px, py), the scale clamped to 0.3–3. */
export function zoomAbout(transform: Transform, factor: number, px: number, py: number): Transform {
  const scale = clamp(transform.scale * factor, ZOOM_MIN, ZOOM_MAX);
  const ratio = scale / transform.scale;
  return { scale, x: px - (px - transform.x) * ratio, y: py - (py - transform.y) * ratio };
}

export interface WheelStep {
  kind: 'zoom' | 'pan';
  factor?: number;
  dx?: number;
}

/**
 * What a wheel movement does: with Ctrl (or Command) it zooms by e^(−Δy × 0.01); a mostly
 * vertical movement zooms by e^(−Δy × 0.0018); otherwise it pans sideways.
 */
export function wheelStep(deltaX: number, deltaY: number, modifier: boolean): WheelStep {
  if (modifier) return { kind: 'zoom', factor: Math.exp(-deltaY * 0.01) };
  if (Math.abs(deltaY) >= Math.abs(deltaX)) return { kind: 'zoom', factor: Math.exp(-deltaY * 0.0018) };
  return { kind: 'pan', dx: -deltaX };
}

/** The nodes linked to `id` by an edge, itself included. */
export function neighbourhood(edges: readonly GraphEdgeView[], id: string): Set<string> {
  const linked = new Set([id]);
  for (const edge of edges) {
    if (edge.from === id) linked.add(edge.to);
    if (edge.to === id) linked.add(edge.from);
  }
  return linked;
}

/** Nodes outside the filter, or not linked to the selected node, fade. */
export function fadedNodes(
  nodes: readonly GraphNodeView[],
  edges: readonly GraphEdgeView[],
  filter: string,
  selected: string | null,
): Set<string> {
  const wanted = filter.trim().toLowerCase();
  const linked = selected ? neighbourhood(edges, selected) : null;
  const faded = new Set<string>();
  for (const node of nodes) {
    const matches =
      wanted === '' || node.label.toLowerCase().includes(wanted) || (node.sublabel ?? '').toLowerCase().includes(wanted);
    if (!matches || (linked && !linked.has(node.id))) faded.add(node.id);
  }
  return faded;
}

/**
 * One re-read after a burst of invalidations: the first starts a wait of `delay` ms, the ones
 * that follow within it join it, and when it ends `read` runs once.
 */
export function rereadScheduler(
  read: () => void,
  delay = 150,
  timers: { set: (run: () => void, ms: number) => unknown; clear: (handle: unknown) => void } = {
    set: (run, ms) => setTimeout(run, ms),
    clear: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
  },
): { note: () => void; cancel: () => void } {
  let pending: unknown = null;
  return {
    note() {
      if (pending !== null) return;
      pending = timers.set(() => {
        pending = null;
        read();
      }, delay);
    },
    cancel() {
      if (pending !== null) timers.clear(pending);
      pending = null;
    },
  };
}
