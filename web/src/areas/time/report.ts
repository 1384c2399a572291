// The figures of a period: hours, fees and what waits for approval, by person and by activity.
import { codeLabel } from './codes';
import { entryAmount, type Expense, type TimeEntry } from './model';

export interface ReportLine {
  key: string;
  label: string;
  role: string;
  minutes: number;
  billableMinutes: number;
  amountCents: number;
}

export interface TimeReport {
  entries: number;
  minutes: number;
  billableMinutes: number;
  feesCents: number;
  expensesCents: number;
  awaitingMinutes: number;
  byPerson: ReportLine[];
  byActivity: ReportLine[];
}

function add(lines: Map<string, ReportLine>, key: string, label: string, role: string, entry: TimeEntry, amount: number): void {
  let line = lines.get(key);
  if (!line) {
    line = { key, label, role, minutes: 0, billableMinutes: 0, amountCents: 0 };
    lines.set(key, line);
  }
  line.minutes += entry.minutes;
  if (entry.billable) line.billableMinutes += entry.minutes;
  line.amountCents += amount;
}

const mostFirst = (lines: Map<string, ReportLine>) => [...lines.values()].sort((a, b) => b.minutes - a.minutes);

/** Running entries count in none of the figures. */
export function timeReport(entries: readonly TimeEntry[], expenses: readonly Expense[]): TimeReport {
  const people = new Map<string, ReportLine>();
  const activities = new Map<string, ReportLine>();
  let count = 0;
  let minutes = 0;
  let billableMinutes = 0;
  let feesCents = 0;
  let awaitingMinutes = 0;
  for (const entry of entries) {
    if (entry.status === 'RUNNING') continue;
    const amount = entryAmount(entry);
    count += 1;
    minutes += entry.minutes;
    if (entry.billable) billableMinutes += entry.minutes;
    feesCents += amount;
    if (entry.status === 'DRAFT') awaitingMinutes += entry.minutes;
    add(people, entry.userId, entry.userName, entry.userRole, entry, amount);
    const code = entry.activityCode ?? '';
    add(activities, code, code ? codeLabel(code)! : 'No activity code', '', entry, amount);
  }
  const expensesCents = expenses.reduce((sum, expense) => sum + (expense.billable ? expense.amountCents : 0), 0);
  return {
    entries: count,
    minutes,
    billableMinutes,
    feesCents,
    expensesCents,
    awaitingMinutes,
    byPerson: mostFirst(people),
    byActivity: mostFirst(activities),
  };
}
