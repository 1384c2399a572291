// The sheets of a count and its elements: edit the count, assess an element.
import { useState } from 'react';

import type { ElementStatus } from '../../../service/contract';
import { ASSESSMENT_ORDER, ASSESSMENTS } from '../../../service/contract/labels';
import { Field, FieldGrid, FormSheet, Select, TextArea, TextInput } from '../../../shared/formSheet';
import { assessElement, editCount, type CountFields, type ElementRef } from '../actions';
import { elementName } from '../data';

export function EditCountForm({ matterId, number, count, onClose }: { matterId: string; number: number; count: CountFields; onClose: () => void }) {
  const [draft, setDraft] = useState<CountFields>({ ...count, theory: count.theory ?? '', notes: count.notes ?? '' });
  const set = (field: keyof CountFields) => (event: { target: { value: string } }) => setDraft({ ...draft, [field]: event.target.value });
  return (
    <FormSheet
      title={`Edit Count ${number}`}
      width={620}
      submitLabel="Save"
      canSubmit={draft.title.trim() !== '' && draft.claimText.trim() !== ''}
      onClose={onClose}
      onSubmit={() => editCount(matterId, number, count, draft)}
    >
      <FieldGrid>
        <Field label="Title" wide>
          <TextInput value={draft.title} onChange={set('title')} autoFocus />
        </Field>
        <Field label="Claim" wide>
          <TextArea value={draft.claimText} onChange={set('claimText')} />
        </Field>
        <Field label="Theory" wide>
          <TextArea value={draft.theory ?? ''} onChange={set('theory')} />
        </Field>
        <Field label="Notes" hint="Work product." wide>
          <TextArea value={draft.notes ?? ''} onChange={set('notes')} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

export function AssessForm({
  matterId,
  element,
  title,
  onClose,
}: {
  matterId: string;
  element: ElementRef;
  title: string;
  onClose: () => void;
}) {
  const [status, setStatus] = useState<ElementStatus>(element.status);
  const [text, setText] = useState(element.attorneyAssessment ?? '');
  return (
    <FormSheet
      title={`Assess ${elementName(element.countNumber, element.ordinal)} ${title}`}
      width={560}
      submitLabel="Save"
      onClose={onClose}
      onSubmit={() => assessElement(matterId, element, { status, attorneyAssessment: text })}
    >
      <FieldGrid>
        <Field label="Assessment" wide>
          <Select
            value={status}
            onChange={(event) => setStatus(event.target.value as ElementStatus)}
            options={ASSESSMENT_ORDER.map((value) => ({ value, label: ASSESSMENTS[value].label }))}
          />
        </Field>
        <Field label="Attorney assessment" wide>
          <TextArea value={text} onChange={(event) => setText(event.target.value)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}
