// Page side of the updater, loaded the first time an update check runs.
import type { Invoke, UpdateInfo } from '../shell';

/** The update the manifest offers, or null when this is the newest version. */
export async function check(invoke: Invoke): Promise<UpdateInfo | null> {
  return ((await invoke('plugin:updater|check')) ?? null) as UpdateInfo | null;
}

/** Downloads the offered installer, verifies it and starts it. */
export async function downloadAndInstall(invoke: Invoke, update: UpdateInfo): Promise<void> {
  await invoke('plugin:updater|download_and_install', { rid: update.rid });
}
