// The Citation map tab: a lane per court, the decisions in time order, arrows from citing to cited.
import { useQuery } from '@tanstack/react-query';
import { memo, useEffect, useMemo, useState } from 'react';

import { countOf } from '../../../shared/format/format';
import type { AreaContext } from '../../../shared/viewContext/context';
import { authorityQueries } from '../../../shared/authority/data';
import { ReadFailed, readOf } from '../../../shared/readFailed';
import { layoutMap, MAP_WIDTH, type MapLayout, type MapNode } from '../mapLayout';
import './map.css';

export interface MapPictureProps {
  layout: MapLayout;
  selected: string | null;
  filter: string;
  onSelect: (id: string | null) => void;
  onOpen: (node: MapNode) => void;
}

/** The drawing: every arrow in one path, redrawn only with the map; a selection adds its own few. */
export const MapPicture = memo(function MapPicture({ layout, selected, filter, onSelect, onOpen }: MapPictureProps) {
  const wanted = filter.trim().toLowerCase();
  // Every arrow in one path; those of the selected decision are drawn again over it.
  const allEdges = useMemo(() => layout.edges.map((edge) => edge.d).join(' '), [layout]);
  return (
    <svg
      className={selected ? 'au-map has-selection' : 'au-map'}
      viewBox={`0 0 ${MAP_WIDTH} ${layout.height}`}
      width={MAP_WIDTH}
      height={layout.height}
      role="group"
      aria-label="Citation map"
      onClick={() => onSelect(null)}
    >
      {layout.lanes.map((lane, index) => (
        <g key={lane.court}>
          <rect className={index % 2 === 0 ? 'au-lane' : 'au-lane alt'} x={0} y={lane.y} width={MAP_WIDTH} height={lane.height} />
          <text className="au-lane-name" x={12} y={lane.y + 20}>
            {lane.court}
          </text>
        </g>
      ))}
      <path className="au-edges" d={allEdges} />
      {selected !== null &&
        layout.edges
          .filter((edge) => edge.from === selected || edge.to === selected)
          .map((edge) => <path key={`${edge.from}>${edge.to}`} d={edge.d} data-from={edge.from} data-to={edge.to} className="au-edge on" />)}
      {layout.nodes.map((node) => {
        const faded = wanted !== '' && !node.title.toLowerCase().includes(wanted);
        const classes = ['au-node', node.muted ? 'muted' : '', node.id === selected ? 'selected' : '', faded ? 'faded' : ''].filter(Boolean).join(' ');
        return (
          <g
            key={node.id}
            className={classes}
            data-id={node.id}
            tabIndex={0}
            role="button"
            aria-label={`${node.title}${node.year ? `, ${node.year}` : ''}`}
            aria-pressed={node.id === selected}
            onClick={(event) => {
              event.stopPropagation();
              onSelect(node.id);
            }}
            onDoubleClick={(event) => {
              event.stopPropagation();
              onOpen(node);
            }}
            onKeyDown={(event) => {
              if (event.key === 'Enter') onOpen(node);
              else if (event.key === ' ') {
                event.preventDefault();
                onSelect(node.id);
              }
            }}
          >
            <circle cx={node.x} cy={node.y} r={node.r} />
            <text x={node.x} y={node.above ? node.y - node.r - 14 : node.y + node.r + 14} textAnchor="middle">
              {node.title.length > 22 ? node.title.slice(0, 21) + '…' : node.title}
            </text>
            <text className="au-year" x={node.x} y={node.above ? node.y - node.r - 3 : node.y + node.r + 26} textAnchor="middle">
              {node.year ?? ''}
            </text>
          </g>
        );
      })}
    </svg>
  );
});

export function CitationMapTab({ context, filter, onCount }: { context: AreaContext; filter: string; onCount: (count: number | null) => void }) {
  const map = useQuery(authorityQueries.map(context.matterId));
  const read = readOf(map);
  const [selected, setSelected] = useState<string | null>(null);
  const layout = useMemo(() => (map.data ? layoutMap(map.data.nodes, map.data.edges) : null), [map.data]);
  const count = map.data ? map.data.nodes.length : null;
  useEffect(() => onCount(count), [count, onCount]);
  const { setStatus } = context;
  useEffect(() => {
    setStatus(count === null ? null : selected ? '1 selected' : countOf(count, 'case'));
  }, [setStatus, selected, count]);
  if (read.failed) return <ReadFailed error={read.error} onRetry={read.retry} />;
  if (read.loading) return <div className="view-state">Loading…</div>;
  if (!layout || layout.nodes.length === 0) return <div className="view-state">No citations to map</div>;
  return (
    <div className="au-map-scroll">
      <MapPicture
        layout={layout}
        selected={selected}
        filter={filter}
        onSelect={setSelected}
        onOpen={(node) => context.openItem('authority', node.id, node.title)}
      />
    </div>
  );
}
