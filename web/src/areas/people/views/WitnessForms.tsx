// The sheets a witness opens: add, edit, designate, a question to ask and expected testimony.
import { useState } from 'react';

import type { Designation, QuestionCategory, Stance } from '../../../service/contract';
import { QUESTION_CATEGORIES as CATEGORIES, DISCLOSURE_STATUSES as DISCLOSURE, STANCES } from '../../../service/contract/labels';
import { Checkbox, Field, FieldGrid, FormSheet, Select, TextArea, TextInput } from '../../../shared/formSheet';
import type { Can } from '../../../shared/viewContext/capabilities';
import { addWitness, addWitnessExpected, addWitnessQuestion, designate, editWitness } from '../actions';
import { LIVE_STANCES, offendingSentence, orderedDesignations, STANDARD_DESIGNATIONS, TRIAL_DISCLOSURES, witnessesOfferEveryStance, type WitnessDetailView } from '../data';
import { ContactFields, NameFields, useFieldValues } from './personFields';

const stanceOptions = (current?: Stance) => {
  const offered = witnessesOfferEveryStance() ? (Object.keys(STANCES) as Stance[]) : LIVE_STANCES;
  const all = current && !offered.includes(current) ? [...offered, current] : offered;
  return all.map((value) => ({ value, label: STANCES[value].label }));
};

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
  const [chosen, setChosen] = useState<Designation[]>(witness.designations);
  const [approved, setApproved] = useState(witness.attorneyApproved);
  const others = witness.designations.filter((name) => !(STANDARD_DESIGNATIONS as readonly string[]).includes(name));
  const trial = can('trial-witness.designate');
  const disclosures = (Object.keys(DISCLOSURE) as Array<keyof typeof DISCLOSURE>).filter(
    (value) => trial || !TRIAL_DISCLOSURES.includes(value) || value === witness.disclosureStatus,
  );
  const toggle = (name: Designation, on: boolean) => setChosen((current) => (on ? [...current, name] : current.filter((item) => item !== name)));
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
