// The people lists' columns.
import { Building2, Landmark, UserRound } from 'lucide-react';

import type { Column } from '../../shared/grid';
import { formatDate, NONE } from '../../shared/format/format';
import { AFFIDAVIT_STATUSES, WITNESS_BASES as BASES, QUESTION_CATEGORIES as CATEGORIES, TESTIMONY_STATUSES as EXPECTED, FACT_STATUSES, PARTY_ROLES, RELATION_WORDS as RELATIONS, STANCES } from '../../service/contract/labels';
import {
  CATEGORY_LIST,
  IDENTITIES,
  nameSortKey,
  PRIVILEGES,
  roleLine,
  TESTIMONY,
  type AffidavitView,
  type ExpectedView,
  type PersonView,
  type QuestionView,
  type WitnessDetailView,
  type WitnessView,
} from './data';
import { Badge, CodeChip, LabelPill, Pill } from './views/parts';

const count = (value: number) => (value > 0 ? value : NONE);

export const WITNESS_COLUMNS: ReadonlyArray<Column<WitnessView>> = [
  {
    key: 'name',
    label: 'Name',
    width: '1fr',
    cell: (row) => (
      <span className="pp-name">
        <Badge initials={row.initials} tone={STANCES[row.stance].tone} />
        <span>{row.fullName}</span>
      </span>
    ),
    sort: (row) => nameSortKey(row.fullName),
  },
  { key: 'role', label: 'Role', width: '1.1fr', cell: (row) => roleLine(row.role, row.organization) ?? NONE, sort: (row) => row.role },
  { key: 'stance', label: 'Stance', width: '100px', cell: (row) => <LabelPill value={STANCES[row.stance]} />, sort: (row) => STANCES[row.stance].label },
  { key: 'deposed', label: 'Deposed', width: '112px', cell: (row) => (row.deposedOn ? formatDate(row.deposedOn) : NONE), sort: (row) => row.deposedOn },
  { key: 'facts', label: 'Facts', width: '64px', align: 'end', cell: (row) => row.facts, sort: (row) => row.facts },
  { key: 'evidence', label: 'Evidence', width: '76px', align: 'end', cell: (row) => row.evidence, sort: (row) => row.evidence },
  { key: 'testimony', label: 'Testimony', width: '84px', align: 'end', cell: (row) => count(row.testimony), sort: (row) => row.testimony },
];

function PersonIcon({ row }: { row: PersonView }) {
  if (row.category === 'COURT') return <Landmark aria-label="Court" />;
  if (row.kind === 'ENTITY') return <Building2 aria-label="Entity" />;
  return <UserRound aria-label="Person" />;
}

export const PERSON_COLUMNS: ReadonlyArray<Column<PersonView>> = [
  {
    key: 'name',
    label: 'Name',
    width: '1.4fr',
    cell: (row) => (
      <span className="pp-name">
        <PersonIcon row={row} />
        <span>{row.fullName}</span>
      </span>
    ),
    sort: (row) => row.fullName.toLocaleLowerCase(),
  },
  { key: 'type', label: 'Type', width: '96px', cell: (row) => (row.category ? CATEGORY_LIST[row.category] : NONE), sort: (row) => (row.category ? CATEGORY_LIST[row.category] : null) },
  { key: 'role', label: 'Role', width: '1fr', cell: (row) => row.role || NONE, sort: (row) => row.role },
  { key: 'organization', label: 'Organization', width: '0.9fr', cell: (row) => row.organization || NONE, sort: (row) => row.organization },
  {
    key: 'party',
    label: 'Party',
    width: '100px',
    cell: (row) => (row.partyRole && row.partyRole !== 'NON_PARTY' ? PARTY_ROLES[row.partyRole] : NONE),
    sort: (row) => (row.partyRole && row.partyRole !== 'NON_PARTY' ? PARTY_ROLES[row.partyRole] : null),
  },
  { key: 'identity', label: 'Identity', width: '140px', cell: (row) => <LabelPill value={row.identity ? IDENTITIES[row.identity] : null} />, sort: (row) => (row.identity ? IDENTITIES[row.identity].label : null) },
];

export const AFFIDAVIT_COLUMNS: ReadonlyArray<Column<AffidavitView>> = [
  { key: 'statement', label: 'Statement', width: '1fr', cell: (row) => row.title, sort: (row) => row.title },
  { key: 'witness', label: 'Witness', width: '130px', text: true, cell: (row) => row.witnessName, sort: (row) => row.witnessName },
  { key: 'status', label: 'Status', width: '186px', cell: (row) => <LabelPill value={AFFIDAVIT_STATUSES[row.status]} />, sort: (row) => AFFIDAVIT_STATUSES[row.status].label },
  { key: 'submitted', label: 'Submitted', width: '120px', cell: (row) => (row.submittedAt ? formatDate(row.submittedAt) : NONE), sort: (row) => row.submittedAt },
  { key: 'words', label: 'Words', width: '60px', align: 'end', cell: (row) => row.words, sort: (row) => row.words },
  { key: 'reviewed', label: 'Reviewed by', width: '124px', text: true, cell: (row) => row.reviewedBy || NONE, sort: (row) => row.reviewedBy },
];

type Open = (kind: 'evidence' | 'fact', id: string, title: string) => void;

export function factLinkColumns(): ReadonlyArray<Column<WitnessDetailView['factLinks'][number]>> {
  return [
    { key: 'fact', label: 'Fact', width: '84px', cell: (row) => row.code, sort: (row) => Number(row.code.replace(/\D/g, '') || 0) },
    { key: 'proposition', label: 'Proposition', width: '1fr', cell: (row) => row.statement, sort: (row) => row.statement },
    { key: 'relation', label: 'Relation', width: '110px', cell: (row) => RELATIONS[row.relation], sort: (row) => RELATIONS[row.relation] },
    { key: 'basis', label: 'Basis', width: '160px', cell: (row) => <LabelPill value={BASES[row.basis]} />, sort: (row) => BASES[row.basis].label },
    { key: 'status', label: 'Fact status', width: '120px', cell: (row) => <LabelPill value={FACT_STATUSES[row.factStatus]} />, sort: (row) => FACT_STATUSES[row.factStatus].label },
  ];
}

export function documentColumns(): ReadonlyArray<Column<WitnessDetailView['documents'][number]>> {
  return [
    { key: 'code', label: 'Code', width: '110px', cell: (row) => row.code, sort: (row) => row.code },
    { key: 'title', label: 'Title', width: '1fr', cell: (row) => row.title, sort: (row) => row.title },
    { key: 'privilege', label: 'Privilege', width: '130px', cell: (row) => <LabelPill value={PRIVILEGES[row.privilege]} />, sort: (row) => PRIVILEGES[row.privilege].label },
    {
      key: 'authenticate',
      label: 'Could authenticate',
      width: '140px',
      cell: (row) => (row.canAuthenticate ? '✓ Yes' : NONE),
      sort: (row) => (row.canAuthenticate ? 0 : 1),
    },
  ];
}

export function testimonyColumns(open: Open): ReadonlyArray<Column<WitnessDetailView['testimonyRecords'][number]>> {
  return [
    { key: 'statement', label: 'Statement', width: '1fr', cell: (row) => `“${row.statement}”`, sort: (row) => row.statement },
    { key: 'source', label: 'Source', width: '170px', text: true, cell: (row) => row.source, sort: (row) => row.source },
    {
      key: 'fact',
      label: 'Fact',
      width: '70px',
      cell: (row) => (row.factId && row.factCode ? <CodeChip code={row.factCode} onOpen={() => open('fact', row.factId!, row.factCode!)} /> : NONE),
      sort: (row) => row.factCode,
    },
    {
      key: 'against',
      label: 'Measured against',
      width: '150px',
      cell: (row) => (row.evidence.length === 0 ? NONE : row.evidence.map((doc) => <CodeChip key={doc.id} code={doc.code} onOpen={() => open('evidence', doc.id, doc.code)} />)),
    },
    { key: 'status', label: 'Status', width: '120px', cell: (row) => <LabelPill value={TESTIMONY[row.status]} />, sort: (row) => TESTIMONY[row.status].label },
  ];
}

export const EXPECTED_COLUMNS: ReadonlyArray<Column<ExpectedView>> = [
  { key: 'subject', label: 'Subject', width: '0.7fr', cell: (row) => row.subject },
  { key: 'expected', label: 'Expected', width: '1fr', cell: (row) => row.summary },
  { key: 'source', label: 'Source', width: '190px', text: true, cell: (row) => row.source },
  { key: 'status', label: 'Status', width: '150px', cell: (row) => <LabelPill value={EXPECTED[row.status]} /> },
];

export const QUESTION_COLUMNS: ReadonlyArray<Column<QuestionView>> = [
  { key: 'ordinal', label: '#', width: '44px', align: 'end', cell: (row) => row.ordinal },
  { key: 'question', label: 'Question', width: '1fr', cell: (row) => <span title={row.rationale ?? undefined}>{row.question}</span> },
  { key: 'category', label: 'Category', width: '150px', cell: (row) => CATEGORIES[row.category] },
  {
    key: 'form',
    label: 'Form',
    width: '90px',
    cell: (row) => (row.leading === true ? <Pill tone="amber">Leading</Pill> : row.leading === false ? 'Open' : NONE),
  },
  { key: 'answer', label: 'Answer', width: '0.8fr', cell: (row) => (row.answer ? `“${row.answer}”` : NONE) },
];
