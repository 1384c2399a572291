// The sheets of issues and contradictions: raise an issue, resolve issues, decide a contradiction.
import { useState } from 'react';

import type { ContradictionStatus, IssueKind, Severity, WorkStatus } from '../../../service/contract';
import { CONTRADICTION_STATUSES, ISSUE_KINDS, SEVERITIES } from '../../../service/contract/labels';
import { Field, FieldGrid, FormSheet, Select, TextArea, TextInput } from '../../../shared/formSheet';
import { canDecide, decideContradiction, raiseIssue, setIssueStatus, type IssueRef } from '../actions';
import { issueName } from '../data';
import { labelOptions } from './formParts';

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
          <Select value={kind} onChange={(event) => setKind(event.target.value as IssueKind)} options={labelOptions(ISSUE_KINDS)} />
        </Field>
        <Field label="Severity">
          <Select value={severity} onChange={(event) => setSeverity(event.target.value as Severity)} options={labelOptions(SEVERITIES)} />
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
          <Select value={status} onChange={(event) => setStatus(event.target.value as ContradictionStatus)} options={labelOptions(CONTRADICTION_STATUSES)} />
        </Field>
        <Field label="Note" hint="Required unless reopening." wide>
          <TextArea value={note} onChange={(event) => setNote(event.target.value)} autoFocus />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}
