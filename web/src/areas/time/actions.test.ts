// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { resetSampleData, sampleTable } from '../../shared/sample';
import { redoLast, undoLast } from '../../shared/undo';
import { approveAction, editEntryAction, startTimerAction, stopTimerAction } from './actions';
import { hoursToMinutes, dayOf } from './model';
import { generateEntries, sampleAddRate, sampleDays, sampleEditEntry, sampleEntries, sampleStopTimer, ONLY_DRAFTS } from './sample';
import { runningTimerStore } from './timer';

vi.mock('../../service/shell', async (real) => (await import('../../service/shell.fake')).mockShellModule(await real()));

const MATTER = 'sample-harlow-v-brightline';

beforeEach(async () => {
  const { fakeInternals } = await import('../../service/shell.fake');
  fakeInternals.reset();
  fakeInternals.desktop = false;
  resetSampleData();
  runningTimerStore.set(null);
});

describe('the sample time', () => {
  it('has entries for today and the weekdays of the seven days before', () => {
    const today = new Date(2026, 11, 15, 12); // a Tuesday
    const days = sampleDays(dayOf(today)).map((row) => row.day);
    expect(days).toEqual(['2026-12-15', '2026-12-14', '2026-12-11', '2026-12-10', '2026-12-09', '2026-12-08']);
    const sunday = sampleDays('2026-12-13').map((row) => row.day);
    expect(sunday[0]).toBe('2026-12-13');
    const { stored, proposed } = generateEntries(today);
    const all = [...stored, ...proposed];
    expect(all.every((entry) => entry.billable === !entry.narrative.startsWith('Calendar'))).toBe(true);
    expect(new Set(all.filter((entry) => entry.day === '2026-12-15').map((entry) => entry.status))).toEqual(new Set(['DRAFT']));
    expect(new Set(all.filter((entry) => entry.day === '2026-12-14' && entry.userRole === 'PARALEGAL').map((e) => e.status))).toEqual(
      new Set(['DRAFT']),
    );
    expect(new Set(all.filter((entry) => entry.day === '2026-12-11').map((entry) => entry.status))).toEqual(new Set(['APPROVED']));
    expect(new Set(all.filter((entry) => entry.day === '2026-12-08').map((entry) => entry.status))).toEqual(new Set(['EXPORTED']));
    expect(proposed.length).toBeGreaterThan(0);
    expect(proposed.every((entry) => entry.unsaved && entry.id.startsWith('captured:'))).toBe(true);
  });

  it('changes only captured time and refuses a second timer and rates over $5,000', () => {
    const approved = sampleTable('timeEntries').find((entry) => entry.status === 'APPROVED')!;
    expect(() => sampleEditEntry(approved.id, { narrative: 'x' })).toThrow(expect.objectContaining({ status: 409, message: ONLY_DRAFTS }));
    expect(() => sampleStopTimer()).toThrow(expect.objectContaining({ message: 'No timer is running.' }));
    expect(() => sampleAddRate({ userId: null, matterId: null, centsPerHour: 500_001, effectiveFrom: '2026-01-01', note: null })).toThrow();
  });
});

describe('the writes', () => {
  it('stores an unsaved entry once when its day is approved, through undo and redo', async () => {
    const today = dayOf(new Date());
    const list = sampleEntries(MATTER, today, today).items.filter((entry) => entry.userId === 'u-sample-dana');
    const unsaved = list.filter((entry) => entry.unsaved);
    expect(unsaved.length).toBeGreaterThan(0);
    const before = sampleTable('timeEntries').length;
    expect(await approveAction(MATTER, today, list)).toBe(true);
    expect(sampleTable('timeEntries').length).toBe(before + unsaved.length);
    const approvedNow = () => sampleEntries(MATTER, today, today).items.filter((e) => e.userId === 'u-sample-dana' && e.status === 'APPROVED');
    expect(approvedNow()).toHaveLength(list.length);
    await undoLast();
    expect(approvedNow()).toHaveLength(0);
    await redoLast();
    expect(approvedNow()).toHaveLength(list.length);
    expect(sampleTable('timeEntries').length).toBe(before + unsaved.length);
    expect(approvedNow().every((entry) => entry.rateCents === 45_000)).toBe(true);
  });

  it('edits an entry with only its changed fields and undoes it', async () => {
    const today = dayOf(new Date());
    const draft = sampleEntries(MATTER, today, today).items.find((entry) => !entry.unsaved && entry.status === 'DRAFT')!;
    expect(await editEntryAction(MATTER, draft, { narrative: 'Revised', minutes: hoursToMinutes('0.05')! })).toBe(true);
    const stored = sampleTable('timeEntries').find((entry) => entry.id === draft.id)!;
    expect([stored.narrative, stored.minutes]).toEqual(['Revised', 6]);
    await undoLast();
    expect([stored.narrative, stored.minutes]).toEqual([draft.narrative, draft.minutes]);
  });

  it('runs one timer and stops it into a captured draft of six-minute units', async () => {
    expect(await startTimerAction(MATTER, '  ')).toBe(true);
    expect(runningTimerStore.get()).toMatchObject({ matterId: MATTER, narrative: 'Timer' });
    expect(await startTimerAction(MATTER, 'again')).toBe(false);
    expect(await stopTimerAction()).toBe(true);
    expect(runningTimerStore.get()).toBeNull();
    const stopped = sampleTable('timeEntries').find((entry) => entry.narrative === 'Timer')!;
    expect([stopped.status, stopped.minutes]).toEqual(['DRAFT', 6]);
  });
});

describe('expenses and rates', () => {
  it('adds an expense with undo and removes a rate that undo brings back under a new id', async () => {
    const { addExpenseAction, removeRateAction } = await import('./actions');
    const expenses = sampleTable('timeExpenses');
    expect(await addExpenseAction(MATTER, { day: '2026-03-02', amountCents: 1999, description: 'Parking', code: 'E109', billable: true })).toBe(true);
    expect(expenses.at(-1)).toMatchObject({ description: 'Parking', amountCents: 1999, status: 'APPROVED' });
    await undoLast();
    expect(expenses.some((row) => row.description === 'Parking')).toBe(false);

    const rates = sampleTable('timeRates');
    const firm = rates.find((rate) => rate.userId === null)!;
    expect(await removeRateAction(MATTER, firm)).toBe(true);
    expect(rates.some((rate) => rate.id === firm.id)).toBe(false);
    await undoLast();
    const back = rates.find((rate) => rate.userId === null)!;
    expect(back).toMatchObject({ centsPerHour: firm.centsPerHour, note: firm.note });
    expect(back.id).not.toBe(firm.id);
    await redoLast();
    expect(rates.some((rate) => rate.userId === null)).toBe(false);
  });

  it('refuses to change a billed expense', async () => {
    const { editExpenseAction } = await import('./actions');
    const billed = sampleTable('timeExpenses').find((row) => row.status === 'EXPORTED')!;
    expect(await editExpenseAction(MATTER, billed, { ...billed, description: 'Changed' })).toBe(false);
    expect(billed.description).not.toBe('Changed');
  });
});
