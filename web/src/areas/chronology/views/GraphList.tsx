// The Case graph area: the graph of the case's people, evidence, facts and counts under the
// toolbar, with the inspector of the selected node. The graph is read whenever the view is shown,
// and once more 150 ms after a burst of changes elsewhere in the case.
import { useQuery } from '@tanstack/react-query';
import { useCallback, useEffect, useMemo, useState } from 'react';

import { queryClient } from '../../../service/queryClient';
import type { AreaListProps } from '../../../shared/viewContext/context';
import { isItemKind } from '../../../shared/viewContext/itemKinds';
import { countOf } from '../../../shared/format/format';
import { readOf } from '../../../shared/readFailed';
import { chronologyKeys, graphQuery } from '../data';
import { rereadScheduler } from '../graphLayout';
import { GraphCanvas } from './Graph';
import { NodeInspector } from './NodeInspector';
import './chronology.css';
import '../../../shared/listView/listView.css';

/** Reads the graph again 150 ms after another query of the case is invalidated; one read per burst. */
function useRereadAfterChanges(matterId: string): void {
  useEffect(() => {
    const own = chronologyKeys.key('graph', matterId);
    const scheduler = rereadScheduler(() => void queryClient.refetchQueries({ queryKey: own, exact: true }));
    const stop = queryClient.getQueryCache().subscribe((event) => {
      if (event.type !== 'updated' || event.action.type !== 'invalidate') return;
      const key = event.query.queryKey;
      if (key[2] !== matterId) return;
      if (key[0] === own[0] && key[1] === own[1]) return;
      scheduler.note();
    });
    return () => {
      stop();
      scheduler.cancel();
    };
  }, [matterId]);
}

export function GraphList({ context }: AreaListProps) {
  const { matterId } = context;
  const graph = useQuery(graphQuery(matterId));
  const read = readOf(graph);
  useRereadAfterChanges(matterId);
  const [filter, setFilter] = useState('');
  const [selected, setSelected] = useState<string | null>(null);
  const data = graph.data;
  const nodeIds = useMemo(() => new Set(data?.nodes.map((node) => node.id) ?? []), [data]);
  const current = selected && nodeIds.has(selected) ? selected : null;

  const status = useMemo(() => {
    if (!data) return null;
    if (current) {
      const node = data.nodes.find((candidate) => candidate.id === current)!;
      const links = data.edges.filter((edge) => edge.from === current || edge.to === current).length;
      return `${node.label} · ${links} ${links === 1 ? 'link' : 'links'}`;
    }
    return `${countOf(data.nodes.length, 'node')} · ${countOf(data.edges.length, 'link')}`;
  }, [data, current]);
  useEffect(() => {
    context.setStatus(status);
  }, [context, status]);
  useEffect(() => () => context.setStatus(null), [context]);

  const open = useCallback(
    (id: string) => {
      const node = data?.nodes.find((candidate) => candidate.id === id);
      if (node && isItemKind(node.ref.kind)) context.openItem(node.ref.kind, node.ref.id, node.label);
    },
    [data, context],
  );

  const node = current ? data?.nodes.find((candidate) => candidate.id === current) : undefined;
  return (
    <div className="list-split chron-view">
      <GraphCanvas
        graph={data ?? null}
        read={read}
        filter={filter}
        onFilter={setFilter}
        selected={current}
        onSelect={setSelected}
        onOpen={open}
        inspector={{ shown: context.inspector, toggle: context.toggleInspector }}
      />
      {context.inspector && node && data && (
        <NodeInspector graph={data} nodeId={node.id} onSelect={setSelected} onOpen={open} />
      )}
    </div>
  );
}
