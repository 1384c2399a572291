// The Time area's records as its views hold them, with the rules every tab shares: formats,
// hours typed by hand, periods cut into pieces, and who may change what.
import type { Can } from '../../shared/viewContext/capabilities';

export type EntryStatus = 'RUNNING' | 'DRAFT' | 'APPROVED' | 'EXPORTED';
export type EntrySource = 'AUTOMATIC' | 'MANUAL';

export interface RelatedItem {
  kind: string;
  id: string;
  label: string;
}

export interface TimeEntry {
  /** "captured:<userId>:<startedAt>" for an entry the service proposes but has not stored. */
  id: string;
  unsaved: boolean;
  userId: string;
  userName: string;
  userRole: string;
  day: string;
  startedAt: string;
  endedAt: string | null;
  minutes: number;
  narrative: string;
  source: EntrySource;
  status: EntryStatus;
  billable: boolean;
  rateCents: number | null;
  taskCode: string | null;
  activityCode: string | null;
  relatesTo: RelatedItem | null;
  approvedAt: string | null;
  approvedBy: string | null;
  exportedAt: string | null;
  /** The activity lines the entry was captured from. */
  basis: string[];
  updatedAt: string | null;
}

export interface TimePerson {
  id: string;
  name: string;
  role: string;
}

export interface Expense {
  id: string;
  userId: string;
  userName: string;
  day: string;
  amountCents: number;
  description: string;
  code: string | null;
  billable: boolean;
  status: string;
  receipt: RelatedItem | null;
  createdAt: string;
}

export interface Rate {
  id: string;
  userId: string | null;
  userName: string | null;
  matterId: string | null;
  centsPerHour: number;
  effectiveFrom: string;
  note: string | null;
}

/** The page's one running timer, whichever case it runs for. */
export interface RunningTimer {
  entryId: string;
  matterId: string;
  narrative: string;
  startedAt: string;
}

export function capturedId(userId: string, startedAt: string): string {
  return `captured:${userId}:${startedAt}`;
}

// Formats ---------------------------------------------------------------------------------------

const WEEKDAYS = ['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'] as const;
const MONTHS = [
  'January', 'February', 'March', 'April', 'May', 'June',
  'July', 'August', 'September', 'October', 'November', 'December',
] as const;

function dayParts(day: string): [number, number, number] {
  const [y = 0, m = 1, d = 1] = day.split('-').map(Number);
  return [y, m, d];
}

/** A "YYYY-MM-DD" day as a local date at midnight. */
export function localDate(day: string): Date {
  const [y, m, d] = dayParts(day);
  return new Date(y, m - 1, d);
}

/** The local day of a moment as "YYYY-MM-DD". */
export function dayOf(moment: Date | number | string): string {
  const date = moment instanceof Date ? moment : new Date(moment);
  const m = String(date.getMonth() + 1).padStart(2, '0');
  const d = String(date.getDate()).padStart(2, '0');
  return `${date.getFullYear()}-${m}-${d}`;
}

export function addDays(day: string, days: number): string {
  const [y, m, d] = dayParts(day);
  return dayOf(new Date(y, m - 1, d + days));
}

/** "Tuesday, 15 December 2026". */
export function longDay(day: string): string {
  const [y, m, d] = dayParts(day);
  return `${WEEKDAYS[localDate(day).getDay()]}, ${d} ${MONTHS[m - 1]} ${y}`;
}

/** "15 December". */
export function dayMonth(day: string): string {
  const [, m, d] = dayParts(day);
  return `${d} ${MONTHS[m - 1]}`;
}

/** "15 Dec 2026", the date without its weekday. */
export function shortDay(day: string): string {
  const [y, m, d] = dayParts(day);
  return `${d} ${MONTHS[m - 1]!.slice(0, 3)} ${y}`;
}

/** Minutes as h:mm, rounded to the minute. */
export function formatDuration(minutes: number): string {
  const whole = Math.max(0, Math.round(minutes));
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, '0')}`;
}

/** Minutes as hours with one decimal: "1.5". */
export function formatHours(minutes: number): string {
  return (Math.round((minutes / 60) * 10) / 10).toFixed(1);
}

/** "1:30 · 1.5". */
export function durationAndHours(minutes: number): string {
  return `${formatDuration(minutes)} · ${formatHours(minutes)}`;
}

const grouping = new Intl.NumberFormat('en-US');

/** Whole cents as dollars with two decimals and US grouping: "$12,450.05". */
export function formatCents(cents: number): string {
  const sign = cents < 0 ? '-' : '';
  const abs = Math.abs(Math.round(cents));
  return `${sign}$${grouping.format(Math.floor(abs / 100))}.${String(abs % 100).padStart(2, '0')}`;
}

/** Whole cents as "x.xx" without a sign or grouping, as the files write money. */
export function plainCents(cents: number): string {
  const sign = cents < 0 ? '-' : '';
  const abs = Math.abs(Math.round(cents));
  return `${sign}${Math.floor(abs / 100)}.${String(abs % 100).padStart(2, '0')}`;
}

/** An hourly rate in whole dollars: "$450". */
export function wholeDollars(cents: number): string {
  return `$${grouping.format(Math.round(cents / 100))}`;
}

/** What an entry earns: round(minutes ÷ 60 × rate) when billable with a rate, else 0. */
export function entryAmount(entry: Pick<TimeEntry, 'minutes' | 'billable' | 'rateCents'>): number {
  if (!entry.billable || !entry.rateCents) return 0;
  return Math.round((entry.minutes * entry.rateCents) / 60);
}

const clock = new Intl.DateTimeFormat('en-US', { hour: 'numeric', minute: '2-digit' });

function clockParts(moment: string): { time: string; half: string } {
  const text = clock.format(new Date(moment));
  const match = /^(.*?)\s*([AP]M)$/i.exec(text.replace(/\u202f/g, ' '));
  return match ? { time: match[1]!, half: match[2]! } : { time: text, half: '' };
}

/** "9:00 AM", in local time. */
export function clockTime(moment: string): string {
  const { time, half } = clockParts(moment);
  return half ? `${time} ${half}` : time;
}

/** "9:00–10:30 AM", "11:00 AM–1:00 PM", "9:00 AM–" while running, "—" without a start. */
export function timeSpan(entry: Pick<TimeEntry, 'startedAt' | 'endedAt' | 'status'>): string {
  if (!entry.startedAt) return '—';
  if (entry.status === 'RUNNING' || !entry.endedAt) {
    return entry.status === 'RUNNING' ? `${clockTime(entry.startedAt)}–` : '—';
  }
  const start = clockParts(entry.startedAt);
  const end = clockParts(entry.endedAt);
  if (start.half && start.half === end.half) return `${start.time}–${end.time} ${end.half}`;
  return `${clockTime(entry.startedAt)}–${clockTime(entry.endedAt)}`;
}

/** Local "HH:MM". */
export function hhmm(moment: string): string {
  const date = new Date(moment);
  return `${String(date.getHours()).padStart(2, '0')}:${String(date.getMinutes()).padStart(2, '0')}`;
}

/** The elapsed time of a timer: "m:ss" under an hour, else "h:mm:ss". */
export function formatElapsed(ms: number): string {
  const seconds = Math.max(0, Math.floor(ms / 1000));
  const h = Math.floor(seconds / 3600);
  const m = Math.floor((seconds % 3600) / 60);
  const s = String(seconds % 60).padStart(2, '0');
  return h > 0 ? `${h}:${String(m).padStart(2, '0')}:${s}` : `${m}:${s}`;
}

/** "Dana W." for a person column. */
export function shortName(name: string): string {
  const words = name.trim().split(/\s+/).filter(Boolean);
  if (words.length < 2) return words[0] ?? '';
  return `${words[0]} ${Array.from(words[1]!)[0]}.`;
}

export const STATUS_LABEL: Readonly<Record<string, { label: string; tone: string }>> = {
  RUNNING: { label: 'Running', tone: 'brand' },
  DRAFT: { label: 'Captured', tone: 'amber' },
  APPROVED: { label: 'Approved', tone: 'green' },
  EXPORTED: { label: 'Billed', tone: 'slate' },
};

export function statusOf(status: string): { label: string; tone: string } {
  return STATUS_LABEL[status] ?? { label: status, tone: 'slate' };
}

export function sourceLabel(entry: Pick<TimeEntry, 'source' | 'endedAt'>): string {
  if (entry.source === 'AUTOMATIC') return 'Captured from activity';
  return entry.endedAt ? 'Timer' : 'Added by hand';
}

// Hours typed by hand --------------------------------------------------------------------------

/** Minutes in six-minute units, rounded up, at least one unit. */
export function roundUpToSix(minutes: number): number {
  return Math.max(6, Math.ceil(minutes / 6) * 6);
}

/** Only digits and "." count in a typed amount. */
export function typedNumber(text: string): number | null {
  const kept = text.replace(/[^0-9.]/g, '');
  if (kept === '' || !/^\d*\.?\d*$/.test(kept) || kept === '.') return null;
  const value = Number(kept);
  return Number.isFinite(value) ? value : null;
}

/** The minutes of typed hours, or null when they are not above 0 and at most 16. */
export function hoursToMinutes(text: string): number | null {
  const hours = typedNumber(text);
  if (hours === null || hours <= 0 || hours > 16) return null;
  return roundUpToSix(Math.round(hours * 60));
}

/** Typed dollars as whole cents: round(amount × 100); null when not a number. */
export function dollarsToCents(text: string): number | null {
  const value = typedNumber(text);
  return value === null ? null : Math.round(value * 100);
}

// Periods ----------------------------------------------------------------------------------------

/** The period from..to (both included) cut into pieces of at most `size` days, in order. */
export function periodPieces(from: string, to: string, size: number): Array<[string, string]> {
  const pieces: Array<[string, string]> = [];
  let start = from;
  while (start <= to) {
    const last = addDays(start, size - 1);
    const end = last < to ? last : to;
    pieces.push([start, end]);
    start = addDays(end, 1);
  }
  return pieces;
}

// Permissions -----------------------------------------------------------------------------------

export interface Gate {
  can: Can;
  readOnly: boolean;
  userId: string | null;
}

function owner(gate: Gate, userId: string): boolean {
  return gate.userId !== null && userId === gate.userId;
}

function mayChange(gate: Gate, entry: Pick<TimeEntry, 'userId'>): boolean {
  if (gate.readOnly) return false;
  return owner(gate, entry.userId) ? gate.can('time.record') : gate.can('time.manage');
}

export const mayRecord = (gate: Gate) => !gate.readOnly && gate.can('time.record');
export const mayManage = (gate: Gate) => !gate.readOnly && gate.can('time.manage');

export function mayEdit(gate: Gate, entry: Pick<TimeEntry, 'userId' | 'status'>): boolean {
  return entry.status === 'DRAFT' && mayChange(gate, entry);
}

export const mayApprove = mayEdit;

export function mayUnapprove(gate: Gate, entry: Pick<TimeEntry, 'userId' | 'status'>): boolean {
  return entry.status === 'APPROVED' && mayChange(gate, entry);
}

export function mayDelete(gate: Gate, entry: Pick<TimeEntry, 'userId' | 'status' | 'unsaved'>): boolean {
  return mayRecord(gate) && owner(gate, entry.userId) && entry.status === 'DRAFT' && !entry.unsaved;
}

export function mayEditExpense(gate: Gate, expense: Pick<Expense, 'userId' | 'status'>): boolean {
  return mayRecord(gate) && owner(gate, expense.userId) && expense.status !== 'EXPORTED';
}

export const ROLE_CLASS: Readonly<Record<string, string>> = { LEAD_ATTORNEY: 'PT', ATTORNEY: 'AS', PARALEGAL: 'LA' };
