// The claims sheets: edit a count, assess an element, add or edit a fact, link evidence or a
// witness, delete a fact, raise and resolve issues, decide a contradiction.
import { useQuery } from '@tanstack/react-query';
import { useMemo, useState } from 'react';

import type {
  ContradictionStatus,
  ElementStatus,
  EvidenceRow,
  FactStatus,
  IssueKind,
  KnowledgeBasis,
  LinkRelation,
  Severity,
  WorkStatus,
} from '../../../service/contract';
import { queries } from '../../../service/queryKeys';
import { ASSESSMENT_ORDER, ASSESSMENTS, BASES, CONTRADICTION_STATUSES, FACT_STATUSES, ISSUE_KINDS, RELATIONS, SEVERITIES } from '../../../service/contract/labels';
import { ConfirmSheet, DateInput, Field, FieldGrid, FormSheet, Select, TextArea, TextInput } from '../../../shared/formSheet';
import { formatDate, NONE } from '../../../shared/format/format';
import {
  addFact,
  assessElement,
  canDecide,
  canLink,
  decideContradiction,
  editCount,
  editFact,
  linkEvidenceToFact,
  linkWitnessToFact,
  raiseIssue,
  removeFact,
  setIssueStatus,
  type CountFields,
  type ElementRef,
  type IssueRef,
  type StoredFactFields,
} from '../actions';
import {
  elementName,
  elementsQuery,
  issueName,
  peopleQuery,
  type ElementView,
} from '../data';

const options = <K extends string>(labels: Record<K, string | { label: string }>) =>
  (Object.keys(labels) as K[]).map((value) => {
    const label = labels[value];
    return { value, label: typeof label === 'string' ? label : label.label };
  });

// ——— Counts and elements ———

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

// ——— Facts ———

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
          <Select value={status} onChange={(event) => setStatus(event.target.value as FactStatus)} options={options(FACT_STATUSES)} />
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

export const PICK_LIMIT = 200;

/** Documents matching the text by code, title or custodian, at most the limit. */
export function pickEvidence(rows: readonly EvidenceRow[], text: string): EvidenceRow[] {
  const wanted = text.trim().toLowerCase();
  const matches = wanted === ''
    ? rows
    : rows.filter((row) => [row.code, row.title, row.custodian ?? ''].some((field) => field.toLowerCase().includes(wanted)));
  return matches.slice(0, PICK_LIMIT);
}

export function LinkEvidenceForm({
  matterId,
  fact,
  links,
  onClose,
}: {
  matterId: string;
  fact: { id: string; number: number };
  links: ReadonlyArray<{ id: string; relation: LinkRelation }>;
  onClose: () => void;
}) {
  const evidence = useQuery(queries.evidence(matterId));
  const [text, setText] = useState('');
  const [chosen, setChosen] = useState<string | null>(null);
  const [relation, setRelation] = useState<LinkRelation>('SUPPORTS');
  const [pinCite, setPinCite] = useState('');
  const matches = useMemo(() => pickEvidence((evidence.data?.items ?? []) as EvidenceRow[], text), [evidence.data, text]);
  const linkable = (id: string) => canLink(links, id, relation);
  const lone = matches.length === 1 && linkable(matches[0]!.id) ? matches[0]!.id : null;
  const pick = matches.find((row) => row.id === chosen && linkable(row.id))?.id ?? lone;
  const item = matches.find((row) => row.id === pick);
  return (
    <FormSheet
      title={`Link evidence to Fact ${fact.number}`}
      width={620}
      submitLabel="Link"
      canSubmit={item !== undefined}
      onClose={onClose}
      onSubmit={() => (item ? linkEvidenceToFact(matterId, fact, { id: item.id, code: item.code }, relation, pinCite) : Promise.resolve(false))}
    >
      <FieldGrid>
        <Field label="Document" wide>
          <TextInput value={text} placeholder="Code or title" onChange={(event) => setText(event.target.value)} autoFocus />
        </Field>
        <div className="cl-pick form-field wide" role="listbox" aria-label="Documents">
          {evidence.isPending ? (
            <p>Loading…</p>
          ) : matches.length === 0 ? (
            <p>No matches</p>
          ) : (
            matches.map((row) => {
              const free = linkable(row.id);
              return (
                <button
                  key={row.id}
                  type="button"
                  role="option"
                  aria-selected={row.id === pick}
                  aria-pressed={row.id === pick}
                  disabled={!free}
                  onClick={() => setChosen(row.id)}
                >
                  <span>{row.code}</span>
                  <span>{row.title}</span>
                  <span>{free ? (row.dateCreated ? formatDate(row.dateCreated) : NONE) : 'Linked'}</span>
                </button>
              );
            })
          )}
        </div>
        <Field label="Relation">
          <Select value={relation} onChange={(event) => setRelation(event.target.value as LinkRelation)} options={options(RELATIONS)} />
        </Field>
        <Field label="Pin cite">
          <TextInput value={pinCite} placeholder="p. 3" onChange={(event) => setPinCite(event.target.value)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

export function LinkWitnessForm({
  matterId,
  fact,
  links,
  onClose,
}: {
  matterId: string;
  fact: { id: string; number: number };
  links: ReadonlyArray<{ id: string; relation: LinkRelation }>;
  onClose: () => void;
}) {
  const people = useQuery(peopleQuery(matterId));
  const [personId, setPersonId] = useState('');
  const [relation, setRelation] = useState<LinkRelation>('SUPPORTS');
  const [basis, setBasis] = useState<KnowledgeBasis>('DIRECT');
  const free = (people.data?.items ?? []).filter((person) => canLink(links, person.id, relation));
  const person = free.find((candidate) => candidate.id === personId);
  return (
    <FormSheet
      title={`Link witness to Fact ${fact.number}`}
      submitLabel="Link"
      canSubmit={person !== undefined}
      onClose={onClose}
      onSubmit={() => (person ? linkWitnessToFact(matterId, fact, { id: person.id, name: person.fullName }, relation, basis) : Promise.resolve(false))}
    >
      <FieldGrid>
        <Field label="Person" wide>
          <Select
            value={person ? personId : ''}
            onChange={(event) => setPersonId(event.target.value)}
            options={[
              { value: '', label: 'Choose…' },
              ...free.map((candidate) => ({ value: candidate.id, label: candidate.role ? `${candidate.fullName} · ${candidate.role}` : candidate.fullName })),
            ]}
          />
        </Field>
        <Field label="Relation">
          <Select value={relation} onChange={(event) => setRelation(event.target.value as LinkRelation)} options={options(RELATIONS)} />
        </Field>
        <Field label="Knowledge" hint="How the witness knows it.">
          <Select value={basis} onChange={(event) => setBasis(event.target.value as KnowledgeBasis)} options={options(BASES)} />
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

// ——— Issues ———

export function AddIssueForm({ matterId, onClose, onAdded }: { matterId: string; onClose: () => void; onAdded?: (id: string) => void }) {
  const [title, setTitle] = useState('');
  const [kind, setKind] = useState<IssueKind>('OTHER');
  const [severity, setSeverity] = useState<Severity>('MEDIUM');
  const [note, setNote] = useState('');
  return (
    <FormSheet
      title="Add issue"
      submitLabel="Add"
      canSubmit={title.trim() !== ''}
      onClose={onClose}
      onSubmit={async () => {
        const id = await raiseIssue(matterId, { title, kind, severity, note });
        if (id) onAdded?.(id);
        return id !== null;
      }}
    >
      <FieldGrid>
        <Field label="Title" wide>
          <TextInput value={title} onChange={(event) => setTitle(event.target.value)} autoFocus />
        </Field>
        <Field label="Kind">
          <Select value={kind} onChange={(event) => setKind(event.target.value as IssueKind)} options={options(ISSUE_KINDS)} />
        </Field>
        <Field label="Severity">
          <Select value={severity} onChange={(event) => setSeverity(event.target.value as Severity)} options={options(SEVERITIES)} />
        </Field>
        <Field label="Note" wide>
          <TextArea value={note} onChange={(event) => setNote(event.target.value)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

const OUTCOMES: ReadonlyArray<{ value: WorkStatus; label: string }> = [
  { value: 'RESOLVED', label: 'Resolved' },
  { value: 'WONT_FIX', label: 'Won’t fix' },
];

export function ResolveForm({ matterId, issues, onClose }: { matterId: string; issues: readonly IssueRef[]; onClose: () => void }) {
  const [outcome, setOutcome] = useState<WorkStatus>('RESOLVED');
  const [resolution, setResolution] = useState('');
  const title = issues.length === 1 ? `Resolve ${issueName(issues[0]!)}` : `Resolve ${issues.length} issues`;
  return (
    <FormSheet
      title={title}
      width={480}
      submitLabel="Resolve"
      onClose={onClose}
      onSubmit={() => setIssueStatus(matterId, issues, outcome, resolution)}
    >
      <FieldGrid>
        <Field label="Outcome" wide>
          <Select value={outcome} onChange={(event) => setOutcome(event.target.value as WorkStatus)} options={OUTCOMES} />
        </Field>
        <Field label="Resolution" wide>
          <TextArea value={resolution} onChange={(event) => setResolution(event.target.value)} autoFocus />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

// ——— Contradictions ———

export function DecideForm({
  matterId,
  contradiction,
  preset,
  onClose,
}: {
  matterId: string;
  contradiction: { id: string; code: string; status: ContradictionStatus; attorneyNote: string | null };
  preset?: ContradictionStatus;
  onClose: () => void;
}) {
  const [status, setStatus] = useState<ContradictionStatus>(preset ?? (contradiction.status === 'OPEN' ? 'EXPLAINED' : contradiction.status));
  const [note, setNote] = useState('');
  return (
    <FormSheet
      title={`Decide ${contradiction.code}`}
      width={520}
      submitLabel="Save"
      canSubmit={canDecide(status, note)}
      onClose={onClose}
      onSubmit={() => decideContradiction(matterId, contradiction, status, note)}
    >
      <FieldGrid>
        <Field label="Status" wide>
          <Select value={status} onChange={(event) => setStatus(event.target.value as ContradictionStatus)} options={options(CONTRADICTION_STATUSES)} />
        </Field>
        <Field label="Note" hint="Required unless reopening." wide>
          <TextArea value={note} onChange={(event) => setNote(event.target.value)} autoFocus />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}
