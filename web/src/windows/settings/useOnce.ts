import { useCallback, useRef, useState } from 'react';

/**
 * Runs an action at most once at a time: a double click, or Enter pressed while it runs, starts
 * nothing further. `busy` lets the control show that it is working.
 */
export function useOnce(): { busy: boolean; run: (action: () => Promise<unknown>) => Promise<void> } {
  const running = useRef(false);
  const [busy, setBusy] = useState(false);
  const run = useCallback(async (action: () => Promise<unknown>) => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    try {
      await action();
    } catch {
      // The actions report their own failures.
    } finally {
      running.current = false;
      setBusy(false);
    }
  }, []);
  return { busy, run };
}
