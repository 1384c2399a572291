// The "Word (.docx)" export made in the page (the chunk "export-docx", loaded on first use):
// the current editor document written out and saved where the user chooses.
import { currentBackendKind } from '../../service/backendChoice';
import { saveBytesFile } from '../../service/files';
import { showNotice } from '../../shared/notices';
import type { ComposerDoc } from '../content/document';
import { exportFileName } from '../documents/exports';
import { sampleSaveVersion } from '../documents/sample';
import type { DocumentExhibit } from '../documents/types';
import type { CourtFormat } from '../formats/courtFormat';
import type { CaseData, EvidenceNow } from '../rules/caseData';
import { composerToDocx } from './composerToDocx';
import { DOCX_MIME } from './options';

export { composerToDocx } from './composerToDocx';

export const EXPORTED_WORD = 'Exported Word';
export const EXPORTED_VERSION = 'Exported as Word';

export interface WordExport {
  matterId: string;
  documentId: string;
  /** The editor's document as it stands. */
  doc: ComposerDoc;
  format: CourtFormat;
  caseData: CaseData;
  title: string;
  exhibits: readonly DocumentExhibit[] | Readonly<Record<string, string>>;
  evidenceNow: Readonly<Record<string, EvidenceNow>>;
}

function exhibitLabels(exhibits: WordExport['exhibits']): Map<string, string> {
  if (Array.isArray(exhibits)) return new Map((exhibits as readonly DocumentExhibit[]).map((item) => [item.evidenceId, item.label]));
  return new Map(Object.entries(exhibits));
}

/**
 * Writes the file and offers it to the save dialog (a download in a browser). Resolves false
 * when the user cancelled; a failure rejects, for the caller's error notice.
 */
export async function exportWord(request: WordExport): Promise<boolean> {
  const bytes = await composerToDocx(request.doc, {
    format: request.format,
    caseData: request.caseData,
    title: request.title,
    exhibits: exhibitLabels(request.exhibits),
    evidenceNow: request.evidenceNow,
  });
  const saved = await saveBytesFile(bytes, exportFileName(request.title, 'docx'), 'docx', DOCX_MIME);
  if (saved === null) return false;
  // The service keeps no record of a file made in the page; the sample's history shows it.
  if (currentBackendKind() !== 'live') {
    try {
      sampleSaveVersion(request.matterId, request.documentId, EXPORTED_VERSION);
    } catch {
      // A document the sample does not hold still exported; there is no history to add to.
    }
  }
  showNotice(EXPORTED_WORD);
  return true;
}
