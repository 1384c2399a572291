// The sample world is shared by every area: the case list needs the evidence count, the review
// badge counts the suggestions, agent runs add suggestions, reports read everything. So the data
// lives in named tables here rather than inside each area's module, and each area adds the
// tables it owns from its own folder:
//
//   declare module '../../shared/sample/registry' {
//     interface SampleTables { witnesses: Witness[] }
//   }
//   defineSampleTable('witnesses', () => buildWitnesses());
//
// A table is built the first time it is used and lives until the page closes; each window has
// its own copy. Lists that several areas fill (the suggestions, say) take rows from any area
// through `addSampleRows`.

/** Every sample table by name; each area adds its own through declaration merging. */
// eslint-disable-next-line @typescript-eslint/no-empty-object-type -- empty here, filled by each area
export interface SampleTables {}

export type SampleTableName = keyof SampleTables;

type ListTableName = {
  [K in SampleTableName]: SampleTables[K] extends Array<unknown> ? K : never;
}[SampleTableName];

type RowOf<K extends ListTableName> = SampleTables[K] extends Array<infer Row> ? Row : never;

interface Table {
  seed: () => unknown;
  rows: Array<() => unknown[]>;
  value?: unknown;
  built: boolean;
}

const tables = new Map<string, Table>();

/** Names a table and how its data is made; a second definition of a name is a mistake. */
export function defineSampleTable<K extends SampleTableName>(name: K, seed: () => SampleTables[K]): void {
  const existing = tables.get(name);
  if (existing && existing.seed !== placeholderSeed) throw new Error(`The sample table "${name}" is defined twice.`);
  tables.set(name, { seed, rows: existing?.rows ?? [], built: false });
}

function placeholderSeed(): never {
  throw new Error('A sample table was given rows but never defined.');
}

/**
 * Adds rows to a list table when it is built, after its own seed and the rows added before.
 * An area may add rows before or after the table's owner defines it.
 */
export function addSampleRows<K extends ListTableName>(name: K, rows: () => Array<RowOf<K>>): void {
  const table = tables.get(name) ?? { seed: placeholderSeed, rows: [], built: false };
  if (table.built) throw new Error(`The sample table "${name}" is already in use.`);
  table.rows.push(rows);
  tables.set(name, table);
}

/** The table's live data: writes change it in place. */
export function sampleTable<K extends SampleTableName>(name: K): SampleTables[K] {
  const table = tables.get(name);
  if (!table) throw new Error(`There is no sample table "${name}".`);
  if (!table.built) {
    const value = table.seed();
    if (table.rows.length > 0) {
      if (!Array.isArray(value)) throw new Error(`The sample table "${name}" is not a list.`);
      for (const rows of table.rows) value.push(...rows());
    }
    table.value = value;
    table.built = true;
  }
  return table.value as SampleTables[K];
}

/** Puts every table back as the page had it at load (for tests: a page is never reset). */
export function resetSampleData(): void {
  for (const table of tables.values()) {
    table.built = false;
    delete table.value;
  }
}
