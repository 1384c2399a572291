// Every service call of the composer's documents, with the sample function that answers it
// without a service, and the query keys the views read them under. Ids go into paths one segment
// each; texts are cut to the service's limits before they are sent. The service's answers are
// mapped into the view records of types.ts; the sample functions answer those records directly.
import { queryOptions } from '@tanstack/react-query';

import type {
  DocumentDetail as ServiceDetail,
  DocumentMeta as ServiceMeta,
  VersionList as ServiceVersions,
} from '../../service/contract';
import { cutText } from '../../service/contract/notation';
import { currentBackendKind } from '../../service/backendChoice';
import { matterPath, pathSegment } from '../../service/paths';
import { queryClient } from '../../service/queryClient';
import { serviceRead, serviceWrite } from '../../service/request';
import type { ComposerDoc } from '../content';
import { courtFormatByKey } from '../formats';
import type { CourtFormat } from '../formats/courtFormat';
import type { CaseData, EvidenceNow } from '../rules/caseData';
import {
  sampleAddExhibit,
  sampleChange,
  sampleCreate,
  sampleDelete,
  sampleDeleteVersion,
  sampleDocument,
  sampleDocuments,
  sampleDuplicate,
  sampleFormats,
  sampleLock,
  sampleRemoveExhibit,
  sampleRestore,
  sampleSave,
  sampleSaveVersion,
  sampleUnlock,
  sampleVersions,
} from './sample';
import type {
  ComposerDocument,
  CreateFields,
  DocumentExhibit,
  DocumentLockView,
  DocumentMeta,
  DocumentStatus,
  DocumentVersion,
  SavedRevision,
} from './types';

export const COMPOSER = 'composer';

export const LIMITS = { key: 100, title: 300, versionLabel: 120, evidenceId: 40 } as const;

/** The composer's keys: everything of a case sits under ["composer", case]. */
export const composerKeys = {
  all: (matterId: string) => [COMPOSER, matterId] as const,
  documents: (matterId: string) => [COMPOSER, matterId, 'documents'] as const,
  document: (matterId: string, id: string) => [COMPOSER, matterId, 'document', id] as const,
  versions: (matterId: string, id: string) => [COMPOSER, matterId, 'versions', id] as const,
  formats: (matterId: string) => [COMPOSER, matterId, 'formats'] as const,
  vault: (matterId: string) => [COMPOSER, matterId, 'vault'] as const,
};

/** Marks everything of the case's composer stale; what is on screen is read again. */
export function invalidateComposer(matterId: string): Promise<void> {
  return queryClient.invalidateQueries({ queryKey: composerKeys.all(matterId) });
}

export function refreshDocumentList(matterId: string): Promise<void> {
  return queryClient.invalidateQueries({ queryKey: composerKeys.documents(matterId) });
}

export function refreshVersions(matterId: string, id: string): Promise<void> {
  return queryClient.invalidateQueries({ queryKey: composerKeys.versions(matterId, id) });
}

// Paths ----------------------------------------------------------------------------------------

export function composerPath(matterId: string, suffix = ''): string {
  return matterPath(matterId, `/composer${suffix}`);
}

export function documentPath(matterId: string, id: string, suffix = ''): string {
  return composerPath(matterId, `/${pathSegment(id)}${suffix}`);
}

export type ExportKind = 'docx' | 'pdf';

export function exportPath(matterId: string, id: string, as: ExportKind, final = false): string {
  return documentPath(matterId, id, `/export?as=${as}${final ? '&final=1' : ''}`);
}

export function filingPackagePath(matterId: string, id: string): string {
  return documentPath(matterId, id, '/filing-package');
}

// Mapping the service's answers ----------------------------------------------------------------

const onService = () => currentBackendKind() === 'live';

export function metaFromService(meta: ServiceMeta): DocumentMeta {
  const { revision, ...rest } = meta;
  return { ...rest, lock: meta.lock && { ...meta.lock }, currentVersionId: String(revision) };
}

// The service sends the document's format with it; a record without one (an older service) is
// drawn in the format its key names, so the paper always has a page size and margins.
function formatOf(detail: ServiceDetail): CourtFormat {
  const format = detail.format as Partial<CourtFormat> | null;
  return format && typeof format === 'object' && format.page && format.margins && format.font
    ? (format as CourtFormat)
    : courtFormatByKey(detail.meta.formatKey);
}

export function documentFromService(detail: ServiceDetail): ComposerDocument {
  return {
    meta: metaFromService(detail.meta),
    content: detail.content as unknown as ComposerDoc,
    caseData: detail.caseData as unknown as CaseData,
    format: formatOf(detail),
    trackChanges: detail.trackChanges,
    exhibits: detail.exhibits.map(({ evidenceId, label }) => ({ evidenceId, label })),
    evidenceNow: detail.evidenceNow as unknown as Record<string, EvidenceNow>,
    restricted: detail.restricted,
  };
}

export function versionFromService(version: ServiceVersions['items'][number]): DocumentVersion {
  return { id: version.id, label: version.label, createdAt: version.createdAt, createdBy: version.createdBy ?? '—' };
}

function mapped<S, V>(answer: S | V, map: (value: S) => V): V {
  return onService() ? map(answer as S) : (answer as V);
}

// Reads ----------------------------------------------------------------------------------------

export interface DocumentList {
  items: DocumentMeta[];
  total: number;
}

export async function listDocuments(matterId: string): Promise<DocumentList> {
  const answer = await serviceRead<{ items: unknown[]; total?: number }>(composerPath(matterId), () => sampleDocuments(matterId));
  const items = onService() ? (answer.items as ServiceMeta[]).map(metaFromService) : (answer.items as DocumentMeta[]);
  return { items, total: answer.total ?? items.length };
}

/** The document as the service (or the sample) holds it; the case folder is not read here. */
export async function fetchDocument(matterId: string, id: string): Promise<ComposerDocument> {
  const answer = await serviceRead<ServiceDetail | ComposerDocument>(documentPath(matterId, id), () => sampleDocument(matterId, id));
  return mapped(answer, documentFromService);
}

export async function listVersions(matterId: string, id: string): Promise<DocumentVersion[]> {
  const answer = await serviceRead<{ items: unknown[] }>(documentPath(matterId, id, '/versions'), () => sampleVersions(matterId, id));
  return onService()
    ? (answer.items as ServiceVersions['items']).map(versionFromService)
    : (answer.items as DocumentVersion[]);
}

export async function listFormats(matterId: string): Promise<CourtFormat[]> {
  const answer = await serviceRead<{ items: unknown[] }>(composerPath(matterId, '/formats'), () => sampleFormats(matterId));
  return answer.items as CourtFormat[];
}

export const composerQueries = {
  documents: (matterId: string) =>
    queryOptions({ queryKey: composerKeys.documents(matterId), queryFn: () => listDocuments(matterId) }),
  versions: (matterId: string, id: string) =>
    queryOptions({ queryKey: composerKeys.versions(matterId, id), queryFn: () => listVersions(matterId, id) }),
  formats: (matterId: string) =>
    queryOptions({ queryKey: composerKeys.formats(matterId), queryFn: () => listFormats(matterId), staleTime: Infinity }),
};

// Writes ---------------------------------------------------------------------------------------

export function createDocumentRecord(matterId: string, fields: CreateFields): Promise<DocumentMeta> {
  const body: Record<string, string> = {
    templateKey: cutText(fields.templateKey, LIMITS.key),
    title: cutText(fields.title.trim(), LIMITS.title),
    formatKey: cutText(fields.formatKey, LIMITS.key),
  };
  if (fields.location === 'FIRM_DRIVE') body.location = 'FIRM_DRIVE';
  return serviceWrite<ServiceMeta | DocumentMeta>('POST', composerPath(matterId), body, () =>
    sampleCreate(matterId, { ...fields, title: body.title! }),
  ).then((answer) => mapped(answer, metaFromService));
}

export type SaveBody =
  | { baseVersionId: string; content: ComposerDoc }
  | { baseVersionId: string; location: 'FIRM_DRIVE'; contentSha256: string; words: number };

export function saveDocument(matterId: string, id: string, body: SaveBody): Promise<SavedRevision> {
  return serviceWrite('PUT', documentPath(matterId, id), body, () => sampleSave(matterId, id, body));
}

export interface DocumentChanges {
  title?: string;
  status?: DocumentStatus;
  formatKey?: string;
  trackChanges?: boolean;
}

export function changeDocument(matterId: string, id: string, changes: DocumentChanges): Promise<DocumentMeta> {
  const body: DocumentChanges = { ...changes };
  if (body.title !== undefined) body.title = cutText(body.title.trim(), LIMITS.title);
  if (body.formatKey !== undefined) body.formatKey = cutText(body.formatKey, LIMITS.key);
  return serviceWrite<ServiceMeta | DocumentMeta>('PATCH', documentPath(matterId, id), body, () =>
    sampleChange(matterId, id, body),
  ).then((answer) => mapped(answer, metaFromService));
}

export function deleteDocument(matterId: string, id: string): Promise<unknown> {
  return serviceWrite('DELETE', documentPath(matterId, id), {}, () => sampleDelete(matterId, id));
}

export async function lockDocument(matterId: string, id: string): Promise<DocumentLockView> {
  const answer = await serviceWrite<{ lock: DocumentLockView }>('POST', documentPath(matterId, id, '/lock'), {}, () =>
    sampleLock(matterId, id),
  );
  return answer.lock;
}

export function unlockDocument(matterId: string, id: string): Promise<unknown> {
  return serviceWrite('DELETE', documentPath(matterId, id, '/lock'), {}, () => sampleUnlock(matterId, id));
}

export function createVersion(matterId: string, id: string, label: string | null): Promise<DocumentVersion> {
  const trimmed = label === null ? null : cutText(label.trim(), LIMITS.versionLabel);
  return serviceWrite<ServiceVersions['items'][number] | DocumentVersion>(
    'POST',
    documentPath(matterId, id, '/versions'),
    { label: trimmed },
    () => sampleSaveVersion(matterId, id, trimmed),
  ).then((answer) => mapped(answer, versionFromService));
}

export function deleteVersion(matterId: string, id: string, versionId: string): Promise<unknown> {
  return serviceWrite('DELETE', documentPath(matterId, id, `/versions/${pathSegment(versionId)}`), {}, () =>
    sampleDeleteVersion(matterId, id, versionId),
  );
}

export type RestoreBody = Record<string, never> | { location: 'FIRM_DRIVE'; contentSha256: string };

export function restoreVersion(
  matterId: string,
  id: string,
  versionId: string,
  body: RestoreBody,
): Promise<{ versionId: string; content: ComposerDoc }> {
  return serviceWrite('POST', documentPath(matterId, id, `/versions/${pathSegment(versionId)}/restore`), body, () =>
    sampleRestore(matterId, id, versionId, body),
  );
}

export function duplicateDocumentRecord(matterId: string, id: string): Promise<DocumentMeta> {
  return serviceWrite<ServiceMeta | DocumentMeta>('POST', documentPath(matterId, id, '/duplicate'), {}, () =>
    sampleDuplicate(matterId, id),
  ).then((answer) => mapped(answer, metaFromService));
}

export function addExhibit(matterId: string, id: string, evidenceId: string): Promise<DocumentExhibit> {
  const body = { evidenceId: cutText(evidenceId, LIMITS.evidenceId) };
  return serviceWrite<DocumentExhibit>('POST', documentPath(matterId, id, '/exhibits'), body, () =>
    sampleAddExhibit(matterId, id, body.evidenceId),
  ).then(({ evidenceId: added, label }) => ({ evidenceId: added, label }));
}

export function removeExhibit(matterId: string, id: string, evidenceId: string): Promise<unknown> {
  return serviceWrite('DELETE', documentPath(matterId, id, `/exhibits/${pathSegment(evidenceId)}`), {}, () =>
    sampleRemoveExhibit(matterId, id, evidenceId),
  );
}
