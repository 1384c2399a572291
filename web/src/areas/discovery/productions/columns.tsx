// The columns of the productions list and of a production's documents and privilege log.
import { formatDate, NONE } from '../../../shared/format/format';
import type { Column, SortState } from '../../../shared/grid';
import { Pill } from '../../../shared/Pill';
import { batesRange, privilegeLabel, type LogEntryView, type ProductionItemView, type ProductionView } from './records';

export const PRODUCTIONS_SORT: SortState = { key: 'date', direction: 'asc' };
export const PRODUCTIONS_MIN_WIDTH = 900;

export const productionColumns: ReadonlyArray<Column<ProductionView>> = [
  { key: 'volume', label: 'Volume', width: '120px', cell: (row) => <strong>{row.name}</strong>, sort: (row) => row.name },
  { key: 'producedBy', label: 'Produced by', width: '1fr', cell: (row) => row.producedBy ?? NONE, sort: (row) => row.producedBy },
  {
    key: 'direction',
    label: 'Direction',
    width: '104px',
    cell: (row) => (row.direction === 'PRODUCED' ? <Pill tone="brand">Produced</Pill> : <Pill tone="violet">Received</Pill>),
    sort: (row) => row.direction,
  },
  { key: 'bates', label: 'Bates range', width: '210px', cell: (row) => batesRange(row.batesBegin, row.batesEnd), sort: (row) => row.batesBegin },
  {
    key: 'date',
    label: 'Date',
    width: '108px',
    cell: (row) => (row.producedAt ? formatDate(row.producedAt) : <Pill tone="amber">Open</Pill>),
    // Open sets have no date and sort last.
    sort: (row) => (row.producedAt ? Date.parse(row.producedAt) : null),
  },
  { key: 'documents', label: 'Documents', width: '92px', align: 'end', cell: (row) => row.documents, sort: (row) => row.documents },
  { key: 'pages', label: 'Pages', width: '72px', align: 'end', cell: (row) => row.pages, sort: (row) => row.pages },
  {
    key: 'withheld',
    label: 'Withheld',
    width: '84px',
    align: 'end',
    cell: (row) => (row.withheld > 0 ? <span className="pr-red">{row.withheld}</span> : '0'),
    sort: (row) => row.withheld,
  },
];

export function productionFilterFields(row: ProductionView): Array<string | null> {
  return [row.name, row.producedBy, row.batesBegin, row.batesEnd, row.recipient];
}

export const ITEMS_SORT: SortState = { key: 'bates', direction: 'asc' };
export const ITEMS_MIN_WIDTH = 860;
const STATUS_ORDER = { Withheld: 0, 'In vault': 1, Produced: 2 } as const;

export function itemStatus(item: ProductionItemView): keyof typeof STATUS_ORDER {
  if (item.withheld) return 'Withheld';
  return item.evidenceId ? 'In vault' : 'Produced';
}

export const itemColumns: ReadonlyArray<Column<ProductionItemView>> = [
  {
    key: 'bates',
    label: 'Bates',
    width: '210px',
    cell: (row) => (row.batesBegin ? batesRange(row.batesBegin, row.batesEnd) : <span className="pr-muted">{row.code}</span>),
    sort: (row) => row.batesBegin ?? row.code,
  },
  { key: 'description', label: 'Description', width: '1fr', cell: (row) => row.description, sort: (row) => row.description },
  { key: 'date', label: 'Date', width: '108px', cell: (row) => formatDate(row.date), sort: (row) => (row.date ? Date.parse(row.date) : null) },
  { key: 'custodian', label: 'Custodian', width: '110px', text: true, cell: (row) => row.custodian ?? NONE, sort: (row) => row.custodian },
  { key: 'type', label: 'Type', width: '72px', cell: (row) => row.type, sort: (row) => row.type },
  { key: 'pages', label: 'Pages', width: '64px', align: 'end', cell: (row) => row.pages ?? NONE, sort: (row) => row.pages },
  {
    key: 'status',
    label: 'Status',
    width: '104px',
    cell: (row) => {
      const status = itemStatus(row);
      return <Pill tone={status === 'Withheld' ? 'red' : status === 'In vault' ? 'green' : 'slate'}>{status}</Pill>;
    },
    sort: (row) => STATUS_ORDER[itemStatus(row)],
  },
];

export function itemFilterFields(row: ProductionItemView): Array<string | null> {
  return [row.batesBegin, row.batesEnd, row.code, row.description, row.custodian, row.type];
}

export const LOG_SORT: SortState = { key: 'bates', direction: 'asc' };
export const LOG_MIN_WIDTH = 960;

export const logColumns: ReadonlyArray<Column<LogEntryView>> = [
  { key: 'bates', label: 'Bates', width: '112px', cell: (row) => row.bates || NONE, sort: (row) => row.bates },
  { key: 'date', label: 'Date', width: '108px', cell: (row) => formatDate(row.date || null), sort: (row) => row.date },
  { key: 'author', label: 'Author', width: '150px', text: true, cell: (row) => row.author || NONE, sort: (row) => row.author },
  { key: 'recipients', label: 'Recipients', width: '200px', text: true, cell: (row) => row.recipients || NONE, sort: (row) => row.recipients },
  { key: 'privilege', label: 'Privilege', width: '150px', cell: (row) => <Pill tone="red">{privilegeLabel(row.privilege)}</Pill>, sort: (row) => row.privilege },
  { key: 'description', label: 'Description', width: '1fr', cell: (row) => row.description, sort: (row) => row.description },
];

export function logFilterFields(row: LogEntryView): Array<string | null> {
  return [row.bates, row.author, row.recipients, row.description, row.code, privilegeLabel(row.privilege)];
}
