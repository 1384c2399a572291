// The page's side of updates: the daily check at launch, the "ready" notice, and installing
// with a restart. The settings window's "Check for Updates" uses the same routines.
import { errorText } from '../../service/errors';
import { shell, type UpdateInfo } from '../../service/shell';
import { readLastUpdateCheck, writeLastUpdateCheck } from '../../service/localSettings';
import { updatesAvailable } from '../../service/updates';
import { showNotice } from '../../shared/notices';
import { DAY_MS } from '../../shared/time';

export const UPDATE_CHECK_INTERVAL_MS = DAY_MS;
export const UPDATE_NOTICE_MS = 20_000;
export const INSTALL_FAILED = 'The update didn’t install.';
export const CHECK_FAILED = 'Couldn’t check for updates.';

export interface FoundUpdate {
  version: string;
  notes: string | null;
}

/** The update the last successful check found in this page, kept for installing it. */
let available: UpdateInfo | null = null;

/**
 * Asks the updater once. A check that fails stores no time, so the next launch checks again,
 * and passes the failure on. Outside the program there is never an update.
 */
export async function checkForUpdates(): Promise<FoundUpdate | null> {
  if (!updatesAvailable()) return null;
  const update = await shell.updater.check();
  available = update;
  writeLastUpdateCheck(Date.now());
  return update ? { version: update.version, notes: update.body ?? null } : null;
}

export function showUpdateNotice(version: string): void {
  showNotice(`Quorvane ${version} is ready`, {
    ms: UPDATE_NOTICE_MS,
    action: { label: 'Restart to Update', run: () => void installUpdate() },
  });
}

/**
 * Downloads and installs the known update, checking first when none is known, then restarts.
 * A failed check is said as such: "up to date" only ever follows a check that succeeded.
 */
export async function installUpdate(): Promise<void> {
  if (!available) {
    try {
      await checkForUpdates();
    } catch (error) {
      showNotice(errorText(error, CHECK_FAILED), { tone: 'error' });
      return;
    }
  }
  const update = available;
  if (!update) {
    showNotice('Quorvane is up to date');
    return;
  }
  showNotice(`Downloading Quorvane ${update.version}…`);
  try {
    await shell.updater.downloadAndInstall(update);
    await shell.restart();
  } catch (error) {
    showNotice(errorText(error, INSTALL_FAILED), { tone: 'error' });
  }
}

/** At most one check a day, silently: only a found update is shown. */
export async function checkForUpdatesAtLaunch(): Promise<void> {
  if (!updatesAvailable()) return;
  if (Date.now() - readLastUpdateCheck() < UPDATE_CHECK_INTERVAL_MS) return;
  try {
    const found = await checkForUpdates();
    if (found) showUpdateNotice(found.version);
  } catch {
    // The user asked for nothing; a failed check shows nothing and is tried at the next launch.
  }
}

/** For tests: a fresh page knows no update. */
export function forgetAvailableUpdate(): void {
  available = null;
}
