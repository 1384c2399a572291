// The sheets that link a fact to its support: a document picked by code or title, or a witness.
import { useQuery } from '@tanstack/react-query';
import { useMemo, useState } from 'react';

import type { EvidenceRow, KnowledgeBasis, LinkRelation } from '../../../service/contract';
import { queries } from '../../../service/queryKeys';
import { BASES, RELATIONS } from '../../../service/contract/labels';
import { Field, FieldGrid, FormSheet, Select, TextInput } from '../../../shared/formSheet';
import { formatDate, NONE } from '../../../shared/format/format';
import { canLink, linkEvidenceToFact, linkWitnessToFact } from '../actions';
import { peopleQuery } from '../data';
import { labelOptions } from './formParts';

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
          <Select value={relation} onChange={(event) => setRelation(event.target.value as LinkRelation)} options={labelOptions(RELATIONS)} />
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
          <Select value={relation} onChange={(event) => setRelation(event.target.value as LinkRelation)} options={labelOptions(RELATIONS)} />
        </Field>
        <Field label="Knowledge" hint="How the witness knows it.">
          <Select value={basis} onChange={(event) => setBasis(event.target.value as KnowledgeBasis)} options={labelOptions(BASES)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}
