// The composer area's writes. Each is the storage layer's operation, which puts it on the undo
// stack with its label (delete is the exception: a notice, not undoable) and reports failures.
import {
  createDocument, duplicateDocument, removeDocument, setDocumentStatus,
} from '../../composer/documents/actions';
import type { CreateFields, DocumentMeta, DocumentStatus } from '../../composer/documents/types';

export function createNewDocument(matterId: string, fields: CreateFields): Promise<DocumentMeta | null> {
  return createDocument(matterId, fields);
}

export function duplicate(matterId: string, meta: DocumentMeta): Promise<boolean> {
  return duplicateDocument(matterId, meta);
}

export function changeStatus(matterId: string, meta: DocumentMeta, status: DocumentStatus): Promise<boolean> {
  if (status === meta.status) return Promise.resolve(true);
  return setDocumentStatus(matterId, meta, status);
}

export function deleteDocument(matterId: string, meta: DocumentMeta): Promise<boolean> {
  return removeDocument(matterId, meta);
}
