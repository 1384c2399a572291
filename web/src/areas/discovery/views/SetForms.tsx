// The forms that add a set of requests and edit one.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import type { Direction, RequestKind, ServiceMethod } from '../../../service/contract';
import { SERVICE_METHOD_ORDER, SERVICE_METHODS, SET_KIND_ORDER, SET_KINDS } from '../../../service/contract/labels';
import { DateInput, Field, FieldGrid, FormSheet, Select, TextArea, TextInput } from '../../../shared/formSheet';
import type { AreaContext } from '../../../shared/viewContext/context';
import { addSet, editSet, storedSetFields, type SetEditFields, type SetFields } from '../actions';
import { setQuery, setsWorkOutDue, type SetDetailView, type SetView } from '../data';
import { todayDay } from '../text';

const METHOD_OPTIONS = [{ value: '', label: 'Not recorded' }, ...SERVICE_METHOD_ORDER.map((value) => ({ value, label: SERVICE_METHODS[value] }))];
const KIND_OPTIONS = SET_KIND_ORDER.map((value) => ({ value, label: SET_KINDS[value].label }));
const DIRECTION_OPTIONS = [
  { value: 'SERVED', label: 'Served by us' },
  { value: 'RECEIVED', label: 'Served on us' },
];

export function AddSetForm({ context, onClose }: { context: AreaContext; onClose: () => void }) {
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
        <Field label="Due" hint={setsWorkOutDue() ? 'Left blank, it is worked out from the date and method of service.' : undefined}>
          <DateInput value={draft.dueAt} onChange={(event) => set('dueAt', event.target.value)} />
        </Field>
        <Field label="Requests" hint="Paste the requests. Numbered ones keep their order; otherwise one per paragraph." wide>
          <TextArea rows={6} value={draft.requests} onChange={(event) => set('requests', event.target.value)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

export function EditSetSheet({ context, set, onClose }: { context: AreaContext; set: SetView; onClose: () => void }) {
  const detail = useQuery(setQuery(context.matterId, set.id));
  if (!detail.data) return null;
  return <EditSetForm context={context} set={detail.data} onClose={onClose} />;
}

export function EditSetForm({ context, set, onClose }: { context: AreaContext; set: SetDetailView; onClose: () => void }) {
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
        <Field label="Due" hint={setsWorkOutDue() ? 'Left blank, it is worked out from the date and method of service.' : undefined}>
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
