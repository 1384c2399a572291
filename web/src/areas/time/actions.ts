// The Time area's writes as the user makes them: each announced with its label, the undoable
// ones with Undo. Views call these and never the service.
import { errorText, isApiError } from '../../service/errors';
import { invalidateArea } from '../../service/areaKeys';
import { saveServiceFile, saveTextFile } from '../../service/files';
import { showNotice } from '../../shared/notices';
import { performOnce, performUndoable } from '../../shared/undo';
import { undoableCreate, undoableDelete, undoableUpdate } from '../../shared/undoable';
import { conflict } from '../../shared/sample/refusals';
import {
  addEntry,
  addExpense,
  addRate,
  approveDay,
  deleteEntry,
  deleteExpense,
  deleteRate,
  editEntry,
  editExpense,
  editRate,
  isLive,
  ledesPath,
  startTimer,
  stopTimer,
  TIME_AREA,
  type EntryBody,
} from './data';
import { csvFileName, ledesFile, ledesFileName, timeCsv, type ExportInput } from './exports';
import { dayMonth, formatHours, type Expense, type Rate, type RelatedItem, type TimeEntry } from './model';
import { NO_TIMER, ONLY_DRAFTS, TIMER_RUNNING, type EntryFields, type ExpenseFields, type RateFields } from './sample';
import { runningTimerStore } from './timer';

const refreshTime = () => invalidateArea(TIME_AREA);

/** A 409 says the time changed under the user: it is shown in the area's words and re-read. */
function inAreaWords<T>(sentence: string, write: () => Promise<T>): Promise<T> {
  return write().catch((error: unknown) => {
    if (isApiError(error) && error.status === 409) {
      void refreshTime();
      throw conflict(sentence);
    }
    throw error;
  });
}

const entryWrite = <T>(write: () => Promise<T>) => inAreaWords(ONLY_DRAFTS, write);

export const hoursOn = (minutes: number, day: string) => `${formatHours(minutes)} h on ${dayMonth(day)}`;

export function addEntryAction(matterId: string, body: EntryBody & { relatesTo?: RelatedItem | null }): Promise<boolean> {
  return undoableCreate<string>({
    label: `Added ${hoursOn(body.minutes, body.day)}`,
    create: async () => (await addEntry(matterId, body)).id,
    remove: (id) => entryWrite(() => deleteEntry(matterId, id)),
    refresh: refreshTime,
  });
}

/** The fields an entry is written with, from the entry as held. */
function storedFields(entry: TimeEntry): EntryBody & { relatesTo: RelatedItem | null } {
  return {
    day: entry.day,
    startedAt: entry.startedAt,
    endedAt: entry.endedAt,
    minutes: entry.minutes,
    narrative: entry.narrative,
    billable: entry.billable,
    taskCode: entry.taskCode,
    activityCode: entry.activityCode,
    relatesTo: entry.relatesTo,
  };
}

/** Stores an entry the service only proposed, with `changes` laid over it; answers its new id. */
async function storeUnsaved(matterId: string, entry: TimeEntry, changes: Partial<EntryFields> = {}): Promise<string> {
  const body = { ...storedFields(entry), ...changes, source: 'AUTOMATIC' as const };
  if (entry.userId) Object.assign(body, { userId: entry.userId });
  return (await addEntry(matterId, body as EntryBody)).id;
}

export type EditLabel = 'Edited time entry' | 'Marked billable' | 'Marked not billable';

/**
 * Sends only the changed fields (compared as JSON). An unsaved entry is stored instead, and
 * undoing that removes the stored one.
 */
export function editEntryAction(
  matterId: string,
  entry: TimeEntry,
  after: Partial<EntryFields>,
  label: EditLabel = 'Edited time entry',
): Promise<boolean> {
  const changes: Partial<EntryFields> = {};
  const before = storedFields(entry) as unknown as Record<string, unknown>;
  for (const [key, value] of Object.entries(after)) {
    if (key === 'relatesTo' && isLive()) continue;
    if (JSON.stringify(before[key] ?? null) !== JSON.stringify(value ?? null)) (changes as Record<string, unknown>)[key] = value;
  }
  if (Object.keys(changes).length === 0) return Promise.resolve(true);
  if (entry.unsaved) {
    return undoableCreate<string>({
      label,
      create: () => storeUnsaved(matterId, entry, changes),
      remove: (id) => entryWrite(() => deleteEntry(matterId, id)),
      refresh: refreshTime,
    });
  }
  return undoableUpdate<Partial<EntryFields>>({
    label,
    before: before as Partial<EntryFields>,
    after: changes,
    save: (fields) => entryWrite(() => editEntry(matterId, entry.id, fields as Partial<EntryFields>)),
    refresh: refreshTime,
  });
}

export function toggleBillableAction(matterId: string, entry: TimeEntry): Promise<boolean> {
  const billable = !entry.billable;
  return editEntryAction(matterId, entry, { billable }, billable ? 'Marked billable' : 'Marked not billable');
}

export function deleteEntryAction(matterId: string, entry: TimeEntry): Promise<boolean> {
  return performOnce(`Deleted ${hoursOn(entry.minutes, entry.day)}`, () => entryWrite(() => deleteEntry(matterId, entry.id)), refreshTime);
}

const entries = (n: number) => (n === 1 ? '1 entry' : `${n} entries`);

/**
 * Approves the entries of one day. Unsaved ones are stored first, once: a redo after an undo
 * approves the entries stored then rather than storing them again.
 */
export function approveAction(matterId: string, day: string, chosen: readonly TimeEntry[]): Promise<boolean> {
  let ids: string[] | null = null;
  return performUndoable({
    label: `Approved ${entries(chosen.length)} for ${dayMonth(day)}`,
    run: () =>
      entryWrite(async () => {
        if (!ids) {
          const stored: string[] = [];
          for (const entry of chosen) stored.push(entry.unsaved ? await storeUnsaved(matterId, entry) : entry.id);
          ids = stored;
        }
        await approveDay(matterId, day, ids, true);
      }),
    undo: () => entryWrite(() => approveDay(matterId, day, ids ?? [], false)),
    refresh: refreshTime,
  });
}

export function unapproveAction(matterId: string, day: string, chosen: readonly TimeEntry[]): Promise<boolean> {
  const ids = chosen.map((entry) => entry.id);
  return performUndoable({
    label: `Unapproved ${entries(chosen.length)}`,
    run: () => entryWrite(() => approveDay(matterId, day, ids, false)),
    undo: () => entryWrite(() => approveDay(matterId, day, ids, true)),
    refresh: refreshTime,
  });
}

export function startTimerAction(matterId: string, text: string): Promise<boolean> {
  const narrative = text.trim() === '' ? 'Timer' : text.trim();
  return performOnce(
    'Timer started',
    async () => {
      const answer = (await inAreaWords(TIMER_RUNNING, () => startTimer(matterId, narrative))) as
        | (Partial<TimeEntry> & { entry?: Partial<TimeEntry> | null })
        | null;
      // The running entry, whether it comes as the answer or inside it as the timer read gives it.
      const entry = answer && 'entry' in answer ? answer.entry : answer;
      runningTimerStore.set({
        entryId: entry?.id ?? '',
        matterId,
        narrative: entry?.narrative ?? narrative,
        startedAt: entry?.startedAt ?? new Date().toISOString(),
      });
    },
    refreshTime,
  );
}

/** Stops the page's timer, on whichever case it runs. */
export function stopTimerAction(): Promise<boolean> {
  const timer = runningTimerStore.get();
  if (!timer) return Promise.resolve(false);
  return performOnce(
    'Timer stopped',
    async () => {
      await inAreaWords(NO_TIMER, () => stopTimer(timer.matterId)).catch((error: unknown) => {
        // A timer stopped elsewhere is stopped all the same.
        if (isApiError(error) && error.message === NO_TIMER) runningTimerStore.set(null);
        throw error;
      });
      runningTimerStore.set(null);
    },
    refreshTime,
  );
}

// Expenses and rates --------------------------------------------------------------------------

export function addExpenseAction(matterId: string, body: ExpenseFields): Promise<boolean> {
  return undoableCreate<string>({
    label: `Added expense ${body.description}`,
    create: async () => (await addExpense(matterId, body)).id,
    remove: (id) => deleteExpense(matterId, id),
    refresh: refreshTime,
  });
}

export function editExpenseAction(matterId: string, expense: Expense, after: ExpenseFields): Promise<boolean> {
  return undoableUpdate<ExpenseFields>({
    label: 'Edited expense',
    before: expense,
    after,
    save: (changes) => editExpense(matterId, expense.id, changes as Partial<ExpenseFields>),
    refresh: refreshTime,
  });
}

export function deleteExpenseAction(matterId: string, expense: Expense): Promise<boolean> {
  return performOnce('Deleted expense', () => deleteExpense(matterId, expense.id), refreshTime);
}

export function setRateAction(matterId: string, body: RateFields): Promise<boolean> {
  return undoableCreate<string>({
    label: 'Set rate',
    create: async () => (await addRate(matterId, body)).id,
    remove: (id) => deleteRate(matterId, id),
    refresh: refreshTime,
  });
}

export function changeRateAction(matterId: string, rate: Rate, after: RateFields): Promise<boolean> {
  // The service changes only the amount, the date and the note of a rate.
  const fields: Partial<RateFields> = isLive()
    ? { centsPerHour: after.centsPerHour, effectiveFrom: after.effectiveFrom, note: after.note }
    : after;
  return undoableUpdate<Partial<RateFields>>({
    label: 'Changed rate',
    before: rate,
    after: fields,
    save: (changes) => editRate(matterId, rate.id, changes as Partial<RateFields>),
    refresh: refreshTime,
  });
}

export function removeRateAction(matterId: string, rate: Rate): Promise<boolean> {
  const again: RateFields = {
    userId: rate.userId,
    matterId: rate.matterId,
    centsPerHour: rate.centsPerHour,
    effectiveFrom: rate.effectiveFrom.slice(0, 10),
    note: rate.note,
  };
  return undoableDelete<string>({
    label: 'Removed rate',
    id: rate.id,
    remove: (id) => deleteRate(matterId, id),
    restore: async () => (await addRate(matterId, again)).id,
    refresh: refreshTime,
  });
}

// Exports -----------------------------------------------------------------------------------------

const baseName = (path: string) => path.split(/[\\/]/).pop() ?? path;

function saved(path: string | null, extra = ''): void {
  if (path !== null) showNotice(`Saved ${baseName(path)}${extra}`);
}

async function guarded(save: () => Promise<void>): Promise<void> {
  try {
    await save();
  } catch (error) {
    showNotice(errorText(error), { tone: 'error' });
  }
}

export function exportCsvAction(input: ExportInput): Promise<void> {
  return guarded(async () => {
    saved(await saveTextFile(timeCsv(input), csvFileName(input.matter.id, input.from, input.to), 'csv'));
  });
}

export function exportLedesAction(input: ExportInput): Promise<void> {
  const name = ledesFileName(input.matter.id, input.from, input.to);
  return guarded(async () => {
    if (isLive()) {
      saved(await saveServiceFile(ledesPath(input.matter.id, input.from, input.to), name));
      return;
    }
    const { text, skipped } = ledesFile(input);
    const left = skipped > 0 ? ` · ${skipped} billable ${skipped === 1 ? 'entry' : 'entries'} without a rate left out` : '';
    saved(await saveTextFile(text, name, 'txt'), left);
  });
}
