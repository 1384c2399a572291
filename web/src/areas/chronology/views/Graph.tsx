// The case graph drawn: people, evidence, facts and counts in four columns with the links between
// them, as SVG (labels are text nodes). The view zooms and pans; a selection or the filter fades
// what is not linked.
import { Maximize, ZoomIn, ZoomOut } from 'lucide-react';
import { memo, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent, type PointerEvent } from 'react';

import { ListToolbar } from '../../../shared/grid';
import { READ_DONE, ReadFailed, type ReadState } from '../../../shared/readFailed';
import { NODE_KINDS, type GraphView } from '../data';
import {
  cut,
  fadedNodes,
  fitTransform,
  LABEL_MAX,
  layoutGraph,
  NODE_HEIGHT,
  NODE_WIDTH,
  SUBLABEL_MAX,
  wheelStep,
  zoomAbout,
  ZOOM_STEP,
  type GraphLayout,
  type PlacedNode,
  type Transform,
} from '../graphLayout';
import { drawnArea, inArea, placeEdges, visibleArea, type Area, type DrawnEdge } from '../graphWindow';
import './chronology.css';
import '../../../shared/listView/listView.css';

const DRAG_PX = 4;

/** Edge kinds drawn dashed (see chronology.css). */
const DASHED = new Set(['CONTRADICTS']);

function useSize(element: React.RefObject<HTMLElement | null>): { width: number; height: number } {
  const [size, setSize] = useState({ width: 0, height: 0 });
  useLayoutEffect(() => {
    const target = element.current;
    if (!target) return;
    const measure = () =>
      setSize((was) => (was.width === target.clientWidth && was.height === target.clientHeight ? was : { width: target.clientWidth, height: target.clientHeight }));
    measure();
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(measure);
    observer.observe(target);
    return () => observer.disconnect();
  }, [element]);
  return size;
}

export interface GraphCanvasProps {
  graph: GraphView | null;
  /** Where the graph's read stands. */
  read?: ReadState;
  filter: string;
  onFilter: (text: string) => void;
  selected: string | null;
  onSelect: (id: string | null) => void;
  onOpen: (id: string) => void;
  inspector?: { shown: boolean; toggle: () => void };
}

/** The toolbar and the drawing; it holds its own view transform. */
export function GraphCanvas({ graph, read = READ_DONE, filter, onFilter, selected, onSelect, onOpen, inspector }: GraphCanvasProps) {
  const box = useRef<HTMLDivElement>(null);
  const size = useSize(box);
  const layout = useMemo(() => (graph ? layoutGraph(graph) : null), [graph]);
  const [transform, setTransform] = useState<Transform | null>(null);
  const fitted = useRef(false);
  const drag = useRef<{ x: number; y: number; from: Transform; moved: boolean } | null>(null);

  const fit = useCallback(() => {
    if (!layout || size.width === 0) return;
    setTransform(fitTransform(size.width, size.height, layout.width, layout.height));
  }, [layout, size.width, size.height]);

  useLayoutEffect(() => {
    if (fitted.current || !layout || size.width === 0 || size.height === 0) return;
    fitted.current = true;
    fit();
  }, [layout, size.width, size.height, fit]);

  const zoomCentre = (factor: number) =>
    setTransform((was) => (was ? zoomAbout(was, factor, size.width / 2, size.height / 2) : was));

  // The wheel listener is added by hand: React's is passive, and the page must not scroll too.
  useEffect(() => {
    const target = box.current;
    if (!target) return;
    const onWheel = (event: WheelEvent) => {
      event.preventDefault();
      const step = wheelStep(event.deltaX, event.deltaY, event.ctrlKey || event.metaKey);
      const rect = target.getBoundingClientRect();
      setTransform((was) => {
        if (!was) return was;
        if (step.kind === 'pan') return { ...was, x: was.x + (step.dx ?? 0) };
        return zoomAbout(was, step.factor ?? 1, event.clientX - rect.left, event.clientY - rect.top);
      });
    };
    target.addEventListener('wheel', onWheel, { passive: false });
    return () => target.removeEventListener('wheel', onWheel);
  }, []);

  // The part of the graph drawn follows the view only once the view leaves it (or is far smaller):
  // a pan, a zoom or a selection touches the nodes near the view, never all of them.
  const edges = useMemo(() => (layout ? placeEdges(layout) : []), [layout]);
  const [area, setArea] = useState<Area | null>(null);
  const wantedArea = transform && size.width > 0 && size.height > 0 ? drawnArea(area, visibleArea(transform, size.width, size.height)) : null;
  if (wantedArea !== area) setArea(wantedArea);
  const drawn = useMemo(() => (layout && wantedArea ? inArea(layout.nodes, edges, wantedArea, DASHED) : null), [layout, edges, wantedArea]);

  const faded = useMemo(() => (graph ? fadedNodes(graph.nodes, graph.edges, filter, selected) : new Set<string>()), [graph, filter, selected]);

  const nodeAt = (target: EventTarget | null): string | null =>
    target instanceof Element ? (target.closest('[data-node]')?.getAttribute('data-node') ?? null) : null;

  const onPointerDown = (event: PointerEvent) => {
    if (event.button !== 0 || !transform) return;
    drag.current = { x: event.clientX, y: event.clientY, from: transform, moved: false };
  };
  const onPointerMove = (event: PointerEvent) => {
    const start = drag.current;
    if (!start) return;
    const dx = event.clientX - start.x;
    const dy = event.clientY - start.y;
    if (!start.moved && Math.hypot(dx, dy) < DRAG_PX) return;
    if (!start.moved) (event.currentTarget as Element).setPointerCapture?.(event.pointerId);
    start.moved = true;
    setTransform({ ...start.from, x: start.from.x + dx, y: start.from.y + dy });
  };
  const onPointerUp = (event: PointerEvent) => {
    const start = drag.current;
    drag.current = null;
    if (!start || start.moved) return;
    onSelect(nodeAt(event.target));
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Escape') onSelect(null);
    else if (event.key === 'Enter' && selected) onOpen(selected);
    else if (event.key === '=' || event.key === '+') zoomCentre(ZOOM_STEP);
    else if (event.key === '-') zoomCentre(1 / ZOOM_STEP);
    else if (event.key === '0') fit();
    else return;
    event.preventDefault();
  };

  const empty = graph !== null && graph.nodes.length === 0;
  return (
    <div className="list-view chron-graph-wrap">
      <ListToolbar wrapping title="Case graph" total={graph?.nodes.length} inspector={inspector} filter={{ value: filter, onChange: onFilter }}>
        <button type="button" className="icon-btn" aria-label="Zoom Out" title="Zoom Out" disabled={!transform} onClick={() => zoomCentre(1 / ZOOM_STEP)}>
          <ZoomOut aria-hidden />
        </button>
        <span className="chron-zoom" aria-live="polite">
          {transform ? `${Math.round(transform.scale * 100)}%` : ''}
        </span>
        <button type="button" className="icon-btn" aria-label="Zoom In" title="Zoom In" disabled={!transform} onClick={() => zoomCentre(ZOOM_STEP)}>
          <ZoomIn aria-hidden />
        </button>
        <button type="button" className="icon-btn" aria-label="Fit to Window" title="Fit to Window" disabled={!transform} onClick={fit}>
          <Maximize aria-hidden />
        </button>
      </ListToolbar>
      <div
        ref={box}
        className="chron-graph"
        tabIndex={0}
        role="application"
        aria-label="Case graph"
        onKeyDown={onKeyDown}
        onPointerDown={onPointerDown}
        onPointerMove={onPointerMove}
        onPointerUp={onPointerUp}
        onPointerCancel={() => (drag.current = null)}
        onDoubleClick={(event) => {
          const id = nodeAt(event.target);
          if (id) onOpen(id);
        }}
      >
        {read.loading && <div className="chron-state">Loading…</div>}
        {read.failed && <ReadFailed error={read.error} onRetry={read.retry} />}
        {empty && <div className="chron-state">Nothing linked yet</div>}
        {/* The drawing waits for its first transform (the fit, set before the frame is drawn):
            drawn first unscaled, every label would be laid out twice, once more at the new scale. */}
        {layout && !empty && transform && drawn && (
          <svg
            aria-hidden={false}
            role="img"
            aria-label="Case graph"
            style={{ transform: `translate(${transform.x}px, ${transform.y}px) scale(${transform.scale})` }}
          >
            <Drawing layout={layout} nodes={drawn.nodes} edges={drawn.edges} faded={faded} selected={selected} />
          </svg>
        )}
        {layout && !empty && (
          <div className="chron-legend">
            {NODE_KINDS.map(({ kind, title }) => (
              <span key={kind}>
                <i className={`swatch ${kind}`} />
                {title}
              </span>
            ))}
            <span>
              <i className="line" />
              Supports
            </span>
            <span>
              <i className="line against" />
              Cuts against
            </span>
          </div>
        )}
      </div>
    </div>
  );
}

interface DrawingProps {
  layout: GraphLayout;
  nodes: readonly PlacedNode[];
  edges: readonly DrawnEdge[];
  faded: ReadonlySet<string>;
  selected: string | null;
}

const Drawing = memo(function Drawing({ layout, nodes, edges, faded, selected }: DrawingProps) {
  return (
    <>
      {layout.columns.map((column) => (
        <text key={column.kind} className="col-title" x={column.x} y={column.y}>
          {column.title}
        </text>
      ))}
      <Edges edges={edges} faded={faded} />
      <g>
        {nodes.map((node) => (
          <Node key={node.id} node={node} faded={faded.has(node.id)} selected={node.id === selected} />
        ))}
      </g>
    </>
  );
});

/**
 * The edges as one path for each kind: thousands of edges cost the page a few elements.
 *
 * While anything is faded, every edge in the drawn area is drawn faint underneath and the ones
 * the selection or filter keeps are drawn again in full over them, as a faded edge lay under the
 * others before. The faint layer holds the same edges whichever node is selected, so a new
 * selection leaves it as it is, and the engine paints again only the few edges that changed look
 * rather than every edge in view; an edge drawn in full over its own faint copy looks as it did.
 *
 * A dashed kind is the exception: the engine dashes a path whole, every dash of it, for each
 * tile it paints, so one path of hundreds of long dashed curves took seconds to paint. Each
 * piece of a dashed edge (one for each band of the drawn area it crosses) is a path of its own,
 * and a tile dashes only the pieces that cross it; they sit in one group carrying the look, so
 * a faded group still fades as one shape, as one path did.
 */
const Edges = memo(function Edges({ edges, faded }: { edges: readonly DrawnEdge[]; faded: ReadonlySet<string> }) {
  const kept = edges.filter((edge) => !faded.has(edge.from) && !faded.has(edge.to));
  const anyFaded = kept.length < edges.length;
  return (
    <g>
      {anyFaded && <EdgeLayer key="faint" edges={edges} faded />}
      <EdgeLayer key="full" edges={anyFaded ? kept : edges} faded={false} />
    </g>
  );
});

const EdgeLayer = memo(function EdgeLayer({ edges, faded }: { edges: readonly DrawnEdge[]; faded: boolean }) {
  const kinds = new Map<string, DrawnEdge[]>();
  for (const edge of edges) {
    let parts = kinds.get(edge.kind);
    if (!parts) kinds.set(edge.kind, (parts = []));
    parts.push(edge);
  }
  const look = (kind: string) => `edge ${faded ? 'faded ' : ''}${kind}`;
  return (
    <>
      {[...kinds].map(([kind, parts]) =>
        DASHED.has(kind) ? (
          <g key={kind} className={look(kind)}>
            {parts.map((edge) => (
              <path key={`${edge.at}:${edge.band}`} d={edge.d} strokeDashoffset={edge.offset || undefined} />
            ))}
          </g>
        ) : (
          <path key={kind} className={look(kind)} d={parts.map((edge) => edge.d).join(' ')} />
        ),
      )}
    </>
  );
});

const Node = memo(function Node({ node, faded, selected }: { node: PlacedNode; faded: boolean; selected: boolean }) {
  return (
    <g
      className={`node${faded ? ' faded' : ''}${selected ? ' selected' : ''}`}
      data-node={node.id}
      transform={`translate(${node.x} ${node.y})`}
    >
      <rect className="box" width={NODE_WIDTH} height={NODE_HEIGHT} rx={6} />
      <rect className={`bar-${node.kind}`} width={4} height={NODE_HEIGHT} rx={2} />
      <text className="label" x={12} y={node.sublabel ? 20 : 29}>
        {cut(node.label, LABEL_MAX)}
      </text>
      {node.sublabel && (
        <text className="sublabel" x={12} y={36}>
          {cut(node.sublabel, SUBLABEL_MAX)}
        </text>
      )}
    </g>
  );
});
