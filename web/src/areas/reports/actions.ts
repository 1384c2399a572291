// Saving reports, the audit log and the case's originals. A cancelled save dialog shows nothing.
import type { ExportManifest } from '../../service/contract';
import { currentBackendKind } from '../../service/backendChoice';
import { errorText } from '../../service/errors';
import { saveBytesFile, saveServiceFile, saveServiceFileTo, saveTextFile } from '../../service/files';
import { showNotice } from '../../shared/notices';
import type { AuditLog } from './audit';
import { auditCsv } from './csv';
import { reportCsv } from './csv';
import { exportPartPath, reportPath } from './data';
import type { Report } from './model';
import { auditFileName, partFileName, reportFileName, type ReportFormat } from './names';
import { reportDocx } from './word';

export const REPORT_SAVE_FAILED = 'Couldn’t save the report.';
export const AUDIT_SAVE_FAILED = 'Couldn’t save the CSV.';
export const EXPORT_STOPPED = 'The export stopped.';

const DOCX_TYPE = 'application/vnd.openxmlformats-officedocument.wordprocessingml.document';

export interface CaseNames {
  id: string;
  name: string;
  caption: string;
}

/** Excel is made only by the service; the page makes CSV and Word itself. */
export function formatsOffered(live: boolean): ReportFormat[] {
  return live ? ['docx', 'xlsx', 'csv'] : ['docx', 'csv'];
}

/** Saves the report in a format; true when it was saved. */
export async function saveReport(matter: CaseNames, report: Report, format: ReportFormat): Promise<boolean> {
  const name = reportFileName(matter.name, report.slug, format);
  try {
    let saved: string | null;
    if (currentBackendKind() === 'live') saved = await saveServiceFile(reportPath(matter.id, report.slug, format), name);
    else if (format === 'csv') saved = await saveTextFile(reportCsv(report), name, 'csv');
    else if (format === 'docx') saved = await saveBytesFile(await reportDocx(report, matter.caption), name, 'docx', DOCX_TYPE);
    else saved = null;
    if (saved === null) return false;
    showNotice(`Saved ${name}`);
    return true;
  } catch {
    showNotice(REPORT_SAVE_FAILED, { tone: 'error' });
    return false;
  }
}

/** The shown events as CSV; the notice says how much of the log they are when the cap cut it. */
export async function exportAuditCsv(matterId: string, log: AuditLog, shown: AuditLog['events']): Promise<void> {
  const name = auditFileName(matterId);
  try {
    const saved = await saveTextFile(auditCsv(shown), name, 'csv');
    if (saved === null) return;
    const part = log.capped ? ` (${log.events.length.toLocaleString('en-US')} of ${log.total.toLocaleString('en-US')} events)` : '';
    showNotice(`Saved ${name}${part}`);
  } catch {
    showNotice(AUDIT_SAVE_FAILED, { tone: 'error' });
  }
}

export function exportedText(parts: number): string {
  return parts === 1 ? 'Exported 1 part' : `Exported ${parts} parts`;
}

/**
 * Saves every part into the folder, one after another. A failure stops at that part and keeps
 * the parts already saved; true when all were saved.
 */
export async function exportCase(
  matter: Pick<CaseNames, 'id' | 'name'>,
  manifest: ExportManifest,
  folder: string,
  onPart: (part: number) => void,
): Promise<boolean> {
  const count = manifest.parts.length;
  const base = matter.name.trim() === '' ? matter.id : matter.name;
  try {
    for (const part of manifest.parts) {
      onPart(part.part);
      await saveServiceFileTo(exportPartPath(matter.id, part.part), folder, partFileName(base, part.part, count));
    }
  } catch (error) {
    showNotice(errorText(error, EXPORT_STOPPED), { tone: 'error' });
    return false;
  }
  showNotice(exportedText(count));
  return true;
}
