// The evidence list's columns and the fields its filter looks in.
import type { EvidenceRow } from '../../service/contract';
import { formatIsoDay, NONE, readTime } from '../../shared/format/format';
import type { Column } from '../../shared/grid';
import { locationLabel, statusPill, typeLabel } from './labels';

/** Below this the list scrolls sideways rather than squeeze its columns. */
export const EVIDENCE_MIN_WIDTH = 760;

export const DEFAULT_SORT = { key: 'date', direction: 'asc' } as const;

export const evidenceColumns: ReadonlyArray<Column<EvidenceRow>> = [
  { key: 'code', label: 'Code', width: '112px', cell: (row) => <span className="mono">{row.code}</span>, sort: (row) => row.code },
  { key: 'title', label: 'Title', width: '1fr', cell: (row) => row.title, sort: (row) => row.title },
  // A date the service wrote unreadably shows and sorts as no date, as the inspector reads it.
  { key: 'date', label: 'Date', width: '104px', cell: (row) => formatIsoDay(row.dateCreated), sort: (row) => readTime(row.dateCreated) },
  { key: 'custodian', label: 'Custodian', width: '116px', text: true, cell: (row) => row.custodian ?? NONE, sort: (row) => row.custodian },
  { key: 'type', label: 'Type', width: '104px', cell: (row) => typeLabel(row.evidenceType), sort: (row) => typeLabel(row.evidenceType) },
  { key: 'location', label: 'Location', width: '112px', text: true, cell: (row) => locationLabel(row), sort: (row) => locationLabel(row) },
  {
    key: 'status',
    label: 'Status',
    width: '132px',
    cell: (row) => {
      const pill = statusPill(row);
      return <span className={pill.tone === 'neutral' ? 'pill slate' : `pill ${pill.tone}`}>{pill.label}</span>;
    },
    sort: (row) => row.productionStatus,
  },
];

export function filterFields(row: EvidenceRow): string[] {
  return [row.code, row.title, row.custodian ?? '', typeLabel(row.evidenceType)];
}
