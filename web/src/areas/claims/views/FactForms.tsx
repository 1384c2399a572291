// The sheets of a fact: add or edit it, and delete it with what the deletion unlinks.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import type { FactStatus } from '../../../service/contract';
import { FACT_STATUSES } from '../../../service/contract/labels';
import { ConfirmSheet, DateInput, Field, FieldGrid, FormSheet, Select, TextArea } from '../../../shared/formSheet';
import { addFact, editFact, removeFact, type StoredFactFields } from '../actions';
import { elementName, elementsQuery, type ElementView } from '../data';
import { labelOptions } from './formParts';

export function FactForm({
  matterId,
  fact,
  onClose,
  onAdded,
}: {
  matterId: string;
  fact?: StoredFactFields;
  onClose: () => void;
  onAdded?: (id: string) => void;
}) {
  const [statement, setStatement] = useState(fact?.statement ?? '');
  const [date, setDate] = useState(fact?.occurredAt ? fact.occurredAt.slice(0, 10) : '');
  const [status, setStatus] = useState<FactStatus>(fact?.status ?? 'ALLEGED');
  const [notes, setNotes] = useState(fact?.attorneyNotes ?? '');
  const [elementId, setElementId] = useState('');
  const elements = useQuery({ ...elementsQuery(matterId), enabled: !fact });
  const elementOptions = [
    { value: '', label: 'None' },
    ...[...(elements.data?.items ?? [])]
      .sort((a, b) => a.countNumber - b.countNumber || a.ordinal - b.ordinal)
      .map((element: ElementView) => ({ value: element.id, label: `${elementName(element.countNumber, element.ordinal)} ${element.title}` })),
  ];
  const submit = async () => {
    const draft = { statement, occurredAt: date, status, attorneyNotes: notes, elementId: elementId || null };
    if (fact) return editFact(matterId, fact, draft);
    const id = await addFact(matterId, draft);
    if (id) onAdded?.(id);
    return id !== null;
  };
  return (
    <FormSheet
      title={fact ? `Edit Fact ${fact.number}` : 'Add fact'}
      submitLabel={fact ? 'Save' : 'Add'}
      width={600}
      canSubmit={statement.trim() !== ''}
      onClose={onClose}
      onSubmit={submit}
    >
      <FieldGrid>
        <Field
          label="Statement"
          hint="One proposition that must be established. Support comes from linked evidence and testimony, never from a pleading."
          wide
        >
          <TextArea value={statement} onChange={(event) => setStatement(event.target.value)} autoFocus />
        </Field>
        <Field label="Date">
          <DateInput value={date} onChange={(event) => setDate(event.target.value)} />
        </Field>
        <Field label="Status" hint="The posture of the record, not whether it is true.">
          <Select value={status} onChange={(event) => setStatus(event.target.value as FactStatus)} options={labelOptions(FACT_STATUSES)} />
        </Field>
        {!fact && (
          <Field label="Element" wide>
            <Select value={elementId} onChange={(event) => setElementId(event.target.value)} options={elementOptions} />
          </Field>
        )}
        <Field label="Notes" hint="Work product." wide>
          <TextArea value={notes} onChange={(event) => setNotes(event.target.value)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

export interface DeleteCounts {
  documents: number;
  witnesses: number;
  elements: number;
  gaps: number;
}

export function DeleteFactSheet({
  matterId,
  fact,
  counts,
  onClose,
  onDeleted,
}: {
  matterId: string;
  fact: { id: string; number: number };
  counts: DeleteCounts;
  onClose: () => void;
  onDeleted?: () => void;
}) {
  return (
    <ConfirmSheet
      title={`Delete Fact ${fact.number}?`}
      confirmLabel="Delete"
      onCancel={onClose}
      onConfirm={() => {
        onClose();
        void removeFact(matterId, fact).then((done) => done && onDeleted?.());
      }}
    >
      <dl className="cl-dl">
        <dt>Documents</dt>
        <dd>{counts.documents} unlinked</dd>
        <dt>Witnesses</dt>
        <dd>{counts.witnesses} unlinked</dd>
        <dt>Elements</dt>
        <dd>{counts.elements} unlinked</dd>
        <dt>Gaps</dt>
        <dd>{counts.gaps} deleted</dd>
      </dl>
    </ConfirmSheet>
  );
}
