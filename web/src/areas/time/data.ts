// The Time area's reads and writes. Every key begins with "time", so that any write refreshes
// them all. Long periods are read in pieces (31 days of time, 366 of expenses), all at once.
import { keepPreviousData, queryOptions } from '@tanstack/react-query';

import { areaKeys } from '../../service/areaKeys';
import type {
  Expense as ServiceExpense,
  Rate as ServiceRate,
  TimeEntry as ServiceEntry,
} from '../../service/contract';
import { currentBackendKind } from '../../service/backendChoice';
import { matterPath, pathSegment } from '../../service/paths';
import { serviceRead, serviceWrite } from '../../service/request';
import { MINUTE_MS } from '../../shared/time';
import { capturedId, periodPieces, type Expense, type Rate, type TimeEntry, type TimePerson } from './model';
import {
  sampleAddEntry,
  sampleAddExpense,
  sampleAddRate,
  sampleApprove,
  sampleDeleteEntry,
  sampleDeleteExpense,
  sampleDeleteRate,
  sampleEditEntry,
  sampleEditExpense,
  sampleEditRate,
  sampleEntries,
  sampleEntry,
  sampleExpenses,
  samplePeople,
  sampleRates,
  sampleStartTimer,
  sampleStopTimer,
  sampleTimer,
  type EntryFields,
  type ExpenseFields,
  type RateFields,
} from './sample';

export const TIME_AREA = 'time';
export const timeKeys = areaKeys(TIME_AREA);

export const ENTRY_PIECE_DAYS = 31;
export const EXPENSE_PIECE_DAYS = 366;
export const TIMER_REREAD_MS = MINUTE_MS;

type List<T> = { items: T[]; total: number };

const timePath = (matterId: string, suffix: string) => matterPath(matterId, `/time${suffix}`);

function rangeQuery(from: string, to: string): string {
  return `?from=${encodeURIComponent(from)}&to=${encodeURIComponent(to)}`;
}

// Mapping the service's answers ----------------------------------------------------------------

export function entryFromService(entry: ServiceEntry & { approvedBy?: string | null }): TimeEntry {
  return {
    id: entry.id ?? capturedId(entry.userId, entry.startedAt),
    unsaved: entry.id === null,
    userId: entry.userId,
    userName: entry.userName,
    userRole: entry.userRole,
    day: entry.day,
    startedAt: entry.startedAt,
    endedAt: entry.endedAt,
    minutes: entry.minutes,
    narrative: entry.narrative,
    source: entry.source,
    status: entry.status,
    billable: entry.billable,
    rateCents: entry.rateCents,
    taskCode: entry.taskCode,
    activityCode: entry.activityCode,
    relatesTo: null,
    approvedAt: entry.approvedAt,
    approvedBy: entry.approvedBy ?? null,
    exportedAt: entry.exportedAt,
    basis: [],
    updatedAt: entry.updatedAt,
  };
}

function expenseFromService(expense: ServiceExpense): Expense {
  return { ...expense, receipt: expense.receipt ? { kind: 'evidence', ...expense.receipt } : null };
}

function rateFromService(rate: ServiceRate): Rate {
  return { ...rate, effectiveFrom: rate.effectiveFrom.slice(0, 10) };
}

const byStart = (a: TimeEntry, b: TimeEntry) => (a.startedAt < b.startedAt ? -1 : a.startedAt > b.startedAt ? 1 : 0);
const byDay = (a: Expense, b: Expense) => (a.day < b.day ? -1 : a.day > b.day ? 1 : 0);

// Reads ----------------------------------------------------------------------------------------

/** The period's time, sorted by start; on the service one request per 31 days, all at once. */
export async function readEntries(matterId: string, from: string, to: string): Promise<TimeEntry[]> {
  if (currentBackendKind() !== 'live') {
    return (await serviceRead(timePath(matterId, '/entries'), () => sampleEntries(matterId, from, to))).items;
  }
  const pieces = await Promise.all(
    periodPieces(from, to, ENTRY_PIECE_DAYS).map(([a, b]) =>
      serviceRead<List<ServiceEntry>>(timePath(matterId, `/entries${rangeQuery(a, b)}`), () => null),
    ),
  );
  return pieces.flatMap((piece) => piece.items.map(entryFromService)).sort(byStart);
}

export async function readExpenses(matterId: string, from: string, to: string): Promise<Expense[]> {
  if (currentBackendKind() !== 'live') {
    return (await serviceRead(timePath(matterId, '/expenses'), () => sampleExpenses(matterId, from, to))).items;
  }
  const pieces = await Promise.all(
    periodPieces(from, to, EXPENSE_PIECE_DAYS).map(([a, b]) =>
      serviceRead<List<ServiceExpense>>(timePath(matterId, `/expenses${rangeQuery(a, b)}`), () => null),
    ),
  );
  return pieces.flatMap((piece) => piece.items.map(expenseFromService)).sort(byDay);
}

export async function readEntry(matterId: string, id: string): Promise<TimeEntry> {
  const entry = await serviceRead<ServiceEntry | TimeEntry>(timePath(matterId, `/entries/${pathSegment(id)}`), () =>
    sampleEntry(matterId, id),
  );
  return currentBackendKind() === 'live' ? entryFromService(entry as ServiceEntry) : (entry as TimeEntry);
}

export async function readPeople(matterId: string): Promise<TimePerson[]> {
  return (await serviceRead<List<TimePerson>>(timePath(matterId, '/people'), () => samplePeople(matterId))).items;
}

export async function readRates(matterId: string): Promise<Rate[]> {
  const list = await serviceRead<List<ServiceRate | Rate>>(timePath(matterId, '/rates'), () => sampleRates(matterId));
  return list.items.map((rate) => rateFromService(rate as ServiceRate));
}

export interface TimerRead {
  entry: (TimeEntry & { matterId: string }) | null;
}

export async function readTimer(matterId: string): Promise<TimerRead> {
  const answer = await serviceRead<{ entry: (ServiceEntry | TimeEntry) | null }>(timePath(matterId, '/timer'), () => {
    const { entry } = sampleTimer();
    return { entry: entry && { ...entry, matterId } };
  });
  if (!answer.entry) return { entry: null };
  const raw = answer.entry as ServiceEntry & { matterId?: string };
  const entry = currentBackendKind() === 'live' ? entryFromService(raw) : (answer.entry as TimeEntry);
  return { entry: { ...entry, matterId: raw.matterId ?? matterId } };
}

export const timeQueries = {
  entries: (matterId: string, from: string, to: string) =>
    queryOptions({
      queryKey: timeKeys.key('entries', matterId, from, to),
      queryFn: () => readEntries(matterId, from, to),
      placeholderData: keepPreviousData,
    }),
  expenses: (matterId: string, from: string, to: string) =>
    queryOptions({
      queryKey: timeKeys.key('expenses', matterId, from, to),
      queryFn: () => readExpenses(matterId, from, to),
      placeholderData: keepPreviousData,
    }),
  entry: (matterId: string, id: string) =>
    queryOptions({ queryKey: timeKeys.key('entry', matterId, id), queryFn: () => readEntry(matterId, id) }),
  people: (matterId: string) => queryOptions({ queryKey: timeKeys.key('people', matterId), queryFn: () => readPeople(matterId) }),
  rates: (matterId: string) => queryOptions({ queryKey: timeKeys.key('rates', matterId), queryFn: () => readRates(matterId) }),
  timer: (matterId: string) =>
    queryOptions({
      queryKey: timeKeys.key('timer', matterId),
      queryFn: () => readTimer(matterId),
      refetchInterval: TIMER_REREAD_MS,
    }),
};

// Writes ---------------------------------------------------------------------------------------

export interface EntryBody {
  day: string;
  startedAt: string;
  endedAt: string | null;
  minutes: number;
  narrative: string;
  billable: boolean;
  taskCode: string | null;
  activityCode: string | null;
  userId?: string;
}

/** `relatesTo` is the sample's alone; the service neither takes nor gives it. */
function forService<T extends { relatesTo?: unknown }>(body: T): Omit<T, 'relatesTo'> {
  const { relatesTo: _dropped, ...rest } = body;
  return rest;
}

export function addEntry(matterId: string, body: EntryBody & { relatesTo?: EntryFields['relatesTo']; source?: 'AUTOMATIC' }) {
  return serviceWrite<{ id: string }>('POST', timePath(matterId, '/entries'), forService(body), () => sampleAddEntry(body));
}

export function editEntry(matterId: string, id: string, changes: Partial<EntryFields>) {
  return serviceWrite('PATCH', timePath(matterId, `/entries/${pathSegment(id)}`), forService(changes), () =>
    sampleEditEntry(id, changes),
  );
}

export function deleteEntry(matterId: string, id: string) {
  return serviceWrite('DELETE', timePath(matterId, `/entries/${pathSegment(id)}`), null, () => sampleDeleteEntry(id));
}

export function approveDay(matterId: string, day: string, entryIds: string[], approve: boolean) {
  const verb = approve ? 'approve' : 'unapprove';
  return serviceWrite('POST', timePath(matterId, `/days/${pathSegment(day)}/${verb}`), { entryIds }, () =>
    sampleApprove(day, entryIds, approve),
  );
}

export function startTimer(matterId: string, narrative: string) {
  return serviceWrite('POST', timePath(matterId, '/timer/start'), { narrative }, () => sampleStartTimer(narrative));
}

export function stopTimer(matterId: string) {
  return serviceWrite('POST', timePath(matterId, '/timer/stop'), {}, () => sampleStopTimer());
}

export function addExpense(matterId: string, body: ExpenseFields) {
  return serviceWrite<{ id: string }>('POST', timePath(matterId, '/expenses'), body, () => sampleAddExpense(body));
}

export function editExpense(matterId: string, id: string, changes: Partial<ExpenseFields>) {
  return serviceWrite('PATCH', timePath(matterId, `/expenses/${pathSegment(id)}`), changes, () => sampleEditExpense(id, changes));
}

export function deleteExpense(matterId: string, id: string) {
  return serviceWrite('DELETE', timePath(matterId, `/expenses/${pathSegment(id)}`), null, () => sampleDeleteExpense(id));
}

export function addRate(matterId: string, body: RateFields) {
  return serviceWrite<{ id: string }>('POST', timePath(matterId, '/rates'), body, () => sampleAddRate(body));
}

export function editRate(matterId: string, id: string, changes: Partial<RateFields>) {
  return serviceWrite('PATCH', timePath(matterId, `/rates/${pathSegment(id)}`), changes, () => sampleEditRate(id, changes));
}

export function deleteRate(matterId: string, id: string) {
  return serviceWrite('DELETE', timePath(matterId, `/rates/${pathSegment(id)}`), null, () => sampleDeleteRate(id));
}

/** The service's own LEDES file of the period. */
export function ledesPath(matterId: string, from: string, to: string): string {
  return timePath(matterId, `/ledes${rangeQuery(from, to)}`);
}

/** The activity the service captures time from; the service only, and never a bother when it fails. */
export async function sendPing(matterId: string, screen: string, zone: string): Promise<void> {
  if (currentBackendKind() !== 'live') return;
  try {
    await serviceWrite('POST', timePath(matterId, '/ping'), { screen: screen.slice(0, 120), zone }, () => null);
  } catch {
    // Time not captured for two minutes is the whole cost of a failed ping.
  }
}

export const isLive = () => currentBackendKind() === 'live';

/** Whether an entry may name the case item it relates to: only the sample keeps that link. */
export const entriesRelateToItems = (): boolean => !isLive();

/** Whether an open case window tells the service what the user is on, so it can capture time. */
export const timerPingsService = (): boolean => isLive();

/** Whether who a rate is for and where it applies stay as first set: the service keeps them so. */
export const ratesFixWhoAndWhere = (): boolean => isLive();

/** The case's items an entry may name, which only the sample keeps. */
export { sampleRelatable as relatableItems } from './sample';
