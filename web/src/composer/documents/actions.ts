// The list's operations on documents, each on the undo stack with its label except delete,
// which is announced only. Failures show as error notices and leave the data as it was.
import { errorText } from '../../service/errors';
import { showNotice } from '../../shared/notices';
import { performOnce, performUndoable } from '../../shared/undo';
import { changeDocument, deleteDocument, duplicateDocumentRecord, invalidateComposer } from './data';
import { createComposerDocument } from './opening';
import { statusLabel } from './statuses';
import type { CreateFields, DocumentMeta, DocumentStatus } from './types';

export { hasCaseFolder, newDocumentLocation } from './opening';

/** Creates a document ("Created a document"); undo deletes it. Answers the new head, or null. */
export async function createDocument(matterId: string, fields: CreateFields): Promise<DocumentMeta | null> {
  let made: DocumentMeta | null = null;
  let first = true;
  const ok = await performUndoable({
    label: 'Created a document',
    run: async () => {
      // A redo makes the document again from the same fields.
      made = await createComposerDocument(matterId, first ? fields : { ...fields, location: made?.location ?? fields.location });
      first = false;
    },
    undo: async () => {
      if (made) await deleteDocument(matterId, made.id);
    },
    refresh: () => invalidateComposer(matterId),
  });
  return ok ? made : null;
}

export function duplicateDocument(matterId: string, meta: DocumentMeta): Promise<boolean> {
  let copy: DocumentMeta | null = null;
  return performUndoable({
    label: `Duplicated ${meta.title}`,
    run: async () => {
      copy = await duplicateDocumentRecord(matterId, meta.id);
    },
    undo: async () => {
      if (copy) await deleteDocument(matterId, copy.id);
    },
    refresh: () => invalidateComposer(matterId),
  });
}

export function setDocumentStatus(matterId: string, meta: DocumentMeta, status: DocumentStatus): Promise<boolean> {
  const before = meta.status;
  return performUndoable({
    label: `Marked ${statusLabel(status).toLowerCase()}`,
    run: () => changeDocument(matterId, meta.id, { status }),
    undo: () => changeDocument(matterId, meta.id, { status: before }),
    refresh: () => invalidateComposer(matterId),
  });
}

export function removeDocument(matterId: string, meta: DocumentMeta): Promise<boolean> {
  return performOnce(`Deleted ${meta.title}`, () => deleteDocument(matterId, meta.id), () => invalidateComposer(matterId));
}

/** Shows a failed operation the way every composer failure is shown. */
export function showFailure(error: unknown): void {
  showNotice(errorText(error), { tone: 'error' });
}
