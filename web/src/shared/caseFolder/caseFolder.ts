// A case's folder on this computer: which folder it is, what is in it, and how the pages use
// it. The service keeps only the record of a firm-drive file (name, size, fingerprint, path in
// the folder); the file itself is opened from the folder the user chose here.
import type { EvidenceDetail, FilesSettings, FilesSettingsEditBody, RegisterBody } from '../../service/contract';
import { currentBackend } from '../../service/backend';
import { currentBackendKind } from '../../service/backendChoice';
import { isApiError, type ApiError } from '../../service/errors';
import {
  chooseFolder,
  driveAdd,
  driveAllow,
  driveFingerprint,
  drivePath,
  driveRead,
  driveReveal,
  driveStatus,
  driveText,
  driveWrite,
  localFilesAvailable,
  localFileUrl,
  DESKTOP_ONLY_MESSAGE,
  type AddedFile,
  type DriveStatus,
} from '../../service/files';
import { matterPath, pathSegment } from '../../service/paths';
import { serviceRead, serviceWrite } from '../../service/request';
import { driveKey, readKey, removeKey, writeKey } from '../../service/localSettings';
import { createStore } from '../valueStore';
import { sampleFilesSettings, sampleRegister, sampleSaveFilesSettings, type IntakeAnswer } from './sampleFiles';

export { chooseFolder };
export type { IntakeAnswer };

export const EVIDENCE_SUBFOLDER = 'Evidence';
export const NO_FOLDER_MESSAGE = 'Choose this case’s folder on the firm drive first.';
export const FOLDER_NOT_SET_MESSAGE = 'This case’s folder isn’t set on this computer.';

/** Grows by one on every change of any case's folder, so views showing folder state re-read it. */
export const caseFolderChanges = createStore(0);

export function caseFolderOf(matterId: string): string | null {
  const path = readKey(driveKey(matterId));
  return path === null || path === '' ? null : path;
}

export function setCaseFolder(matterId: string, path: string | null): void {
  if (path === null || path === '') removeKey(driveKey(matterId));
  else writeKey(driveKey(matterId), path);
  caseFolderChanges.set((count) => count + 1);
}

/** Asks for a folder and, when one is chosen, makes it the case's folder. */
export async function chooseCaseFolder(matterId: string): Promise<string | null> {
  const path = await chooseFolder();
  if (path !== null) setCaseFolder(matterId, path);
  return path;
}

export function caseFolderStatus(folder: string): Promise<DriveStatus> {
  return driveStatus(folder);
}

const MIME_TYPES: Readonly<Record<string, string>> = {
  pdf: 'application/pdf',
  png: 'image/png',
  jpg: 'image/jpeg',
  jpeg: 'image/jpeg',
  mp3: 'audio/mpeg',
  m4a: 'audio/mp4',
  wav: 'audio/wav',
  mp4: 'video/mp4',
  mov: 'video/quicktime',
  eml: 'message/rfc822',
  csv: 'text/csv',
  txt: 'text/plain',
  docx: 'application/vnd.openxmlformats-officedocument.wordprocessingml.document',
  xlsx: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet',
};

export function mimeTypeFor(filename: string): string {
  const extension = filename.slice(filename.lastIndexOf('.') + 1).toLowerCase();
  return Object.hasOwn(MIME_TYPES, extension) ? MIME_TYPES[extension]! : 'application/octet-stream';
}

export interface IntakeFields {
  custodian: string;
  source: string;
}

/** A file copied (or found) in a case folder, remembered with the folder it was added to. */
export interface CaseFolderCopy {
  folder: string;
  added: AddedFile;
}

/**
 * The first half of adding a file: brings it into the case's "Evidence" folder (or takes it
 * where it lies when it is already inside the folder). Kept apart from registering so that a
 * registration that failed can be retried without copying the file a second time.
 */
export async function copyIntoCaseFolder(matterId: string, file: string): Promise<CaseFolderCopy> {
  const folder = caseFolderOf(matterId);
  if (folder === null) throw { status: 0, code: 'drive', message: NO_FOLDER_MESSAGE } satisfies ApiError;
  // In a browser `driveAdd` refuses with the desktop-only record.
  return { folder, added: await driveAdd(folder, EVIDENCE_SUBFOLDER, file) };
}

export function registrationBody(added: AddedFile, fields: IntakeFields): RegisterBody {
  const body: RegisterBody = {
    filename: added.filename,
    size: added.size,
    sha256: added.sha256,
    mimeType: mimeTypeFor(added.filename),
    relativePath: added.relativePath,
  };
  const custodian = fields.custodian.trim();
  const source = fields.source.trim();
  if (custodian !== '') body.custodian = custodian;
  if (source !== '') body.source = source;
  return body;
}

/** The second half: the service records the file. A duplicate is an answer, not a failure. */
export async function registerCaseFolderFile(
  matterId: string,
  added: AddedFile,
  fields: IntakeFields,
): Promise<IntakeAnswer> {
  const body = registrationBody(added, fields);
  try {
    const answer = await serviceWrite<{ code: string } | IntakeAnswer>(
      'POST',
      matterPath(matterId, '/evidence/register'),
      body,
      () => sampleRegister(matterId, body),
    );
    const duplicateOf = 'duplicateOf' in answer ? answer.duplicateOf : null;
    return { code: answer.code, duplicateOf: duplicateOf ?? null };
  } catch (error) {
    if (isApiError(error) && error.code === 'duplicate') return duplicateAnswer(error.duplicateOf);
    throw error;
  }
}

function duplicateAnswer(of: unknown): IntakeAnswer {
  const item = typeof of === 'object' && of !== null ? (of as { id?: unknown; code?: unknown }) : {};
  return {
    code: typeof item.code === 'string' ? item.code : '',
    // An ethical screen can hide which item the file matches; the service then names none.
    duplicateOf: typeof item.id === 'string' && item.id !== '' ? item.id : 'screened',
  };
}

export async function addToCaseFolder(matterId: string, file: string, fields: IntakeFields): Promise<IntakeAnswer> {
  const { added } = await copyIntoCaseFolder(matterId, file);
  return registerCaseFolderFile(matterId, added, fields);
}

// Opening a firm-drive file.

export type DriveState = 'browser' | 'no-folder' | 'missing' | 'offline' | 'changed' | 'ok';

export interface DriveOpen {
  state: DriveState;
  url?: string;
  found?: string;
}

export type FirmDriveItem = Pick<EvidenceDetail, 'id' | 'path' | 'sha256'>;

function assetUrl(path: string): string {
  const url = localFileUrl(path);
  if (url === null) throw { status: 0, code: 'browser', message: DESKTOP_ONLY_MESSAGE } satisfies ApiError;
  return url;
}

function reportMismatch(matterId: string, evidenceId: string, found: string): void {
  // Told once per check and never retried: the next open checks again anyway.
  void serviceWrite(
    'POST',
    matterPath(matterId, `/evidence/${pathSegment(evidenceId)}/fingerprint-mismatch`),
    { found },
    () => null,
  ).catch(() => {});
}

/**
 * Whether the item's file can be shown, and from where. A drive that cannot be reached, a file
 * that is gone and a file whose fingerprint changed are answers; only a failure to grant the
 * folder or to locate a file that was just fingerprinted fails the check.
 */
export async function openCaseFolderFile(matterId: string, item: FirmDriveItem): Promise<DriveOpen> {
  if (!localFilesAvailable()) return { state: 'browser' };
  const folder = caseFolderOf(matterId);
  if (folder === null) return { state: 'no-folder' };
  if (!item.path) return { state: 'missing' };
  if (!(await caseFolderStatus(folder)).online) return { state: 'offline' };
  await driveAllow(folder);
  let found: string | null;
  try {
    found = await driveFingerprint(folder, item.path);
  } catch {
    return { state: 'missing' };
  }
  if (found === null) return { state: 'missing' };
  const full = await drivePath(folder, item.path);
  if (full === null) return { state: 'missing' };
  const url = assetUrl(full);
  // Fingerprints are hex digits; one written in capitals is the same fingerprint.
  if (found.toLowerCase() !== item.sha256.toLowerCase()) {
    reportMismatch(matterId, item.id, found);
    return { state: 'changed', url, found };
  }
  return { state: 'ok', url };
}

// Files of the folder by path. Without a folder, or outside the program, there is nothing to
// read; writing refuses, so a draft is never silently lost.

export async function caseFolderText(matterId: string, path: string): Promise<string> {
  const folder = caseFolderOf(matterId);
  return folder === null ? '' : driveText(folder, path);
}

export async function caseFolderFingerprint(matterId: string, path: string): Promise<string | null> {
  const folder = caseFolderOf(matterId);
  return folder === null ? null : driveFingerprint(folder, path);
}

export async function caseFolderFilePath(matterId: string, path: string): Promise<string | null> {
  const folder = caseFolderOf(matterId);
  return folder === null ? null : drivePath(folder, path);
}

export async function revealInCaseFolder(matterId: string, path: string): Promise<void> {
  const folder = caseFolderOf(matterId);
  if (folder !== null) await driveReveal(folder, path);
}

export async function readCaseFolderFile(matterId: string, path: string): Promise<string | null> {
  const folder = caseFolderOf(matterId);
  return folder === null ? null : driveRead(folder, path);
}

export async function writeCaseFolderFile(matterId: string, path: string, text: string): Promise<void> {
  const folder = caseFolderOf(matterId);
  if (folder === null || !localFilesAvailable()) {
    throw { status: 0, code: 'drive', message: FOLDER_NOT_SET_MESSAGE } satisfies ApiError;
  }
  await driveWrite(folder, path, text);
}

// The service's side.

export function requestUpload(matterId: string, evidenceId: string): Promise<{ notified: number }> {
  return serviceWrite(
    'POST',
    matterPath(matterId, `/evidence/${pathSegment(evidenceId)}/upload-request`),
    {},
    () => ({ notified: 2 }),
  );
}

export function filesSettings(matterId: string): Promise<FilesSettings> {
  return serviceRead(matterPath(matterId, '/files-settings'), () => sampleFilesSettings(matterId));
}

export function saveFilesSettings(matterId: string, changes: FilesSettingsEditBody): Promise<FilesSettings> {
  return serviceWrite('PATCH', matterPath(matterId, '/files-settings'), changes, () =>
    sampleSaveFilesSettings(matterId, changes),
  );
}

// Local context for the assistant.

export interface LocalContextEntry {
  evidenceId: string;
  sha256: string;
  text: string;
}

export interface LocalContext {
  context: LocalContextEntry[];
  /** The firm keeps firm-drive files away from the assistant. */
  blocked: boolean;
}

/** The text of the firm-drive file in focus, when the firm lets the assistant read it. */
export async function localContextFor(matterId: string, evidenceId: string | null): Promise<LocalContext> {
  const none: LocalContext = { context: [], blocked: false };
  if (evidenceId === null || !localFilesAvailable()) return none;
  try {
    const item = (await currentBackend().evidenceItem(matterId, evidenceId)) as Partial<EvidenceDetail>;
    if (item.location !== 'FIRM_DRIVE' || !item.path) return none;
    if (!(await filesSettings(matterId)).aiOnLocalFiles) return { context: [], blocked: true };
    const [text, sha256] = await Promise.all([
      caseFolderText(matterId, item.path),
      caseFolderFingerprint(matterId, item.path),
    ]);
    return text && sha256 ? { context: [{ evidenceId, sha256, text }], blocked: false } : none;
  } catch {
    return none;
  }
}

/** Whether the live service or the sample data answers right now. */
export function onSampleBackend(): boolean {
  return currentBackendKind() === 'sample';
}
