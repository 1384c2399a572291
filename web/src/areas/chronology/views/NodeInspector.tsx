// The inspector beside the case graph: the selected node and the nodes it links to.
import { Network } from 'lucide-react';

import { isItemKind } from '../../../shared/viewContext/itemKinds';
import { Inspector } from '../../../shared/inspector';
import { LinkText } from '../../../shared/LinkText';
import { NODE_KIND_LABELS, NODE_KINDS, type GraphEdgeView, type GraphView } from '../data';
import './chronology.css';
import '../../../shared/listView/listView.css';

export function NodeInspector({
  graph,
  nodeId,
  onSelect,
  onOpen,
}: {
  graph: GraphView;
  nodeId: string;
  onSelect: (id: string) => void;
  onOpen: (id: string) => void;
}) {
  const node = graph.nodes.find((candidate) => candidate.id === nodeId)!;
  const order = new Map(NODE_KINDS.map(({ kind }, at) => [kind, at]));
  const linked = graph.edges
    .filter((edge) => edge.from === nodeId || edge.to === nodeId)
    .map((edge) => ({ edge, other: graph.nodes.find((candidate) => candidate.id === (edge.from === nodeId ? edge.to : edge.from)) }))
    .filter((entry): entry is { edge: GraphEdgeView; other: NonNullable<typeof entry.other> } => entry.other !== undefined)
    .sort((a, b) => (order.get(a.other.kind) ?? 0) - (order.get(b.other.kind) ?? 0));
  const group = (kinds: readonly string[]) => linked.filter((entry) => kinds.includes(entry.edge.kind));
  const supports = group(['SUPPORTS', 'CORROBORATES']);
  const contextLinks = group(['CONTEXT']);
  const against = group(['CONTRADICTS']);
  const list = (entries: typeof linked) => (
    <ul className="chron-list">
      {entries.map(({ edge, other }, at) => (
        <li key={`${other.id}-${at}`}>
          <LinkText onOpen={() => onSelect(other.id)}>
            {other.label}
          </LinkText>
          {(edge.label ?? other.sublabel) && <span className="detail">{edge.label ?? other.sublabel}</span>}
        </li>
      ))}
    </ul>
  );
  const openable = isItemKind(node.ref.kind);
  return (
    <Inspector
      icon={Network}
      title={node.label}
      subtitle={node.sublabel ?? NODE_KIND_LABELS[node.kind]}
      fields={[
        { label: 'Kind', value: NODE_KIND_LABELS[node.kind] },
        { label: 'Links', value: String(linked.length) },
        { label: 'Cuts against', value: against.length > 0 ? String(against.length) : null },
      ]}
      sections={[
        ...(openable
          ? [{ title: 'Item', content: <button type="button" className="btn" onClick={() => onOpen(node.id)}>Open</button> }]
          : []),
        ...(supports.length > 0 ? [{ title: 'Supports', count: supports.length, content: list(supports) }] : []),
        ...(contextLinks.length > 0 ? [{ title: 'Context', count: contextLinks.length, content: list(contextLinks) }] : []),
        ...(against.length > 0 ? [{ title: 'Cuts against', count: against.length, content: list(against) }] : []),
      ]}
    />
  );
}
