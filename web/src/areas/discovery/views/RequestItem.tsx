// A set's own view: each request with its objections and response, the details beside them, and
// the forms that add requests, record a response, edit the set and delete a request.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import { countOf, NONE } from '../../../shared/format/format';
import { ConfirmSheet } from '../../../shared/formSheet';
import { filterRows } from '../../../shared/grid';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { readOf } from '../../../shared/readFailed';
import type { AreaContext, ItemViewProps } from '../../../shared/viewContext/context';
import { ADMISSIONS, SET_STATUSES } from '../../../service/contract/labels';
import { deleteRequest, requestNoun } from '../actions';
import { setQuery, type RequestView, type SetDetailView } from '../data';
import { canDo, isFiltered, LabelPill, Muted, Panel, Pill, Text } from './parts';
import { AddRequestsForm, RequestForm } from './RequestForms';
import { EditSetForm } from './SetForms';
import { ProductionLink, SetButtons, setFields } from './setParts';

export function RequestItem({ context, itemId, mode }: ItemViewProps) {
  const detail = useQuery(setQuery(context.matterId, itemId));
  return (
    <ItemState thing="set" read={readOf(detail)} ready={detail.data !== undefined}>
      {() => <SetBody context={context} set={detail.data!} mode={mode} />}
    </ItemState>
  );
}

function SetBody({ context, set, mode }: { context: AreaContext; set: SetDetailView; mode: ItemViewProps['mode'] }) {
  const compact = !canEditIn(mode);
  const editable = canDo(context, 'composer.edit');
  const [filter, setFilter] = useState('');
  const [adding, setAdding] = useState(false);
  const [editingSet, setEditingSet] = useState(false);
  const [recording, setRecording] = useState<RequestView | null>(null);
  const [deleting, setDeleting] = useState<RequestView | null>(null);
  const noun = requestNoun(set);
  const items = filterRows(set.items, filter, (row) => [String(row.number), row.text, row.objections, row.response]);
  return (
    <div className="dv-item">
      <header className="dv-item-head">
        <h1 className="selectable">{set.title}</h1>
        {compact ? (
          <>
            <LabelPill value={SET_STATUSES[set.status]} />
            <span className="dv-meta">{`${countOf(set.itemCount, 'request')} · ${countOf(set.objectedCount, 'objection')}`}</span>
          </>
        ) : (
          <>
            {editable && (
              <button type="button" className="btn" onClick={() => setAdding(true)}>
                Add request
              </button>
            )}
            <input
              className="input filter"
              type="search"
              placeholder="Filter"
              aria-label="Filter"
              value={filter}
              onChange={(event) => setFilter(event.target.value)}
            />
          </>
        )}
        <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('request', set.id, set.title)} />
      </header>
      <div className="dv-item-main">
        <div className="dv-item-scroll">
          {items.length === 0 && <div className="dv-state">{isFiltered(filter) ? 'No matches' : 'No requests'}</div>}
          {items.map((item) => (
            <div key={item.id} onDoubleClick={() => editable && !compact && setRecording(item)}>
              <Panel
                title={`${noun} No. ${item.number}`}
                actions={
                  <>
                    {item.objections && <Pill tone="red">Objection</Pill>}
                    {item.admission && <LabelPill value={ADMISSIONS[item.admission]} />}
                    {!item.response && !item.admission && <Pill>No response</Pill>}
                    {editable && !compact && (
                      <>
                        <button type="button" className="btn" onClick={() => setRecording(item)}>
                          Record Response
                        </button>
                        <button type="button" className="btn" onClick={() => setDeleting(item)}>
                          Delete Request
                        </button>
                      </>
                    )}
                  </>
                }
              >
                <Text>{item.text}</Text>
                {item.objections && (
                  <>
                    <h4>Objections</h4>
                    <Text>{item.objections}</Text>
                  </>
                )}
                {item.response && (
                  <>
                    <h4>Response</h4>
                    <Text>{item.response}</Text>
                  </>
                )}
              </Panel>
            </div>
          ))}
        </div>
        {!compact && (
          <aside className="dv-side" aria-label="Details">
            <h4>Details</h4>
            <h3 className="selectable">{set.title}</h3>
            <Muted>{set.direction === 'SERVED' ? 'Served by us' : 'Served on us'}</Muted>
            <SetButtons context={context} set={set} onEdit={() => setEditingSet(true)} />
            <dl className="dv-dl">
              {setFields(set).map((field) => (
                <div key={field.label} style={{ display: 'contents' }}>
                  <dt>{field.label}</dt>
                  <dd className="selectable">{field.value}</dd>
                </div>
              ))}
            </dl>
            {set.production && (
              <div>
                <h4>Production</h4>
                <ProductionLink context={context} set={set} />
              </div>
            )}
            <div>
              <h4>Notes</h4>
              {set.notes ? <Text>{set.notes}</Text> : <Muted>{NONE}</Muted>}
            </div>
          </aside>
        )}
      </div>
      {adding && <AddRequestsForm context={context} set={set} onClose={() => setAdding(false)} />}
      {editingSet && <EditSetForm context={context} set={set} onClose={() => setEditingSet(false)} />}
      {recording && <RequestForm context={context} set={set} item={recording} onClose={() => setRecording(null)} />}
      {deleting && (
        <ConfirmSheet
          title={`Delete ${noun} No. ${deleting.number}?`}
          confirmLabel="Delete"
          onCancel={() => setDeleting(null)}
          onConfirm={() => {
            const item = deleting;
            setDeleting(null);
            void deleteRequest(context.matterId, set.id, item);
          }}
        >
          <Text>{deleting.text}</Text>
        </ConfirmSheet>
      )}
    </div>
  );
}
