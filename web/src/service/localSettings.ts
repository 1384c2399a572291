// Everything the page keeps on this computer. Local storage can be full, disabled or hold text
// another version wrote; every access goes through the guard below, so a failure reads as the
// key's absent value and a write that cannot happen is dropped. The key names live here only.

export const StorageKey = {
  backend: 'qv.backend',
  server: 'qv.server',
  theme: 'qv.theme',
  openAtLaunch: 'qv.openAtLaunch',
  notifyUploads: 'qv.notify.uploads',
  notifyAi: 'qv.notify.ai',
  navCounts: 'qv.nav.counts',
  updatesLastCheck: 'qv.updates.lastCheck',
  sampleOpened: 'qv.sample.opened',
  timelineMode: 'chronology.timeline.mode',
} as const;

const DRIVE_PREFIX = 'qv.drive.';

/** The key of a case's folder on this computer. */
export function driveKey(matterId: string): string {
  return DRIVE_PREFIX + matterId;
}

function storage(): Storage | null {
  try {
    return typeof window === 'undefined' ? null : window.localStorage;
  } catch {
    return null;
  }
}

export function readKey(key: string): string | null {
  try {
    return storage()?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

export function writeKey(key: string, value: string): void {
  try {
    storage()?.setItem(key, value);
  } catch {
    // A full or disabled storage: the choice lasts only for this page.
  }
}

export function removeKey(key: string): void {
  try {
    storage()?.removeItem(key);
  } catch {
    // As for writes.
  }
}

/** The stored JSON value, or `absent` when the key is missing or does not parse. */
export function readJson<T>(key: string, absent: T): T {
  const text = readKey(key);
  if (text === null) return absent;
  try {
    return JSON.parse(text) as T;
  } catch {
    return absent;
  }
}

export function writeJson(key: string, value: unknown): void {
  writeKey(key, JSON.stringify(value));
}

/** Calls `listener` when another window changes `key` (null: removed). */
export function onOtherWindowChange(key: string, listener: (value: string | null) => void): () => void {
  const handler = (event: StorageEvent) => {
    // A cleared storage reports no key: every key changed.
    if (event.key === key || event.key === null) listener(event.key === null ? null : event.newValue);
  };
  window.addEventListener('storage', handler);
  return () => window.removeEventListener('storage', handler);
}

// Typed readers and writers for the keys whose values several modules share.

export type BackendChoice = 'live' | 'sample';

export function readBackendChoice(): BackendChoice | null {
  const value = readKey(StorageKey.backend);
  return value === 'live' || value === 'sample' ? value : null;
}

export type ThemeChoice = 'light' | 'dark';

export function readThemeChoice(): ThemeChoice | null {
  return parseTheme(readKey(StorageKey.theme));
}

export function parseTheme(value: string | null): ThemeChoice | null {
  return value === 'light' || value === 'dark' ? value : null;
}

export type NotifyKind = 'upload' | 'ai';

export function notificationsOn(kind: NotifyKind): boolean {
  return readKey(kind === 'upload' ? StorageKey.notifyUploads : StorageKey.notifyAi) !== 'off';
}

export function setNotificationsOn(kind: NotifyKind, on: boolean): void {
  const key = kind === 'upload' ? StorageKey.notifyUploads : StorageKey.notifyAi;
  if (on) removeKey(key);
  else writeKey(key, 'off');
}

export type OpenAtLaunch = 'cases' | 'last';

export function readOpenAtLaunch(): OpenAtLaunch {
  return readKey(StorageKey.openAtLaunch) === 'last' ? 'last' : 'cases';
}

export function writeOpenAtLaunch(choice: OpenAtLaunch): void {
  if (choice === 'last') writeKey(StorageKey.openAtLaunch, 'last');
  else removeKey(StorageKey.openAtLaunch);
}

export function readNavCountsOpen(): boolean {
  return readKey(StorageKey.navCounts) !== 'closed';
}

export function writeNavCountsOpen(open: boolean): void {
  writeKey(StorageKey.navCounts, open ? 'open' : 'closed');
}

/** Milliseconds since the epoch of the last completed update check; 0 when never or unreadable. */
export function readLastUpdateCheck(): number {
  const text = readKey(StorageKey.updatesLastCheck);
  const value = text === null || !/^\d+$/.test(text) ? 0 : Number(text);
  return Number.isSafeInteger(value) ? value : 0;
}

export function writeLastUpdateCheck(ms: number): void {
  writeKey(StorageKey.updatesLastCheck, String(Math.trunc(ms)));
}

export type TimelineMode = 'table' | 'timeline';

export function readTimelineMode(): TimelineMode {
  return readKey(StorageKey.timelineMode) === 'table' ? 'table' : 'timeline';
}

export function writeTimelineMode(mode: TimelineMode): void {
  writeKey(StorageKey.timelineMode, mode);
}

/** The case summaries opened in sample mode; anything but a JSON list reads as none. */
export function readSampleOpened<T>(): T[] {
  const value = readJson<unknown>(StorageKey.sampleOpened, []);
  return Array.isArray(value) ? (value as T[]) : [];
}

export function writeSampleOpened<T>(matters: T[]): void {
  writeJson(StorageKey.sampleOpened, matters);
}
