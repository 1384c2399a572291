// The discovery lists' columns.
import type { ReactNode } from 'react';
import type { Column } from '../../shared/grid';
import { formatDate, formatMoney, formatNumber, NONE } from '../../shared/format/format';
import { GAP_KINDS, GAP_STATUSES, PLEADING_KINDS, RESPONSE_KINDS, RESPONSE_ORDER, SET_KINDS, SET_STATUSES, SEVERITIES, SEVERITY_ORDER } from '../../service/contract/labels';
import {
  digitsOf,
  disclosureKind,
  INSURANCE_STATUSES,
  type DisclosedDamage,
  type DisclosedDocument,
  type DisclosedInsurance,
  type DisclosedPerson,
  type DisclosureView,
  type GapView,
  type MatrixRowView,
  type PleadingView,
  type ResponseRowView,
  type SetView,
} from './data';
import { LabelPill } from './views/parts';

const dash = (value: string | null | undefined) => value || NONE;
const money = (value: number | null) => (value === null ? NONE : formatMoney(value, 'USD'));

// ——— Gaps ———

export const GAP_COLUMNS: ReadonlyArray<Column<GapView>> = [
  { key: 'severity', label: 'Severity', width: '88px', cell: (row) => <LabelPill value={SEVERITIES[row.severity]} />, sort: (row) => SEVERITY_ORDER.indexOf(row.severity) },
  { key: 'gap', label: 'Gap', width: 'minmax(180px, 1fr)', cell: (row) => <span title={row.title}>{row.title}</span>, sort: (row) => row.title },
  { key: 'kind', label: 'Kind', width: '160px', text: true, cell: (row) => GAP_KINDS[row.kind], sort: (row) => GAP_KINDS[row.kind] },
  {
    key: 'count',
    label: 'Count',
    width: '84px',
    cell: (row) => (row.count ? <span title={row.count.label}>{row.count.label.split(' ·')[0]}</span> : NONE),
    sort: (row) => row.countNumber ?? digitsOf(row.count?.label),
  },
  { key: 'element', label: 'Element', width: '170px', text: true, cell: (row) => dash(row.element?.label), sort: (row) => row.element?.label },
  { key: 'fact', label: 'Fact', width: '72px', cell: (row) => dash(row.fact?.label), sort: (row) => digitsOf(row.fact?.label) },
  { key: 'status', label: 'Status', width: '100px', cell: (row) => <LabelPill value={GAP_STATUSES[row.status]} />, sort: (row) => GAP_STATUSES[row.status].label },
];

// ——— Requests ———

export const SET_COLUMNS: ReadonlyArray<Column<SetView>> = [
  { key: 'set', label: 'Set', width: 'minmax(160px, 1fr)', cell: (row) => <span title={row.title}>{row.title}</span>, sort: (row) => row.title },
  { key: 'kind', label: 'Kind', width: '112px', cell: (row) => SET_KINDS[row.kind].label, sort: (row) => SET_KINDS[row.kind].label },
  { key: 'direction', label: 'Direction', width: '88px', cell: (row) => (row.direction === 'SERVED' ? 'Served' : 'Received'), sort: (row) => row.direction },
  { key: 'requests', label: 'Requests', width: '76px', align: 'end', cell: (row) => formatNumber(row.itemCount), sort: (row) => row.itemCount },
  { key: 'served', label: 'Served', width: '100px', cell: (row) => formatDate(row.servedAt), sort: (row) => row.servedAt },
  { key: 'due', label: 'Due', width: '100px', cell: (row) => formatDate(row.dueAt), sort: (row) => row.dueAt },
  { key: 'response', label: 'Response', width: '100px', cell: (row) => formatDate(row.respondedAt), sort: (row) => row.respondedAt },
  { key: 'status', label: 'Status', width: '140px', cell: (row) => <LabelPill value={SET_STATUSES[row.status]} />, sort: (row) => SET_STATUSES[row.status].label },
];

// ——— Disclosures ———

export const DISCLOSURE_COLUMNS: ReadonlyArray<Column<DisclosureView>> = [
  { key: 'title', label: 'Disclosures', width: 'minmax(150px, 1fr)', cell: (row) => <span title={row.title}>{row.title}</span>, sort: (row) => row.title },
  { key: 'party', label: 'Party', width: '190px', text: true, cell: (row) => dash(row.party), sort: (row) => row.party },
  { key: 'served', label: 'Served', width: '108px', cell: (row) => formatDate(row.servedAt), sort: (row) => row.servedAt },
  { key: 'people', label: 'People', width: '72px', align: 'end', cell: (row) => formatNumber(row.people), sort: (row) => row.people },
  { key: 'documents', label: 'Documents', width: '92px', align: 'end', cell: (row) => formatNumber(row.documents), sort: (row) => row.documents },
  { key: 'damages', label: 'Damages', width: '128px', align: 'end', cell: (row) => money(row.damagesTotal), sort: (row) => row.damagesTotal },
  { key: 'kind', label: 'Kind', width: '110px', cell: (row) => disclosureKind(row), sort: (row) => disclosureKind(row) },
];

/** A disclosed row with the disclosure it came from. */
export type InDisclosure<R> = R & { key: string; rowId: string; disclosure: Pick<DisclosureView, 'id' | 'title' | 'servedAt' | 'direction' | 'draft'> };

export const disclosedIn = <R,>(): Column<InDisclosure<R>> => ({
  key: 'disclosedIn',
  label: 'Disclosed in',
  width: '210px',
  cell: (row) => <span title={row.disclosure.title}>{row.disclosure.title}</span>,
  sort: (row) => row.disclosure.servedAt,
});

export const PERSON_COLUMNS: ReadonlyArray<Column<DisclosedPerson>> = [
  { key: 'name', label: 'Name', width: '170px', cell: (row) => row.name, sort: (row) => row.name },
  { key: 'role', label: 'Role', width: '200px', text: true, cell: (row) => dash(row.role), sort: (row) => row.role },
  { key: 'subjects', label: 'Subjects of information', width: 'minmax(200px, 1fr)', cell: (row) => <span title={row.subjects}>{row.subjects}</span>, sort: (row) => row.subjects },
  { key: 'contact', label: 'Contact', width: '170px', text: true, cell: (row) => dash(row.contact), sort: (row) => row.contact },
];

export const describedDocument = (row: Pick<DisclosedDocument, 'description' | 'count'>): string =>
  row.count !== null ? `${row.description} (${row.count})` : row.description;

/** The evidence column draws chips that open the items, so it is made with the opener. */
export function documentColumns(chips: (row: DisclosedDocument) => ReactNode): Array<Column<DisclosedDocument>> {
  return [
    { key: 'description', label: 'Description', width: 'minmax(170px, 1fr)', cell: (row) => <span title={describedDocument(row)}>{describedDocument(row)}</span>, sort: (row) => row.description },
    { key: 'category', label: 'Category', width: '160px', text: true, cell: (row) => dash(row.category), sort: (row) => row.category },
    { key: 'custodian', label: 'Custodian', width: '120px', text: true, cell: (row) => dash(row.custodian), sort: (row) => row.custodian },
    { key: 'range', label: 'Range', width: '170px', text: true, cell: (row) => dash(row.range), sort: (row) => row.range },
    { key: 'evidence', label: 'Evidence', width: '260px', cell: chips, sort: (row) => row.evidence.join(' ') },
  ];
}

export const DAMAGE_COLUMNS: ReadonlyArray<Column<DisclosedDamage>> = [
  { key: 'category', label: 'Category', width: '1fr', cell: (row) => row.category, sort: (row) => row.category },
  { key: 'amount', label: 'Amount', width: '130px', align: 'end', cell: (row) => money(row.amount), sort: (row) => row.amount },
  { key: 'computation', label: 'Computation', width: '280px', text: true, cell: (row) => <span title={row.computation}>{row.computation}</span>, sort: (row) => row.computation },
  { key: 'evidence', label: 'Evidence', width: '140px', text: true, cell: (row) => dash(row.evidence), sort: (row) => row.evidence },
];

export const INSURANCE_COLUMNS: ReadonlyArray<Column<DisclosedInsurance>> = [
  { key: 'agreement', label: 'Agreement', width: '1fr', cell: (row) => row.description, sort: (row) => row.description },
  { key: 'party', label: 'Party', width: '220px', text: true, cell: (row) => dash(row.party), sort: (row) => row.party },
  { key: 'status', label: 'Status', width: '120px', cell: (row) => <LabelPill value={INSURANCE_STATUSES[row.status]} />, sort: (row) => INSURANCE_STATUSES[row.status].label },
];

// ——— Pleadings ———

export const PLEADING_COLUMNS: ReadonlyArray<Column<PleadingView>> = [
  { key: 'title', label: 'Pleading', width: 'minmax(150px, 1fr)', cell: (row) => <span title={row.title}>{row.title}</span>, sort: (row) => row.title },
  { key: 'kind', label: 'Kind', width: '140px', cell: (row) => PLEADING_KINDS[row.kind], sort: (row) => PLEADING_KINDS[row.kind] },
  { key: 'filedBy', label: 'Filed by', width: '200px', text: true, cell: (row) => dash(row.filedBy), sort: (row) => row.filedBy },
  { key: 'filed', label: 'Filed', width: '108px', cell: (row) => formatDate(row.filedAt), sort: (row) => row.filedAt },
  { key: 'paragraphs', label: 'Paragraphs', width: '96px', align: 'end', cell: (row) => formatNumber(row.paragraphs), sort: (row) => row.paragraphs },
  { key: 'respondsTo', label: 'Responds to', width: '180px', text: true, cell: (row) => dash(row.respondsTo?.label), sort: (row) => row.respondsTo?.label },
];

const responseRank = (kind: keyof typeof RESPONSE_KINDS | null) => (kind ? RESPONSE_ORDER.indexOf(kind) : RESPONSE_ORDER.length);
const numbers = (refs: ReadonlyArray<{ label: string }>) =>
  refs.length === 0 ? NONE : refs.map((ref) => digitsOf(ref.label) ?? ref.label).join(', ');

export const MATRIX_COLUMNS: ReadonlyArray<Column<MatrixRowView>> = [
  { key: 'number', label: '¶', width: '52px', align: 'end', cell: (row) => row.number, sort: (row) => digitsOf(row.number) },
  { key: 'allegation', label: 'Allegation', width: '1fr', cell: (row) => <span title={row.text}>{row.text}</span>, sort: (row) => row.text },
  { key: 'count', label: 'Count', width: '92px', cell: (row) => numbers(row.counts), sort: (row) => digitsOf(row.counts[0]?.label) },
  {
    key: 'answer',
    label: 'Answer',
    width: '170px',
    cell: (row) => <LabelPill value={row.response ? RESPONSE_KINDS[row.response] : null} />,
    sort: (row) => responseRank(row.response),
  },
  { key: 'facts', label: 'Facts', width: '120px', cell: (row) => numbers(row.facts), sort: (row) => row.facts.length },
  {
    key: 'witnesses',
    label: 'Witnesses',
    width: '84px',
    align: 'end',
    cell: (row) => (row.witnesses.length > 0 ? formatNumber(row.witnesses.length) : <span className="dv-red">None</span>),
    sort: (row) => row.witnesses.length,
  },
];

/** "<complaint> ¶ <number>", a counterclaim's number without its word. */
export function answersLabel(row: Pick<ResponseRowView, 'answers'>): string {
  return `${row.answers.pleading.label} ¶ ${row.answers.number.replace('Counterclaim ', '')}`;
}

export function answersSortKey(row: Pick<ResponseRowView, 'answers'>): string {
  const digits = digitsOf(row.answers.number);
  return `${row.answers.pleading.label} ${digits === null ? row.answers.number : String(digits).padStart(3, '0')}`;
}

export const RESPONSE_COLUMNS: ReadonlyArray<Column<ResponseRowView>> = [
  { key: 'pleading', label: 'Pleading', width: '170px', text: true, cell: (row) => row.pleading.label, sort: (row) => row.pleading.label },
  { key: 'answers', label: 'Answers', width: '150px', text: true, cell: (row) => answersLabel(row), sort: answersSortKey },
  { key: 'response', label: 'Response', width: '170px', cell: (row) => <LabelPill value={RESPONSE_KINDS[row.kind]} />, sort: (row) => responseRank(row.kind) },
  { key: 'allegation', label: 'Allegation', width: '1fr', cell: (row) => <span title={row.allegation}>{row.allegation}</span>, sort: (row) => row.allegation },
];


