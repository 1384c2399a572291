// The Requests area: sets of requests served by us and on us, the set's item view with each
// request's objections and response, and the forms that add sets and requests.
import { useQuery } from '@tanstack/react-query';
import { ClipboardList } from 'lucide-react';
import { useEffect, useMemo, useState } from 'react';

import type { Direction, RequestKind, ServiceMethod } from '../../../service/contract';
import { openWays } from '../../../shared/listView';
import type { AreaContext, ItemViewProps, ListViewProps } from '../../../shared/viewContext/context';
import { ConfirmSheet, DateInput, Field, FieldGrid, FormSheet, Select, TextArea, TextInput } from '../../../shared/formSheet';
import { countOf, formatDate, formatNumber, NONE } from '../../../shared/format/format';
import { filterRows, ListGrid, ListToolbar, SubTabs, type MenuEntry } from '../../../shared/grid';
import { Inspector, inspectorRow, type InspectorField } from '../../../shared/inspector';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import {
  addRequests,
  addSet,
  deleteRequest,
  editRequest,
  editSet,
  markAnswered,
  requestNoun,
  storedSetFields,
  type RequestFields,
  type SetEditFields,
  type SetFields,
} from '../actions';
import { SET_COLUMNS } from '../columns';
import {
  ADMISSION_ORDER,
  ADMISSIONS,
  isLive,
  methodLabel,
  SERVICE_METHOD_ORDER,
  SERVICE_METHODS,
  SET_KIND_ORDER,
  SET_KINDS,
  SET_STATUSES,
  setQuery,
  setsQuery,
  type Admission,
  type RequestView,
  type SetDetailView,
  type SetView,
} from '../data';
import { splitRequests, todayDay } from '../text';
import { canDo, isFiltered, LabelPill, LinkText, Muted, Panel, Pill, rowKey, Text, useSelected } from './parts';

const DEFAULT_SORT = { key: 'served', direction: 'asc' } as const;
type Tab = 'all' | Direction;

const servedText = (set: SetView) => (set.servedAt ? `${formatDate(set.servedAt)} · ${methodLabel(set.servedBy)}` : NONE);

export function RequestsList({ context }: ListViewProps) {
  const { matterId, setStatus } = context;
  const sets = useQuery(setsQuery(matterId));
  const [tab, setTab] = useState<Tab>('all');
  const [filter, setFilter] = useState('');
  const [selected, setSelected] = useSelected<SetView>();
  const [adding, setAdding] = useState(false);
  const [editing, setEditing] = useState<SetView | null>(null);
  const all = sets.data?.items ?? [];
  const shown = useMemo(() => (tab === 'all' ? all : all.filter((set) => set.direction === tab)), [all, tab]);
  const rows = useMemo(
    () => filterRows(shown, filter, (row) => [row.title, row.otherParty, SET_KINDS[row.kind].label, SET_STATUSES[row.status].label]),
    [shown, filter],
  );
  const editable = canDo(context, 'composer.edit');
  useEffect(() => () => setStatus(null), [setStatus]);
  const status = useMemo(
    () => (text: string | null) => setStatus(text === null || /selected$/.test(text) ? text : countOf(shown.length, 'set')),
    [setStatus, shown.length],
  );

  const menu = (chosen: SetView[]): MenuEntry[] => {
    const one = chosen.length === 1 ? chosen[0]! : null;
    if (!one || !editable) return [];
    const entries: MenuEntry[] = [];
    if (!one.respondedAt) entries.push({ label: 'Mark Answered', run: () => void markAnswered(matterId, one) });
    entries.push({ label: 'Edit Set…', run: () => setEditing(one) });
    return entries;
  };
  const inspected = inspectorRow(context.inspector, selected);
  const count = (direction: Direction) => all.filter((set) => set.direction === direction).length;

  return (
    <div className="list-split">
      <div className="list-view">
        <ListToolbar
          title="Requests"
          total={sets.data?.total}
          inspector={{ shown: context.inspector, toggle: context.toggleInspector }}
          filter={{ value: filter, onChange: setFilter }}
        >
          {editable && (
            <button type="button" className="btn" onClick={() => setAdding(true)}>
              Add set
            </button>
          )}
        </ListToolbar>
        <SubTabs
          tabs={[
            { key: 'all', label: 'All', count: all.length },
            { key: 'SERVED', label: 'Served by us', count: count('SERVED') },
            { key: 'RECEIVED', label: 'Served on us', count: count('RECEIVED') },
          ]}
          active={tab}
          onChange={(key) => setTab(key as Tab)}
        />
        <ListGrid
          key={tab}
          label="Requests"
          rows={rows}
          rowId={rowKey}
          columns={SET_COLUMNS}
          defaultSort={DEFAULT_SORT}
          loading={sets.isPending}
          filtered={isFiltered(filter)}
          empty="No requests"
          {...openWays(context, (row: (typeof rows)[number]) => ({ kind: 'request', id: row.id, title: row.title }))}
          menuItems={menu}
          onSelectionChange={setSelected}
          setStatus={status}
          noun={['set', 'sets']}
          minWidth={880}
        />
      </div>
      {inspected && <SetInspector context={context} set={inspected} onEdit={() => setEditing(inspected)} />}
      {adding && <AddSetForm context={context} onClose={() => setAdding(false)} />}
      {editing && <EditSetSheet context={context} set={editing} onClose={() => setEditing(null)} />}
    </div>
  );
}

function setFields(set: SetView): InspectorField[] {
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

function SetButtons({ context, set, onEdit }: { context: AreaContext; set: SetView; onEdit: () => void }) {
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

function ProductionLink({ context, set }: { context: AreaContext; set: SetView }) {
  const production = set.production;
  if (!production) return null;
  return <LinkText onOpen={() => context.openItem('production', production.id, production.label)}>{production.label}</LinkText>;
}

function SetInspector({ context, set, onEdit }: { context: AreaContext; set: SetView; onEdit: () => void }) {
  return (
    <Inspector
      icon={ClipboardList}
      title={set.title}
      subtitle={set.direction === 'SERVED' ? 'Served by us' : 'Served on us'}
      fields={setFields(set)}
      sections={[
        { title: 'Actions', content: <SetButtons context={context} set={set} onEdit={onEdit} /> },
        ...(set.production ? [{ title: 'Production', content: <ProductionLink context={context} set={set} /> }] : []),
      ].filter((section) => section.title !== 'Actions' || canDo(context, 'composer.edit'))}
    />
  );
}

// ——— The set's item view ———

export function RequestItem({ context, itemId, mode }: ItemViewProps) {
  const detail = useQuery(setQuery(context.matterId, itemId));
  return (
    <ItemState thing="set" loading={detail.isPending} error={detail.error} ready={detail.data !== undefined}>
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

// ——— Forms ———

const METHOD_OPTIONS = [{ value: '', label: 'Not recorded' }, ...SERVICE_METHOD_ORDER.map((value) => ({ value, label: SERVICE_METHODS[value] }))];
const KIND_OPTIONS = SET_KIND_ORDER.map((value) => ({ value, label: SET_KINDS[value].label }));
const DIRECTION_OPTIONS = [
  { value: 'SERVED', label: 'Served by us' },
  { value: 'RECEIVED', label: 'Served on us' },
];

function AddSetForm({ context, onClose }: { context: AreaContext; onClose: () => void }) {
  const [draft, setDraft] = useState<SetFields>({
    direction: 'SERVED',
    kind: 'PRODUCTION',
    title: '',
    otherParty: '',
    servedAt: todayDay(),
    servedBy: 'EMAIL',
    dueAt: '',
    requests: '',
  });
  const set = <K extends keyof SetFields>(field: K, value: SetFields[K]) => setDraft((was) => ({ ...was, [field]: value }));
  return (
    <FormSheet
      title="Add discovery set"
      submitLabel="Add"
      width={620}
      canSubmit={draft.title.trim() !== ''}
      onClose={onClose}
      onSubmit={() => addSet(context.matterId, draft)}
    >
      <FieldGrid>
        <Field label="Direction">
          <Select value={draft.direction} options={DIRECTION_OPTIONS} onChange={(event) => set('direction', event.target.value as Direction)} />
        </Field>
        <Field label="Kind">
          <Select value={draft.kind} options={KIND_OPTIONS} onChange={(event) => set('kind', event.target.value as RequestKind)} />
        </Field>
        <Field label="Title" wide>
          <TextInput value={draft.title} placeholder={SET_KINDS[draft.kind].placeholder} onChange={(event) => set('title', event.target.value)} autoFocus />
        </Field>
        <Field label={draft.direction === 'SERVED' ? 'Served on' : 'Served by'} wide>
          <TextInput value={draft.otherParty} onChange={(event) => set('otherParty', event.target.value)} />
        </Field>
        <Field label="Served">
          <DateInput value={draft.servedAt} onChange={(event) => set('servedAt', event.target.value)} />
        </Field>
        <Field label="Method">
          <Select value={draft.servedBy} options={METHOD_OPTIONS} onChange={(event) => set('servedBy', event.target.value as ServiceMethod | '')} />
        </Field>
        <Field label="Due" hint={isLive() ? undefined : 'Left blank, it is worked out from the date and method of service.'}>
          <DateInput value={draft.dueAt} onChange={(event) => set('dueAt', event.target.value)} />
        </Field>
        <Field label="Requests" hint="Paste the requests. Numbered ones keep their order; otherwise one per paragraph." wide>
          <TextArea rows={6} value={draft.requests} onChange={(event) => set('requests', event.target.value)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

function EditSetSheet({ context, set, onClose }: { context: AreaContext; set: SetView; onClose: () => void }) {
  const detail = useQuery(setQuery(context.matterId, set.id));
  if (!detail.data) return null;
  return <EditSetForm context={context} set={detail.data} onClose={onClose} />;
}

function EditSetForm({ context, set, onClose }: { context: AreaContext; set: SetDetailView; onClose: () => void }) {
  const stored = storedSetFields(set);
  const hasNotes = Boolean(set.notes);
  const [draft, setDraft] = useState<SetEditFields>({ ...stored, ...(hasNotes ? {} : { notes: undefined }) });
  const set_ = <K extends keyof SetEditFields>(field: K, value: SetEditFields[K]) => setDraft((was) => ({ ...was, [field]: value }));
  const { notes: _notes, ...withoutNotes } = draft;
  return (
    <FormSheet
      title="Edit set"
      submitLabel="Save"
      width={620}
      canSubmit={draft.title.trim() !== ''}
      onClose={onClose}
      onSubmit={() => editSet(context.matterId, hasNotes ? set : { ...set, notes: undefined }, hasNotes ? draft : withoutNotes)}
    >
      <FieldGrid>
        <Field label="Title" wide>
          <TextInput value={draft.title} onChange={(event) => set_('title', event.target.value)} autoFocus />
        </Field>
        <Field label={set.direction === 'SERVED' ? 'Served on' : 'Served by'} wide>
          <TextInput value={draft.otherParty ?? ''} onChange={(event) => set_('otherParty', event.target.value)} />
        </Field>
        <Field label="Served">
          <DateInput value={draft.servedAt ?? ''} onChange={(event) => set_('servedAt', event.target.value)} />
        </Field>
        <Field label="Method">
          <Select value={draft.servedBy ?? ''} options={METHOD_OPTIONS} onChange={(event) => set_('servedBy', (event.target.value || null) as ServiceMethod | null)} />
        </Field>
        <Field label="Due" hint={isLive() ? undefined : 'Left blank, it is worked out from the date and method of service.'}>
          <DateInput value={draft.dueAt ?? ''} onChange={(event) => set_('dueAt', event.target.value)} />
        </Field>
        <Field label="Response">
          <DateInput value={draft.respondedAt ?? ''} onChange={(event) => set_('respondedAt', event.target.value)} />
        </Field>
        {hasNotes && (
          <Field label="Notes" wide>
            <TextArea rows={3} value={draft.notes ?? ''} onChange={(event) => set_('notes', event.target.value)} />
          </Field>
        )}
      </FieldGrid>
    </FormSheet>
  );
}

function AddRequestsForm({ context, set, onClose }: { context: AreaContext; set: SetDetailView; onClose: () => void }) {
  const [text, setText] = useState('');
  const found = splitRequests(text).length;
  return (
    <FormSheet
      title={`Add to ${set.title}`}
      submitLabel={found > 1 ? `Add ${found}` : 'Add'}
      width={600}
      canSubmit={found > 0}
      onClose={onClose}
      onSubmit={() => addRequests(context.matterId, set, text)}
    >
      <FieldGrid>
        <Field label={requestNoun(set)} hint="Numbered after the last request. Paste several, one per paragraph." wide>
          <TextArea rows={8} value={text} onChange={(event) => setText(event.target.value)} autoFocus />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

const ANSWER_OPTIONS = [{ value: '', label: 'No answer' }, ...ADMISSION_ORDER.map((value) => ({ value, label: ADMISSIONS[value].label }))];

function RequestForm({ context, set, item, onClose }: { context: AreaContext; set: SetDetailView; item: RequestView; onClose: () => void }) {
  const [draft, setDraft] = useState<RequestFields>({
    text: item.text,
    objections: item.objections ?? '',
    response: item.response ?? '',
    admission: item.admission,
  });
  const change = <K extends keyof RequestFields>(field: K, value: RequestFields[K]) => setDraft((was) => ({ ...was, [field]: value }));
  return (
    <FormSheet
      title={`${requestNoun(set)} No. ${item.number}`}
      submitLabel="Save"
      width={640}
      onClose={onClose}
      onSubmit={() => editRequest(context.matterId, set.id, item, draft)}
    >
      <FieldGrid>
        <Field label="Request" wide>
          <TextArea rows={3} value={draft.text} onChange={(event) => change('text', event.target.value)} />
        </Field>
        {set.kind === 'ADMISSION' && (
          <Field label="Answer" wide>
            <Select
              value={draft.admission ?? ''}
              options={ANSWER_OPTIONS}
              onChange={(event) => change('admission', (event.target.value || null) as Admission | null)}
            />
          </Field>
        )}
        <Field label="Objections" wide>
          <TextArea rows={3} value={draft.objections ?? ''} onChange={(event) => change('objections', event.target.value)} />
        </Field>
        <Field label="Response" wide>
          <TextArea rows={4} value={draft.response ?? ''} onChange={(event) => change('response', event.target.value)} autoFocus />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}
