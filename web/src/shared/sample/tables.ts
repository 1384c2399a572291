// The row operations every area's sample writes repeat: find or refuse, patch, insert under a
// fresh id, remove. Tables are the arrays of the sample registry and change in place.
//
//   const fact = findRow(sampleTable('facts'), factId);          // or the not-found refusal
//   patchRow(sampleTable('evidence'), id, { title, notes });     // rows + overrides
//   const entry = insertRow(sampleTable('timeEntries'), { day, minutes }, 'te');  // id "te-<n>"
//   removeRow(sampleTable('timeEntries'), entry.id);
import { notFoundError } from './refusals';

export interface Row {
  id: string;
}

/** A table whose rows hold the list fields and whose overrides hold the rest of each detail. */
export interface OverrideTable<R extends Row, D extends object> {
  rows: R[];
  overrides: Map<string, Partial<D>>;
}

/** The row with that id; a missing one is refused as the service refuses it. */
export function findRow<R extends Row>(rows: readonly R[], id: string): R {
  const row = rows.find((candidate) => candidate.id === id);
  if (!row) throw notFoundError();
  return row;
}

/**
 * Lays `changes` onto the row with that id and answers the row. In a table with overrides a
 * field the row has goes onto the row (and out of the overrides, so an older override cannot
 * hide it) and every other field into the item's overrides.
 */
export function patchRow<R extends Row>(table: R[], id: string, changes: Partial<R>): R;
export function patchRow<R extends Row, D extends object>(table: OverrideTable<R, D>, id: string, changes: Partial<D>): R;
export function patchRow<R extends Row, D extends object>(
  table: R[] | OverrideTable<R, D>,
  id: string,
  changes: Partial<D> | Partial<R>,
): R {
  if (Array.isArray(table)) return Object.assign(findRow(table, id), changes);
  const row = findRow(table.rows, id);
  let override = table.overrides.get(id);
  for (const [key, value] of Object.entries(changes)) {
    if (key === 'id') continue;
    if (key in row) {
      (row as Record<string, unknown>)[key] = value;
      if (override) delete (override as Record<string, unknown>)[key];
    } else {
      if (!override) {
        override = {};
        table.overrides.set(id, override);
      }
      (override as Record<string, unknown>)[key] = value;
    }
  }
  return row;
}

// The highest number each prefix has used in a table, removed rows included. It is kept per
// table array, which lives as long as the page (a test's reset builds a new one).
const issued = new WeakMap<readonly Row[], Map<string, number>>();

function issuedFor(rows: readonly Row[]): Map<string, number> {
  let numbers = issued.get(rows);
  if (!numbers) {
    numbers = new Map();
    issued.set(rows, numbers);
  }
  return numbers;
}

function numberOf(id: string, prefix: string): number | null {
  if (!id.startsWith(`${prefix}-`)) return null;
  const digits = id.slice(prefix.length + 1);
  return /^\d+$/.test(digits) ? Number(digits) : null;
}

function note(rows: readonly Row[], id: string): void {
  const at = id.lastIndexOf('-');
  if (at <= 0) return;
  const prefix = id.slice(0, at);
  const n = numberOf(id, prefix);
  if (n === null) return;
  const numbers = issuedFor(rows);
  numbers.set(prefix, Math.max(numbers.get(prefix) ?? 0, n));
}

/**
 * Appends the row under the id "<prefix>-<n>", n one above every number the prefix has had in
 * this table, so the id of a removed row never comes back within the page. Answers the row.
 */
export function insertRow<R extends Row>(rows: R[], row: Omit<R, 'id'>, prefix: string): R {
  let highest = issuedFor(rows).get(prefix) ?? 0;
  for (const existing of rows) highest = Math.max(highest, numberOf(existing.id, prefix) ?? 0);
  const id = `${prefix}-${highest + 1}`;
  issuedFor(rows).set(prefix, highest + 1);
  const made = { ...row, id } as R;
  rows.push(made);
  return made;
}

/** Takes the row out and answers it; a missing one is refused as not found. */
export function removeRow<R extends Row>(rows: R[], id: string): R {
  const at = rows.findIndex((row) => row.id === id);
  if (at < 0) throw notFoundError();
  const [removed] = rows.splice(at, 1);
  note(rows, id);
  return removed!;
}
