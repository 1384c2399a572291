// The sheets that add, edit and remove a proposition.
import { useState } from 'react';
import { z } from 'zod';

import { ConfirmSheet } from '../../../shared/ConfirmSheet';
import { Field, TextArea, TextInput } from '../../../shared/fields';
import { FormSheet } from '../../../shared/formSheet';
import { useFormDraft } from '../../../shared/formSheet/useFormDraft';
import type { AreaContext } from '../../../shared/viewContext/context';
import { addProposition, removeProposition, saveProposition } from '../actions';
import { type PropositionRecord } from '../../../shared/authority/data';
import { clip } from '../../../shared/authority/text';

export const blankToNull = (text: string) => (text.trim() === '' ? null : text.trim());

const PropositionDraft = z.object({
  text: z.string().refine((text) => text.trim().length >= 10, 'At least 10 characters.'),
  issue: z.string(),
});

export function PropositionForm({
  context,
  proposition,
  onClose,
}: {
  context: AreaContext;
  proposition?: PropositionRecord;
  onClose: () => void;
}) {
  const draft = useFormDraft(PropositionDraft, { text: proposition?.text ?? '', issue: proposition?.issue ?? '' });
  const submit = () =>
    draft.submit(async (values) => {
      const body = { text: clip(values.text.trim(), 1000), issue: blankToNull(clip(values.issue, 120)) };
      return proposition ? saveProposition(context.matterId, proposition, body) : addProposition(context.matterId, body);
    });
  return (
    <FormSheet
      title={proposition ? 'Edit Proposition' : 'Add Proposition'}
      submitLabel={proposition ? 'Save' : 'Add'}
      width={600}
      onClose={onClose}
      onSubmit={submit}
    >
      <Field
        label="Proposition"
        wide
        hint="At least 10 characters. Its standing comes from the authority linked to it."
        error={draft.errors.text}
      >
        <TextArea value={draft.values.text} maxLength={1000} onChange={(event) => draft.set('text', event.target.value)} autoFocus />
      </Field>
      <Field label="Issue" wide>
        <TextInput
          value={draft.values.issue}
          placeholder="Justifiable reliance"
          maxLength={120}
          onChange={(event) => draft.set('issue', event.target.value)}
        />
      </Field>
    </FormSheet>
  );
}

export function RemovePropositionSheet({
  context,
  proposition,
  onClose,
}: {
  context: AreaContext;
  proposition: PropositionRecord;
  onClose: () => void;
}) {
  const [busy, setBusy] = useState(false);
  const n = proposition.links.length;
  return (
    <ConfirmSheet
      title="Remove Proposition?"
      confirmLabel="Remove"
      busy={busy}
      onCancel={onClose}
      onConfirm={() => {
        setBusy(true);
        void removeProposition(context.matterId, proposition).then((done) => {
          setBusy(false);
          if (done) onClose();
        });
      }}
    >
      <p className="au-quote">{proposition.text}</p>
      <p className="au-muted">
        {n} linked {n === 1 ? 'authority' : 'authorities'} · can’t be undone
      </p>
    </ConfirmSheet>
  );
}
