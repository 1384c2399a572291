// The composer area's reads: the case's documents, formats and versions come from the
// composer's storage layer, under its keys; the case itself from the shared case read.
export { composerKeys, composerQueries, invalidateComposer } from '../../composer/documents/data';
export { draftPath } from '../../composer/documents/drafts';
export { queries } from '../../service/queryKeys';
