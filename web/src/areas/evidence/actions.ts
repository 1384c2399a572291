// The evidence writes as the user makes them: each an undoable action with its label, refreshing
// the list and the item after run, undo and redo (and after a write that landed only in part).
import type { EvidenceDetail, EvidenceRow, FlagBody } from '../../service/contract';
import { currentBackendKind } from '../../service/backendChoice';
import { errorText, isApiError, type ApiError } from '../../service/errors';
import { caseFolderFilePath, revealInCaseFolder } from '../../shared/caseFolder/caseFolder';
import { copyText } from '../../shared/clipboard';
import { showNotice } from '../../shared/notices';
import { performUndoable } from '../../shared/undo';
import { changedFields, undoableCreate } from '../../shared/undoable';
import { enqueueUploadLater, fileName } from '../../shared/uploads/uploadQueue';
import {
  addAnnotation,
  deleteAnnotation,
  flagEvidence,
  patchEvidence,
  readEvidenceItem,
  refreshEvidence,
  unflagEvidence,
  type EvidenceChanges,
} from './data';
import { CONFLICT_SENTENCE, privilegeLabel, type PrivilegeValue } from './labels';

type Significance = EvidenceRow['significance'];

function liveBackend(): boolean {
  return currentBackendKind() === 'live';
}

/** The edit form's fields as the user left them ("" for an empty one). */
export interface EditValues {
  title: string;
  custodian: string;
  /** "YYYY-MM-DD" or "". */
  date: string;
  significance: '' | NonNullable<Significance>;
  significanceNote: string;
  privilege: PrivilegeValue;
  description: string;
  notes: string;
  authenticationNote: string;
}

export function editValuesOf(item: EvidenceDetail): EditValues {
  return {
    title: item.title,
    custodian: item.custodian ?? '',
    date: item.dateCreated ? item.dateCreated.slice(0, 10) : '',
    significance: item.significance ?? '',
    significanceNote: item.significanceNote ?? '',
    privilege: item.privilege,
    description: item.description ?? '',
    notes: item.notes ?? '',
    authenticationNote: item.authenticationNote ?? '',
  };
}

/** What one save sends: the PATCH fields and, on the live service, the flag's two values. */
export interface DetailChanges {
  patch: EvidenceChanges;
  /** Present when significance or its note changed: a significance to flag with, or null to clear. */
  flag?: FlagBody | null;
}

interface Editable {
  title: string;
  custodian: string | null;
  dateCreated: string | null;
  description: string | null;
  notes: string | null;
  authenticationNote: string | null;
  privilege: PrivilegeValue;
  significance: Significance;
  significanceNote: string | null;
}

const LIVE_PATCH = ['title', 'custodian', 'dateCreated', 'description', 'authenticationNote', 'privilege'] as const;
const SAMPLE_PATCH = ['title', 'custodian', 'dateCreated', 'significance', 'description', 'notes', 'privilege'] as const;

function blankToNull(text: string): string | null {
  const trimmed = text.trim();
  return trimmed === '' ? null : trimmed;
}

function stored(item: EvidenceDetail): Editable {
  return {
    title: item.title,
    custodian: item.custodian,
    dateCreated: item.dateCreated ? item.dateCreated.slice(0, 10) : null,
    description: item.description,
    notes: item.notes,
    authenticationNote: item.authenticationNote,
    privilege: item.privilege,
    significance: item.significance,
    significanceNote: item.significanceNote,
  };
}

function saved(item: EvidenceDetail, values: EditValues): Editable {
  const significance = values.significance === '' ? null : values.significance;
  return {
    title: values.title.trim() === '' ? item.title : values.title.trim(),
    custodian: blankToNull(values.custodian),
    dateCreated: values.date === '' ? null : values.date.slice(0, 10),
    description: blankToNull(values.description),
    notes: blankToNull(values.notes),
    authenticationNote: blankToNull(values.authenticationNote),
    privilege: values.privilege,
    significance,
    significanceNote: significance === null ? null : blankToNull(values.significanceNote),
  };
}

function pick<K extends keyof Editable>(record: Editable, keys: readonly K[]): Pick<Editable, K> {
  return Object.fromEntries(keys.map((key) => [key, record[key]])) as Pick<Editable, K>;
}

/**
 * The changed fields of a save. Days compare on their first ten characters; a cleared field
 * goes as null; on the live service a change to either significance field sends both as the flag.
 */
export function detailChanges(item: EvidenceDetail, values: EditValues, live: boolean): DetailChanges {
  const before = stored(item);
  const after = saved(item, values);
  if (!live) return { patch: changedFields(pick(before, SAMPLE_PATCH), pick(after, SAMPLE_PATCH)) as EvidenceChanges };
  const patch = changedFields(pick(before, LIVE_PATCH), pick(after, LIVE_PATCH)) as EvidenceChanges;
  const flagChanged =
    (before.significance ?? null) !== after.significance ||
    (before.significanceNote ?? '') !== (after.significanceNote ?? '');
  if (!flagChanged) return { patch };
  return { patch, flag: flagBody(after.significance, after.significanceNote) };
}

function flagBody(significance: Significance, note: string | null): FlagBody | null {
  return significance === null ? null : { significance, note };
}

/** The same requests with the former values, for undo. */
export function priorChanges(item: EvidenceDetail, changes: DetailChanges): DetailChanges {
  const before = stored(item) as unknown as Record<string, unknown>;
  const patch = Object.fromEntries(
    Object.keys(changes.patch).map((key) => [key, before[key] === '' || before[key] === undefined ? null : before[key]]),
  ) as EvidenceChanges;
  if (changes.flag === undefined) return { patch };
  return { patch, flag: flagBody(item.significance, item.significanceNote) };
}

function versionOf(answer: unknown): string | undefined {
  const version = typeof answer === 'object' && answer !== null ? (answer as { version?: unknown }).version : undefined;
  return typeof version === 'string' ? version : undefined;
}

/**
 * Runs a write; a 409 brings the other person's version on screen and says so, and any failure
 * after part of the write landed refreshes too, so that the next save starts from what is stored.
 */
async function guarded<T>(write: (landed: () => void) => Promise<T>, refresh: () => Promise<void>, live: boolean): Promise<T> {
  let partly = false;
  try {
    return await write(() => {
      partly = true;
    });
  } catch (error) {
    const conflict = live && isApiError(error) && error.status === 409;
    if (conflict || partly) await refresh().catch(() => undefined);
    if (conflict) throw { ...(error as ApiError), message: CONFLICT_SENTENCE } satisfies ApiError;
    throw error;
  }
}

export interface UpdateDetails {
  matterId: string;
  item: EvidenceDetail;
  values: EditValues;
  label?: string;
  live?: boolean;
}

/** Saves the edit form. Nothing changed: success without a request. */
export function updateDetails({ matterId, item, values, label, live = liveBackend() }: UpdateDetails): Promise<boolean> {
  const changes = detailChanges(item, values, live);
  if (Object.keys(changes.patch).length === 0 && changes.flag === undefined) return Promise.resolve(true);
  const prior = priorChanges(item, changes);
  const refresh = () => refreshEvidence(matterId, item.id);
  let seen: string | undefined = item.version;
  const send = (step: DetailChanges) =>
    guarded(
      async (landed) => {
        if (Object.keys(step.patch).length > 0) {
          seen = versionOf(await patchEvidence(matterId, item.id, step.patch, seen)) ?? seen;
          landed();
        }
        if (step.flag !== undefined) {
          const answer = step.flag === null ? await unflagEvidence(matterId, item.id) : await flagEvidence(matterId, item.id, step.flag);
          seen = versionOf(answer) ?? seen;
        }
      },
      refresh,
      live,
    );
  return performUndoable({
    label: label ?? `Updated ${item.code}`,
    run: () => send(changes),
    undo: () => send(prior),
    refresh,
  });
}

/** "Marked HFI-0004 work product", or "Marked 3 items work product". */
export function privilegeMarkLabel(rows: readonly Pick<EvidenceRow, 'code'>[], privilege: PrivilegeValue): string {
  const what = rows.length === 1 ? rows[0]!.code : `${rows.length} items`;
  return `Marked ${what} ${privilegeLabel(privilege).toLowerCase()}`;
}

/** One PATCH per row, without a version; undo gives each row back its own former privilege. */
export function markPrivilege(
  matterId: string,
  rows: readonly Pick<EvidenceRow, 'id' | 'code' | 'privilege'>[],
  privilege: PrivilegeValue,
  live = liveBackend(),
): Promise<boolean> {
  const former = rows.map((row) => [row.id, row.privilege as PrivilegeValue] as const);
  const refresh = () => refreshEvidence(matterId);
  const apply = (values: ReadonlyArray<readonly [string, PrivilegeValue]>) =>
    guarded(
      async (landed) => {
        for (const [id, value] of values) {
          await patchEvidence(matterId, id, { privilege: value });
          landed();
        }
      },
      refresh,
      live,
    );
  return performUndoable({
    label: privilegeMarkLabel(rows, privilege),
    run: () => apply(former.map(([id]) => [id, privilege] as const)),
    undo: () => apply(former),
    refresh,
  });
}

type FlagTarget = Pick<EvidenceRow, 'id' | 'code'>;

/**
 * Flags or unflags an item. On the live service the first run reads the item to keep its
 * significance and note, which undo puts back (or clears when there were none).
 */
function flagAction(matterId: string, row: FlagTarget, on: boolean, live: boolean): Promise<boolean> {
  const refresh = () => refreshEvidence(matterId, row.id);
  let captured: { significance: Significance; note: string | null } | null = null;
  const capture = async () => {
    if (captured) return captured;
    const item = await readEvidenceItem(matterId, row.id);
    captured = { significance: item.significance, note: item.significanceNote };
    return captured;
  };
  const flagOn = async () => {
    if (!live) return flagEvidence(matterId, row.id, null);
    const was = await capture();
    return flagEvidence(matterId, row.id, { significance: was.significance ?? 'IMPORTANT', note: was.note });
  };
  const flagOff = async () => {
    if (live) await capture();
    return unflagEvidence(matterId, row.id);
  };
  const restore = async () => {
    if (!live) return on ? unflagEvidence(matterId, row.id) : flagEvidence(matterId, row.id, null);
    const was = await capture();
    return was.significance === null
      ? unflagEvidence(matterId, row.id)
      : flagEvidence(matterId, row.id, { significance: was.significance, note: was.note });
  };
  return performUndoable({
    label: `${on ? 'Flagged' : 'Unflagged'} ${row.code}`,
    run: () => guarded(() => (on ? flagOn() : flagOff()), refresh, live),
    undo: () => guarded(restore, refresh, live),
    refresh,
  });
}

export function flagItem(matterId: string, row: FlagTarget, live = liveBackend()): Promise<boolean> {
  return flagAction(matterId, row, true, live);
}

export function unflagItem(matterId: string, row: FlagTarget, live = liveBackend()): Promise<boolean> {
  return flagAction(matterId, row, false, live);
}

export function addNote(
  matterId: string,
  item: Pick<EvidenceRow, 'id' | 'code'>,
  text: string,
  page: number | null,
  live = liveBackend(),
): Promise<boolean> {
  return undoableCreate({
    label: `Added a note to ${item.code}`,
    create: async () => (await addAnnotation(matterId, item.id, { text: text.trim(), page }, live)).id,
    remove: (noteId) => deleteAnnotation(matterId, item.id, noteId),
    refresh: () => refreshEvidence(matterId, item.id),
  });
}

export const COPY_FAILED = 'Couldn’t copy to the clipboard.';

/** The codes one per line. */
export async function copyCodes(rows: readonly Pick<EvidenceRow, 'code'>[]): Promise<void> {
  if (!(await copyText(rows.map((row) => row.code).join('\n')))) showNotice(COPY_FAILED, { tone: 'error' });
}

export const UNREACHABLE = 'The file isn’t reachable on this computer';

/** Queues the firm-drive file for upload into that evidence item. */
export async function uploadFromDrive(matterId: string, row: Pick<EvidenceRow, 'id' | 'path'>): Promise<void> {
  let full: string | null = null;
  try {
    full = row.path ? await caseFolderFilePath(matterId, row.path) : null;
  } catch {
    full = null;
  }
  if (full === null) {
    showNotice(UNREACHABLE, { tone: 'error' });
    return;
  }
  enqueueUploadLater(matterId, row.id, fileName(full), full);
}

export async function showOnDrive(matterId: string, path: string): Promise<void> {
  try {
    await revealInCaseFolder(matterId, path);
  } catch (error) {
    showNotice(errorText(error), { tone: 'error' });
  }
}
