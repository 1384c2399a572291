// What a set's screens share: its lines (status, kind, service, counts), its action buttons and
// the link to the production that answers it.
import { formatDate, formatNumber, NONE } from '../../../shared/format/format';
import type { InspectorField } from '../../../shared/inspector';
import type { AreaContext } from '../../../shared/viewContext/context';
import { methodLabel, SET_KINDS, SET_STATUSES } from '../../../service/contract/labels';
import { markAnswered } from '../actions';
import type { SetView } from '../data';
import { canDo, LabelPill, LinkText } from './parts';

const servedText = (set: SetView) => (set.servedAt ? `${formatDate(set.servedAt)} · ${methodLabel(set.servedBy)}` : NONE);

export function setFields(set: SetView): InspectorField[] {
  return [
    { label: 'Status', value: <LabelPill value={SET_STATUSES[set.status]} /> },
    { label: 'Kind', value: SET_KINDS[set.kind].label },
    { label: set.direction === 'SERVED' ? 'Served on' : 'Served by', value: set.otherParty ?? NONE },
    { label: 'Served', value: servedText(set) },
    { label: 'Due', value: formatDate(set.dueAt) },
    { label: 'Response', value: formatDate(set.respondedAt) },
    { label: 'Requests', value: formatNumber(set.itemCount) },
    { label: 'Answered', value: formatNumber(set.answeredCount) },
    { label: 'Objections', value: formatNumber(set.objectedCount) },
  ];
}

export function SetButtons({ context, set, onEdit }: { context: AreaContext; set: SetView; onEdit: () => void }) {
  if (!canDo(context, 'composer.edit')) return null;
  return (
    <div className="dv-row">
      {!set.respondedAt && (
        <button type="button" className="btn" onClick={() => void markAnswered(context.matterId, set)}>
          Mark answered
        </button>
      )}
      <button type="button" className="btn" onClick={onEdit}>
        Edit
      </button>
    </div>
  );
}

export function ProductionLink({ context, set }: { context: AreaContext; set: SetView }) {
  const production = set.production;
  if (!production) return null;
  return <LinkText onOpen={() => context.openItem('production', production.id, production.label)}>{production.label}</LinkText>;
}
