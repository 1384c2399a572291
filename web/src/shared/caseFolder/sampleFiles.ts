// The sample backend's answers for file intake and the firm's file settings, over the shared
// sample tables.
import type { FilesSettings, FilesSettingsEditBody, RegisterBody } from '../../service/contract';
import { notFoundError } from '../../service/errors';
import type { UploadStage } from '../../service/files';
import {
  defineSampleTable,
  evidenceOverride,
  evidenceRows,
  isSampleCase,
  registerSampleFile,
  sampleTable,
  simulateSampleUpload,
} from '../sample';

export interface IntakeAnswer {
  code: string;
  duplicateOf: string | null;
}

declare module '../sample/registry' {
  interface SampleTables {
    filesSettings: Map<string, FilesSettings>;
  }
}

defineSampleTable('filesSettings', () => new Map());

const DEFAULT_SETTINGS: FilesSettings = Object.freeze({
  allowFirmDrive: true,
  defaultFileLocation: 'ASK',
  composerDraftLocation: 'FIRM_DRIVE',
  aiOnLocalFiles: true,
  fingerprintCheck: 'OPEN',
  shareLabel: null,
});

export function sampleFilesSettings(matterId: string): FilesSettings {
  return sampleTable('filesSettings').get(matterId) ?? { ...DEFAULT_SETTINGS };
}

export function sampleSaveFilesSettings(matterId: string, changes: FilesSettingsEditBody): FilesSettings {
  const next = { ...sampleFilesSettings(matterId), ...changes } as FilesSettings;
  sampleTable('filesSettings').set(matterId, next);
  return { ...next };
}

export function sampleRegister(matterId: string, body: RegisterBody): IntakeAnswer {
  return registerSampleFile(matterId, body);
}

export async function sampleUpload(
  matterId: string,
  file: string,
  onProgress: (stage: UploadStage, sent: number, total: number) => void,
): Promise<IntakeAnswer> {
  const name = file.slice(Math.max(file.lastIndexOf('/'), file.lastIndexOf('\\')) + 1);
  const answer = await simulateSampleUpload(matterId, name, ({ stage, sent, total }) => onProgress(stage, sent, total));
  return { code: answer.code, duplicateOf: null };
}

/** A firm-drive item whose file has now reached the service. */
export function sampleMarkUploaded(matterId: string, evidenceId: string): { code: string } {
  const row = isSampleCase(matterId) ? evidenceRows().find((each) => each.id === evidenceId) : undefined;
  if (!row) throw notFoundError();
  row.location = 'QUORVANE';
  row.path = null;
  const override = evidenceOverride(row.id);
  override.location = 'QUORVANE';
  override.path = null;
  return { code: row.code };
}
