// The two billing files of a period: a spreadsheet of its time and expenses, and an invoice in
// the LEDES 1998B layout (written here only without the service, which writes its own).
import { toCsv, type CsvCell } from '../../shared/csv';
import { asciiText } from './asciiText';
import {
  formatHours,
  hhmm,
  plainCents,
  ROLE_CLASS,
  type Expense,
  type TimeEntry,
  type TimePerson,
} from './model';

export interface ExportCase {
  id: string;
  name: string;
  caseNumber: string | null;
}

export interface ExportInput {
  matter: ExportCase;
  from: string;
  to: string;
  entries: readonly TimeEntry[];
  expenses: readonly Expense[];
  people: readonly TimePerson[];
}

export const csvFileName = (matterId: string, from: string, to: string) => `${matterId}-time-${from}-to-${to}.csv`;
export const ledesFileName = (matterId: string, from: string, to: string) => `${matterId}-ledes-${from}-to-${to}.txt`;

const TIME_HEADER = [
  'Date', 'Matter', 'Case number', 'Person', 'Start', 'End', 'Hours', 'Rate', 'Amount', 'Billable',
  'Narrative', 'Status', 'Source', 'Task code', 'Activity code', 'Relates to',
];
const EXPENSE_HEADER = ['Date', 'Matter', 'Case number', 'Person', 'Amount', 'Billable', 'Description', 'Expense code', 'Billed'];

function csvStatus(status: string): string {
  if (status === 'DRAFT') return 'captured';
  if (status === 'EXPORTED') return 'billed';
  return 'approved';
}

/** The period's time (running entries left out) and, when it has any, its expenses. */
export function timeCsv({ matter, entries, expenses }: ExportInput): string {
  const caseNumber = matter.caseNumber ?? '';
  const rows: CsvCell[][] = [TIME_HEADER];
  for (const entry of entries) {
    if (entry.status === 'RUNNING') continue;
    const rate = entry.rateCents;
    rows.push([
      entry.day,
      matter.name,
      caseNumber,
      entry.userName,
      entry.source === 'MANUAL' && !entry.endedAt ? '' : hhmm(entry.startedAt),
      entry.endedAt ? hhmm(entry.endedAt) : '',
      formatHours(entry.minutes),
      rate ? plainCents(rate) : '',
      rate ? plainCents(Math.round((rate * entry.minutes) / 60)) : '',
      entry.billable ? 'yes' : 'no',
      entry.narrative,
      csvStatus(entry.status),
      // What the service's own export writes, kept so that both files read alike.
      entry.source === 'MANUAL' ? 'timer' : 'recorded as worked',
      entry.taskCode ?? '',
      entry.activityCode ?? '',
      entry.relatesTo?.label ?? '',
    ]);
  }
  if (expenses.length > 0) {
    rows.push([], ['Expenses'], EXPENSE_HEADER);
    for (const expense of expenses) {
      rows.push([
        expense.day,
        matter.name,
        caseNumber,
        expense.userName,
        plainCents(expense.amountCents),
        expense.billable ? 'yes' : 'no',
        expense.description,
        expense.code ?? '',
        expense.status === 'EXPORTED' ? 'yes' : '',
      ]);
    }
  }
  return toCsv(rows, { lineEnd: '\n', endWithLineEnd: false });
}

// LEDES 1998B ----------------------------------------------------------------------------------

export const LEDES_FIELDS = [
  'INVOICE_DATE', 'INVOICE_NUMBER', 'CLIENT_ID', 'LAW_FIRM_MATTER_ID', 'INVOICE_TOTAL', 'BILLING_START_DATE',
  'BILLING_END_DATE', 'INVOICE_DESCRIPTION', 'LINE_ITEM_NUMBER', 'EXP/FEE/INV_ADJ_TYPE', 'LINE_ITEM_NUMBER_OF_UNITS',
  'LINE_ITEM_ADJUSTMENT_AMOUNT', 'LINE_ITEM_TOTAL', 'LINE_ITEM_DATE', 'LINE_ITEM_TASK_CODE', 'LINE_ITEM_EXPENSE_CODE',
  'LINE_ITEM_ACTIVITY_CODE', 'TIMEKEEPER_ID', 'LINE_ITEM_DESCRIPTION', 'LAW_FIRM_ID', 'LINE_ITEM_UNIT_COST',
  'TIMEKEEPER_NAME', 'TIMEKEEPER_CLASSIFICATION', 'CLIENT_MATTER_ID',
] as const;

/**
 * A text field as the format allows it: ASCII only, no "[]" (the line end), no "|" (the
 * separator), no line breaks or tabs, single spaces, trimmed, then cut. "[]" is removed until
 * none is left, since removing it once from "[[]]" makes a new one.
 */
export function ledesText(value: string | null | undefined, length: number): string {
  let text = asciiText(value ?? '');
  while (text.includes('[]')) text = text.replaceAll('[]', '');
  text = text.replace(/[|\r\n\t]+/g, ' ').replace(/ {2,}/g, ' ').trim();
  return text.slice(0, length);
}

/** "<last word>, <the words before it>"; one word as it stands. */
export function timekeeperName(name: string): string {
  const words = name.trim().split(/\s+/).filter(Boolean);
  if (words.length < 2) return ledesText(words[0] ?? '', 30);
  return ledesText(`${words.at(-1)}, ${words.slice(0, -1).join(' ')}`, 30);
}

const compactDay = (day: string) => day.replaceAll('-', '');
const lastEight = (id: string) => id.slice(-8);

/** Hundredths of an hour in `minutes`, rounded. */
export function hundredthsOfHour(minutes: number): number {
  return Math.round((minutes * 100) / 60);
}

function units(hundredths: number): string {
  return `${Math.floor(hundredths / 100)}.${String(hundredths % 100).padStart(2, '0')}`;
}

interface Line {
  type: 'F' | 'E';
  units: string;
  totalCents: number;
  unitCents: number;
  day: string;
  taskCode: string;
  expenseCode: string;
  activityCode: string;
  userId: string;
  description: string;
  userName: string;
  role: string;
}

export interface LedesFile {
  text: string;
  /** Billable approved time left out for want of a rate. */
  skipped: number;
}

const byDay = <T extends { day: string }>(rows: readonly T[]) => [...rows].sort((a, b) => (a.day < b.day ? -1 : a.day > b.day ? 1 : 0));

export function ledesFile({ matter, from, to, entries, expenses, people }: ExportInput): LedesFile {
  const roleOf = new Map(people.map((person) => [person.id, person.role]));
  const lines: Line[] = [];
  let skipped = 0;
  for (const entry of byDay(entries)) {
    if (!entry.billable || entry.minutes <= 0 || (entry.status !== 'APPROVED' && entry.status !== 'EXPORTED')) continue;
    if (!entry.rateCents || entry.rateCents <= 0) {
      skipped += 1;
      continue;
    }
    // The total comes from the rounded units, as the invoice's reader will check it.
    const hundredths = hundredthsOfHour(entry.minutes);
    lines.push({
      type: 'F',
      units: units(hundredths),
      totalCents: Math.round((hundredths * entry.rateCents) / 100),
      unitCents: entry.rateCents,
      day: entry.day,
      taskCode: entry.taskCode ?? '',
      expenseCode: '',
      activityCode: entry.activityCode ?? '',
      userId: entry.userId,
      description: entry.narrative,
      userName: entry.userName,
      role: entry.userRole,
    });
  }
  for (const expense of byDay(expenses)) {
    if (!expense.billable || expense.amountCents <= 0) continue;
    lines.push({
      type: 'E',
      units: '1',
      totalCents: expense.amountCents,
      unitCents: expense.amountCents,
      day: expense.day,
      taskCode: '',
      expenseCode: expense.code ?? '',
      activityCode: '',
      userId: expense.userId,
      description: expense.description,
      userName: expense.userName,
      role: roleOf.get(expense.userId) ?? '',
    });
  }
  const total = lines.reduce((sum, line) => sum + line.totalCents, 0);
  const invoice = [
    compactDay(to),
    ledesText(`${compactDay(from).slice(0, 6)}-${lastEight(matter.id)}`, 20),
    'CLIENT',
    ledesText(matter.caseNumber, 20),
    plainCents(total),
    compactDay(from),
    compactDay(to),
    ledesText(`Professional services: ${matter.name}`, 2000),
  ];
  const body = lines.map((line, index) =>
    [
      ...invoice,
      String(index + 1),
      line.type,
      line.units,
      '0',
      plainCents(line.totalCents),
      compactDay(line.day),
      ledesText(line.taskCode, 20),
      ledesText(line.expenseCode, 20),
      ledesText(line.activityCode, 20),
      ledesText(lastEight(line.userId), 20),
      ledesText(line.description, 2000),
      '',
      plainCents(line.unitCents),
      timekeeperName(line.userName),
      ROLE_CLASS[line.role] ?? 'OT',
      '',
    ].join('|') + '[]',
  );
  const text = ['LEDES1998B[]', LEDES_FIELDS.join('|') + '[]', ...body].map((line) => line + '\r\n').join('');
  return { text, skipped };
}
