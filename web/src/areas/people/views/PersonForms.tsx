// The sheets a person opens: add, edit, resolve an identity and merge two records into one.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import type { PartyKind } from '../../../service/contract';
import { PARTY_ROLES } from '../../../service/contract/labels';
import { Field, FieldGrid, FormSheet, Select, TextArea, TextInput } from '../../../shared/formSheet';
import { countOf, NONE } from '../../../shared/format/format';
import { addPerson, editPerson, merge, resolve, splitAliases } from '../actions';
import { CATEGORY_FORM, IDENTITIES, peopleKeepKinds, personQuery, roleLine, type Category, type PersonDetailView, type PersonView } from '../data';
import { LabelPill } from './parts';
import { ContactFields, NameFields, useFieldValues } from './personFields';

export function AddPersonForm({ matterId, onClose, onAdded }: { matterId: string; onClose: () => void; onAdded: (id: string) => void }) {
  const kinds = peopleKeepKinds();
  const [fields, set] = useFieldValues({ fullName: '', kind: 'INDIVIDUAL' as PartyKind, category: 'WITNESS' as Category, role: '', organization: '', email: '', phone: '' });
  return (
    <FormSheet
      title="Add Person"
      submitLabel="Add"
      width={560}
      onClose={onClose}
      canSubmit={fields.fullName.trim() !== ''}
      onSubmit={async () => {
        const id = await addPerson(matterId, fields);
        if (id) onAdded(id);
        return id !== null;
      }}
    >
      <FieldGrid>
        <NameFields fields={fields} set={set} kinds={kinds} />
        <ContactFields fields={fields} set={set} />
      </FieldGrid>
    </FormSheet>
  );
}

export function EditPersonForm({ matterId, person, onClose }: { matterId: string; person: PersonDetailView; onClose: () => void }) {
  const kinds = peopleKeepKinds();
  const [fields, set] = useFieldValues({
    fullName: person.fullName,
    kind: person.kind,
    category: (person.category ?? 'OTHER') as Category,
    role: person.role ?? '',
    organization: person.organization ?? '',
    aliases: person.aliases.join(', '),
    email: person.email ?? '',
    phone: person.phone ?? '',
    address: person.address ?? '',
    notes: person.notes ?? '',
  });
  return (
    <FormSheet
      title={`Edit ${person.fullName}`}
      width={600}
      onClose={onClose}
      canSubmit={fields.fullName.trim() !== ''}
      onSubmit={() => editPerson(matterId, person, { ...fields, aliases: splitAliases(fields.aliases) })}
    >
      <FieldGrid>
        <NameFields fields={fields} set={set} kinds={kinds} />
        <Field label="Aliases" wide hint="Separate with commas.">
          <TextInput value={fields.aliases} onChange={set('aliases')} />
        </Field>
        <ContactFields fields={fields} set={set} />
        <Field label="Address" wide>
          <TextInput value={fields.address} onChange={set('address')} />
        </Field>
        <Field label="Notes" wide>
          <TextArea rows={3} value={fields.notes} onChange={set('notes')} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

export function ResolveForm({ matterId, person, onClose }: { matterId: string; person: PersonDetailView; onClose: () => void }) {
  const [fullName, setFullName] = useState(person.fullName);
  const [source, setSource] = useState(person.verificationSource ?? '');
  return (
    <FormSheet
      title={`Resolve ${person.fullName}`}
      submitLabel="Mark Resolved"
      onClose={onClose}
      canSubmit={fullName.trim() !== '' && source.trim() !== ''}
      onSubmit={() => resolve(matterId, person, fullName, source)}
    >
      <FieldGrid>
        <Field label="Name" wide>
          <TextInput autoFocus value={fullName} onChange={(event) => setFullName(event.target.value)} />
        </Field>
        <Field label="Verified by" wide hint="What establishes this identity: a document code, a registry, a deposition page. Required.">
          <TextInput value={source} onChange={(event) => setSource(event.target.value)} />
        </Field>
        {person.identity === 'POSSIBLE_DUPLICATE' && person.possibleDuplicateOf && (
          <Field label="Possible duplicate" wide>
            <span>Kept separate from {person.possibleDuplicateOf.fullName}</span>
          </Field>
        )}
      </FieldGrid>
    </FormSheet>
  );
}

function PersonCard({ heading, person }: { heading: string; person: PersonDetailView | PersonView | undefined }) {
  if (!person) return <div className="pp-card"><h4>{heading}</h4></div>;
  const detail = 'aliases' in person ? person : null;
  const party = person.partyRole && person.partyRole !== 'NON_PARTY' ? PARTY_ROLES[person.partyRole] : person.category ? CATEGORY_FORM[person.category] : NONE;
  const documents = detail ? detail.mentionedIn.length || person.evidence : person.evidence;
  return (
    <div className="pp-card">
      <h4>{heading}</h4>
      <strong>{person.fullName}</strong>
      <span>{roleLine(person.role, person.organization) ?? NONE}</span>
      <span>
        <LabelPill value={person.identity ? IDENTITIES[person.identity] : null} />
      </span>
      <span>
        {party} · {countOf(documents, 'document')}
      </span>
      {detail && detail.aliases.length > 0 && <span>Also: {detail.aliases.join(', ')}</span>}
    </div>
  );
}

export function MergeForm({ matterId, person, people, onClose }: { matterId: string; person: PersonDetailView; people: readonly PersonView[]; onClose: () => void }) {
  const choices = people.filter((row) => row.id !== person.id && !row.partyOnly && row.kind === person.kind);
  const preset = choices.find((row) => row.id === person.possibleDuplicateOf?.id) ?? choices[0];
  const [intoId, setIntoId] = useState(preset?.id ?? '');
  const kept = useQuery({ ...personQuery(matterId, intoId), enabled: intoId !== '' });
  return (
    <FormSheet
      title="Merge People"
      submitLabel="Merge"
      danger
      width={560}
      onClose={onClose}
      canSubmit={kept.data !== undefined && kept.data.id === intoId}
      onSubmit={async () => {
        const target = kept.data!;
        onClose();
        await merge(matterId, person, { id: target.id, fullName: target.fullName });
        return false;
      }}
    >
      <FieldGrid>
        <Field label="Same person as" wide hint="Everything linked to the record merged away moves to the record kept. This can’t be undone.">
          <Select value={intoId} options={choices.map((row) => ({ value: row.id, label: row.fullName }))} onChange={(event) => setIntoId(event.target.value)} />
        </Field>
      </FieldGrid>
      <div className="pp-card-pair">
        <PersonCard heading="Merged away" person={person} />
        <PersonCard heading="Kept" person={kept.data ?? choices.find((row) => row.id === intoId)} />
      </div>
    </FormSheet>
  );
}
