// The Ask AI panel's state, kept per document for the life of the page: switching panels or
// documents and coming back finds the command, the input and the reply as they were left.
import { useSyncExternalStore } from 'react';
import type { AiCommandKey } from './commands';
import type { AiCommandReply, DeepSearchAnswer } from './reply';
import type { WatchedTarget } from './target';

export interface AiPanelState {
  mode: AiCommandKey;
  input: string;
  reply: AiCommandReply | null;
  target: WatchedTarget | null;
  search: DeepSearchAnswer | null;
  reason: string;
  running: boolean;
  error: string | null;
}

/** Documents of different cases may share an id, so the case is part of the key. */
export function aiStateKey(matterId: string, documentId: string): string {
  return `${matterId}\u0000${documentId}`;
}

const INITIAL: AiPanelState = { mode: 'draft', input: '', reply: null, target: null, search: null, reason: '', running: false, error: null };

const states = new Map<string, AiPanelState>();
const listeners = new Map<string, Set<() => void>>();

export function aiState(key: string): AiPanelState {
  return states.get(key) ?? INITIAL;
}

export function setAiState(key: string, change: Partial<AiPanelState>): void {
  const before = aiState(key);
  if (change.target !== undefined && before.target && before.target !== change.target) before.target.dispose();
  states.set(key, { ...before, ...change });
  for (const listener of listeners.get(key) ?? []) listener();
}

export function useAiState(key: string): AiPanelState {
  return useSyncExternalStore(
    (listener) => {
      const set = listeners.get(key) ?? new Set();
      set.add(listener);
      listeners.set(key, set);
      return () => set.delete(listener);
    },
    () => aiState(key),
  );
}

// The reason given for inserting flagged passages goes with the acceptance of that action.
const reasons = new Map<string, string>();

export function rememberReason(actionId: string, reason: string): void {
  reasons.set(actionId, reason);
}

export function reasonFor(actionId: string | null): string | null {
  return actionId === null ? null : (reasons.get(actionId) ?? null);
}

/** For tests: forgets every document's state. */
export function clearAiState(): void {
  for (const state of states.values()) state.target?.dispose();
  states.clear();
  reasons.clear();
}
