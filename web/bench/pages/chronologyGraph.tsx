// The case graph with 2,000 nodes and 6,000 links, against plain SVG of the same boxes, labels
// and straight lines built in the same page: its first draw, a zoom step and a selection. Each
// side is timed until its frame is on screen: the graph's drawing costs more to raster than to
// lay out, and a clock that stopped before the raster would leave it out (and time it in the
// other side's turn).
import { flushSync } from 'react-dom';
import { createRoot, type Root } from 'react-dom/client';

import '../../src/app/app.css';
import { layoutGraph, NODE_HEIGHT, NODE_WIDTH, type Transform } from '../../src/areas/chronology/graphLayout';
import type { GraphView, NodeKind } from '../../src/areas/chronology/records';
import { GraphCanvas } from '../../src/areas/chronology/views/Graph';
import { bench, exposeBenchmarks } from '../bench';
import './bench.css';

const KINDS: NodeKind[] = ['PERSON', 'EVIDENCE', 'FACT', 'COUNT'];
const SIZES = [200, 800, 900, 100];

const GRAPH: GraphView = (() => {
  const nodes: GraphView['nodes'] = [];
  KINDS.forEach((kind, column) => {
    for (let i = 0; i < SIZES[column]!; i += 1) {
      nodes.push({ id: `${kind}-${i}`, kind, label: `${kind.toLowerCase()} ${i + 1}`, sublabel: `What node ${i + 1} is about`, ref: { kind: 'fact', id: String(i) } });
    }
  });
  const edges: GraphView['edges'] = Array.from({ length: 6000 }, (_, i) => {
    const column = i % 3;
    const from = `${KINDS[column]}-${(i * 31) % SIZES[column]!}`;
    const to = `${KINDS[column + 1]}-${(i * 17 + 5) % SIZES[column + 1]!}`;
    return { from, to, kind: i % 9 === 0 ? 'CONTRADICTS' : 'SUPPORTS', label: null };
  });
  return { nodes, edges };
})();

const LAYOUT = layoutGraph(GRAPH);
const SVG = 'http://www.w3.org/2000/svg';

function plainSvg(host: HTMLElement, transform: Transform, selected: string | null): void {
  const svg = document.createElementNS(SVG, 'svg');
  svg.setAttribute('width', '100%');
  svg.setAttribute('height', '100%');
  const group = document.createElementNS(SVG, 'g');
  group.setAttribute('transform', `translate(${transform.x} ${transform.y}) scale(${transform.scale})`);
  for (const edge of LAYOUT.edges) {
    const a = LAYOUT.byId.get(edge.from)!;
    const b = LAYOUT.byId.get(edge.to)!;
    const line = document.createElementNS(SVG, 'line');
    line.setAttribute('x1', String(a.x + NODE_WIDTH));
    line.setAttribute('y1', String(a.y + NODE_HEIGHT / 2));
    line.setAttribute('x2', String(b.x));
    line.setAttribute('y2', String(b.y + NODE_HEIGHT / 2));
    line.setAttribute('stroke', '#999');
    if (selected && edge.from !== selected && edge.to !== selected) line.setAttribute('opacity', '0.2');
    group.append(line);
  }
  for (const node of LAYOUT.nodes) {
    const rect = document.createElementNS(SVG, 'rect');
    rect.setAttribute('x', String(node.x));
    rect.setAttribute('y', String(node.y));
    rect.setAttribute('width', String(NODE_WIDTH));
    rect.setAttribute('height', String(NODE_HEIGHT));
    rect.setAttribute('fill', node.id === selected ? '#dde6ff' : '#fff');
    rect.setAttribute('stroke', '#888');
    const label = document.createElementNS(SVG, 'text');
    label.setAttribute('x', String(node.x + 12));
    label.setAttribute('y', String(node.y + 20));
    label.textContent = node.label;
    const sub = document.createElementNS(SVG, 'text');
    sub.setAttribute('x', String(node.x + 12));
    sub.setAttribute('y', String(node.y + 36));
    sub.textContent = node.sublabel;
    group.append(rect, label, sub);
  }
  svg.append(group);
  host.append(svg);
}

const noop = () => undefined;
const START: Transform = { scale: 0.3, x: 0, y: 0 };

function Canvas({ selected }: { selected: string | null }) {
  return (
    <div className="list-split chron-view" style={{ height: '100%' }}>
      <GraphCanvas graph={GRAPH} filter="" onFilter={noop} selected={selected} onSelect={noop} onOpen={noop} />
    </div>
  );
}

bench('case graph first paint, 2,000 nodes and 6,000 links', {
  run: (host) => {
    const root = createRoot(host);
    flushSync(() => root.render(<Canvas selected={null} />));
    return () => root.unmount();
  },
  reference: (host) => plainSvg(host, START, null),
  referenceLabel: 'plain SVG of the same boxes, labels and straight lines',
  target: 1.5,
  presented: true,
});

let mounted: { root: Root; host: HTMLElement } | null = null;
let turn = 0;

function mountedGraph(): { root: Root; host: HTMLElement } {
  if (!mounted) {
    const host = document.createElement('div');
    host.className = 'bench-host bench-kept';
    document.body.append(host);
    const root = createRoot(host);
    flushSync(() => root.render(<Canvas selected={null} />));
    mounted = { root, host };
  }
  return mounted;
}

/**
 * The reference's turn in a case that keeps the graph mounted. The graph's host is kept out of
 * the page's flow, where it stands, so each turn's host lies at the same place in view rather than
 * below the graph's window-sized one, past the bottom of the view, where the engine would hardly
 * raster the reference at all. The graph is made clear for the reference's turn (its size, layout
 * and raster kept, so it draws nothing again) and shown once the turn is timed.
 */
function besideMounted(draw: (host: HTMLElement) => void): (host: HTMLElement) => () => void {
  return (host) => {
    const graph = mounted?.host;
    if (graph) graph.style.opacity = '0';
    draw(host);
    return () => {
      if (graph) graph.style.opacity = '';
    };
  };
}

bench('case graph zoom step, 2,000 nodes and 6,000 links', {
  run: () => {
    const { host } = mountedGraph();
    turn += 1;
    const canvas = host.querySelector<HTMLElement>('.chron-graph')!;
    flushSync(() => canvas.dispatchEvent(new KeyboardEvent('keydown', { key: turn % 2 === 0 ? '=' : '-', bubbles: true })));
  },
  reference: besideMounted((host) => plainSvg(host, { ...START, scale: turn % 2 === 0 ? 0.36 : 0.3 }, null)),
  referenceLabel: 'plain SVG drawn again at the new scale',
  target: 0.5,
  warmup: 1,
  presented: true,
});

bench('case graph selection, 2,000 nodes and 6,000 links', {
  run: () => {
    const { root } = mountedGraph();
    turn += 1;
    const selected = `FACT-${(turn * 97) % 900}`;
    flushSync(() => root.render(<Canvas selected={selected} />));
  },
  reference: besideMounted((host) => plainSvg(host, START, `FACT-${(turn * 97) % 900}`)),
  referenceLabel: 'plain SVG drawn again with the selection faded',
  target: 0.5,
  warmup: 1,
  presented: true,
});

exposeBenchmarks();
