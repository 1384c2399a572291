// The columns of the Time area's lists.
import { createElement as h, type ReactNode } from 'react';

import type { Column } from '../../shared/grid';
import { codeLabel, codeName } from './codes';
import {
  durationAndHours,
  entryAmount,
  formatCents,
  shortDay,
  shortName,
  statusOf,
  timeSpan,
  wholeDollars,
  type Expense,
  type Rate,
  type TimeEntry,
} from './model';

const pill = (label: string, tone: string): ReactNode => h('span', { className: `pill ${tone}` }, label);
const badge = (code: string, title?: string | null): ReactNode =>
  h('span', { className: 'time-code', title: title ?? undefined }, code);

export interface DayColumnOptions {
  /** Minutes of a running entry as of now. */
  minutesOf: (entry: TimeEntry) => number;
  showPerson: boolean;
  billableCell: (entry: TimeEntry) => ReactNode;
}

export function dayColumns({ minutesOf, showPerson, billableCell }: DayColumnOptions): Array<Column<TimeEntry>> {
  const columns: Array<Column<TimeEntry> | null> = [
    { key: 'time', label: 'Time', width: '148px', cell: timeSpan, sort: (entry) => entry.startedAt },
    {
      key: 'duration',
      label: 'Duration',
      width: '92px',
      align: 'end',
      cell: (entry) => durationAndHours(minutesOf(entry)),
      sort: minutesOf,
    },
    showPerson
      ? { key: 'person', label: 'Person', width: '84px', cell: (entry) => shortName(entry.userName), sort: (entry) => entry.userName }
      : null,
    {
      key: 'activity',
      label: 'Activity',
      width: '1fr',
      cell: (entry) =>
        h(
          'span',
          { className: 'time-activity', title: entry.narrative },
          entry.activityCode ? badge(entry.activityCode, codeName(entry.activityCode)) : null,
          h('span', { className: 'time-narrative' }, entry.narrative),
        ),
      sort: (entry) => entry.narrative,
    },
    { key: 'relates', label: 'Relates to', width: '104px', text: true, cell: (entry) => entry.relatesTo?.label ?? '—', sort: (entry) => entry.relatesTo?.label },
    { key: 'billable', label: 'Billable', width: '60px', align: 'center', cell: billableCell, sort: (entry) => (entry.billable ? 1 : 0) },
    {
      key: 'rate',
      label: 'Rate',
      width: '54px',
      align: 'end',
      cell: (entry) => (entry.rateCents ? wholeDollars(entry.rateCents) : '—'),
      sort: (entry) => entry.rateCents,
    },
    {
      key: 'amount',
      label: 'Amount',
      width: '86px',
      align: 'end',
      cell: (entry) => {
        const cents = entryAmount({ ...entry, minutes: minutesOf(entry) });
        return cents > 0 ? formatCents(cents) : '—';
      },
      sort: (entry) => entryAmount(entry),
    },
    {
      key: 'status',
      label: 'Status',
      width: '96px',
      cell: (entry) => {
        const { label, tone } = statusOf(entry.status);
        return pill(label, tone);
      },
      sort: (entry) => entry.status,
    },
  ];
  return columns.filter((column): column is Column<TimeEntry> => column !== null);
}

export const expenseColumns: ReadonlyArray<Column<Expense>> = [
  { key: 'day', label: 'Date', width: '110px', cell: (expense) => shortDay(expense.day), sort: (expense) => expense.day },
  { key: 'description', label: 'Description', width: '1fr', cell: (expense) => expense.description, sort: (expense) => expense.description },
  {
    key: 'code',
    label: 'Code',
    width: '170px',
    cell: (expense) =>
      expense.code
        ? h('span', { className: 'time-activity', title: codeLabel(expense.code) ?? undefined }, badge(expense.code), h('span', { className: 'time-narrative' }, codeName(expense.code) ?? ''))
        : '—',
    sort: (expense) => expense.code,
  },
  { key: 'person', label: 'Person', width: '130px', cell: (expense) => expense.userName, sort: (expense) => expense.userName },
  { key: 'billable', label: 'Billable', width: '70px', cell: (expense) => (expense.billable ? 'Yes' : 'No'), sort: (expense) => (expense.billable ? 1 : 0) },
  { key: 'amount', label: 'Amount', width: '100px', align: 'end', cell: (expense) => formatCents(expense.amountCents), sort: (expense) => expense.amountCents },
  {
    key: 'status',
    label: 'Status',
    width: '90px',
    cell: (expense) => (expense.status === 'EXPORTED' ? pill('Billed', 'slate') : pill('Recorded', 'green')),
    sort: (expense) => expense.status,
  },
];

export const rateColumns: ReadonlyArray<Column<Rate>> = [
  { key: 'person', label: 'Person', width: '1fr', cell: (rate) => rate.userName ?? 'Everyone in the firm', sort: (rate) => rate.userName ?? '' },
  { key: 'applies', label: 'Applies to', width: '120px', cell: (rate) => (rate.matterId ? 'This case' : 'Every case'), sort: (rate) => (rate.matterId ? 0 : 1) },
  { key: 'rate', label: 'Rate', width: '110px', align: 'end', cell: (rate) => `${formatCents(rate.centsPerHour)}/h`, sort: (rate) => rate.centsPerHour },
  { key: 'effective', label: 'Effective', width: '130px', cell: (rate) => shortDay(rate.effectiveFrom.slice(0, 10)), sort: (rate) => rate.effectiveFrom },
  { key: 'note', label: 'Note', width: '200px', text: true, cell: (rate) => rate.note ?? '', sort: (rate) => rate.note },
];
