// The sheets of the people areas: witness add, edit, designate, question and expected testimony;
// person add, edit, resolve and merge; a statement's return and accept.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import type { PartyKind, QuestionCategory, Stance } from '../../../service/contract';
import { QUESTION_CATEGORIES as CATEGORIES, DISCLOSURE_STATUSES as DISCLOSURE, PARTY_KINDS as KINDS, PARTY_ROLES, STANCES } from '../../../service/contract/labels';
import { Checkbox, Field, FieldGrid, FormSheet, Select, TextArea, TextInput } from '../../../shared/formSheet';
import { ConfirmSheet } from '../../../shared/formSheet';
import { countOf, NONE } from '../../../shared/format/format';
import type { Can } from '../../../shared/viewContext/capabilities';
import {
  addPerson,
  addWitness,
  addWitnessExpected,
  addWitnessQuestion,
  designate,
  editPerson,
  editWitness,
  merge,
  resolve,
  review,
  splitAliases,
} from '../actions';
import {
  CATEGORY_FORM,
  IDENTITIES,
  isLive,
  LIVE_STANCES,
  offendingSentence,
  orderedDesignations,
  personQuery,
  roleLine,
  STANDARD_DESIGNATIONS,
  TRIAL_DISCLOSURES,
  type AffidavitDetailView,
  type Category,
  type PersonDetailView,
  type PersonView,
  type WitnessDetailView,
} from '../data';
import { LabelPill } from './parts';

const stanceOptions = (current?: Stance) => {
  const offered = isLive() ? LIVE_STANCES : (Object.keys(STANCES) as Stance[]);
  const all = current && !offered.includes(current) ? [...offered, current] : offered;
  return all.map((value) => ({ value, label: STANCES[value].label }));
};

type FieldSetter<T> = (key: keyof T) => (event: { target: { value: string } }) => void;

/** A form's text fields as one record, with a setter per field for the inputs' change events. */
function useFieldValues<T extends object>(initial: T): [T, FieldSetter<T>] {
  const [fields, setFields] = useState(initial);
  const set: FieldSetter<T> = (key) => (event) => setFields((current) => ({ ...current, [key]: event.target.value }));
  return [fields, set];
}

interface NameValues {
  fullName: string;
  role: string;
  organization: string;
  kind?: PartyKind;
  category?: Category;
}

/** Name, role and organization, with kind and type where the sample records keep them. */
function NameFields<T extends NameValues>({ fields, set, kinds = false, required }: { fields: T; set: FieldSetter<T>; kinds?: boolean; required?: boolean }) {
  return (
    <>
      <Field label="Name" wide>
        <TextInput autoFocus required={required} value={fields.fullName} onChange={set('fullName')} />
      </Field>
      {kinds && (
        <>
          <Field label="Kind">
            <Select value={fields.kind} options={(Object.keys(KINDS) as PartyKind[]).map((value) => ({ value, label: KINDS[value] }))} onChange={set('kind')} />
          </Field>
          <Field label="Type">
            <Select value={fields.category} options={CATEGORY_KEYS.map((value) => ({ value, label: CATEGORY_FORM[value] }))} onChange={set('category')} />
          </Field>
        </>
      )}
      <Field label="Role">
        <TextInput value={fields.role} onChange={set('role')} />
      </Field>
      <Field label="Organization">
        <TextInput value={fields.organization} onChange={set('organization')} />
      </Field>
    </>
  );
}

function ContactFields<T extends { email: string; phone: string }>({ fields, set }: { fields: T; set: FieldSetter<T> }) {
  return (
    <>
      <Field label="Email">
        <TextInput type="email" value={fields.email} onChange={set('email')} />
      </Field>
      <Field label="Telephone">
        <TextInput value={fields.phone} onChange={set('phone')} />
      </Field>
    </>
  );
}

const CATEGORY_KEYS = Object.keys(CATEGORY_FORM) as Category[];

export function AddWitnessForm({ matterId, onClose, onAdded }: { matterId: string; onClose: () => void; onAdded: (id: string) => void }) {
  const [fields, set] = useFieldValues({ fullName: '', role: '', organization: '', stance: 'NEUTRAL' as Stance });
  return (
    <FormSheet
      title="Add Witness"
      submitLabel="Add"
      onClose={onClose}
      canSubmit={fields.fullName.trim() !== ''}
      onSubmit={async () => {
        const id = await addWitness(matterId, fields);
        if (id) onAdded(id);
        return id !== null;
      }}
    >
      <FieldGrid>
        <NameFields fields={fields} set={set} required />
        <Field label="Stance">
          <Select value={fields.stance} options={stanceOptions()} onChange={set('stance')} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

export function EditWitnessForm({ matterId, witness, onClose }: { matterId: string; witness: WitnessDetailView; onClose: () => void }) {
  const [fields, set] = useFieldValues({
    fullName: witness.fullName,
    role: witness.role ?? '',
    organization: witness.organization ?? '',
    relationship: witness.relationship ?? '',
    contactSource: witness.contactSource ?? '',
    address: witness.address ?? '',
    email: witness.email ?? '',
    phone: witness.phone ?? '',
  });
  return (
    <FormSheet
      title={`Edit ${witness.fullName}`}
      width={600}
      onClose={onClose}
      canSubmit={fields.fullName.trim() !== ''}
      onSubmit={() => editWitness(matterId, witness, fields)}
    >
      <FieldGrid>
        <NameFields fields={fields} set={set} />
        <Field label="Relationship" hint="Relationship to the client, e.g. client employee, counterparty, neutral third party.">
          <TextInput value={fields.relationship} onChange={set('relationship')} />
        </Field>
        <Field label="Contact source" hint="Where the contact details came from.">
          <TextInput value={fields.contactSource} onChange={set('contactSource')} />
        </Field>
        <Field label="Address" wide>
          <TextInput value={fields.address} onChange={set('address')} />
        </Field>
        <ContactFields fields={fields} set={set} />
      </FieldGrid>
    </FormSheet>
  );
}

export function DesignateForm({ matterId, witness, can, onClose }: { matterId: string; witness: WitnessDetailView; can: Can; onClose: () => void }) {
  const [stance, setStance] = useState<Stance>(witness.stance ?? 'NEUTRAL');
  const [disclosure, setDisclosure] = useState(witness.disclosureStatus);
  const [chosen, setChosen] = useState<string[]>(witness.designations);
  const [approved, setApproved] = useState(witness.attorneyApproved);
  const others = witness.designations.filter((name) => !(STANDARD_DESIGNATIONS as readonly string[]).includes(name));
  const trial = can('trial-witness.designate');
  const disclosures = (Object.keys(DISCLOSURE) as Array<keyof typeof DISCLOSURE>).filter(
    (value) => trial || !TRIAL_DISCLOSURES.includes(value) || value === witness.disclosureStatus,
  );
  const toggle = (name: string, on: boolean) => setChosen((current) => (on ? [...current, name] : current.filter((item) => item !== name)));
  return (
    <FormSheet
      title={`Designate ${witness.fullName}`}
      onClose={onClose}
      onSubmit={() =>
        designate(matterId, witness, { stance, disclosureStatus: disclosure, designations: orderedDesignations(chosen, others), attorneyApproved: approved })
      }
    >
      <FieldGrid>
        <Field label="Stance">
          <Select value={stance} options={stanceOptions(witness.stance)} onChange={(event) => setStance(event.target.value as Stance)} />
        </Field>
        <Field label="Disclosure" hint="An attorney determination, recorded in the audit trail.">
          <Select
            value={disclosure}
            options={disclosures.map((value) => ({ value, label: DISCLOSURE[value].label }))}
            onChange={(event) => setDisclosure(event.target.value as typeof disclosure)}
          />
        </Field>
        <Field label="Designations" wide>
          <div className="pp-checks">
            {[...STANDARD_DESIGNATIONS, ...others].map((name) => (
              <Checkbox key={name} label={name} checked={chosen.includes(name)} onChange={(event) => toggle(name, event.target.checked)} />
            ))}
          </div>
        </Field>
        <Field label="Approval" wide>
          <Checkbox label="Attorney approved" checked={approved} onChange={(event) => setApproved(event.target.checked)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

export function AddQuestionForm({ matterId, witness, onClose }: { matterId: string; witness: WitnessDetailView; onClose: () => void }) {
  const [question, setQuestion] = useState('');
  const [category, setCategory] = useState<QuestionCategory>(witness.stance === 'ADVERSE' ? 'CROSS_EXAMINATION' : 'PERSONAL_KNOWLEDGE');
  const [leading, setLeading] = useState(false);
  const [rationale, setRationale] = useState('');
  const cross = category === 'CROSS_EXAMINATION';
  return (
    <FormSheet
      title="Add Question"
      submitLabel="Add"
      width={560}
      onClose={onClose}
      canSubmit={question.trim() !== ''}
      onSubmit={() => addWitnessQuestion(matterId, witness, { category, question, rationale, leading: cross && leading })}
    >
      <FieldGrid>
        <Field label="Question" wide>
          <TextArea autoFocus rows={3} value={question} onChange={(event) => setQuestion(event.target.value)} />
        </Field>
        <Field label="Category">
          <Select
            value={category}
            options={(Object.keys(CATEGORIES) as QuestionCategory[]).map((value) => ({ value, label: CATEGORIES[value] }))}
            onChange={(event) => setCategory(event.target.value as QuestionCategory)}
          />
        </Field>
        <Field label="Form" hint="Leading questions belong in cross-examination only. Interview questions stay open-ended.">
          {cross ? <Checkbox label="Leading" checked={leading} onChange={(event) => setLeading(event.target.checked)} /> : <span className="pp-muted">Open-ended</span>}
        </Field>
        <Field label="Why ask it" wide>
          <TextArea rows={2} value={rationale} onChange={(event) => setRationale(event.target.value)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

export function AddExpectedForm({ matterId, witness, onClose }: { matterId: string; witness: WitnessDetailView; onClose: () => void }) {
  const [subject, setSubject] = useState('');
  const [summary, setSummary] = useState('');
  const [source, setSource] = useState('');
  const offending = offendingSentence(summary);
  const firstName = witness.fullName.replace(/^(Hon\.|Dr\.)\s+/, '').split(/\s+/)[0] ?? witness.fullName;
  return (
    <FormSheet
      title="Add Expected Testimony"
      width={580}
      onClose={onClose}
      canSubmit={subject.trim() !== '' && summary.trim() !== '' && source.trim() !== '' && offending === null}
      onSubmit={() => addWitnessExpected(matterId, witness, { subject, summary, source })}
    >
      <FieldGrid>
        <Field label="Subject" wide>
          <TextInput autoFocus value={subject} onChange={(event) => setSubject(event.target.value)} />
        </Field>
        <Field
          label="Summary"
          wide
          hint="Unconfirmed until the witness confirms it and counsel approves it. Write “may have information concerning…”, not “will testify”."
        >
          <TextArea rows={4} value={summary} placeholder={`${firstName} may have information concerning…`} onChange={(event) => setSummary(event.target.value)} />
        </Field>
        {offending !== null && (
          <p className="pp-warning" role="alert" style={{ gridColumn: '1 / -1' }}>
            Unconfirmed: “{offending}”
          </p>
        )}
        <Field label="Source" wide hint="Pin cite for where this comes from: an interview, a document code, a transcript page.">
          <TextInput mono value={source} onChange={(event) => setSource(event.target.value)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

export function AddPersonForm({ matterId, onClose, onAdded }: { matterId: string; onClose: () => void; onAdded: (id: string) => void }) {
  const sample = !isLive();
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
        <NameFields fields={fields} set={set} kinds={sample} />
        <ContactFields fields={fields} set={set} />
      </FieldGrid>
    </FormSheet>
  );
}

export function EditPersonForm({ matterId, person, onClose }: { matterId: string; person: PersonDetailView; onClose: () => void }) {
  const sample = !isLive();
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
        <NameFields fields={fields} set={set} kinds={sample} />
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

export function ReturnForm({ matterId, statement, onClose }: { matterId: string; statement: { id: string; title: string }; onClose: () => void }) {
  const [note, setNote] = useState('');
  return (
    <FormSheet
      title={`Return ${statement.title}`}
      submitLabel="Return to Witness"
      width={540}
      onClose={onClose}
      canSubmit={note.trim() !== ''}
      onSubmit={async () => {
        onClose();
        await review(matterId, statement, 'RETURN', note.trim());
        return false;
      }}
    >
      <FieldGrid>
        <Field label="Note to the witness" wide hint="The witness sees this note and nothing else. It is emailed to them.">
          <TextArea autoFocus rows={4} value={note} onChange={(event) => setNote(event.target.value)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

export function AcceptSheet({ matterId, statement, onClose }: { matterId: string; statement: AffidavitDetailView; onClose: () => void }) {
  return (
    <ConfirmSheet
      title={`Accept ${statement.title}`}
      confirmLabel="Accept"
      danger={false}
      onCancel={onClose}
      onConfirm={() => {
        onClose();
        void review(matterId, statement, 'ACCEPT', null);
      }}
    >
      <dl className="pp-dl">
        <dt>Witness</dt>
        <dd>{statement.witnessName}</dd>
        <dt>Sends</dt>
        <dd>Ready-to-sign email to {statement.authorEmail}</dd>
        <dt>Signature</dt>
        <dd>The witness’s own</dd>
      </dl>
    </ConfirmSheet>
  );
}
