// The sheet that adds a gap or edits one.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import type { GapKind, Severity } from '../../../service/contract';
import { Field, FieldGrid, FormSheet, Select, TextArea, TextInput } from '../../../shared/formSheet';
import type { AreaContext } from '../../../shared/viewContext/context';
import { addGap, editGap, type GapFields } from '../actions';
import { GAP_KINDS, SEVERITIES, SEVERITY_ORDER } from '../../../service/contract/labels';
import { countPicksQuery, digitsOf, gapsKeepEvidence, type GapView } from '../data';

const KIND_OPTIONS = (Object.keys(GAP_KINDS) as GapKind[]).map((value) => ({ value, label: GAP_KINDS[value] }));
const SEVERITY_OPTIONS = [...SEVERITY_ORDER].reverse().map((value) => ({ value, label: SEVERITIES[value].label }));

export function GapForm({ context, gap, onClose }: { context: AreaContext; gap: GapView | null; onClose: () => void }) {
  const { matterId } = context;
  const counts = useQuery(countPicksQuery(matterId));
  const [draft, setDraft] = useState<GapFields>(() => ({
    title: gap?.title ?? '',
    kind: gap?.kind ?? 'MISSING_EVIDENCE',
    severity: gap?.severity ?? 'MEDIUM',
    description: gap?.description ?? '',
    suggestedAction: gap?.suggestedAction ?? '',
    count: gap?.countNumber === null || gap?.countNumber === undefined ? '' : String(gap.countNumber),
    factNumber: gap?.fact ? String(digitsOf(gap.fact.label) ?? '') : '',
    evidence: gap?.evidence.join(', ') ?? '',
  }));
  const set = <K extends keyof GapFields>(field: K, value: GapFields[K]) => setDraft((was) => ({ ...was, [field]: value }));
  const countOptions = [{ value: '', label: 'None' }, ...(counts.data?.items ?? []).map((count) => ({ value: count.id, label: count.label }))];
  if (draft.count && !countOptions.some((option) => option.value === draft.count)) {
    countOptions.push({ value: draft.count, label: gap?.count?.label ?? `Count ${draft.count}` });
  }
  return (
    <FormSheet
      title={gap ? 'Edit gap' : 'Add gap'}
      submitLabel={gap ? 'Save' : 'Add'}
      width={600}
      canSubmit={draft.title.trim() !== '' && draft.description.trim() !== ''}
      onClose={onClose}
      onSubmit={() => (gap ? editGap(matterId, gap, draft) : addGap(matterId, draft))}
    >
      <FieldGrid>
        <Field label="Title" hint="What is missing." wide>
          <TextInput value={draft.title} onChange={(event) => set('title', event.target.value)} autoFocus />
        </Field>
        <Field label="Kind">
          <Select value={draft.kind} options={KIND_OPTIONS} onChange={(event) => set('kind', event.target.value as GapKind)} />
        </Field>
        <Field label="Severity">
          <Select value={draft.severity} options={SEVERITY_OPTIONS} onChange={(event) => set('severity', event.target.value as Severity)} />
        </Field>
        <Field label="Description" hint="What is absent and what it bears on." wide>
          <TextArea rows={3} value={draft.description} onChange={(event) => set('description', event.target.value)} />
        </Field>
        <Field label="Next step" wide>
          <TextInput value={draft.suggestedAction} onChange={(event) => set('suggestedAction', event.target.value)} />
        </Field>
        <Field label="Count">
          <Select value={draft.count} options={countOptions} onChange={(event) => set('count', event.target.value)} />
        </Field>
        <Field label="Fact number">
          <TextInput
            inputMode="numeric"
            placeholder="46"
            value={draft.factNumber}
            onChange={(event) => set('factNumber', event.target.value)}
          />
        </Field>
        {gapsKeepEvidence() && (
          <Field label="Evidence" wide>
            <TextInput mono value={draft.evidence} onChange={(event) => set('evidence', event.target.value)} />
          </Field>
        )}
      </FieldGrid>
    </FormSheet>
  );
}
