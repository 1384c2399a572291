// What the window's status bar, head and banner say about the open document.
import { formatDateTime } from '../../shared/format/format';
import type { LockState, SaveState } from './types';

export function saveText(state: SaveState, savedAt: string | null): string {
  switch (state) {
    case 'saving':
      return 'Saving…';
    case 'dirty':
      return 'Unsaved changes';
    case 'conflict':
      return 'Changed elsewhere';
    case 'error':
      return 'Not saved';
    default:
      return savedAt ? `Saved ${formatDateTime(savedAt)}` : 'Saved';
  }
}

export interface LockPresentation {
  text: string;
  /** The amber dot: someone else holds the lock. */
  amber: boolean;
  /** The head's "Read only" pill. */
  readOnly: boolean;
}

/** `mayEdit`: the document could be edited here at all (the lock is asked for). */
export function lockPresentation(mayEdit: boolean, filed: boolean, lock: LockState): LockPresentation {
  if (!mayEdit) return { text: filed ? 'Filed · read only' : 'Read only', amber: false, readOnly: true };
  if (!lock.checked) return { text: 'Opening…', amber: false, readOnly: false };
  if (lock.mine) return { text: 'Editing — others read only', amber: false, readOnly: false };
  return { text: `${lock.holder || 'Someone'} is editing`, amber: true, readOnly: true };
}
