// A window closes only after its pending saves have settled, or after 5 seconds at most, so a
// draft being written when the user closes the window is not cut off mid-write.
import { shell } from './shell';

export const CLOSE_WAIT_MS = 5_000;

type PendingSave = () => Promise<unknown>;

const pending = new Set<PendingSave>();
let installed = false;

/** Registers work that must finish before the window goes; call the result once it is safe. */
export function registerPendingSave(save: PendingSave): () => void {
  pending.add(save);
  return () => {
    pending.delete(save);
  };
}

async function settleAll(saves: PendingSave[]): Promise<void> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const limit = new Promise<void>((resolve) => {
    timer = setTimeout(resolve, CLOSE_WAIT_MS);
  });
  const all = Promise.allSettled(
    saves.map((save) => {
      try {
        return save();
      } catch (error) {
        return Promise.reject(error);
      }
    }),
  );
  await Promise.race([all, limit]);
  clearTimeout(timer);
}

let closing = false;

async function onCloseRequested(): Promise<void> {
  // A second click on the close button while saves finish must not start another wait.
  if (closing) return;
  closing = true;
  try {
    const saves = [...pending];
    if (saves.length > 0) await settleAll(saves);
    pending.clear();
    await shell.window.destroy();
  } catch {
    // The shell could not destroy the window; it stays open and a later close tries again.
  } finally {
    closing = false;
  }
}

/**
 * Takes over this window's close requests. The shell only hands over closes that go ahead; the
 * one it refuses (the cases window while a case is open) it turns into hiding by itself.
 */
export function installCloseGuard(): void {
  if (!shell.isDesktop() || installed) return;
  installed = true;
  shell.window.onCloseRequested(() => void onCloseRequested());
}
