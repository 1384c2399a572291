// Reading a filed pleading into a case: the calls, the paced reading, its view and the sheet.
export { applyIngestion, readPleading, uploadPleading, type ReadMode, type UploadedPleading } from './calls';
export { ReadingEngine, type EngineSnapshot, type EngineSource } from './engine';
export { isOrganisation, nameKey, partyRoleLabel } from './labels';
export { proposalFromParts } from './proposal';
export { ReadInSheet } from './ReadInSheet';
export { ReadingView, useEngine } from './ReadingView';
export { SAMPLE_CAPTION, SAMPLE_COUNTS, SAMPLE_FILE_NAME, SAMPLE_PARAGRAPHS, SAMPLE_READING, SAMPLE_TITLE } from './sampleReading';
export type * from './types';
