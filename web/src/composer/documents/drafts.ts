// Where a firm-drive draft and its versions lie in the case folder, and the text kept there.
// Paths come from the service (the record's `path`) and from ids; each is checked before any
// read or write so that a draft can only ever be a ".json" file inside the case's folder, never
// a step outside it or onto another file of the case.
import type { ApiError } from '../../service/errors';
import type { ComposerDoc } from '../content';
import type { DocumentMeta } from './types';

export const DRAFT_FOLDER = 'Composer';

export const NO_FOLDER_FOR_NEW = 'Choose this case’s folder on the firm drive first.';
export const NO_FOLDER_FOR_OPEN = 'This draft is on the firm drive, which this computer can’t reach.';
export const DRAFT_MISSING = 'This draft isn’t in the case folder on this computer.';
export const VERSION_FILE_MISSING = 'That version’s text isn’t in the case folder.';
export const BAD_DRAFT_PATH = 'This draft’s place in the case folder isn’t one Quorvane writes to.';

export const driveError = (message: string): ApiError => ({ status: 0, code: 'drive', message });
export const notFound = (message: string): ApiError => ({ status: 404, code: 'not_found', message });

/** Whether `path` may name a draft: relative, "/"-separated, no empty, "." or ".." part, ".json". */
export function isDraftPath(path: string): boolean {
  if (path === '' || path.startsWith('/') || path.includes('\\') || path.includes('\0')) return false;
  if (!path.endsWith('.json')) return false;
  return path.split('/').every((part) => part !== '' && part !== '.' && part !== '..');
}

function checked(path: string): string {
  if (!isDraftPath(path)) throw driveError(BAD_DRAFT_PATH);
  return path;
}

/** The current draft's path: the record's own, else "Composer/<id>.json". Throws when unsafe. */
export function draftPath(meta: Pick<DocumentMeta, 'id' | 'path'>): string {
  return checked(meta.path ?? `${DRAFT_FOLDER}/${meta.id}.json`);
}

/** A saved version's file: "Composer/<id>/versions/<version id>.json". Throws when unsafe. */
export function versionPath(documentId: string, versionId: string): string {
  return checked(`${DRAFT_FOLDER}/${documentId}/versions/${versionId}.json`);
}

/** The file's text: the document as compact JSON. */
export function draftText(content: ComposerDoc): string {
  return JSON.stringify(content);
}

/** Lower-case hexadecimal SHA-256 of the text's UTF-8 bytes. */
export function sha256Hex(text: string): Promise<string> {
  return sha256HexOfBytes(new TextEncoder().encode(text));
}

/** Lower-case hexadecimal SHA-256 of the bytes. */
export async function sha256HexOfBytes(bytes: Uint8Array<ArrayBuffer>): Promise<string> {
  const digest = await crypto.subtle.digest('SHA-256', bytes);
  return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

export type ParsedDraft = { ok: true; content: unknown } | { ok: false };

export function parseDraft(text: string): ParsedDraft {
  try {
    return { ok: true, content: JSON.parse(text) as unknown };
  } catch {
    return { ok: false };
  }
}

// The documents this page opened from the case folder, with the path each was opened under;
// only these are saved to the case folder.
const remembered = new Map<string, string>();

export function rememberDraft(matterId: string, documentId: string, path: string): void {
  remembered.set(`${matterId}\u0000${documentId}`, path);
}

export function rememberedDraft(matterId: string, documentId: string): string | null {
  return remembered.get(`${matterId}\u0000${documentId}`) ?? null;
}

export function forgetDraft(matterId: string, documentId: string): void {
  remembered.delete(`${matterId}\u0000${documentId}`);
}
