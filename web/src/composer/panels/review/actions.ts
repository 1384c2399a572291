// The Review panel's undoable writes: a comment, a reply, resolving and reopening.
import { performUndoable } from '../../../shared/undo';
import { addComment, deleteComment, refreshComments, resolveComment } from './data';
import type { NewComment } from './types';

export const ADDED = 'Added a comment';
export const REPLIED = 'Replied to a comment';
export const RESOLVED = 'Resolved a comment';
export const REOPENED = 'Reopened a comment';

/** Adds a thread or a reply; `onAdded` hears each id it gets (a redo brings a new one). */
export function addCommentUndoable(matterId: string, documentId: string, fields: NewComment, onAdded?: (id: string) => void): Promise<boolean> {
  let id: string | null = null;
  return performUndoable({
    label: fields.parentId === null ? ADDED : REPLIED,
    run: async () => {
      id = await addComment(matterId, documentId, fields);
      onAdded?.(id);
    },
    undo: async () => {
      if (id !== null) await deleteComment(matterId, documentId, id);
    },
    refresh: () => refreshComments(matterId, documentId),
  });
}

export function setResolvedUndoable(matterId: string, documentId: string, threadId: string, resolved: boolean): Promise<boolean> {
  return performUndoable({
    label: resolved ? RESOLVED : REOPENED,
    run: () => resolveComment(matterId, documentId, threadId, resolved),
    undo: () => resolveComment(matterId, documentId, threadId, !resolved),
    refresh: () => refreshComments(matterId, documentId),
  });
}
