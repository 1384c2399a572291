// The three undoable writes every area makes, built once: an addition, an edit and a removal.
// Each builds its `UndoAction` from what was there before and what the user asked for, runs it
// through `performUndoable` (so it is announced with "Undo") and refreshes the area after run,
// undo and redo. The area hands in its service calls and the refresh:
//
//   undoableCreate({ label: 'Added a transaction', create: async () => (await addTx(body)).id,
//                    remove: (id) => deleteTx(id), refresh: { area: 'chronology' } });
//   undoableUpdate({ label: `Updated ${code}`, before: item, after: draft,
//                    save: (changes, ifVersion) => patchItem(id, { ...changes, ifVersion }), refresh });
//   undoableDelete({ label: 'Removed rate', id, remove: deleteRate, restore: () => addRate(saved), refresh });
import { invalidateArea } from '../service/areaKeys';
import { performUndoable } from './undo';

/** Re-reads after a change: the area's queries of the case, or the caller's own refresh. */
export type Refresh = { area: string; matterId?: string } | (() => unknown);

function refresher(refresh: Refresh): () => unknown {
  return typeof refresh === 'function' ? refresh : () => invalidateArea(refresh.area, refresh.matterId);
}

export interface CreateOptions<Id> {
  label: string;
  /** Makes the object and answers its id. */
  create: () => Promise<Id>;
  remove: (id: Id) => Promise<unknown>;
  refresh: Refresh;
  /**
   * The id of an object the caller has made already (outside the undo list): the first run
   * then does nothing, and only a redo makes it again.
   */
  createdId?: Id;
}

/** Undo removes the id made last; a redo makes the object again under its new id. */
export function undoableCreate<Id>({ label, create, remove, refresh, createdId }: CreateOptions<Id>): Promise<boolean> {
  let id: Id | undefined = createdId;
  let made = createdId !== undefined;
  return performUndoable({
    label,
    run: async () => {
      if (made) {
        made = false;
        return;
      }
      id = await create();
    },
    undo: () => remove(id as Id),
    refresh: refresher(refresh),
  });
}

/** A stored record as the edit sees it: any field may be absent or null (the contract's none). */
export type Stored<R> = { readonly [K in keyof R]?: R[K] | null };
/**
 * The fields an edit sends, typed as the record's own (so as the write's body): a field the
 * record holds as nullable is cleared with null.
 */
export type Changes<R> = { [K in keyof R]?: R[K] };

function isEmpty(value: unknown): boolean {
  return value === undefined || value === null || value === '';
}

function same(a: unknown, b: unknown): boolean {
  if (isEmpty(a) && isEmpty(b)) return true;
  if (Object.is(a, b)) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  const keysA = Object.keys(a);
  const keysB = Object.keys(b);
  if (keysA.length !== keysB.length) return false;
  return keysA.every((key) => same((a as Record<string, unknown>)[key], (b as Record<string, unknown>)[key]));
}

/**
 * The fields of `after` whose value differs from `before`'s. Only the fields `after` names
 * count (a form names the fields it edits; an absent field is one set to undefined). A field
 * left empty ('' or undefined) where the stored value had one is sent as null; empty, null and
 * absent count as the same value.
 */
export function changedFields<R extends object>(before: NoInfer<Stored<R>>, after: R | Stored<R>): Changes<R> {
  const changes: Changes<R> = {};
  for (const key of Object.keys(after) as Array<keyof R>) {
    const value = (after as Stored<R>)[key];
    if (same(before[key], value)) continue;
    // Forms leave empty only the fields they may clear, which the record holds as nullable.
    changes[key] = (isEmpty(value) ? null : value) as R[keyof R];
  }
  return changes;
}

function priorValues<R>(before: Stored<R>, changes: Changes<R>): Changes<R> {
  const prior: Changes<R> = {};
  for (const key of Object.keys(changes) as Array<keyof R>) {
    const value = before[key];
    prior[key] = (isEmpty(value) ? null : value) as R[keyof R];
  }
  return prior;
}

function versionOf(value: unknown): string | undefined {
  const version = typeof value === 'object' && value !== null ? (value as { version?: unknown }).version : undefined;
  return typeof version === 'string' ? version : undefined;
}

export interface UpdateOptions<R extends object> {
  label: string;
  /** The record as stored (a `version` field, when it has one, is the version last seen). */
  before: Stored<R>;
  /** The fields as the user left them. */
  after: R | Stored<R>;
  /**
   * Writes the fields. `ifVersion` is the version seen last: the record's at first, then the
   * `version` of each write's answer, so that undo and redo pass the service's version check.
   */
  save: (changes: Changes<R>, ifVersion: string | undefined) => Promise<unknown>;
  refresh: Refresh;
}

/**
 * Sends only the changed fields; undo sends the former values of exactly those fields. An
 * edit that changes nothing sends nothing, records nothing and answers true.
 */
export function undoableUpdate<R extends object>({ label, before, after, save, refresh }: UpdateOptions<R>): Promise<boolean> {
  const changes = changedFields<R>(before, after);
  if (Object.keys(changes).length === 0) return Promise.resolve(true);
  const prior = priorValues(before, changes);
  let seen = versionOf(before);
  const write = async (fields: Changes<R>) => {
    const answer = await save({ ...fields }, seen);
    seen = versionOf(answer) ?? seen;
    return answer;
  };
  return performUndoable({
    label,
    run: () => write(changes),
    undo: () => write(prior),
    refresh: refresher(refresh),
  });
}

export interface DeleteOptions<Id> {
  label: string;
  id: Id;
  remove: (id: Id) => Promise<unknown>;
  /** Brings the object back; answers its new id when it comes back under another one. */
  restore: (id: Id) => Promise<Id | void>;
  refresh: Refresh;
}

/** Undo restores the object; a redo removes it again under whatever id it came back with. */
export function undoableDelete<Id>({ label, id, remove, restore, refresh }: DeleteOptions<Id>): Promise<boolean> {
  let current = id;
  return performUndoable({
    label,
    run: () => remove(current),
    undo: async () => {
      const restored = await restore(current);
      if (restored !== undefined) current = restored;
    },
    refresh: refresher(refresh),
  });
}
