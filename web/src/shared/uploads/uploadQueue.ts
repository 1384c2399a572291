// The page's upload queue: files on their way into a case's evidence, two at a time, either to
// the service or into the case folder on the firm drive. It lives as long as the page and is
// never stored; failed items stay for a retry.
import type { QueryClient } from '@tanstack/react-query';

import { currentBackendKind } from '../../service/backendChoice';
import { errorText } from '../../service/errors';
import { apiUpload, localFilesAvailable, onUploadProgress, type UploadProgress, type UploadStage } from '../../service/files';
import { queryClient as pageQueryClient } from '../../service/queryClient';
import { queryKeys } from '../../service/queryKeys';
import {
  caseFolderOf,
  copyIntoCaseFolder,
  registerCaseFolderFile,
  type CaseFolderCopy,
  type IntakeAnswer,
  type IntakeFields,
} from '../caseFolder/caseFolder';
import { sampleMarkUploaded, sampleUpload } from '../caseFolder/sampleFiles';
import { notifyDesktop } from '../desktopNotify';
import { createStore, type ValueStore } from '../valueStore';

export type UploadMode = 'upload' | 'drive' | 'upload-later';

export type UploadState = 'queued' | 'hashing' | 'sending' | 'waiting' | 'finishing' | 'done' | 'duplicate' | 'failed';

export interface UploadItem {
  id: string;
  mode: UploadMode;
  matterId: string;
  /** Only for "upload-later": the existing evidence item. */
  evidenceId?: string;
  file: string;
  name: string;
  fields: IntakeFields;
  state: UploadState;
  sent: number;
  total: number;
  code?: string;
  error?: string;
  /** A drive item's file once it is in the case folder, so a retry only registers it. */
  copy?: CaseFolderCopy;
}

export const MAX_ACTIVE = 2;
export const UPLOAD_FAILED = 'Upload failed.';

const ACTIVE: ReadonlySet<UploadState> = new Set(['hashing', 'sending', 'waiting', 'finishing']);

export function isActive(item: UploadItem): boolean {
  return ACTIVE.has(item.state);
}

export function isUnfinished(item: UploadItem): boolean {
  return item.state === 'queued' || isActive(item);
}

function isSettled(item: UploadItem): boolean {
  return item.state === 'done' || item.state === 'duplicate';
}

/** The part of a path after its last "/" or "\". */
export function fileName(path: string): string {
  return path.slice(Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
}

function blankToNull(text: string): string | null {
  return text.trim() === '' ? null : text.trim();
}

export interface UploadQueueDeps {
  queryClient: QueryClient;
  notify: (title: string, body: string) => void;
  now: () => number;
  /** Waits between the simulated progress steps on the sample backend. */
  sleep: (ms: number) => Promise<void>;
}

const SAMPLE_LATER_TOTAL = 1_000_000;
const SAMPLE_LATER_STEP_MS = 120;

export function createUploadQueue(overrides: Partial<UploadQueueDeps> = {}) {
  const deps: UploadQueueDeps = {
    queryClient: pageQueryClient,
    notify: (title, body) => void notifyDesktop(title, body, 'upload'),
    now: () => Date.now(),
    sleep: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
    ...overrides,
  };
  const store: ValueStore<readonly UploadItem[]> = createStore<readonly UploadItem[]>([]);
  let counter = 0;
  let listening = false;

  function update(id: string, change: (item: UploadItem) => Partial<UploadItem>): void {
    store.set((items) => items.map((item) => (item.id === id ? { ...item, ...change(item) } : item)));
  }

  function progress(id: string, stage: UploadStage, sent: number, total: number): void {
    // An item turns "done" only when its command has answered; until then it is finishing.
    const state: UploadState = stage === 'done' ? 'finishing' : stage;
    update(id, (item) => (isActive(item) ? { state, sent, total } : {}));
  }

  function ensureListener(): void {
    if (listening) return;
    listening = true;
    onUploadProgress((event: UploadProgress) => progress(event.id, event.stage, event.sent, event.total));
  }

  function nextId(): string {
    return `up-${deps.now()}-${counter++}`;
  }

  function append(items: UploadItem[]): void {
    store.set((old) => [...old.filter((item) => !isSettled(item)), ...items]);
    pump();
  }

  function enqueue(matterId: string, files: readonly string[], fields: IntakeFields, mode: 'upload' | 'drive' = 'upload'): void {
    append(
      files.map((file) => ({
        id: nextId(),
        mode,
        matterId,
        file,
        name: fileName(file),
        fields: { custodian: fields.custodian, source: fields.source },
        state: 'queued',
        sent: 0,
        total: 0,
      })),
    );
  }

  function enqueueLater(matterId: string, evidenceId: string, name: string, file: string): void {
    append([
      {
        id: nextId(),
        mode: 'upload-later',
        matterId,
        evidenceId,
        file,
        name,
        fields: { custodian: '', source: '' },
        state: 'queued',
        sent: 0,
        total: 0,
      },
    ]);
  }

  function retry(id: string): void {
    store.set((items) =>
      items.map((item) => {
        if (item.id !== id || item.state !== 'failed') return item;
        const { error: _error, ...rest } = item;
        return { ...rest, state: 'queued' };
      }),
    );
    pump();
  }

  function clearFinished(): void {
    store.set((items) => items.filter((item) => !isSettled(item)));
  }

  function pump(): void {
    const items = store.get();
    const free = MAX_ACTIVE - items.filter(isActive).length;
    if (free <= 0) return;
    const starting = items.filter((item) => item.state === 'queued').slice(0, free);
    for (const item of starting) {
      // Marked at once so that a pump in the same moment already counts it.
      update(item.id, () => ({ state: 'hashing' }));
      void run(item);
    }
  }

  async function runDrive(item: UploadItem): Promise<IntakeAnswer> {
    // A copy made into the same folder by an earlier attempt is registered as it is.
    const copy =
      item.copy && item.copy.folder === caseFolderOf(item.matterId)
        ? item.copy
        : await copyIntoCaseFolder(item.matterId, item.file);
    update(item.id, () => ({ copy }));
    return registerCaseFolderFile(item.matterId, copy.added, item.fields);
  }

  async function runSampleLater(item: UploadItem): Promise<IntakeAnswer> {
    for (let sent = 0; sent < SAMPLE_LATER_TOTAL; sent += SAMPLE_LATER_TOTAL / 4) {
      progress(item.id, 'sending', sent, SAMPLE_LATER_TOTAL);
      await deps.sleep(SAMPLE_LATER_STEP_MS);
    }
    return { code: sampleMarkUploaded(item.matterId, item.evidenceId ?? '').code, duplicateOf: null };
  }

  async function runUpload(item: UploadItem): Promise<IntakeAnswer> {
    const live = currentBackendKind() === 'live';
    if (!live) {
      if (item.mode === 'upload-later') return runSampleLater(item);
      return sampleUpload(item.matterId, item.file, (stage, sent, total) => progress(item.id, stage, sent, total));
    }
    if (localFilesAvailable()) ensureListener();
    const fields =
      item.mode === 'upload-later'
        ? { custodian: null, source: null }
        : { custodian: blankToNull(item.fields.custodian), source: blankToNull(item.fields.source) };
    const answer = (await apiUpload({ id: item.id, matterId: item.matterId, file: item.file, fields })) as {
      code?: unknown;
      duplicateOf?: unknown;
    } | null;
    return {
      code: typeof answer?.code === 'string' ? answer.code : '',
      duplicateOf: typeof answer?.duplicateOf === 'string' ? answer.duplicateOf : null,
    };
  }

  async function run(item: UploadItem): Promise<void> {
    try {
      const answer = item.mode === 'drive' ? await runDrive(item) : await runUpload(item);
      const duplicate = answer.duplicateOf !== null && answer.duplicateOf !== '';
      update(item.id, () => ({ state: duplicate ? 'duplicate' : 'done', code: answer.code }));
      void deps.queryClient.invalidateQueries({ queryKey: queryKeys.evidence(item.matterId) });
      void deps.queryClient.invalidateQueries({ queryKey: queryKeys.matter(item.matterId) });
      const items = store.get();
      if (!items.some(isUnfinished)) {
        const added = items.filter((each) => each.state === 'done').length;
        deps.notify('Uploads finished', `${added} file${added === 1 ? '' : 's'} added to evidence`);
      }
    } catch (error) {
      update(item.id, () => ({ state: 'failed', error: errorText(error, UPLOAD_FAILED) }));
    }
    pump();
  }

  return {
    store,
    enqueueUploads: enqueue,
    enqueueUploadLater: enqueueLater,
    retryUpload: retry,
    clearFinishedUploads: clearFinished,
    pumpUploadQueue: pump,
  };
}

export type UploadQueue = ReturnType<typeof createUploadQueue>;

/** The page's one queue. */
export const uploadQueue: UploadQueue = createUploadQueue();

export const uploadStore = uploadQueue.store;
export const enqueueUploads = uploadQueue.enqueueUploads;
export const enqueueUploadLater = uploadQueue.enqueueUploadLater;
export const retryUpload = uploadQueue.retryUpload;
export const clearFinishedUploads = uploadQueue.clearFinishedUploads;
export const pumpUploadQueue = uploadQueue.pumpUploadQueue;
