// Every change a user makes to case data goes through one of two doors: an undoable action,
// recorded on this window's undo list, or a one-shot action that is only announced.
import { errorText } from '../service/errors';
import { showNotice } from './notices';
import { createStore } from './valueStore';

export interface UndoAction {
  /** Names the change in the past tense, capital first: "Updated EX-12". */
  label: string;
  run: () => Promise<unknown>;
  undo: () => Promise<unknown>;
  /** Re-reads what the change touched, as a rule by invalidating its area's queries. */
  refresh?: () => unknown;
}

export const UNDO_LIMIT = 50;
export const UNDO_FAILED = 'Couldn’t undo that.';

export const undoStore = createStore<readonly UndoAction[]>([]);
export const redoStore = createStore<readonly UndoAction[]>([]);

// Undo, redo and new actions change the lists one at a time, each after the previous one has
// settled. Without this two quick presses of Undo would both take the same last action and
// reverse it twice; in order, the second press takes the action before it.
let queue: Promise<unknown> = Promise.resolve();

function serially<T>(step: () => Promise<T>): Promise<T> {
  const result = queue.then(step);
  queue = result.catch(() => undefined);
  return result;
}

function refreshAfter(action: { refresh?: () => unknown }): void {
  try {
    void Promise.resolve(action.refresh?.()).catch(() => undefined);
  } catch {
    // A failed re-read leaves old data on screen; the change itself stands.
  }
}

function lowerFirst(label: string): string {
  return label.charAt(0).toLowerCase() + label.slice(1);
}

function without(list: readonly UndoAction[], action: UndoAction): UndoAction[] {
  const at = list.lastIndexOf(action);
  return at < 0 ? [...list] : [...list.slice(0, at), ...list.slice(at + 1)];
}

const EDITABLE = '[contenteditable=""], [contenteditable="true"], [contenteditable="plaintext-only"]';

/** Inside a text field Undo and Redo belong to the field. */
function focusIsEditable(): boolean {
  const element = document.activeElement;
  if (!(element instanceof HTMLElement)) return false;
  if (element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement) return true;
  return element.isContentEditable || element.closest(EDITABLE) !== null;
}

export function performUndoable(action: UndoAction): Promise<boolean> {
  return serially(async () => {
    try {
      await action.run();
    } catch (error) {
      showNotice(errorText(error), { tone: 'error' });
      return false;
    }
    refreshAfter(action);
    undoStore.set((list) => [...list, action].slice(-UNDO_LIMIT));
    redoStore.set([]);
    showNotice(action.label, { action: { label: 'Undo', run: () => void undoLast() } });
    return true;
  });
}

export async function performOnce(
  label: string,
  change: () => Promise<unknown>,
  refresh?: () => unknown,
): Promise<boolean> {
  try {
    await change();
  } catch (error) {
    showNotice(errorText(error), { tone: 'error' });
    return false;
  }
  refreshAfter({ refresh });
  showNotice(label);
  return true;
}

export type UndoDirection = 'undo' | 'redo';
type UndoTaker = (direction: UndoDirection) => boolean;
const takers = new Set<UndoTaker>();

/**
 * An editor with a history of its own (the composer's) takes undo and redo while it holds the
 * focus: the taker answers true when it did. Returns the removal.
 */
export function addUndoTaker(taker: UndoTaker): () => void {
  takers.add(taker);
  return () => takers.delete(taker);
}

function taken(direction: UndoDirection): boolean {
  for (const taker of takers) if (taker(direction)) return true;
  return false;
}

export function undoLast(): Promise<void> {
  if (taken('undo')) return Promise.resolve();
  if (focusIsEditable()) {
    document.execCommand('undo');
    return Promise.resolve();
  }
  return serially(async () => {
    const action = undoStore.get().at(-1);
    if (!action) return;
    try {
      await action.undo();
    } catch (error) {
      showNotice(errorText(error, UNDO_FAILED), { tone: 'error' });
      return;
    }
    undoStore.set((list) => without(list, action));
    redoStore.set((list) => [...list, action]);
    refreshAfter(action);
    showNotice('Undid ' + lowerFirst(action.label));
  });
}

export function redoLast(): Promise<void> {
  if (taken('redo')) return Promise.resolve();
  if (focusIsEditable()) {
    document.execCommand('redo');
    return Promise.resolve();
  }
  return serially(async () => {
    const action = redoStore.get().at(-1);
    if (!action) return;
    try {
      await action.run();
    } catch (error) {
      showNotice(errorText(error), { tone: 'error' });
      return;
    }
    redoStore.set((list) => without(list, action));
    undoStore.set((list) => [...list, action].slice(-UNDO_LIMIT));
    refreshAfter(action);
    showNotice('Redid ' + lowerFirst(action.label));
  });
}
