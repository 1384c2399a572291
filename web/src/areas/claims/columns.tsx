// The claims lists' columns.
import type { Column } from '../../shared/grid';
import { formatDate, NONE, romanNumeral } from '../../shared/format/format';
import { ASSESSMENTS, CONTRADICTION_STATUSES, FACT_STATUSES, ISSUE_KINDS, SEVERITIES, severityRank, WORK_STATUSES } from '../../service/contract/labels';
import {
  type ContradictionView,
  type CountView,
  type ElementView,
  type FactView,
  type IssueView,
} from './data';
import { EvidenceChip, LabelPill, Meter, Pill } from './views/parts';

const assessment = <R,>(get: (row: R) => keyof typeof ASSESSMENTS | null): Column<R> => ({
  key: 'assessment',
  label: 'Assessment',
  width: '150px',
  cell: (row) => {
    const value = get(row);
    return <LabelPill value={value ? ASSESSMENTS[value] : null} />;
  },
  sort: (row) => (get(row) ? ASSESSMENTS[get(row)!].label : null),
});

export const COUNT_COLUMNS: ReadonlyArray<Column<CountView>> = [
  { key: 'count', label: 'Count', width: '64px', cell: (row) => romanNumeral(row.number), sort: (row) => row.number },
  { key: 'claim', label: 'Claim', width: '1fr', cell: (row) => <span className="cl-bold">{row.title}</span>, sort: (row) => row.title },
  { key: 'against', label: 'Against', width: '1fr', cell: (row) => row.assertedAgainst.join('; '), sort: (row) => row.assertedAgainst.join('; ') },
  { key: 'elements', label: 'Elements', width: '76px', align: 'end', cell: (row) => row.elementCount, sort: (row) => row.elementCount },
  {
    key: 'support',
    label: 'Support',
    width: '120px',
    cell: (row) => `${row.elementsSupported} of ${row.elementCount} supported`,
    sort: (row) => row.elementsSupported / Math.max(1, row.elementCount),
  },
  {
    key: 'gaps',
    label: 'Gaps',
    width: '84px',
    cell: (row) => (row.openGaps > 0 ? <span className="cl-amber">{row.openGaps} open</span> : NONE),
    sort: (row) => row.openGaps,
  },
  { ...assessment<CountView>((row) => row.assessment), key: 'assessment' },
];

export function elementColumns(withCount: boolean): ReadonlyArray<Column<ElementView>> {
  const columns: Array<Column<ElementView>> = [];
  if (withCount) {
    columns.push({ key: 'count', label: 'Count', width: '60px', cell: (row) => romanNumeral(row.countNumber), sort: (row) => row.countNumber * 100 + row.ordinal });
  }
  columns.push(
    { key: 'ordinal', label: '#', width: '40px', cell: (row) => row.ordinal, sort: (row) => row.ordinal },
    { key: 'element', label: 'Element', width: '1fr', cell: (row) => row.title, sort: (row) => row.title },
  );
  if (withCount) columns.push({ key: 'statement', label: 'What must be established', width: '1.2fr', cell: (row) => row.statement });
  columns.push(
    { key: 'allegations', label: 'Allegations', width: '80px', align: 'end', cell: (row) => row.allegationCount, sort: (row) => row.allegationCount },
    { key: 'facts', label: 'Facts', width: '56px', align: 'end', cell: (row) => row.factCount, sort: (row) => row.factCount },
    { key: 'evidence', label: 'Evidence', width: '68px', align: 'end', cell: (row) => row.evidenceCount, sort: (row) => row.evidenceCount },
    { key: 'witnesses', label: 'Witnesses', width: '78px', align: 'end', cell: (row) => row.witnessCount, sort: (row) => row.witnessCount },
  );
  if (withCount) {
    columns.push({ key: 'gaps', label: 'Gaps', width: '52px', align: 'end', cell: (row) => (row.gapCount === 0 ? NONE : row.gapCount), sort: (row) => row.gapCount });
  }
  columns.push(
    {
      key: 'support',
      label: 'Support',
      width: '92px',
      cell: (row) => <Meter level={row.supportLevel} tone={ASSESSMENTS[row.status].tone} />,
      sort: (row) => row.supportLevel ?? -1,
    },
    assessment<ElementView>((row) => row.status),
  );
  return columns;
}

export function factColumns(openEvidence: (id: string, code: string) => void): ReadonlyArray<Column<FactView>> {
  return [
    { key: 'fact', label: 'Fact', width: '56px', cell: (row) => row.number, sort: (row) => row.number },
    { key: 'statement', label: 'Statement', width: '1fr', cell: (row) => row.statement, sort: (row) => row.statement },
    { key: 'date', label: 'Date', width: '100px', cell: (row) => (row.occurredAt ? formatDate(row.occurredAt) : NONE), sort: (row) => row.occurredAt },
    { key: 'status', label: 'Status', width: '112px', cell: (row) => <LabelPill value={FACT_STATUSES[row.status]} />, sort: (row) => FACT_STATUSES[row.status].label },
    { key: 'counts', label: 'Counts', width: '64px', cell: (row) => row.counts.map(romanNumeral).join(', ') || NONE, sort: (row) => row.counts[0] ?? 0 },
    {
      key: 'evidence',
      label: 'Evidence',
      width: '176px',
      cell: (row) =>
        row.evidence.length === 0 ? (
          <span className="cl-red">None</span>
        ) : (
          row.evidence.map((link) => (
            <EvidenceChip key={link.linkId || `${link.id}-${link.relation}`} code={link.code} relation={link.relation} onOpen={() => openEvidence(link.id, link.code)} />
          ))
        ),
      sort: (row) => row.evidence.length,
    },
    { key: 'witnesses', label: 'Witnesses', width: '76px', align: 'end', cell: (row) => row.witnesses.length || NONE, sort: (row) => row.witnesses.length },
  ];
}

export const ISSUE_COLUMNS: ReadonlyArray<Column<IssueView>> = [
  { key: 'code', label: 'Issue', width: '76px', cell: (row) => row.code ?? NONE, sort: (row) => row.code },
  { key: 'severity', label: 'Severity', width: '84px', cell: (row) => <LabelPill value={SEVERITIES[row.severity]} />, sort: (row) => severityRank(row.severity) },
  { key: 'title', label: 'Title', width: '1fr', cell: (row) => row.title, sort: (row) => row.title },
  { key: 'kind', label: 'Kind', width: '120px', cell: (row) => ISSUE_KINDS[row.kind], sort: (row) => ISSUE_KINDS[row.kind] },
  { key: 'concerning', label: 'Concerning', width: '140px', text: true, cell: (row) => row.entityLabel ?? NONE, sort: (row) => row.entityLabel },
  { key: 'raised', label: 'Raised', width: '108px', cell: (row) => formatDate(row.createdAt), sort: (row) => row.createdAt },
  { key: 'status', label: 'Status', width: '100px', cell: (row) => <LabelPill value={WORK_STATUSES[row.status]} />, sort: (row) => WORK_STATUSES[row.status].label },
];

export const CONTRADICTION_COLUMNS: ReadonlyArray<Column<ContradictionView>> = [
  { key: 'code', label: 'Code', width: '64px', cell: (row) => row.code, sort: (row) => row.code },
  { key: 'a', label: 'Statement A', width: '1fr', cell: (row) => row.statementA },
  { key: 'b', label: 'Statement B', width: '1fr', cell: (row) => row.statementB },
  { key: 'people', label: 'People', width: '150px', text: true, cell: (row) => row.people.map((person) => person.name).join(', ') || NONE, sort: (row) => row.people[0]?.name },
  { key: 'severity', label: 'Severity', width: '84px', cell: (row) => <LabelPill value={SEVERITIES[row.severity]} />, sort: (row) => severityRank(row.severity) },
  {
    key: 'status',
    label: 'Status',
    width: '100px',
    cell: (row) => <Pill tone={CONTRADICTION_STATUSES[row.status].tone}>{CONTRADICTION_STATUSES[row.status].label}</Pill>,
    sort: (row) => CONTRADICTION_STATUSES[row.status].label,
  },
];
