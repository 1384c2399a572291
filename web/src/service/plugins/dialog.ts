// Page side of the native open and save dialogs, loaded the first time a dialog is needed.
import type { Invoke, OpenDialogOptions, SaveDialogOptions } from '../shell';

/** One path, several paths, or null when the user cancelled. */
export async function open(invoke: Invoke, options: OpenDialogOptions): Promise<string | string[] | null> {
  // Frozen so that a caller changing its options object later cannot change what was asked.
  const frozen = Object.freeze({ ...options });
  return ((await invoke('plugin:dialog|open', { options: frozen })) ?? null) as string | string[] | null;
}

/** The chosen path, or null when the user cancelled. */
export async function save(invoke: Invoke, options: SaveDialogOptions): Promise<string | null> {
  const frozen = Object.freeze({ ...options });
  return ((await invoke('plugin:dialog|save', { options: frozen })) ?? null) as string | null;
}
