// The work on one open document: the save machine (autosave, flushes, retries, banners), with
// the edit lock (editLock.ts) and versions and restore (sessionVersions.ts) beside it. A firm-drive draft exists nowhere but in the
// case folder, so every write there is guarded: the file must still hold the text this page last
// read or wrote (otherwise another writer got there first and nothing is written), the service
// is told only after the file holds the new text, and a refusal puts the old text back under the
// same check.
import type { Editor } from '@tiptap/core';
import type { Node as ProseMirrorNode } from '@tiptap/pm/model';

import { registerPendingSave } from '../../service/closeGuard';
import { caseFolderFingerprint, writeCaseFolderFile } from '../../shared/caseFolder/caseFolder';
import { showNotice } from '../../shared/notices';
import { performUndoable } from '../../shared/undo';
import { documentJson } from '../editor/documentJson';
import { TRACKER_META } from '../editor/tracker';
import type { ComposerDoc } from '../content';
import { addExhibit, changeDocument, refreshDocumentList, removeExhibit, saveDocument } from './data';
import { DraftImages, draftImage, type DraftImage } from './draftImage';
import { sha256Hex, sha256HexOfBytes } from './drafts';
import { EditLock } from './editLock';
import type { OpenedRecord } from './opening';
import { CONFLICT_BANNER, conflictError, messageOf, statusOf } from './sessionErrors';
import { restore, saveVersion, type VersionHost } from './sessionVersions';
import type { ComposerDocument, DocumentExhibit, DocumentMeta, LockState, SavedRevision, SaveState } from './types';

export const AUTOSAVE_MS = 1_200;
export const DERIVED_MS = 300;
export const RETRY_MS = 5_000;

export { CONFLICT_BANNER };
export { LOCK_CHECK_MS } from './editLock';
export const RETRYING = 'Not saved · retrying';
export const SAVED_NOTICE = 'Saved';

export interface Banner {
  text: string;
  tone: 'error' | 'info';
  action?: { label: string; run: () => void };
}

export interface SessionSnapshot {
  meta: DocumentMeta;
  saveState: SaveState;
  savedAt: string | null;
  lock: LockState;
  banner: Banner | null;
  editable: boolean;
  derived: ComposerDoc;
  trackChanges: boolean;
  exhibits: readonly DocumentExhibit[];
}

export interface SessionOptions {
  matterId: string;
  record: OpenedRecord;
  /** The document could be edited here: not a quick look, "composer.edit", case not read-only. */
  mayEdit: boolean;
  /** Rebuilds the window from a fresh fetch. */
  reload: () => void;
}

/** What a save sends: the editor's document as it stands, or content kept aside (an undone restore's). */
type SaveSource = { doc: ProseMirrorNode } | { content: ComposerDoc };

/** A firm-drive draft's text as it would be written, and that text's fingerprint on its way. */
interface PreparedDraft {
  image: DraftImage;
  digest: Promise<string>;
}

export class DocumentSession {
  readonly matterId: string;
  readonly documentId: string;
  private document: ComposerDocument;
  private snapshot: SessionSnapshot;
  private listeners = new Set<() => void>();
  private editor: Editor | null = null;
  private editorOff: (() => void) | null = null;
  /** For a firm-drive draft: its path and the text this page last read or wrote there. */
  private draft: { path: string; text: string; sha?: string } | null;
  /** The draft's blocks as text, kept from one save to the next while they stay unchanged. */
  private readonly images = new DraftImages();
  /** The draft of the document as it last stood when typing paused. */
  private prepared: { doc: ProseMirrorNode; draft: PreparedDraft } | null = null;
  private couldEdit: boolean;
  private baseVersionId: string;
  private changed = false;
  private inFlight: Promise<boolean> | null = null;
  private autosaveTimer: ReturnType<typeof setTimeout> | undefined;
  private derivedTimer: ReturnType<typeof setTimeout> | undefined;
  private retryTimer: ReturnType<typeof setTimeout> | undefined;
  private disposed = false;
  private readonly lock: EditLock;
  private readonly versions: VersionHost;
  private cleanups: Array<() => void> = [];
  private readonly reloadWindow: () => void;

  constructor(options: SessionOptions) {
    const { document, draft, unreadable } = options.record;
    this.matterId = options.matterId;
    this.documentId = document.meta.id;
    this.document = document;
    this.draft = draft && { ...draft };
    this.reloadWindow = options.reload;
    this.baseVersionId = document.meta.currentVersionId;
    this.couldEdit =
      options.mayEdit && unreadable === null && document.meta.status !== 'FILED' && !document.restricted;
    this.snapshot = {
      meta: { ...document.meta },
      saveState: 'saved',
      savedAt: document.meta.updatedAt,
      lock: { mine: false, holder: null, checked: !this.couldEdit },
      banner: unreadable === null ? null : { text: unreadable, tone: 'error' },
      editable: false,
      derived: document.content,
      trackChanges: document.trackChanges,
      exhibits: document.exhibits,
    };
    this.lock = new EditLock({
      matterId: this.matterId,
      documentId: this.documentId,
      mayEdit: () => this.couldEdit,
      closed: () => this.disposed,
      lock: () => this.snapshot.lock,
      saveState: () => this.snapshot.saveState,
      unsaved: () => this.changed,
      showLock: (lock, clearBanner = false) => this.update({ lock, ...(clearBanner ? { banner: null } : {}) }),
      reload: () => this.reload(),
      flush: () => this.flush(),
    });
    this.versions = {
      matterId: this.matterId,
      documentId: this.documentId,
      draft: () => this.draft,
      flush: () => this.flush(),
      maySave: () => this.maySave(),
      currentContent: () => (this.editor && !this.editor.isDestroyed ? documentJson(this.editor.state.doc) : null),
      writeDraft: (path, text) => this.writeDraft(path, text),
      putBackAfterRefusal: (error, previous) => this.putBackAfterRefusal(error, previous),
      persist: (content) => this.persist({ content }),
      failed: (error) => this.failed(error, false),
      adopt: (content, revision) => {
        this.replaceContent(content);
        this.changed = false;
        clearTimeout(this.autosaveTimer);
        this.saved(revision);
      },
    };
  }

  // The store the views follow ---------------------------------------------------------------

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  getSnapshot = (): SessionSnapshot => this.snapshot;

  /** Whether the document may ever be edited here (the lock is asked for). */
  get mayEdit(): boolean {
    return this.couldEdit;
  }

  private update(changes: Partial<SessionSnapshot>): void {
    const next = { ...this.snapshot, ...changes };
    next.editable = this.couldEdit && this.editor !== null && next.lock.mine && next.saveState !== 'conflict';
    this.snapshot = next;
    if (this.editor && !this.editor.isDestroyed && this.editor.isEditable !== next.editable) {
      this.editor.setEditable(next.editable, false);
    }
    for (const listener of [...this.listeners]) listener();
  }

  // The editor -------------------------------------------------------------------------------

  /**
   * Hands the session the editor built from the document's content. Content the editor could
   * not hold (`contentError`) keeps the document read-only: no lock is taken and it is never
   * saved, so the stored text is not replaced by what the editor made of it.
   */
  attach(editor: Editor, contentError: string | null = null): () => void {
    if (this.editor) throw new Error('This document already has its editor.');
    this.editor = editor;
    const onUpdate = () => this.onEditorChange();
    editor.on('update', onUpdate);
    this.editorOff = () => editor.off('update', onUpdate);
    if (contentError !== null) {
      this.couldEdit = false;
      this.update({ banner: { text: contentError, tone: 'error' }, lock: { mine: false, holder: null, checked: true } });
    } else {
      this.update({ derived: documentJson(editor.state.doc) });
    }
    this.start();
    return () => void this.dispose();
  }

  /** Each change that alters the document. */
  onEditorChange(): void {
    if (this.disposed) return;
    this.changed = true;
    clearTimeout(this.autosaveTimer);
    this.autosaveTimer = setTimeout(() => void this.flush(), AUTOSAVE_MS);
    clearTimeout(this.derivedTimer);
    this.derivedTimer = setTimeout(() => {
      if (!this.editor || this.editor.isDestroyed) return;
      const doc = this.editor.state.doc;
      this.update({ derived: documentJson(doc) });
      // The save that follows a pause finds its text and fingerprint made: it then waits only
      // for the drive and the service.
      if (this.draft) this.prepare(doc);
    }, DERIVED_MS);
    if (this.snapshot.saveState === 'saved') this.update({ saveState: 'dirty' });
  }

  /** The stored content replaces the editor's, as a load: no undo step, no update, no tracking. */
  private replaceContent(content: ComposerDoc): void {
    const editor = this.editor;
    if (!editor || editor.isDestroyed) return;
    editor
      .chain()
      .command(({ tr }) => {
        tr.setMeta(TRACKER_META, true).setMeta('addToHistory', false);
        return true;
      })
      .setContent(content as never, { emitUpdate: false })
      .run();
    this.update({ derived: documentJson(editor.state.doc) });
  }

  // Saving -----------------------------------------------------------------------------------

  /** Unsaved edits are kept (and sent) only while the lock is ours and nothing conflicts. */
  private maySave(): boolean {
    return this.couldEdit && this.snapshot.lock.mine && this.snapshot.saveState !== 'conflict';
  }

  /** Saves what is unsaved; true when nothing is left unsaved afterwards. */
  async flush(): Promise<boolean> {
    while (this.inFlight) await this.inFlight;
    if (!this.editor || this.editor.isDestroyed) return !this.changed;
    if (!this.changed) return true;
    if (!this.maySave()) return false;
    const save = this.save();
    this.inFlight = save;
    try {
      return await save;
    } finally {
      if (this.inFlight === save) this.inFlight = null;
    }
  }

  private async save(): Promise<boolean> {
    clearTimeout(this.autosaveTimer);
    clearTimeout(this.retryTimer);
    this.changed = false;
    this.update({ saveState: 'saving' });
    // A firm-drive draft's fingerprint is asked for first: the text is built while it is on its way.
    const fingerprint = this.draft ? this.draftFingerprint(this.draft.path) : undefined;
    fingerprint?.catch(() => {});
    try {
      this.saved(await this.persist({ doc: this.editor!.state.doc }, fingerprint));
      return !this.changed;
    } catch (error) {
      this.changed = true;
      this.failed(error, true);
      return false;
    }
  }

  /** Sends one text: to the case folder and its fingerprint to the service, or to the service. */
  private async persist(source: SaveSource, fingerprint?: Promise<string | null>): Promise<SavedRevision> {
    if (!this.draft) {
      const content = 'doc' in source ? documentJson(source.doc) : source.content;
      return saveDocument(this.matterId, this.documentId, { baseVersionId: this.baseVersionId, content });
    }
    const { image, digest } = 'doc' in source ? this.prepare(source.doc) : preparedDraft(draftImage(source.content));
    const before = this.draft.text;
    const contentSha256 = await this.writeDraft(this.draft.path, image.text, fingerprint, digest);
    try {
      return await saveDocument(this.matterId, this.documentId, {
        baseVersionId: this.baseVersionId,
        location: 'FIRM_DRIVE',
        contentSha256,
        words: image.words,
      });
    } catch (error) {
      if (await this.putBackAfterRefusal(error, before)) throw conflictError();
      throw error;
    }
  }

  /**
   * Writes the draft only while the file still holds what this page last read or wrote there (a
   * missing file holds nobody's text); answers the new text's fingerprint, the one the caller
   * has made when it has.
   */
  private async writeDraft(
    path: string,
    text: string,
    fingerprint = this.draftFingerprint(path),
    digest?: Promise<string>,
  ): Promise<string> {
    const draft = this.draft!;
    const found = await fingerprint;
    if (found !== null) {
      draft.sha ??= await sha256Hex(draft.text);
      if (found.toLowerCase() !== draft.sha) throw conflictError();
    }
    const writing = writeCaseFolderFile(this.matterId, path, text);
    // Without one made beforehand, the new text's digest is taken while the file is being written.
    const taken = digest ?? sha256Hex(text);
    await writing;
    const written = await taken;
    draft.text = text;
    draft.sha = written;
    return written;
  }

  /** The draft of `doc`, made once for each state of the document. */
  private prepare(doc: ProseMirrorNode): PreparedDraft {
    if (this.prepared?.doc !== doc) this.prepared = { doc, draft: preparedDraft(this.images.of(doc)) };
    return this.prepared.draft;
  }

  /** The draft file's fingerprint as it stands; null when there is no file. */
  private async draftFingerprint(path: string): Promise<string | null> {
    try {
      return await caseFolderFingerprint(this.matterId, path);
    } catch (error) {
      if (statusOf(error) !== 404) throw error;
      return null;
    }
  }

  /**
   * After a 409 or 423 the service keeps the old text, so the draft file gets it back, but only
   * while the file still holds the text this page just wrote there: another writer who saved in
   * between keeps their text, and the save stops as a conflict. Answers whether it stopped so.
   */
  private async putBackAfterRefusal(error: unknown, previous: string): Promise<boolean> {
    const status = statusOf(error);
    const draft = this.draft;
    if ((status !== 409 && status !== 423) || !draft) return false;
    try {
      const found = await this.draftFingerprint(draft.path);
      if (found !== null && found.toLowerCase() !== draft.sha) return true;
      await writeCaseFolderFile(this.matterId, draft.path, previous);
      draft.text = previous;
      delete draft.sha;
    } catch {
      // The file keeps the refused text; the next save's fingerprint check stops on it.
    }
    return false;
  }

  private saved(answer: SavedRevision): void {
    this.baseVersionId = answer.versionId;
    this.update({
      saveState: this.changed ? 'dirty' : 'saved',
      savedAt: answer.savedAt,
      banner: null,
      meta: {
        ...this.snapshot.meta,
        currentVersionId: answer.versionId,
        updatedAt: answer.savedAt,
        words: answer.words,
      },
    });
    void refreshDocumentList(this.matterId).catch(() => {});
  }

  private failed(error: unknown, retry: boolean): void {
    const status = statusOf(error);
    if (status === 409) {
      clearTimeout(this.retryTimer);
      this.update({
        saveState: 'conflict',
        banner: { text: CONFLICT_BANNER, tone: 'error', action: { label: 'Reload', run: () => this.reload() } },
      });
      void refreshDocumentList(this.matterId).catch(() => {});
      return;
    }
    if (status === 423) {
      this.lock.heldByOther = true;
      this.update({
        saveState: 'error',
        banner: { text: messageOf(error) ?? RETRYING, tone: 'error' },
        lock: { ...this.snapshot.lock, mine: false, checked: true },
      });
      return;
    }
    this.update({ saveState: 'error', banner: { text: messageOf(error) ?? RETRYING, tone: 'error' } });
    if (retry && !this.disposed) {
      clearTimeout(this.retryTimer);
      this.retryTimer = setTimeout(() => void this.flush(), RETRY_MS);
    }
  }

  /** Ctrl+S: saves, and says so when nothing is left unsaved. */
  async saveFromKeyboard(): Promise<boolean> {
    const done = await this.flush();
    if (done && !this.changed) showNotice(SAVED_NOTICE);
    return done;
  }

  reload(): void {
    if (this.disposed) return;
    this.reloadWindow();
  }

  // The edit lock ----------------------------------------------------------------------------

  private start(): void {
    if (!this.couldEdit || this.disposed) return;
    this.lock.start();
    const onHide = () => void this.flush().then(() => this.unlock());
    const onBlur = () => void this.flush();
    window.addEventListener('pagehide', onHide);
    window.addEventListener('blur', onBlur);
    document.addEventListener('visibilitychange', onBlur);
    const unguard = registerPendingSave(async () => {
      await this.flush();
      await this.unlock();
    });
    this.cleanups.push(
      () => window.removeEventListener('pagehide', onHide),
      () => window.removeEventListener('blur', onBlur),
      () => document.removeEventListener('visibilitychange', onBlur),
      unguard,
    );
  }

  /** One lock check; exported for the window's tests through the session. */
  checkLock(): Promise<void> {
    return this.lock.check();
  }

  private unlock(): Promise<void> {
    return this.lock.unlock();
  }

  /** The view goes away: saves, and unless the window is only being rebuilt, gives up the lock. */
  dispose(options: { keepLock?: boolean } = {}): Promise<void> {
    // The first caller decides (a reload keeps the lock; the view's own teardown then finds the
    // session gone).
    this.disposing ??= this.disposeOnce(options);
    return this.disposing;
  }

  private disposing: Promise<void> | null = null;

  private async disposeOnce(options: { keepLock?: boolean }): Promise<void> {
    this.lock.stop();
    clearTimeout(this.derivedTimer);
    for (const cleanup of this.cleanups.splice(0)) cleanup();
    try {
      await this.flush();
    } finally {
      this.disposed = true;
      clearTimeout(this.autosaveTimer);
      clearTimeout(this.retryTimer);
      this.editorOff?.();
    }
    if (!options.keepLock) {
      await this.unlock();
      void refreshDocumentList(this.matterId).catch(() => {});
    }
  }

  // Versions and restore ---------------------------------------------------------------------

  /** Saves a named version of the text as it stands; undo deletes it. */
  saveVersion(name: string): Promise<boolean> {
    return saveVersion(this.versions, name);
  }

  /**
   * Puts a version's text back as the current one. The present text is kept first, so undo
   * saves it again on whatever base the document then has.
   */
  restore(versionId: string, label: string | null): Promise<boolean> {
    return restore(this.versions, versionId, label);
  }

  // Document settings and exhibits -----------------------------------------------------------

  async setTrackChanges(on: boolean): Promise<boolean> {
    const set = async (value: boolean) => {
      await changeDocument(this.matterId, this.documentId, { trackChanges: value });
      this.update({ trackChanges: value });
    };
    return performUndoable({
      label: on ? 'Turned on track changes' : 'Turned off track changes',
      run: () => set(on),
      undo: () => set(!on),
      refresh: () => refreshDocumentList(this.matterId),
    });
  }

  /** The exhibit list as the Evidence panel last read it; the same list again changes nothing. */
  setExhibits(exhibits: readonly DocumentExhibit[]): void {
    const current = this.snapshot.exhibits;
    const same =
      current.length === exhibits.length &&
      current.every((exhibit, i) => exhibit.evidenceId === exhibits[i]!.evidenceId && exhibit.label === exhibits[i]!.label);
    if (!same) this.update({ exhibits: exhibits.map(({ evidenceId, label }) => ({ evidenceId, label })) });
  }

  /** Makes a cited document an exhibit; undo removes it and numbers the rest 1, 2, 3… again. */
  async makeExhibit(evidenceId: string, code: string): Promise<boolean> {
    return performUndoable({
      label: `Made ${code} an exhibit`,
      run: async () => {
        const added = await addExhibit(this.matterId, this.documentId, evidenceId);
        const others = this.snapshot.exhibits.filter((exhibit) => exhibit.evidenceId !== added.evidenceId);
        this.update({ exhibits: [...others, added] });
      },
      undo: async () => {
        await removeExhibit(this.matterId, this.documentId, evidenceId);
        const rest = this.snapshot.exhibits
          .filter((exhibit) => exhibit.evidenceId !== evidenceId)
          .map((exhibit, at) => ({ ...exhibit, label: String(at + 1) }));
        this.update({ exhibits: rest });
      },
    });
  }

  /** The record as opened, with the head the saves have moved on. */
  get opened(): ComposerDocument {
    return { ...this.document, meta: this.snapshot.meta, exhibits: [...this.snapshot.exhibits], trackChanges: this.snapshot.trackChanges };
  }

  /** The live editor, once attached. */
  get currentEditor(): Editor | null {
    return this.editor;
  }

  /** Whether edits wait to be saved. */
  get unsaved(): boolean {
    return this.changed;
  }
}

function preparedDraft(image: DraftImage): PreparedDraft {
  const digest = sha256HexOfBytes(image.bytes);
  // Typing may go on before it is saved, or the save stop before the write: then nobody waits for it.
  digest.catch(() => {});
  return { image, digest };
}
