// Named versions of an open document and putting one back. A restore keeps the present text
// first, so its undo saves that text again by the usual save path.
import { readCaseFolderFile, writeCaseFolderFile } from '../../shared/caseFolder/caseFolder';
import { performUndoable } from '../../shared/undo';
import { wordCount, type ComposerDoc } from '../content';
import { createVersion, deleteVersion, refreshDocumentList, refreshVersions, restoreVersion as restoreOnService } from './data';
import { notFound, parseDraft, versionPath, VERSION_FILE_MISSING } from './drafts';
import { conflictError, statusOf } from './sessionErrors';
import type { SavedRevision } from './types';

/** What versions and restore need of the document's session. */
export interface VersionHost {
  readonly matterId: string;
  readonly documentId: string;
  /** For a firm-drive draft: its path and the text this page last read or wrote there. */
  draft(): { path: string; text: string } | null;
  flush(): Promise<boolean>;
  maySave(): boolean;
  /** The editor's document as it stands; null without a live editor. */
  currentContent(): ComposerDoc | null;
  writeDraft(path: string, text: string): Promise<string>;
  putBackAfterRefusal(error: unknown, previous: string): Promise<boolean>;
  persist(content: ComposerDoc): Promise<SavedRevision>;
  /** A refusal stops editing as a save's would, without a retry. */
  failed(error: unknown): void;
  /** The editor shows this content, saved as this revision, with nothing left unsaved. */
  adopt(content: ComposerDoc, revision: SavedRevision): void;
}

/** Saves a named version of the text as it stands; undo deletes it. */
export async function saveVersion(host: VersionHost, name: string): Promise<boolean> {
  await host.flush();
  const label = name.trim();
  let made: string | null = null;
  return performUndoable({
    label: `Saved version “${label}”`,
    run: async () => {
      const version = await createVersion(host.matterId, host.documentId, label);
      made = version.id;
      const draft = host.draft();
      if (draft) {
        const text = await readCaseFolderFile(host.matterId, draft.path);
        if (text !== null) await writeCaseFolderFile(host.matterId, versionPath(host.documentId, version.id), text);
      }
    },
    undo: async () => {
      if (made !== null) await deleteVersion(host.matterId, host.documentId, made);
    },
    refresh: () => refreshVersions(host.matterId, host.documentId),
  });
}

/** Puts a version's text back as the current one. */
export async function restore(host: VersionHost, versionId: string, label: string | null): Promise<boolean> {
  if (!host.maySave()) return false;
  await host.flush();
  const kept = host.currentContent();
  if (kept === null) return false;
  return performUndoable({
    label: label ? `Restored “${label}”` : 'Restored a version',
    run: () => restoreVersion(host, versionId),
    undo: () => putBack(host, kept),
    refresh: () => {
      void refreshVersions(host.matterId, host.documentId);
      void refreshDocumentList(host.matterId);
    },
  });
}

async function restoreVersion(host: VersionHost, versionId: string): Promise<void> {
  let answer: { versionId: string; content: ComposerDoc };
  try {
    const draft = host.draft();
    if (draft) {
      const text = await readCaseFolderFile(host.matterId, versionPath(host.documentId, versionId));
      if (text === null) throw notFound(VERSION_FILE_MISSING);
      const parsed = parseDraft(text);
      if (!parsed.ok) throw notFound(VERSION_FILE_MISSING);
      const before = draft.text;
      const contentSha256 = await host.writeDraft(draft.path, text);
      try {
        const restored = await restoreOnService(host.matterId, host.documentId, versionId, {
          location: 'FIRM_DRIVE',
          contentSha256,
        });
        answer = { versionId: restored.versionId, content: parsed.content as ComposerDoc };
      } catch (error) {
        if (await host.putBackAfterRefusal(error, before)) throw conflictError();
        throw error;
      }
    } else {
      answer = await restoreOnService(host.matterId, host.documentId, versionId, {});
    }
  } catch (error) {
    failedAside(host, error);
    throw error;
  }
  host.adopt(answer.content, { versionId: answer.versionId, savedAt: new Date().toISOString(), words: wordCount(answer.content) });
}

/** Undoing a restore: the kept text is saved by the usual path, then shown again. */
async function putBack(host: VersionHost, kept: ComposerDoc): Promise<void> {
  await host.flush();
  if (!host.maySave()) throw conflictError();
  let answer: SavedRevision;
  try {
    answer = await host.persist(kept);
  } catch (error) {
    failedAside(host, error);
    throw error;
  }
  host.adopt(kept, { ...answer, savedAt: new Date().toISOString() });
}

/** A version operation refused by a conflict or a lock stops editing as a save would. */
function failedAside(host: VersionHost, error: unknown): void {
  const status = statusOf(error);
  if (status === 409 || status === 423) host.failed(error);
}
