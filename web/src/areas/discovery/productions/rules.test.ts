import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeEach, describe, expect, it } from 'vitest';

import { resetSampleData, SAMPLE_MATTER_ID } from '../../../shared/sample';
import { privilegeLogCsv, productionCsv } from './actions';
import { batesRange, fileNameFrom, type LogEntryView, type ProductionItemView } from './records';
import { defaultNumbering, parseCodes, planSizeText, planStamps, readiness, setRange } from './rules';
import { sampleAddItems, sampleCreateProduction, sampleEditItem, sampleNumbering, sampleProduction, sampleProductions, sampleRemoveItem, sampleStamp } from './sample';

const item = (code: string, pages: number | null, extra: Partial<ProductionItemView> = {}): ProductionItemView => ({
  id: code, batesBegin: null, batesEnd: null, code, privilege: 'NON_PRIVILEGED', pages, description: `About ${code}`,
  custodian: null, date: null, type: 'EMAIL', evidenceId: code, withheld: false, ...extra,
});
const entry = (bates: string, description: string, extra: Partial<LogEntryView> = {}): LogEntryView => ({
  id: bates, bates, code: bates, date: '2024-06-01', author: '', recipients: '', privilege: 'ATTORNEY_CLIENT', description, evidenceId: null, ...extra,
});

describe('stamping', () => {
  it('numbers from P, width 4, start 12 over 3 and 1 pages as P0012–P0014 and P0015', () => {
    const plan = planStamps([item('B', 1), item('A', 3)], { prefix: 'P', width: 4, start: 12 });
    expect(plan.stamps).toEqual([
      { id: 'A', batesBegin: 'P0012', batesEnd: 'P0014' },
      { id: 'B', batesBegin: 'P0015', batesEnd: 'P0015' },
    ]);
    expect(batesRange('P0015', 'P0015')).toBe('P0015');
    expect(plan).toMatchObject({ documents: 2, pages: 4, numbers: 4, first: 'P0012', last: 'P0015', next: 16 });
  });

  it('gives a document of 0 pages or none counted one number, so numbers never collide', () => {
    const plan = planStamps([item('A', 0), item('B', null), item('C', 2), item('D', 5, { withheld: true })], { prefix: '', width: 3, start: 1 });
    expect(plan.stamps.map((stamp) => [stamp.batesBegin, stamp.batesEnd])).toEqual([
      ['001', '001'],
      ['002', '002'],
      ['003', '004'],
    ]);
    expect([plan.pages, plan.numbers]).toEqual([2, 4]);
  });

  it.each([
    [[item('A', 3), item('B', 1)], '2 documents · 4 pages'],
    [[item('A', 1)], '1 document · 1 page'],
    [[item('A', 4), item('B', null)], '2 documents · 5 Bates numbers'],
    [[item('A', 0)], '1 document · 1 Bates number'],
  ])('%#: says what stamping takes: %s', (items, text) => {
    expect(planSizeText(planStamps(items, { prefix: 'P', width: 4, start: 1 }))).toBe(text);
  });
});

describe('a set’s range', () => {
  it.each([
    [[['HFI0017', 'HFI0020'], ['HFI0016', 'HFI0016']], { batesBegin: 'HFI0016', batesEnd: 'HFI0020' }],
    [[['X9', 'X9'], [null, null], ['X10', 'X12']], { batesBegin: 'X9', batesEnd: 'X12' }],
    [[['P0003', null]], { batesBegin: 'P0003', batesEnd: 'P0003' }],
    [[[null, null]], { batesBegin: null, batesEnd: null }],
  ])('%#: runs from the lowest first number to the highest last one', (ranges, expected) => {
    expect(setRange(ranges.map(([batesBegin, batesEnd]) => ({ batesBegin: batesBegin ?? null, batesEnd: batesEnd ?? null })))).toEqual(expected);
  });
});

describe('file names from a production’s name', () => {
  it.each([
    ['HARLOW-003', 'HARLOW-003'],
    ['Brightline’s set: vol. 2', 'Brightlines set vol 2'],
    ['?!.,;', 'Document'],
    ['   ', 'Document'],
  ])('%j gives %j', (name, fileName) => expect(fileNameFrom(name)).toBe(fileName));
});

describe('default numbering', () => {
  it.each([
    [['ABC000118', 'ABC000120', null], { prefix: 'ABC', width: 6, start: 121 }],
    [['000120', '000007'], { prefix: '', width: 6, start: 121 }],
    [[], { prefix: '', width: 6, start: 1 }],
    [['no digits'], { prefix: '', width: 6, start: 1 }],
  ])('after %j goes on at %j', (values, expected) => expect(defaultNumbering(values)).toEqual(expected));
});

describe('readiness', () => {
  const set = (items: ProductionItemView[], log: LogEntryView[] = []) => ({ direction: 'PRODUCED' as const, items, privilegeLog: log });
  it.each([
    [set([]), 'There is nothing in this set to produce.'],
    [set([item('A', 1)]), 'Stamp the set first: 1 document with no Bates number.'],
    [set([item('A', 1), item('B', 1)]), 'Stamp the set first: 2 documents with no Bates number.'],
    [set([item('A', 1, { batesBegin: 'X1', privilege: 'POTENTIALLY_PRIVILEGED' }), item('B', 1, { batesBegin: 'X2', privilege: 'ATTORNEY_CLIENT' })]),
      'Not determined non-privileged: A, B. Record the determination, or withhold with a reason.'],
    [set([item('A', 1, { withheld: true })], [entry('', ' ')]), '1 withheld document with no reason recorded.'],
    [set([item('A', 1, { withheld: true }), item('B', 1, { withheld: true })], [entry('', ''), entry('', '')]), '2 withheld documents with no reason recorded.'],
    [set([item('A', 1, { batesBegin: 'X1' })]), null],
  ])('%#: %s', (candidate, message) => expect(readiness(candidate)).toBe(message));

  it('checks only the privilege steps for the log export', () => {
    expect(readiness(set([item('A', 1)]), true)).toBeNull();
  });
});

it('reads typed codes split, upper-cased and once each', () => {
  expect(parseCodes(' hfi-0013, HFI-0013;hfi-0014\nX ')).toEqual(['HFI-0013', 'HFI-0014', 'X']);
});

describe('the sample productions', () => {
  beforeEach(() => resetSampleData());
  const m = SAMPLE_MATTER_ID;

  it('holds one produced set, one open with a withheld document and one without a page count, and one received', () => {
    expect(sampleProduction(m, 'prod-vol-001')).toMatchObject({ producedAt: expect.any(String), batesBegin: 'HFI0001', withheld: 1 });
    const open = sampleProduction(m, 'prod-vol-002')!;
    expect(open.producedAt).toBeNull();
    expect(open.items.some((row) => row.withheld)).toBe(true);
    expect(open.items.some((row) => row.pages === null)).toBe(true);
    expect(sampleProduction(m, 'prod-blg-001')?.direction).toBe('RECEIVED');
    expect(sampleNumbering(m)).toEqual({ prefix: 'HFI', width: 4, start: 16 });
  });

  it('refuses in the service’s words', () => {
    expect(() => sampleStamp(m, 'prod-vol-002', { prefix: 'HFI', width: 4, start: 15 })).toThrow(
      expect.objectContaining({ status: 409, message: 'HFI0015 is already stamped in this matter. Start from 16 or later.' }),
    );
    expect(() => sampleAddItems(m, 'prod-vol-001', ['hfi-0013'])).toThrow(expect.objectContaining({ message: 'This set has been produced. Its contents are now the record.' }));
    sampleStamp(m, 'prod-vol-002', { prefix: 'HFI', width: 4, start: 16 });
    const stamped = sampleProduction(m, 'prod-vol-002')!;
    expect(stamped.items.filter((row) => !row.withheld).map((row) => [row.code, row.batesBegin, row.batesEnd])).toEqual([
      ['HFI-0013', 'HFI0017', 'HFI0020'],
      ['HFI-0004', 'HFI0016', 'HFI0016'],
    ]);
    expect([stamped.batesBegin, stamped.batesEnd]).toEqual(['HFI0016', 'HFI0020']);
    expect(sampleProductions(m).items.find((set) => set.id === 'prod-vol-002')).toMatchObject({ batesBegin: 'HFI0016', batesEnd: 'HFI0020' });
    expect(() => sampleStamp(m, 'prod-vol-002', { prefix: 'HFI', width: 4, start: 30 })).toThrow(expect.objectContaining({ message: 'Everything in this set is either stamped already or withheld.' }));
    expect(() => sampleEditItem(m, 'prod-vol-002', stamped.items[0]!.id, { withheld: true, logReason: 'x' })).toThrow(
      expect.objectContaining({ message: 'This document has been stamped for production. It cannot now be withheld from it.' }),
    );
    expect(() => sampleRemoveItem(m, 'prod-vol-002', stamped.items[0]!.id)).toThrow(expect.objectContaining({ message: 'Stamped or produced, it stays: both are references the other side holds.' }));
  });

  it('logs a withheld document with its reason and takes the entry off when it is released', () => {
    const { id } = sampleCreateProduction(m, { name: 'HARLOW-003', recipient: null, notes: null });
    const [added] = sampleAddItems(m, id, ['hfi-0013']).items;
    sampleEditItem(m, id, added!.id, { withheld: true, logReason: 'Advice', privilege: 'WORK_PRODUCT' });
    expect(sampleProduction(m, id)!.privilegeLog).toMatchObject([{ code: 'HFI-0013', privilege: 'WORK_PRODUCT', description: 'Advice' }]);
    sampleEditItem(m, id, added!.id, { withheld: false });
    expect(sampleProduction(m, id)!.privilegeLog).toEqual([]);
  });
});

const dir = mkdtempSync(join(tmpdir(), 'qv-productions-'));
afterAll(() => rmSync(dir, { recursive: true, force: true }));

function pythonRows(name: string, text: string): string[][] {
  const path = join(dir, name);
  writeFileSync(path, text);
  const script = 'import csv, json, sys\nwith open(sys.argv[1], newline="", encoding="utf-8") as f: print(json.dumps(list(csv.reader(f))))';
  return JSON.parse(execFileSync('/usr/bin/python3', ['-c', script, path]).toString()) as string[][];
}

describe('the production CSVs, read by Python’s csv module', () => {
  it('writes the privilege log sorted by Bates with labels, quoting what needs it', () => {
    const text = privilegeLogCsv([
      entry('HFI0010', 'Notes, "draft"\r\nsecond line', { privilege: 'WORK_PRODUCT' }),
      entry('HFI0002', 'Advice', { author: 'D. Whitlock', recipients: 'R. Alvarez; M. Bell' }),
    ]);
    expect(pythonRows('log.csv', text)).toEqual([
      ['Bates', 'Date', 'Author', 'Recipients', 'Privilege', 'Description'],
      ['HFI0002', '2024-06-01', 'D. Whitlock', 'R. Alvarez; M. Bell', 'Attorney–client', 'Advice'],
      ['HFI0010', '2024-06-01', '', '', 'Work product', 'Notes, "draft"\r\nsecond line'],
    ]);
  });

  it('writes the sample production with its status column', () => {
    const text = productionCsv({ items: [item('A', 1, { batesBegin: 'X1', batesEnd: 'X1', date: '2024-06-11T00:00:00Z' }), item('B', 1, { withheld: true, custodian: 'Lena, Ortiz' })] });
    expect(pythonRows('production.csv', text)).toEqual([
      ['Bates begin', 'Bates end', 'Document', 'Description', 'Custodian', 'Date', 'Status'],
      ['X1', 'X1', 'A', 'About A', '', '2024-06-11', 'Produced'],
      ['', '', 'B', 'About B', 'Lena, Ortiz', '', 'Withheld'],
    ]);
  });

  it('lists the stamped sample set in Bates order, whatever order its documents were added in', () => {
    resetSampleData();
    sampleStamp(SAMPLE_MATTER_ID, 'prod-vol-002', { prefix: 'HFI', width: 4, start: 16 });
    const rows = pythonRows('stamped.csv', productionCsv(sampleProduction(SAMPLE_MATTER_ID, 'prod-vol-002')!));
    expect(rows.map((row) => [row[0], row[1], row[2], row[6]])).toEqual([
      ['Bates begin', 'Bates end', 'Document', 'Status'],
      ['HFI0016', 'HFI0016', 'HFI-0004', 'Produced'],
      ['HFI0017', 'HFI0020', 'HFI-0013', 'Produced'],
      ['', '', 'HFI-0010', 'Withheld'],
    ]);
  });
});
