// The edit lock of one open document: asked for when editing starts, checked again every
// LOCK_CHECK_MS while the document is open, and given up when the view goes away.
import { lockDocument, unlockDocument } from './data';
import type { LockState, SaveState } from './types';

export const LOCK_CHECK_MS = 30_000;

/** What the lock needs of the document's session. */
export interface EditLockHost {
  readonly matterId: string;
  readonly documentId: string;
  /** The document may be edited here. */
  mayEdit(): boolean;
  /** The view has gone away. */
  closed(): boolean;
  lock(): LockState;
  saveState(): SaveState;
  unsaved(): boolean;
  /** Shows the lock as it now stands, and clears the banner when asked. */
  showLock(lock: LockState, clearBanner?: boolean): void;
  reload(): void;
  flush(): Promise<boolean>;
}

export class EditLock {
  private timer: ReturnType<typeof setInterval> | undefined;
  private checking = false;
  /** The cycle runs (the editor is attached and the document may be edited). */
  private started = false;
  /** A lock check (or a 423) found someone else holding the document. */
  heldByOther = false;

  constructor(private readonly host: EditLockHost) {}

  start(): void {
    this.started = true;
    void this.check();
    this.timer = setInterval(() => void this.check(), LOCK_CHECK_MS);
  }

  stop(): void {
    clearInterval(this.timer);
  }

  async check(): Promise<void> {
    const host = this.host;
    if (this.checking || host.closed() || !host.mayEdit()) return;
    this.checking = true;
    try {
      const lock = await lockDocument(host.matterId, host.documentId).catch(() => null);
      if (host.closed()) return;
      if (lock === null) {
        host.showLock({ ...host.lock(), checked: true });
        return;
      }
      if (!lock.mine) {
        this.heldByOther = true;
        host.showLock({ mine: false, holder: lock.name, checked: true });
        return;
      }
      const regained = this.heldByOther;
      this.heldByOther = false;
      // Edits always start from the latest saved text: with nothing unsaved here that means a
      // fresh read; unsaved edits are kept and saved on the current base, which the service
      // refuses (409, with its banner) when someone saved in between.
      if (regained && !host.unsaved() && host.saveState() !== 'conflict') {
        host.reload();
        return;
      }
      const wasError = host.saveState() === 'error';
      host.showLock({ mine: true, holder: null, checked: true }, regained && wasError);
      if (regained && host.unsaved()) void host.flush();
    } finally {
      this.checking = false;
    }
  }

  async unlock(): Promise<void> {
    if (!this.host.mayEdit() || !this.started) return;
    await unlockDocument(this.host.matterId, this.host.documentId).catch(() => {});
  }
}
