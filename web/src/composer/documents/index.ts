// Composer documents: the data layer, opening, the save machine and lock, versions, exports.
export * from './types';
export * from './statuses';
export {
  composerKeys,
  composerQueries,
  invalidateComposer,
  listDocuments,
  listFormats,
  listVersions,
  fetchDocument,
  type DocumentList,
} from './data';
export { draftPath, versionPath, isDraftPath } from './drafts';
export { createDocument, duplicateDocument, setDocumentStatus, removeDocument, hasCaseFolder, newDocumentLocation } from './actions';
export { openStoredDocument, type OpenedRecord } from './opening';
export { exportFileName, exportItems, runExport, wordMadeInPage, type ExportItem, type ExportKey } from './exports';
export { lockPresentation, saveText } from './presentation';
export { DocumentSession, AUTOSAVE_MS, DERIVED_MS, LOCK_CHECK_MS, RETRY_MS, CONFLICT_BANNER, type Banner } from './session';
export { useComposerDocument, NO_ACCESS, type ComposerDocumentView, type OpenFailure } from './useComposerDocument';
export { saveStatusSource, useSaveStatus, type SaveStatus, type SaveStatusSource } from './saveStatus';
