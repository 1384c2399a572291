import { execFileSync } from 'node:child_process';
import { describe, expect, it } from 'vitest';

import { readLedes1998B } from '../../../tests/browser/timeLedesReader';
import { ledesFile, ledesText, timeCsv, timekeeperName, type ExportInput } from './exports';
import type { Expense, TimeEntry } from './model';

const at = (day: string, h: number, m = 0) => new Date(`${day}T00:00:00`).getTime() + (h * 60 + m) * 60_000;

function entry(fields: Partial<TimeEntry>): TimeEntry {
  const day = fields.day ?? '2026-03-02';
  const start = new Date(at(day, 9)).toISOString();
  return {
    id: 'te-1',
    unsaved: false,
    userId: 'user-0000-dana-whitlock',
    userName: 'Dana Whitlock',
    userRole: 'LEAD_ATTORNEY',
    day,
    startedAt: start,
    endedAt: new Date(at(day, 9, fields.minutes ?? 50)).toISOString(),
    minutes: 50,
    narrative: 'Draft the reply',
    source: 'MANUAL',
    status: 'APPROVED',
    billable: true,
    rateCents: 45_000,
    taskCode: 'L210',
    activityCode: 'A103',
    relatesTo: null,
    approvedAt: null,
    approvedBy: null,
    exportedAt: null,
    basis: [],
    updatedAt: null,
    ...fields,
  };
}

const expense = (fields: Partial<Expense>): Expense => ({
  id: 'exp-1',
  userId: 'u-marcus-bell-0001',
  userName: 'Marcus Bell',
  day: '2026-03-03',
  amountCents: 12_740,
  description: 'Copies, binders',
  code: 'E101',
  billable: true,
  status: 'APPROVED',
  receipt: null,
  createdAt: '2026-03-03T17:00:00.000Z',
  ...fields,
});

const input = (entries: TimeEntry[], expenses: Expense[] = []): ExportInput => ({
  matter: { id: 'sample-harlow-v-brightline', name: 'Harlow Foods v. Brightline Logistics', caseNumber: '2024-CV-03117' },
  from: '2026-03-01',
  to: '2026-03-07',
  entries,
  expenses,
  people: [
    { id: 'user-0000-dana-whitlock', name: 'Dana Whitlock', role: 'LEAD_ATTORNEY' },
    { id: 'u-marcus-bell-0001', name: 'Marcus Bell', role: 'PARALEGAL' },
  ],
});

describe('the LEDES 1998B file', () => {
  const cases = [
    entry({ id: 'te-1', minutes: 50 }),
    entry({ id: 'te-2', day: '2026-03-03', minutes: 66, narrative: 'Call | with\r\nclient [[]] about\tdates', userName: 'Cher' }),
    entry({ id: 'te-3', day: '2026-03-04', minutes: 30, userName: 'Mary Ann Tolliver', userRole: 'ATTORNEY', rateCents: 18_750 }),
    entry({ id: 'te-4', day: '2026-03-04', minutes: 42, rateCents: null }),
    entry({ id: 'te-5', minutes: 24, status: 'DRAFT' }),
    entry({ id: 'te-6', minutes: 24, billable: false }),
  ];
  const file = ledesFile(input(cases, [expense({}), expense({ id: 'exp-2', billable: false })]));
  const items = readLedes1998B(file.text);

  it('passes the reader and holds fee lines first, then expenses, each by day', () => {
    expect(items.map((item) => item['EXP/FEE/INV_ADJ_TYPE'])).toEqual(['F', 'F', 'F', 'E']);
    expect(items.map((item) => item.LINE_ITEM_DATE)).toEqual(['20260302', '20260303', '20260304', '20260303']);
    expect(file.text.split('\r\n').at(-1)).toBe('');
  });

  it('totals 50 minutes at $450.00 from the rounded units', () => {
    expect(items[0]).toMatchObject({ LINE_ITEM_NUMBER_OF_UNITS: '0.83', LINE_ITEM_UNIT_COST: '450.00', LINE_ITEM_TOTAL: '373.50' });
    expect(items[0]!.INVOICE_TOTAL).toBe('1089.65'); // 373.50 + 495.00 + 93.75 + 127.40
  });

  it('cleans a narrative of "|", line breaks, tabs and every "[]"', () => {
    expect(items[1]!.LINE_ITEM_DESCRIPTION).toBe('Call with client about dates');
    expect(ledesText('a[[[]]]b', 100)).toBe('ab');
  });

  it('writes plain ASCII: typographic punctuation and spaces in their ASCII forms, letters without their marks, no control characters', () => {
    const typographic = ledesFile(
      input(
        [entry({ narrative: 'Review Brightline’s “cold-chain” logs — pp. 3–4\u00a0…\u000bthen\u200b call\u0007 Zoë Ångström', userName: 'Renée Dupré-Łukasz' })],
        [expense({ description: 'Courier to Brightline’s counsel', code: 'E107' })],
      ),
    );
    const bytes = new TextEncoder().encode(typographic.text);
    const read = readLedes1998B(bytes);
    expect(read[0]!.LINE_ITEM_DESCRIPTION).toBe('Review Brightline\'s "cold-chain" logs - pp. 3-4 ... then call Zoe Angstrom');
    expect(read[0]!.TIMEKEEPER_NAME).toBe('Dupre-Lukasz, Renee');
    expect(read[1]!.LINE_ITEM_DESCRIPTION).toBe("Courier to Brightline's counsel");
    expect(bytes.length).toBe(typographic.text.length);
  });

  it.each([
    ['Straße § 1983 ¶ 12', 'Strasse Sec. 1983 Para. 12'],
    ['ﬁle ½ page', 'file 1/2 page'],
    ['e\u0301tude', 'etude'],
    ['契約 review', '?? review'],
    ['\u00ad\ufeffmemo\u2028to\tfile', 'memo to file'],
  ])('writes %j as %j', (text, written) => expect(ledesText(text, 100)).toBe(written));

  it('has a reader that refuses any byte outside printable ASCII', () => {
    const text = ledesFile(input([entry({})])).text;
    expect(() => readLedes1998B(text.replace('Draft the reply', 'Draft the reply’s draft'))).toThrow(/not printable ASCII/);
    expect(() => readLedes1998B(new TextEncoder().encode(text.replace('Draft the reply', 'Draft\u000b the reply')))).toThrow(/byte \d+ is not printable ASCII: 0x0b/);
  });

  it('writes timekeeper names last word first', () => {
    expect(items[1]!.TIMEKEEPER_NAME).toBe('Cher');
    expect(items[2]!.TIMEKEEPER_NAME).toBe('Tolliver, Mary Ann');
    expect(timekeeperName('A Very Long Given Name Indeed Lastname')).toHaveLength(30);
    expect(items.map((item) => item.TIMEKEEPER_CLASSIFICATION)).toEqual(['PT', 'PT', 'AS', 'LA']);
  });

  it('leaves out approved time without a rate and counts it', () => {
    expect(file.skipped).toBe(1);
    expect(items.some((item) => item.LINE_ITEM_NUMBER_OF_UNITS === '0.70')).toBe(false);
  });

  it('fills the invoice fields', () => {
    expect(items[0]).toMatchObject({
      INVOICE_DATE: '20260307',
      INVOICE_NUMBER: '202603-ightline',
      CLIENT_ID: 'CLIENT',
      LAW_FIRM_MATTER_ID: '2024-CV-03117',
      BILLING_START_DATE: '20260301',
      BILLING_END_DATE: '20260307',
      INVOICE_DESCRIPTION: 'Professional services: Harlow Foods v. Brightline Logistics',
      TIMEKEEPER_ID: 'whitlock',
      LINE_ITEM_TASK_CODE: 'L210',
      LINE_ITEM_ACTIVITY_CODE: 'A103',
      LINE_ITEM_ADJUSTMENT_AMOUNT: '0',
    });
    expect(items[3]).toMatchObject({ LINE_ITEM_EXPENSE_CODE: 'E101', LINE_ITEM_NUMBER_OF_UNITS: '1', LINE_ITEM_TOTAL: '127.40' });
  });
});

/** The CSV as Python's csv module reads it, with the text's last character. */
function pythonRows(text: string): { rows: string[][]; last: string } {
  const script = [
    'import csv, io, json, sys',
    'data = sys.stdin.buffer.read().decode("utf-8")',
    'rows = list(csv.reader(io.StringIO(data, newline="")))',
    'print(json.dumps({"rows": rows, "last": data[-1:]}))',
  ].join('\n');
  return JSON.parse(execFileSync('/usr/bin/python3', ['-c', script], { input: text }).toString()) as { rows: string[][]; last: string };
}

describe('the CSV of a period', () => {
  // Python starts slowly on a loaded machine.
  const PYTHON_READ_MS = 60_000;

  it('reads back in Python field for field', () => {
    const text = timeCsv(
      input(
        [
          entry({ id: 'a', narrative: 'Line one\rline two', minutes: 50 }),
          entry({ id: 'b', narrative: 'He said "no", then left', source: 'AUTOMATIC', status: 'DRAFT' }),
          entry({ id: 'c', narrative: '=SUM(A1:A9)', rateCents: null, relatesTo: { kind: 'evidence', id: 'e1', label: 'HFI-0004' } }),
          entry({ id: 'd', narrative: 'Running', status: 'RUNNING' }),
        ],
        [expense({ status: 'EXPORTED' })],
      ),
    );
    const { rows, last } = pythonRows(text);
    expect(last).not.toBe('\n');
    expect(rows[0]).toEqual([
      'Date', 'Matter', 'Case number', 'Person', 'Start', 'End', 'Hours', 'Rate', 'Amount', 'Billable',
      'Narrative', 'Status', 'Source', 'Task code', 'Activity code', 'Relates to',
    ]);
    expect(rows).toHaveLength(1 + 3 + 3 + 1);
    expect(rows[1]).toEqual([
      '2026-03-02', 'Harlow Foods v. Brightline Logistics', '2024-CV-03117', 'Dana Whitlock', '09:00', '09:50', '0.8',
      '450.00', '375.00', 'yes', 'Line one\rline two', 'approved', 'timer', 'L210', 'A103', '',
    ]);
    expect(rows[2]!.slice(10, 13)).toEqual(['He said "no", then left', 'captured', 'recorded as worked']);
    expect(rows[3]!.slice(7, 11)).toEqual(['', '', 'yes', '=SUM(A1:A9)']);
    expect(rows[3]![15]).toBe('HFI-0004');
    expect(rows.slice(4)).toEqual([
      [],
      ['Expenses'],
      ['Date', 'Matter', 'Case number', 'Person', 'Amount', 'Billable', 'Description', 'Expense code', 'Billed'],
      ['2026-03-03', 'Harlow Foods v. Brightline Logistics', '2024-CV-03117', 'Marcus Bell', '127.40', 'yes', 'Copies, binders', 'E101', 'yes'],
    ]);
  }, PYTHON_READ_MS);

  it('has no expenses section without expenses', () => {
    const { rows } = pythonRows(timeCsv(input([entry({})])));
    expect(rows).toHaveLength(2);
  }, PYTHON_READ_MS);
});
