// Where a new document goes, and opening a document from the service or from the case folder.
import { isApiError } from '../../service/errors';
import { localFilesAvailable } from '../../service/files';
import { caseFolderOf, filesSettings, readCaseFolderFile, writeCaseFolderFile } from '../../shared/caseFolder/caseFolder';
import { contentErrorText } from '../editor/openDocument';
import type { ComposerDoc } from '../content';
import { createDocumentRecord, fetchDocument } from './data';
import {
  draftPath,
  draftText,
  driveError,
  notFound,
  parseDraft,
  rememberDraft,
  DRAFT_MISSING,
  NO_FOLDER_FOR_NEW,
  NO_FOLDER_FOR_OPEN,
} from './drafts';
import type { ComposerDocument, CreateFields, DocumentMeta, DraftLocation } from './types';

/** This computer has a folder for the case (and is the desktop app, which can reach it). */
export function hasCaseFolder(matterId: string): boolean {
  return localFilesAvailable() && caseFolderOf(matterId) !== null;
}

/** Where a new document goes when no place is passed in: the case's files settings decide. */
export async function newDocumentLocation(matterId: string, passed?: DraftLocation): Promise<DraftLocation> {
  if (passed) return passed;
  const settings = await filesSettings(matterId).catch(() => null);
  const firmDrive = settings?.allowFirmDrive === true && settings.composerDraftLocation === 'FIRM_DRIVE';
  return firmDrive && hasCaseFolder(matterId) ? 'FIRM_DRIVE' : 'QUORVANE';
}

function hasContent(content: unknown): boolean {
  return typeof content === 'object' && content !== null;
}

/**
 * Creates the document. A firm-drive document's first text (when the service made one) is
 * written to its draft at once, and the draft's path remembered, so the first save finds it.
 */
export async function createComposerDocument(matterId: string, fields: CreateFields): Promise<DocumentMeta> {
  const location = await newDocumentLocation(matterId, fields.location);
  if (location === 'FIRM_DRIVE' && !hasCaseFolder(matterId)) throw driveError(NO_FOLDER_FOR_NEW);
  const meta = await createDocumentRecord(matterId, { ...fields, location });
  if (meta.location === 'FIRM_DRIVE') {
    const path = draftPath(meta);
    const opened = await fetchDocument(matterId, meta.id);
    if (hasContent(opened.content)) await writeCaseFolderFile(matterId, path, draftText(opened.content));
    rememberDraft(matterId, meta.id, path);
  }
  return meta;
}

/** What opening found in the case folder for a firm-drive document. */
export interface DraftOnDisk {
  path: string;
  /** The text this page last read from (or wrote to) the draft file. */
  text: string;
}

export interface OpenedRecord {
  document: ComposerDocument;
  /** Null for a document kept on the service. */
  draft: DraftOnDisk | null;
  /** Why the stored text cannot be edited (it is not JSON); the document then opens read-only. */
  unreadable: string | null;
}

export const EMPTY_DOC: ComposerDoc = { type: 'doc', content: [{ type: 'paragraph' }] };

export const NOT_JSON_DETAIL = 'it is not JSON text';

/**
 * Opens a document: from the service, or, on the firm drive, from the case's folder, writing the
 * service's text back to a draft that has gone missing.
 */
export async function openStoredDocument(matterId: string, id: string): Promise<OpenedRecord> {
  const document = await fetchDocument(matterId, id);
  if (document.meta.location !== 'FIRM_DRIVE') return { document, draft: null, unreadable: null };
  const path = draftPath(document.meta);
  if (!hasCaseFolder(matterId)) throw driveError(NO_FOLDER_FOR_OPEN);
  rememberDraft(matterId, id, path);
  const text = await readCaseFolderFile(matterId, path);
  if (text === null) {
    if (!hasContent(document.content)) throw notFound(DRAFT_MISSING);
    const written = draftText(document.content);
    await writeCaseFolderFile(matterId, path, written);
    return { document, draft: { path, text: written }, unreadable: null };
  }
  const parsed = parseDraft(text);
  if (!parsed.ok) {
    return {
      document: { ...document, content: EMPTY_DOC },
      draft: { path, text },
      unreadable: contentErrorText(NOT_JSON_DETAIL),
    };
  }
  return { document: { ...document, content: parsed.content as ComposerDoc }, draft: { path, text }, unreadable: null };
}

/** The view's title for an open that failed. */
export function openFailureTitle(error: unknown): string {
  return isApiError(error) && error.status === 404 ? 'Not found' : 'Can’t open this document';
}
