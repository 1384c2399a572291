import { spawnSync } from 'node:child_process';

import { describe, expect, it } from 'vitest';

import { toCsv, type CsvCell, type CsvOptions } from './csv';

/** The rows Python's csv module reads from the text, byte for byte as written. */
function readByPython(text: string): string[][] {
  const script = [
    'import csv, io, json, sys',
    "data = sys.stdin.buffer.read().decode('utf-8')",
    "print(json.dumps(list(csv.reader(io.StringIO(data, newline='')))))",
  ].join('\n');
  const run = spawnSync('/usr/bin/python3', ['-c', script], { input: Buffer.from(text, 'utf8') });
  if (run.status !== 0) throw new Error(run.stderr.toString());
  return JSON.parse(run.stdout.toString()) as string[][];
}

const ROWS: CsvCell[][] = [
  ['Code', 'Title', 'Note', 'Amount'],
  ['EX-1', 'Rate card, 2023', 'He said "urgent"', 12.5],
  ['EX-2', 'Line\ronly CR', 'Two\r\nlines', 0],
  ['EX-3', '', null, undefined],
  ['=SUM(A1:A2)', 'plain\nLF', '"', ','],
];

const EXPECTED = [
  ['Code', 'Title', 'Note', 'Amount'],
  ['EX-1', 'Rate card, 2023', 'He said "urgent"', '12.5'],
  ['EX-2', 'Line\ronly CR', 'Two\r\nlines', '0'],
  ['EX-3', '', '', ''],
  ['=SUM(A1:A2)', 'plain\nLF', '"', ','],
];

// Python starts slowly on a loaded machine.
const PYTHON_READ_MS = 60_000;

describe('the CSV writer', () => {
  it.each<[string, CsvOptions]>([
    ['CR LF, ending with one', { lineEnd: '\r\n', endWithLineEnd: true }],
    ['LF, ending with one', { lineEnd: '\n', endWithLineEnd: true }],
    ['LF, none after the last row', { lineEnd: '\n', endWithLineEnd: false }],
  ])('writes what Python’s csv module reads back cell for cell (%s)', (_, options) => {
    const text = toCsv(ROWS, options);
    expect(readByPython(text)).toEqual(EXPECTED);
    expect(text.endsWith(`","${options.lineEnd}`)).toBe(options.endWithLineEnd);
  }, PYTHON_READ_MS);

  it('quotes only the fields that need it', () => {
    expect(toCsv([['a', 'b,c', 'd"e', '=1+1', null]], { lineEnd: '\n', endWithLineEnd: false })).toBe(
      'a,"b,c","d""e",=1+1,',
    );
    expect(toCsv([], { lineEnd: '\r\n', endWithLineEnd: true })).toBe('');
  });

  it('keeps an empty row apart from the next table', () => {
    const text = toCsv([['Table 1'], [], ['Table 2']], { lineEnd: '\r\n', endWithLineEnd: true });
    expect(text).toBe('Table 1\r\n\r\nTable 2\r\n');
    expect(readByPython(text)).toEqual([['Table 1'], [], ['Table 2']]);
  }, PYTHON_READ_MS);
});
