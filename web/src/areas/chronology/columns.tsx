// The columns of the timeline table and the transactions and damages lists.
import { romanNumeral, NONE } from '../../shared/format/format';
import type { Column } from '../../shared/grid';
import { Pill } from '../../shared/Pill';
import { formatAmount, toCents } from './amounts';
import {
  CATEGORIES,
  counterparty,
  dayText,
  eventDate,
  statusRank,
  TRANSACTION_KINDS,
  type DamageView,
  type EventView,
  type Ref,
  type TransactionView,
} from './data';

const codes = (items: readonly Ref[]) => (items.length === 0 ? NONE : items.map((item) => item.label).join(', '));

function Chips({ items }: { items: readonly Ref[] }) {
  if (items.length === 0) return <>{NONE}</>;
  return (
    <>
      {items.map((item) => (
        <span key={item.id} className="chron-chip" style={{ cursor: 'inherit' }}>
          {item.label}
        </span>
      ))}
    </>
  );
}

function EventStatus({ event }: { event: EventView }) {
  if (event.disputed) return <Pill tone="red">Disputed</Pill>;
  if (event.dateConflicts.length > 0) return <Pill tone="red">Dates conflict</Pill>;
  if (event.confirmed) return <>{NONE}</>;
  return <Pill tone="amber">Unconfirmed</Pill>;
}

export const EVENT_COLUMNS: ReadonlyArray<Column<EventView>> = [
  { key: 'date', label: 'Date', width: '118px', cell: (row) => eventDate(row), sort: (row) => row.occurredAt ?? '9999' },
  { key: 'event', label: 'Event', width: '1fr', cell: (row) => row.title, sort: (row) => row.title.toLowerCase() },
  { key: 'kind', label: 'Kind', width: '96px', cell: (row) => (row.category ? CATEGORIES[row.category].label : NONE), sort: (row) => row.category ?? '' },
  { key: 'sources', label: 'Sources', width: '170px', text: true, cell: (row) => codes(row.evidence), sort: (row) => row.evidence[0]?.label ?? '' },
  {
    key: 'facts',
    label: 'Facts',
    width: '96px',
    cell: (row) => (row.facts.length === 0 ? NONE : row.facts.map((fact) => fact.label.replace(/^Fact\s+/, '')).join(', ')),
  },
  {
    key: 'counts',
    label: 'Counts',
    width: '84px',
    cell: (row) => (row.counts.length === 0 ? NONE : row.counts.map((count) => romanNumeral(count.number)).join(', ')),
  },
  { key: 'status', label: 'Status', width: '110px', cell: (row) => <EventStatus event={row} />, sort: statusRank },
];

function Counterparty({ row }: { row: TransactionView }) {
  const side = counterparty(row);
  return (
    <span title={side.tooltip}>
      {side.incoming ? '← ' : '→ '}
      {side.name ?? NONE}
    </span>
  );
}

export const TRANSACTION_COLUMNS: ReadonlyArray<Column<TransactionView>> = [
  { key: 'code', label: 'Code', width: '64px', cell: (row) => row.code, sort: (row) => Number(row.code.replace(/\D/g, '')) || 0 },
  { key: 'date', label: 'Date', width: '112px', cell: (row) => dayText(row.occurredAt) ?? NONE, sort: (row) => row.occurredAt ?? '9999' },
  { key: 'description', label: 'Description', width: '1fr', cell: (row) => row.purpose ?? NONE, sort: (row) => (row.purpose ?? '').toLowerCase() },
  {
    key: 'amount',
    label: 'Amount',
    width: '116px',
    align: 'end',
    cell: (row) => <span className="chron-num">{formatAmount(row.amount, row.currency)}</span>,
    sort: (row) => toCents(row.amount),
  },
  { key: 'type', label: 'Type', width: '72px', cell: (row) => TRANSACTION_KINDS[row.kind], sort: (row) => TRANSACTION_KINDS[row.kind] },
  { key: 'counterparty', label: 'Counterparty', width: '190px', text: true, cell: (row) => <Counterparty row={row} />, sort: (row) => counterparty(row).name ?? '' },
  { key: 'evidence', label: 'Evidence', width: '120px', cell: (row) => <Chips items={row.evidence} />, sort: (row) => row.evidence[0]?.label ?? '' },
];

/** A damage line with its amount worked out against the whole list. */
export interface DamageRow extends DamageView {
  amount: string | null;
  cents: number | null;
}

export const DAMAGE_COLUMNS: ReadonlyArray<Column<DamageRow>> = [
  { key: 'code', label: 'Code', width: '56px', cell: (row) => row.code, sort: (row) => Number(row.code.replace(/\D/g, '')) || 0 },
  { key: 'item', label: 'Item', width: '1fr', cell: (row) => row.theory, sort: (row) => row.theory.toLowerCase() },
  {
    key: 'counts',
    label: 'Counts',
    width: '72px',
    cell: (row) => (row.counts.length === 0 ? NONE : row.counts.map((count) => romanNumeral(count.number)).join(', ')),
  },
  {
    key: 'basis',
    label: 'Basis',
    width: '190px',
    text: true,
    cell: (row) => <span title={row.formula ?? undefined}>{row.calculation ?? NONE}</span>,
  },
  { key: 'evidence', label: 'Evidence', width: '150px', cell: (row) => <Chips items={row.evidence} /> },
  {
    key: 'amount',
    label: 'Amount',
    width: '136px',
    align: 'end',
    cell: (row) => <span className={row.computed ? 'chron-num chron-italic' : 'chron-num'}>{formatAmount(row.amount, row.currency)}</span>,
    sort: (row) => row.cents,
  },
];
