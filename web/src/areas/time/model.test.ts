import { describe, expect, it } from 'vitest';

import { canFrom } from '../../shared/viewContext/capabilities';
import { codeLabel } from './codes';
import {
  dayMonth,
  dollarsToCents,
  entryAmount,
  formatCents,
  formatElapsed,
  hoursToMinutes,
  longDay,
  mayApprove,
  mayDelete,
  mayEdit,
  mayEditExpense,
  mayUnapprove,
  periodPieces,
  roundUpToSix,
  timeSpan,
  type Gate,
} from './model';

describe('hours typed by hand', () => {
  it.each([
    ['0.05', 6],
    ['1.01', 66],
    ['1.5', 90],
    ['0.1', 6],
    ['16', 960],
  ])('%s hours save %i minutes', (typed, minutes) => {
    expect(hoursToMinutes(typed)).toBe(minutes);
  });

  it.each(['16.5', '0', '', '.', 'abc', '1.2.3', '100'])('refuses %j', (typed) => {
    expect(hoursToMinutes(typed)).toBeNull();
  });

  it('ignores everything but digits and the point', () => {
    expect(hoursToMinutes('1,5 h')).toBe(900);
    expect(hoursToMinutes('$1.5')).toBe(90);
  });

  it('rounds minutes up to six-minute units, six at least', () => {
    expect([0, 1, 6, 7, 12, 61].map(roundUpToSix)).toEqual([6, 6, 6, 12, 12, 66]);
  });

  it('keeps money in whole cents', () => {
    expect(dollarsToCents('5,000.01')).toBe(500_001);
    expect(dollarsToCents('0.1')).toBe(10);
    expect(dollarsToCents('19.99')).toBe(1999);
    expect(formatCents(1_234_505)).toBe('$12,345.05');
    expect(entryAmount({ minutes: 50, billable: true, rateCents: 45_000 })).toBe(37_500);
    expect(entryAmount({ minutes: 50, billable: false, rateCents: 45_000 })).toBe(0);
    expect(entryAmount({ minutes: 50, billable: true, rateCents: null })).toBe(0);
  });
});

describe('periods', () => {
  it('reads 70 days as 31, 31 and 8', () => {
    const pieces = periodPieces('2026-01-01', '2026-03-11', 31);
    expect(pieces).toEqual([
      ['2026-01-01', '2026-01-31'],
      ['2026-02-01', '2026-03-03'],
      ['2026-03-04', '2026-03-11'],
    ]);
  });

  it('reads one day as one piece and a year of expenses as one', () => {
    expect(periodPieces('2026-05-04', '2026-05-04', 31)).toEqual([['2026-05-04', '2026-05-04']]);
    expect(periodPieces('2025-01-01', '2025-12-31', 366)).toHaveLength(1);
    expect(periodPieces('2024-01-01', '2025-12-31', 366)).toHaveLength(2);
  });
});

describe('formats', () => {
  it('writes days and spans', () => {
    expect(longDay('2026-12-15')).toBe('Tuesday, 15 December 2026');
    expect(dayMonth('2026-03-04')).toBe('4 March');
    const at = (h: number, m: number) => new Date(2026, 0, 5, h, m).toISOString();
    expect(timeSpan({ startedAt: at(9, 0), endedAt: at(10, 30), status: 'DRAFT' })).toBe('9:00–10:30 AM');
    expect(timeSpan({ startedAt: at(11, 0), endedAt: at(13, 0), status: 'DRAFT' })).toBe('11:00 AM–1:00 PM');
    expect(timeSpan({ startedAt: at(11, 0), endedAt: null, status: 'RUNNING' })).toBe('11:00 AM–');
    expect(formatElapsed(65_000)).toBe('1:05');
    expect(formatElapsed(3_725_000)).toBe('1:02:05');
  });

  it('names codes from the litigation set, and an unknown one by its code', () => {
    expect(codeLabel('L110')).toBe('L110 Fact investigation/development');
    expect(codeLabel('L350')).toBe('L350 Discovery motions');
    expect(codeLabel('A103')).toBe('A103 Draft/revise');
    expect(codeLabel('E115')).toBe('E115 Deposition transcripts');
    expect(codeLabel('X999')).toBe('X999');
    expect(codeLabel(null)).toBeNull();
  });
});

describe('who may do what', () => {
  const record = canFrom(['time.record']);
  const both = canFrom(['time.record', 'time.manage']);
  const gate = (can = record, readOnly = false): Gate => ({ can, readOnly, userId: 'me' });
  const entry = (userId: string, status: 'DRAFT' | 'APPROVED' | 'EXPORTED' | 'RUNNING', unsaved = false) => ({ userId, status, unsaved });

  it.each([
    // who, status, gate, edit/approve, unapprove, delete
    ['own draft', entry('me', 'DRAFT'), gate(), true, false, true],
    ['own unsaved draft', entry('me', 'DRAFT', true), gate(), true, false, false],
    ['own approved', entry('me', 'APPROVED'), gate(), false, true, false],
    ['own billed', entry('me', 'EXPORTED'), gate(), false, false, false],
    ['own running', entry('me', 'RUNNING'), gate(), false, false, false],
    ['another’s draft, record only', entry('you', 'DRAFT'), gate(), false, false, false],
    ['another’s draft, manage', entry('you', 'DRAFT'), gate(both), true, false, false],
    ['another’s approved, manage', entry('you', 'APPROVED'), gate(both), false, true, false],
    ['own draft, read-only case', entry('me', 'DRAFT'), gate(both, true), false, false, false],
  ] as const)('%s', (_name, row, g, edit, unapprove, remove) => {
    expect(mayEdit(g, row)).toBe(edit);
    expect(mayApprove(g, row)).toBe(edit);
    expect(mayUnapprove(g, row)).toBe(unapprove);
    expect(mayDelete(g, row)).toBe(remove);
  });

  it('lets an own expense be changed until it is billed', () => {
    expect(mayEditExpense(gate(), { userId: 'me', status: 'APPROVED' })).toBe(true);
    expect(mayEditExpense(gate(), { userId: 'me', status: 'EXPORTED' })).toBe(false);
    expect(mayEditExpense(gate(both), { userId: 'you', status: 'APPROVED' })).toBe(false);
  });
});
