// The document list's view records: each document's head with the labels the list, its filter
// and the inspector show.
import type { PracticeArea } from '../../service/contract';
import { TEMPLATES, templateByKey } from '../../composer/content';
import { statusLabel } from '../../composer/documents/statuses';
import type { DocumentMeta } from '../../composer/documents/types';
import type { CourtFormat } from '../../composer/formats';

export interface DocumentRow {
  id: string;
  meta: DocumentMeta;
  typeLabel: string;
  statusLabel: string;
  formatLabel: string;
  /** "You", the holder's name, or null when no one holds the lock. */
  lockedBy: string | null;
}

export function typeLabelOf(docType: string, practiceArea: PracticeArea | null | undefined): string {
  const template = templateByKey(docType, practiceArea ?? 'LITIGATION') ?? TEMPLATES.find((t) => t.key === docType);
  return template?.label ?? docType;
}

export function lockedByOf(meta: Pick<DocumentMeta, 'lock'>): string | null {
  if (!meta.lock) return null;
  return meta.lock.mine ? 'You' : meta.lock.name || 'Someone';
}

export function documentRows(
  items: readonly DocumentMeta[],
  formats: readonly Pick<CourtFormat, 'key' | 'label'>[],
  practiceArea: PracticeArea | null | undefined,
): DocumentRow[] {
  const labels = new Map(formats.map((format) => [format.key, format.label]));
  return items.map((meta) => ({
    id: meta.id,
    meta,
    typeLabel: typeLabelOf(meta.docType, practiceArea),
    statusLabel: statusLabel(meta.status),
    formatLabel: labels.get(meta.formatKey) ?? meta.formatKey,
    lockedBy: lockedByOf(meta),
  }));
}

/** What the list's filter looks in: title, type, status and the lock's holder. */
export function filterFields(row: DocumentRow): string[] {
  return [row.meta.title, row.typeLabel, row.statusLabel, row.meta.lock?.name ?? ''];
}

/** The lock is held, and not by the user. */
export function lockedByOther(meta: Pick<DocumentMeta, 'lock'>): boolean {
  return meta.lock !== null && !meta.lock.mine;
}
