// The open document as the window uses it: opened once (never refetched by focus or time, only
// by a reload), its session's save and lock state, versions, exports and the panels' host.
import { useQuery } from '@tanstack/react-query';
import type { Editor } from '@tiptap/core';
import { useCallback, useEffect, useMemo, useRef, useState, useSyncExternalStore } from 'react';

import type { AreaContext } from '../../shared/viewContext/context';
import { currentBackendKind } from '../../service/backendChoice';
import type { MatterDetail } from '../../service/contract';
import { errorText } from '../../service/errors';
import { queries } from '../../service/queryKeys';
import type { ItemViewMode } from '../../shared/itemView/ItemViewState';
import type { ComposerDoc } from '../content';
import type { PanelHost } from '../panels/host';
import { composerQueries } from './data';
import { exportItems, runExport, type ExportItem, type ExportKey } from './exports';
import { openFailureTitle, openStoredDocument } from './opening';
import { lockPresentation, saveText } from './presentation';
import { documentSnapshots, NO_SAVE_STATUS, saveStatusSource, type SaveStatusSource } from './saveStatus';
import { DocumentSession, type Banner, type SessionSnapshot } from './session';
import type { ComposerDocument, DocumentExhibit, DocumentMeta, DocumentVersion, LockState, SaveState } from './types';

export const NO_ACCESS = 'No access to Composer';

export interface OpenFailure {
  title: string;
  message: string;
}

export interface ComposerDocumentView {
  phase: 'opening' | 'failed' | 'open';
  failure: OpenFailure | null;
  document: ComposerDocument | null;
  /** Changes on every reload: the key of the editor, so a new one is built. */
  documentKey: string;
  attach(editor: Editor, contentError: string | null): () => void;
  onEditorChange(): void;
  derived: ComposerDoc | null;
  meta: DocumentMeta | null;
  editable: boolean;
  saveState: SaveState;
  saveText: string;
  lock: LockState;
  lockText: string;
  lockAmber: boolean;
  readOnlyPill: boolean;
  banner: Banner | null;
  /** The save state and banner as a store of their own (see `useSaveStatus`). */
  saveStatus: SaveStatusSource;
  trackChanges: boolean;
  exhibits: readonly DocumentExhibit[];
  evidenceNow: ComposerDocument['evidenceNow'];
  flush(): Promise<boolean>;
  saveFromKeyboard(): Promise<boolean>;
  flushBeforeNewWindow(): Promise<boolean>;
  reload(): void;
  versions: DocumentVersion[];
  saveVersion(name: string): Promise<boolean>;
  restore(versionId: string): Promise<void>;
  setTrackChanges(on: boolean): Promise<boolean>;
  makeExhibit(evidenceId: string, code: string): Promise<boolean>;
  exportItems: ExportItem[];
  runExport(key: ExportKey, wordInPage?: () => Promise<boolean>): Promise<boolean>;
  host(editor: Editor): PanelHost | null;
}

type Opened = { kind: 'opening' } | { kind: 'failed'; failure: OpenFailure } | { kind: 'open'; session: DocumentSession };

const NO_LOCK: LockState = { mine: false, holder: null, checked: false };
const idle = () => () => {};
const noSnapshot = () => null;

export function useComposerDocument(ctx: AreaContext, documentId: string, mode: ItemViewMode): ComposerDocumentView {
  const { matterId } = ctx;
  const canRead = ctx.can('composer.read');
  const mayEdit = mode !== 'compact' && ctx.can('composer.edit') && !ctx.readOnly;
  const [generation, setGeneration] = useState(0);
  const [opened, setOpened] = useState<Opened>({ kind: 'opening' });
  // A window reads the case's capabilities as it opens; until they are in, a user who may read
  // is not yet told otherwise.
  const caseDetail = useQuery({ ...queries.matter(matterId), enabled: !canRead });

  useEffect(() => {
    if (!canRead) return undefined;
    let live = true;
    let session: DocumentSession | null = null;
    let reloading = false;
    setOpened({ kind: 'opening' });
    openStoredDocument(matterId, documentId).then(
      (record) => {
        if (!live) return;
        session = new DocumentSession({
          matterId,
          record,
          mayEdit,
          reload: () => {
            reloading = true;
            setGeneration((count) => count + 1);
          },
        });
        setOpened({ kind: 'open', session });
      },
      (error: unknown) => {
        if (live) setOpened({ kind: 'failed', failure: { title: openFailureTitle(error), message: errorText(error) } });
      },
    );
    return () => {
      live = false;
      void session?.dispose({ keepLock: reloading });
    };
  }, [matterId, documentId, mayEdit, canRead, generation]);

  const session = opened.kind === 'open' ? opened.session : null;
  // The view moves (and its user redraws) only when the document, its lock or its head moves,
  // not on each step of a save: the save state and the banner are shown through `saveStatus`,
  // and the view's `saveState`, `saveText`, `banner` and `meta` read as they stand now.
  const followed = useMemo(() => (session ? documentSnapshots(session) : noSnapshot), [session]);
  const snapshot: SessionSnapshot | null = useSyncExternalStore(session ? session.subscribe : idle, followed);
  // The panels' host stays the same object while what it carries does, so they redraw only then.
  const hostCache = useRef<{ inputs: readonly unknown[]; host: PanelHost } | null>(null);
  const saveStatus = useMemo(() => (session ? saveStatusSource(session) : NO_SAVE_STATUS), [session]);

  const versionsQuery = useQuery({ ...composerQueries.versions(matterId, documentId), enabled: session !== null });
  const versions = useMemo(() => versionsQuery.data ?? [], [versionsQuery.data]);

  const restore = useCallback(
    async (versionId: string) => {
      const label = versions.find((version) => version.id === versionId)?.label ?? null;
      await session?.restore(versionId, label);
    },
    [session, versions],
  );

  const openedRecord = useMemo(() => (session && snapshot ? session.opened : null), [session, snapshot]);
  const onService = currentBackendKind() === 'live';
  const meta = snapshot?.meta ?? null;
  const items = useMemo(
    () =>
      meta
        ? exportItems(meta, { onService, canExport: ctx.can('composer.export'), quickLook: mode === 'compact' })
        : [],
    // The items depend on the head's place and status only.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [meta?.location, meta?.status, onService, mode, ctx.can],
  );

  if (!canRead) return closedView(accessRefusal(caseDetail), documentId, generation);
  if (!session || !snapshot || !openedRecord) return closedView(opened, documentId, generation);

  const lock = lockPresentation(session.mayEdit, snapshot.meta.status === 'FILED', snapshot.lock);
  const document = openedRecord;
  const flush = () => session.flush();
  const panelHost = (editor: Editor): PanelHost => {
    const host: PanelHost = {
      ctx,
      documentId,
      meta: snapshot.meta,
      editor,
      doc: snapshot.derived,
      format: document.format,
      caseData: document.caseData,
      canEdit: snapshot.editable,
      save: flush,
      versions,
      restore,
      exhibitsChanged: (exhibits) => session.setExhibits(exhibits),
      evidenceNow: document.evidenceNow,
    };
    Object.defineProperty(host, 'meta', { get: () => session.getSnapshot().meta, enumerable: true });
    return host;
  };
  const view: ComposerDocumentView = {
    phase: 'open',
    failure: null,
    document,
    documentKey: `${documentId}:${generation}`,
    attach: (editor, contentError) => session.attach(editor, contentError),
    onEditorChange: () => session.onEditorChange(),
    derived: snapshot.derived,
    meta: snapshot.meta,
    editable: snapshot.editable,
    saveState: snapshot.saveState,
    saveText: saveText(snapshot.saveState, snapshot.savedAt),
    lock: snapshot.lock,
    lockText: lock.text,
    lockAmber: lock.amber,
    readOnlyPill: lock.readOnly,
    banner: snapshot.banner,
    saveStatus,
    trackChanges: snapshot.trackChanges,
    exhibits: snapshot.exhibits,
    evidenceNow: document.evidenceNow,
    flush,
    saveFromKeyboard: () => session.saveFromKeyboard(),
    flushBeforeNewWindow: flush,
    reload: () => session.reload(),
    versions,
    saveVersion: (name) => session.saveVersion(name),
    restore,
    setTrackChanges: (on) => session.setTrackChanges(on),
    makeExhibit: (evidenceId, code) => session.makeExhibit(evidenceId, code),
    exportItems: items,
    runExport: (key, wordInPage) =>
      runExport(key, {
        matterId,
        meta: session.getSnapshot().meta,
        onService,
        flush,
        ...(wordInPage ? { wordInPage } : {}),
      }),
    host: (editor) => {
      const inputs = [editor, session, document, ctx, snapshot.meta, snapshot.derived, snapshot.editable, versions, restore];
      const held = hostCache.current;
      if (held && held.inputs.every((input, index) => input === inputs[index])) return held.host;
      const host = panelHost(editor);
      hostCache.current = { inputs, host };
      return host;
    },
  };
  liveSaveFields(view, session);
  return view;
}

/** What a save moves, read from the session when asked rather than when the view was made. */
function liveSaveFields(view: ComposerDocumentView, session: DocumentSession): void {
  const now = () => session.getSnapshot();
  Object.defineProperties(view, {
    meta: { get: () => now().meta, enumerable: true },
    saveState: { get: () => now().saveState, enumerable: true },
    saveText: { get: () => saveText(now().saveState, now().savedAt), enumerable: true },
    banner: { get: () => now().banner, enumerable: true },
  });
}

/** Why a user without "composer.read" in the context sees no document: not known yet, or not allowed. */
function accessRefusal(detail: { data?: MatterDetail; error: unknown; isError: boolean }): Opened {
  if (detail.isError) return { kind: 'failed', failure: { title: openFailureTitle(detail.error), message: errorText(detail.error) } };
  // The window's context follows the same read a moment later.
  if (detail.data === undefined || detail.data.capabilities?.includes('composer.read')) return { kind: 'opening' };
  return { kind: 'failed', failure: { title: NO_ACCESS, message: NO_ACCESS } };
}

const refused = () => Promise.resolve(false);

function closedView(opened: Opened, documentId: string, generation: number): ComposerDocumentView {
  return {
    phase: opened.kind === 'failed' ? 'failed' : 'opening',
    failure: opened.kind === 'failed' ? opened.failure : null,
    document: null,
    documentKey: `${documentId}:${generation}`,
    attach: () => () => {},
    onEditorChange: () => {},
    derived: null,
    meta: null,
    editable: false,
    saveState: 'saved',
    saveText: '',
    lock: NO_LOCK,
    lockText: 'Opening…',
    lockAmber: false,
    readOnlyPill: false,
    banner: null,
    saveStatus: NO_SAVE_STATUS,
    trackChanges: false,
    exhibits: [],
    evidenceNow: {},
    flush: () => Promise.resolve(true),
    saveFromKeyboard: () => Promise.resolve(true),
    flushBeforeNewWindow: () => Promise.resolve(true),
    reload: () => {},
    versions: [],
    saveVersion: refused,
    restore: () => Promise.resolve(),
    setTrackChanges: refused,
    makeExhibit: refused,
    exportItems: [],
    runExport: refused,
    host: () => null,
  };
}
