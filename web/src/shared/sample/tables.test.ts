import { describe, expect, it } from 'vitest';

import { findRow, insertRow, patchRow, removeRow } from './index';

interface Entry {
  id: string;
  title: string;
  minutes: number;
}

interface EntryDetail extends Entry {
  notes: string | null;
}

const NOT_FOUND = { status: 404, code: 'not_found', message: 'Not found.' };

function table(): Entry[] {
  return [
    { id: 'te-1', title: 'Call', minutes: 30 },
    { id: 'te-4', title: 'Draft', minutes: 60 },
    { id: 'other-9', title: 'Else', minutes: 5 },
  ];
}

describe('sample tables', () => {
  it('finds a row or refuses as not found', () => {
    const rows = table();
    expect(findRow(rows, 'te-4')).toBe(rows[1]);
    expect(() => findRow(rows, 'te-2')).toThrow(expect.objectContaining(NOT_FOUND));
    expect(() => removeRow(rows, 'te-2')).toThrow(expect.objectContaining(NOT_FOUND));
    expect(() => patchRow(rows, 'te-2', { minutes: 1 })).toThrow(expect.objectContaining(NOT_FOUND));
  });

  it('inserts under a fresh number and never brings back a removed row’s id', () => {
    const rows = table();
    expect(insertRow(rows, { title: 'Research', minutes: 90 }, 'te')).toEqual({ id: 'te-5', title: 'Research', minutes: 90 });
    expect(removeRow(rows, 'te-5')).toMatchObject({ title: 'Research' });
    expect(removeRow(rows, 'te-4')).toMatchObject({ title: 'Draft' });
    expect(insertRow(rows, { title: 'Memo', minutes: 10 }, 'te').id).toBe('te-6');
    expect(insertRow(rows, { title: 'Note', minutes: 1 }, 'other').id).toBe('other-10');
    expect(insertRow(rows, { title: 'First', minutes: 1 }, 'new').id).toBe('new-1');
    expect(rows.map((row) => row.id)).toEqual(['te-1', 'other-9', 'te-6', 'other-10', 'new-1']);
    // A table built afresh (a test's reset) starts over.
    expect(insertRow(table(), { title: 'Again', minutes: 1 }, 'te').id).toBe('te-5');
  });

  it('patches a plain table in place', () => {
    const rows = table();
    expect(patchRow(rows, 'te-1', { minutes: 45 })).toEqual({ id: 'te-1', title: 'Call', minutes: 45 });
    expect(rows[0]!.minutes).toBe(45);
  });

  it('lays row fields onto the row and the rest into the overrides', () => {
    const detail = { rows: table(), overrides: new Map<string, Partial<EntryDetail>>([['te-1', { title: 'Older' }]]) };
    patchRow(detail, 'te-1', { title: 'Call with Hale', notes: 'Asked for the log.' });
    patchRow(detail, 'te-4', { notes: null });
    expect(detail.rows[0]).toEqual({ id: 'te-1', title: 'Call with Hale', minutes: 30 });
    expect(detail.overrides.get('te-1')).toEqual({ notes: 'Asked for the log.' });
    expect(detail.overrides.get('te-4')).toEqual({ notes: null });
  });
});
