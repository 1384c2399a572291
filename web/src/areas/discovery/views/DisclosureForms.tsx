// The forms of a disclosure's view that add a person or a document to it (the sample backend's).
import { useState } from 'react';

import { Field, FieldGrid, FormSheet, TextInput } from '../../../shared/formSheet';
import type { AreaContext } from '../../../shared/viewContext/context';
import { addDocument, addPerson, codesOf } from '../actions';
import type { DisclosureDetailView } from '../data';

export function AddPersonForm({ context, detail, onClose }: { context: AreaContext; detail: DisclosureDetailView; onClose: () => void }) {
  const [draft, setDraft] = useState({ name: '', role: '', contact: '', subjects: '' });
  const set = (field: keyof typeof draft) => (event: { target: { value: string } }) => setDraft((was) => ({ ...was, [field]: event.target.value }));
  return (
    <FormSheet
      title={`Add a person to ${detail.title}`}
      submitLabel="Add"
      width={560}
      canSubmit={draft.name.trim() !== '' && draft.subjects.trim() !== ''}
      onClose={onClose}
      onSubmit={() =>
        addPerson(context.matterId, detail, {
          name: draft.name.trim(),
          role: draft.role.trim() || null,
          contact: draft.contact.trim() || null,
          subjects: draft.subjects.trim(),
          witnessId: null,
        })
      }
    >
      <FieldGrid>
        <Field label="Name">
          <TextInput value={draft.name} onChange={set('name')} autoFocus />
        </Field>
        <Field label="Role">
          <TextInput value={draft.role} onChange={set('role')} />
        </Field>
        <Field label="Subjects of information" wide>
          <TextInput value={draft.subjects} onChange={set('subjects')} />
        </Field>
        <Field label="Contact" wide>
          <TextInput value={draft.contact} onChange={set('contact')} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

/** The sample client's short name, which most of its documents come from. */
const CLIENT_SHORT = 'Harlow Foods';

export function AddDocumentForm({ context, detail, onClose }: { context: AreaContext; detail: DisclosureDetailView; onClose: () => void }) {
  const [draft, setDraft] = useState({ description: '', category: '', custodian: CLIENT_SHORT, range: '', evidence: '' });
  const set = (field: keyof typeof draft) => (event: { target: { value: string } }) => setDraft((was) => ({ ...was, [field]: event.target.value }));
  return (
    <FormSheet
      title={`Add a document to ${detail.title}`}
      submitLabel="Add"
      width={560}
      canSubmit={draft.description.trim() !== ''}
      onClose={onClose}
      onSubmit={() =>
        addDocument(context.matterId, detail, {
          description: draft.description.trim(),
          category: draft.category.trim() || 'Other',
          custodian: draft.custodian.trim() || null,
          range: draft.range.trim() || null,
          evidence: codesOf(draft.evidence),
        })
      }
    >
      <FieldGrid>
        <Field label="Description" wide>
          <TextInput value={draft.description} onChange={set('description')} autoFocus />
        </Field>
        <Field label="Category">
          <TextInput value={draft.category} onChange={set('category')} />
        </Field>
        <Field label="Custodian">
          <TextInput value={draft.custodian} onChange={set('custodian')} />
        </Field>
        <Field label="Range" hint="Bates or evidence code range, as disclosed.">
          <TextInput value={draft.range} onChange={set('range')} />
        </Field>
        <Field label="Evidence" hint="Evidence codes, separated by commas.">
          <TextInput mono value={draft.evidence} onChange={set('evidence')} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}
