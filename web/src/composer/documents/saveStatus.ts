// The save state on its own. A save moves it twice ("Saving…", then "Saved") along with the
// revision it was taken at; the window's status bar and banner follow these by themselves, and
// the rest of the window only the document, its lock and its head, so a save redraws what
// shows it and nothing else while the native calls it waits on are under way.
import { useSyncExternalStore } from 'react';

import { saveText } from './presentation';
import type { Banner, SessionSnapshot } from './session';
import type { DocumentLockView, DocumentMeta, LockState, SaveState } from './types';

export interface SaveStatus {
  saveState: SaveState;
  saveText: string;
  banner: Banner | null;
}

export interface SaveStatusSource {
  subscribe(listener: () => void): () => void;
  getSnapshot(): SaveStatus;
}

interface SnapshotStore {
  subscribe(listener: () => void): () => void;
  getSnapshot(): SessionSnapshot;
}

function saveStatusOf(snapshot: SessionSnapshot): SaveStatus {
  return { saveState: snapshot.saveState, saveText: saveText(snapshot.saveState, snapshot.savedAt), banner: snapshot.banner };
}

/** The session's save state as a store of its own: a new value only when one of its fields moves. */
export function saveStatusSource(store: SnapshotStore): SaveStatusSource {
  let from: SessionSnapshot | null = null;
  let last: SaveStatus | null = null;
  return {
    subscribe: store.subscribe,
    getSnapshot: () => {
      const snapshot = store.getSnapshot();
      if (snapshot === from && last) return last;
      from = snapshot;
      const next = saveStatusOf(snapshot);
      if (!last || last.saveState !== next.saveState || last.saveText !== next.saveText || last.banner !== next.banner) {
        last = next;
      }
      return last;
    },
  };
}

const SETTLED: SaveStatus = { saveState: 'saved', saveText: '', banner: null };

/** Before the document is open: nothing to follow. */
export const NO_SAVE_STATUS: SaveStatusSource = {
  subscribe: () => () => {},
  getSnapshot: () => SETTLED,
};

export function useSaveStatus(source: SaveStatusSource): SaveStatus {
  return useSyncExternalStore(source.subscribe, source.getSnapshot);
}

// What a save moves in the head: the revision it was taken at, when, and the service's count.
const SAVE_ONLY: ReadonlySet<keyof DocumentMeta> = new Set(['currentVersionId', 'updatedAt', 'words']);

function sameLockView(a: DocumentLockView | null, b: DocumentLockView | null): boolean {
  if (a === b) return true;
  if (!a || !b) return false;
  return a.userId === b.userId && a.name === b.name && a.until === b.until && a.mine === b.mine;
}

function sameHead(a: DocumentMeta, b: DocumentMeta): boolean {
  if (a === b) return true;
  const keys = new Set([...Object.keys(a), ...Object.keys(b)] as Array<keyof DocumentMeta>);
  for (const key of keys) {
    if (SAVE_ONLY.has(key)) continue;
    if (key === 'lock' ? !sameLockView(a.lock, b.lock) : a[key] !== b[key]) return false;
  }
  return true;
}

function sameLock(a: LockState, b: LockState): boolean {
  return a === b || (a.mine === b.mine && a.holder === b.holder && a.checked === b.checked);
}

function sameDocument(a: SessionSnapshot, b: SessionSnapshot): boolean {
  return (
    a.derived === b.derived &&
    a.editable === b.editable &&
    a.trackChanges === b.trackChanges &&
    a.exhibits === b.exhibits &&
    sameLock(a.lock, b.lock) &&
    sameHead(a.meta, b.meta)
  );
}

/**
 * The session's snapshots with the save state left out: the same snapshot comes back until the
 * document, its lock or its head moves (the save fields of what comes back may be behind).
 */
export function documentSnapshots(store: SnapshotStore): () => SessionSnapshot {
  let chosen: SessionSnapshot | null = null;
  return () => {
    const next = store.getSnapshot();
    if (chosen === null || !sameDocument(chosen, next)) chosen = next;
    return chosen;
  };
}
