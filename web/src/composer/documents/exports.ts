// The Export menu: which exports a document offers, the suggested file names, and running one.
// The service's files (Word, Word with changes accepted, PDF, the filing package) are saved
// where the user chooses by `api_save_file`; the Word file made in the page is the Word export's.
import { errorText } from '../../service/errors';
import { saveServiceFile } from '../../service/files';
import { showNotice } from '../../shared/notices';
import { exportPath, filingPackagePath, refreshDocumentList, refreshVersions } from './data';
import type { DocumentMeta } from './types';

export type ExportKey = 'docx' | 'docx-final' | 'pdf' | 'filing';

export interface ExportItem {
  key: ExportKey;
  label: string;
  /** A separator stands before the item. */
  separatorBefore: boolean;
}

export const EXPORT_FAILED = 'The export failed.';
export const EXPORTED_AS_WORD = 'Exported as Word';

export interface ExportContext {
  /** The live service answers (not the sample data). */
  onService: boolean;
  /** The user holds "composer.export". */
  canExport: boolean;
  /** A quick look offers no exports. */
  quickLook: boolean;
}

export function exportItems(meta: Pick<DocumentMeta, 'location' | 'status'>, context: ExportContext): ExportItem[] {
  if (context.quickLook || (context.onService && !context.canExport)) return [];
  const items: ExportItem[] = [{ key: 'docx', label: 'Word (.docx)', separatorBefore: false }];
  if (context.onService && meta.location !== 'FIRM_DRIVE') {
    items.push(
      { key: 'docx-final', label: 'Word, Changes Accepted', separatorBefore: false },
      { key: 'pdf', label: 'PDF', separatorBefore: false },
    );
    if (meta.status === 'READY_FOR_FILING' || meta.status === 'FILED') {
      items.push({ key: 'filing', label: 'Filing Package (.zip)', separatorBefore: true });
    }
  }
  return items;
}

const MAX_NAME = 80;

/** The title kept to letters, digits, "_", spaces, "." and "-", cut to 80, then the extension. */
export function exportFileName(title: string, extension: string): string {
  const kept = title
    .replace(/[^\p{L}\p{N}_\s.-]/gu, '')
    .replace(/\s+/g, ' ')
    .trim();
  const cut = Array.from(kept).slice(0, MAX_NAME).join('').trim();
  return `${cut === '' ? 'Document' : cut}.${extension}`;
}

/** Whether the Word file is the service's or made in the page. */
export function wordMadeInPage(meta: Pick<DocumentMeta, 'location'>, onService: boolean): boolean {
  return !onService || meta.location === 'FIRM_DRIVE';
}

export interface RunExportOptions {
  matterId: string;
  meta: DocumentMeta;
  onService: boolean;
  /** Saves what is unsaved first. */
  flush: () => Promise<unknown>;
  /** Makes and saves the Word file in the page; resolves false when the user cancelled. */
  wordInPage?: () => Promise<boolean>;
}

const DONE: Record<ExportKey, string> = {
  docx: 'Exported Word',
  'docx-final': 'Exported Word',
  pdf: 'Exported PDF',
  filing: 'Saved filing package',
};

function serviceFile(matterId: string, meta: DocumentMeta, key: ExportKey): { path: string; name: string } {
  switch (key) {
    case 'pdf':
      return { path: exportPath(matterId, meta.id, 'pdf'), name: exportFileName(meta.title, 'pdf') };
    case 'filing':
      return { path: filingPackagePath(matterId, meta.id), name: exportFileName(meta.title, 'zip') };
    default:
      return { path: exportPath(matterId, meta.id, 'docx', key === 'docx-final'), name: exportFileName(meta.title, 'docx') };
  }
}

/** Runs one export; resolves true when a file was saved. */
export async function runExport(key: ExportKey, options: RunExportOptions): Promise<boolean> {
  const { matterId, meta } = options;
  try {
    await options.flush();
    if (key === 'docx' && wordMadeInPage(meta, options.onService)) {
      // The Word export shows its own notice and, on the sample data, records itself as the
      // version "Exported as Word", as the service records its own exports.
      if (!options.wordInPage) throw { status: 0, code: 'export', message: EXPORT_FAILED };
      const saved = await options.wordInPage();
      if (!saved) return false;
      refreshAfter(matterId, meta.id);
      return true;
    }
    const { path, name } = serviceFile(matterId, meta, key);
    const dest = await saveServiceFile(path, name);
    if (dest === null) return false;
    showNotice(DONE[key]);
    refreshAfter(matterId, meta.id);
    return true;
  } catch (error) {
    showNotice(errorText(error, EXPORT_FAILED), { tone: 'error' });
    return false;
  }
}

function refreshAfter(matterId: string, id: string): void {
  void refreshVersions(matterId, id).catch(() => {});
  void refreshDocumentList(matterId).catch(() => {});
}
