// The citation map with 1,000 decisions and 5,000 citations, against a bare SVG of the same dots
// and curves built in the same page: its first draw, and a change of the selected decision.
import { flushSync } from 'react-dom';
import { createRoot, type Root } from 'react-dom/client';

import '../../src/app/app.css';
import { layoutMap, MAP_WIDTH, type MapEdge, type MapLayout, type MapNode } from '../../src/areas/authority/mapLayout';
import { MapPicture } from '../../src/areas/authority/views/CitationMap';
import { bench, exposeBenchmarks } from '../bench';
import './bench.css';

const COURTS = ['Colo.', 'Colo. App.', '10th Cir.', 'D. Colo.', 'Wyo.'];
const WEIGHTS = ['controlling', 'potentially', 'persuasive', 'outside'] as const;

const NODES: MapNode[] = Array.from({ length: 1000 }, (_, i) => ({
  id: `d${i}`,
  title: `Decision ${i + 1} v. Party ${(i * 37) % 1000}`,
  court: COURTS[(i * 7) % COURTS.length]!,
  year: 1950 + (i % 75),
  weight: WEIGHTS[i % WEIGHTS.length]!,
}));

// Each decision cites five others (a fixed pseudo-random pattern, the same in every run).
const EDGES: MapEdge[] = Array.from({ length: 5000 }, (_, i) => {
  const from = Math.floor(i / 5);
  const to = (from * 31 + (i % 5) * 197 + 11) % 1000;
  return { from: `d${from}`, to: `d${to === from ? (to + 1) % 1000 : to}` };
});

const SVG = 'http://www.w3.org/2000/svg';

function bareSvg(host: HTMLElement, layout: MapLayout, selected: string | null): void {
  const svg = document.createElementNS(SVG, 'svg');
  svg.setAttribute('viewBox', `0 0 ${MAP_WIDTH} ${layout.height}`);
  svg.setAttribute('width', String(MAP_WIDTH));
  svg.setAttribute('height', String(layout.height));
  for (const lane of layout.lanes) {
    const rect = document.createElementNS(SVG, 'rect');
    rect.setAttribute('x', '0');
    rect.setAttribute('y', String(lane.y));
    rect.setAttribute('width', String(MAP_WIDTH));
    rect.setAttribute('height', String(lane.height));
    rect.setAttribute('fill', '#f4f2ee');
    svg.append(rect);
  }
  for (const edge of layout.edges) {
    const path = document.createElementNS(SVG, 'path');
    path.setAttribute('d', edge.d);
    const on = selected !== null && (edge.from === selected || edge.to === selected);
    path.setAttribute('fill', 'none');
    path.setAttribute('stroke', on ? '#2f5bd3' : '#c9c4bb');
    path.setAttribute('stroke-width', on ? '2' : '1');
    if (selected !== null && !on) path.setAttribute('opacity', '0.45');
    svg.append(path);
  }
  for (const node of layout.nodes) {
    const group = document.createElementNS(SVG, 'g');
    const circle = document.createElementNS(SVG, 'circle');
    circle.setAttribute('cx', String(node.x));
    circle.setAttribute('cy', String(node.y));
    circle.setAttribute('r', String(node.r));
    const text = document.createElementNS(SVG, 'text');
    text.setAttribute('x', String(node.x));
    text.setAttribute('y', String(node.above ? node.y - node.r - 14 : node.y + node.r + 14));
    text.textContent = node.title;
    group.append(circle, text);
    svg.append(group);
  }
  host.append(svg);
}

const noop = () => undefined;

bench('citation map first draw, 1,000 decisions and 5,000 citations', {
  run: (host) => {
    const root = createRoot(host);
    flushSync(() =>
      root.render(<MapPicture layout={layoutMap(NODES, EDGES)} selected={null} filter="" onSelect={noop} onOpen={noop} />),
    );
    return () => root.unmount();
  },
  reference: (host) => bareSvg(host, layoutMap(NODES, EDGES), null),
  referenceLabel: 'bare SVG of the same dots and curves',
  target: 1.5,
});

// The selection change: the drawn map takes a new selected decision; the reference draws the
// bare SVG again with that selection.
const LAYOUT = layoutMap(NODES, EDGES);
let mounted: { root: Root; host: HTMLElement } | null = null;
let turn = 0;

function mountedMap(): Root {
  if (!mounted) {
    const host = document.createElement('div');
    document.body.append(host);
    const root = createRoot(host);
    flushSync(() => root.render(<MapPicture layout={LAYOUT} selected={null} filter="" onSelect={noop} onOpen={noop} />));
    mounted = { root, host };
  }
  return mounted.root;
}

bench('citation map selection change, 1,000 decisions and 5,000 citations', {
  run: () => {
    const root = mountedMap();
    turn += 1;
    const selected = `d${(turn * 97) % 1000}`;
    flushSync(() => root.render(<MapPicture layout={LAYOUT} selected={selected} filter="" onSelect={noop} onOpen={noop} />));
  },
  reference: (host) => bareSvg(host, LAYOUT, `d${(turn * 97) % 1000}`),
  referenceLabel: 'bare SVG of the same dots and curves drawn with the selection',
  target: 0.5,
  warmup: 1,
});

exposeBenchmarks();
