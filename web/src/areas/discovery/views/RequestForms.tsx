// The forms of a set's requests: add requests pasted in, and record a request's response.
import { useState } from 'react';

import { Field, FieldGrid, FormSheet, Select, TextArea } from '../../../shared/formSheet';
import type { AreaContext } from '../../../shared/viewContext/context';
import { ADMISSION_ORDER, ADMISSIONS } from '../../../service/contract/labels';
import type { Admission } from '../../../service/contract';
import { addRequests, editRequest, requestNoun, type RequestFields } from '../actions';
import type { RequestView, SetDetailView } from '../data';
import { splitRequests } from '../text';

export function AddRequestsForm({ context, set, onClose }: { context: AreaContext; set: SetDetailView; onClose: () => void }) {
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

export function RequestForm({ context, set, item, onClose }: { context: AreaContext; set: SetDetailView; item: RequestView; onClose: () => void }) {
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
