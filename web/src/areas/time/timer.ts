// The page's one running timer: every Time toolbar and the case window's status bar show it,
// whichever case it runs for.
import { createStore } from '../../shared/valueStore';
import type { RunningTimer, TimeEntry } from './model';

export const runningTimerStore = createStore<RunningTimer | null>(null);

/**
 * What a read of the timer on `matterId` says: a running entry sets the timer; no entry clears
 * it only when the timer held was this case's (another case's timer is not this case's to clear).
 */
export function noteTimerRead(matterId: string, entry: (TimeEntry & { matterId: string }) | null): void {
  const held = runningTimerStore.get();
  if (entry) {
    const next: RunningTimer = { entryId: entry.id, matterId: entry.matterId, narrative: entry.narrative, startedAt: entry.startedAt };
    if (!held || held.entryId !== next.entryId || held.narrative !== next.narrative || held.matterId !== next.matterId) {
      runningTimerStore.set(next);
    }
  } else if (held && held.matterId === matterId) {
    runningTimerStore.set(null);
  }
}
