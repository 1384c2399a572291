// The writes of productions with their undo, and the two exports. Views call these.
import { errorText } from '../../../service/errors';
import { saveServiceFile, saveTextFile } from '../../../service/files';
import { toCsv } from '../../../shared/csv';
import { showNotice } from '../../../shared/notices';
import { performOnce, performUndoable } from '../../../shared/undo';
import { undoableCreate, undoableUpdate } from '../../../shared/undoable';
import {
  addItems,
  createProduction,
  deleteProduction,
  editItem,
  editLogEntry,
  isLive,
  produceProduction,
  productionDownloadPath,
  refreshDiscovery,
  removeItem,
  stampProduction,
} from './data';
import {
  choosablePrivilege,
  countText,
  fileNameFrom,
  privilegeLabel,
  type LogEntryView,
  type ProductionDetailView,
  type ProductionItemView,
  type WithholdPrivilege,
} from './records';
import { inBatesOrder, readiness, sortedLog, type Numbering } from './rules';
import type { LogEdit, ProductionBody } from './sample';

export const LOG_SAVE_FAILED = 'Couldn’t save the log.';
export const PRODUCTION_EXPORT_FAILED = 'Couldn’t export the production.';

const CSV = { lineEnd: '\n', endWithLineEnd: true } as const;

type SetRef = Pick<ProductionDetailView, 'id' | 'name'>;

const refresh = (matterId: string) => () => refreshDiscovery(matterId);

export function itemName(item: Pick<ProductionItemView, 'code' | 'description'>): string {
  return item.code || item.description;
}

export function newProduction(matterId: string, body: ProductionBody): Promise<boolean> {
  return undoableCreate({
    label: `Opened ${body.name.trim()}`,
    create: () => createProduction(matterId, body),
    remove: (id) => deleteProduction(matterId, id),
    refresh: refresh(matterId),
  });
}

export function addDocuments(matterId: string, set: SetRef, evidenceIds: string[]): Promise<boolean> {
  let added: ProductionItemView[] = [];
  return performUndoable({
    label: `Added ${countText(evidenceIds.length, 'document')} to ${set.name}`,
    run: async () => {
      added = await addItems(matterId, set.id, evidenceIds);
    },
    undo: async () => {
      for (const item of added) await removeItem(matterId, set.id, item.id);
    },
    refresh: refresh(matterId),
  });
}

export function removeLabel(set: SetRef, items: readonly ProductionItemView[]): string {
  if (items.length !== 1) return `Removed ${items.length} documents from ${set.name}`;
  return items[0]!.code ? `Removed ${items[0]!.code} from ${set.name}` : `Removed a document from ${set.name}`;
}

/** Undo adds the documents again and withholds again those that were, with their logged reason. */
export function removeDocuments(matterId: string, set: ProductionDetailView, items: readonly ProductionItemView[]): Promise<boolean> {
  const unstamped = items.filter((item) => !item.batesBegin);
  const logged = new Map(set.privilegeLog.map((entry) => [entry.code, entry]));
  let current = unstamped.map((item) => item.id);
  return performUndoable({
    label: removeLabel(set, unstamped),
    run: async () => {
      for (const id of current) await removeItem(matterId, set.id, id);
    },
    undo: async () => {
      const evidenceIds = unstamped.map((item) => item.evidenceId).filter((id): id is string => id !== null);
      const back = await addItems(matterId, set.id, evidenceIds);
      current = back.map((item) => item.id);
      for (const item of unstamped.filter((candidate) => candidate.withheld)) {
        const again = back.find((candidate) => candidate.evidenceId === item.evidenceId);
        const entry = logged.get(item.code);
        if (!again) continue;
        await editItem(matterId, set.id, again.id, {
          withheld: true,
          logReason: entry?.description ?? '',
          privilege: choosablePrivilege(entry?.privilege),
        });
      }
    },
    refresh: refresh(matterId),
  });
}

export function withholdDocument(matterId: string, set: SetRef, item: ProductionItemView, reason: string, privilege: WithholdPrivilege): Promise<boolean> {
  return performUndoable({
    label: `Withheld ${itemName(item)}`,
    run: () => editItem(matterId, set.id, item.id, { withheld: true, logReason: reason, privilege }),
    undo: () => editItem(matterId, set.id, item.id, { withheld: false }),
    refresh: refresh(matterId),
  });
}

export function stopWithholding(matterId: string, set: ProductionDetailView, item: ProductionItemView): Promise<boolean> {
  const entry = set.privilegeLog.find((candidate) => candidate.code === item.code);
  return performUndoable({
    label: `No longer withholding ${itemName(item)}`,
    run: () => editItem(matterId, set.id, item.id, { withheld: false }),
    undo: () =>
      editItem(matterId, set.id, item.id, { withheld: true, logReason: entry?.description ?? '', privilege: choosablePrivilege(entry?.privilege) }),
    refresh: refresh(matterId),
  });
}

export function editLog(matterId: string, set: SetRef, entry: LogEntryView, after: Required<LogEdit>): Promise<boolean> {
  const before: LogEdit = { date: entry.date, author: entry.author, recipients: entry.recipients, privilege: entry.privilege, description: entry.description };
  return undoableUpdate<LogEdit>({
    label: `Edited log entry ${entry.bates || entry.code}`,
    before,
    after,
    save: (changes) => editLogEntry(matterId, set.id, entry.id, changes),
    refresh: refresh(matterId),
  });
}

export function stamp(matterId: string, set: SetRef, numbering: Numbering, first: string): Promise<boolean> {
  return performOnce(`Stamped ${set.name} from ${first}`, () => stampProduction(matterId, set.id, numbering), refresh(matterId));
}

export function recordProduced(matterId: string, set: SetRef, day: string): Promise<boolean> {
  return performOnce(`Recorded ${set.name} as produced`, () => produceProduction(matterId, set.id, `${day}T12:00:00.000Z`), refresh(matterId));
}

export function privilegeLogCsv(log: readonly LogEntryView[]): string {
  return toCsv(
    [
      ['Bates', 'Date', 'Author', 'Recipients', 'Privilege', 'Description'],
      ...sortedLog(log).map((entry) => [entry.bates, entry.date.slice(0, 10), entry.author, entry.recipients, privilegeLabel(entry.privilege), entry.description]),
    ],
    CSV,
  );
}

export function productionCsv(set: Pick<ProductionDetailView, 'items'>): string {
  return toCsv(
    [
      ['Bates begin', 'Bates end', 'Document', 'Description', 'Custodian', 'Date', 'Status'],
      ...inBatesOrder(set.items).map((item) => [item.batesBegin, item.batesEnd, item.code, item.description, item.custodian, item.date?.slice(0, 10), item.withheld ? 'Withheld' : 'Produced']),
    ],
    CSV,
  );
}

export async function exportLog(set: ProductionDetailView): Promise<void> {
  const problem = readiness(set, true);
  if (problem) {
    showNotice(problem, { tone: 'error' });
    return;
  }
  try {
    const saved = await saveTextFile(privilegeLogCsv(set.privilegeLog), `${fileNameFrom(set.name)} privilege log.csv`, 'csv');
    if (saved !== null) showNotice(`Exported the ${set.name} privilege log`);
  } catch {
    showNotice(LOG_SAVE_FAILED, { tone: 'error' });
  }
}

export async function exportProduction(matterId: string, set: ProductionDetailView): Promise<void> {
  try {
    let saved: string | null;
    if (isLive()) {
      saved = await saveServiceFile(productionDownloadPath(matterId, set.id), `${fileNameFrom(set.name)}.zip`);
    } else {
      const problem = readiness(set);
      if (problem) {
        showNotice(problem, { tone: 'error' });
        return;
      }
      saved = await saveTextFile(productionCsv(set), `${fileNameFrom(set.name)} production.csv`, 'csv');
    }
    if (saved !== null) showNotice(`Exported ${set.name}`);
  } catch (error) {
    showNotice(errorText(error, PRODUCTION_EXPORT_FAILED), { tone: 'error' });
  }
}
