// What the reports area answers without the service: the reports it can build, the audit log
// and the export manifest worked out from the case's evidence list.
import type { ExportManifest } from '../../service/contract';
import type { Page } from '../../service/paging';
import { evidenceRows, isSampleCase } from '../../shared/sample';
import type { AuditEvent, AuditFilters } from './audit';
import { sampleAuditEvents } from './auditSample';
import { buildReport } from './builders';
import { packManifest } from './manifest';
import type { Report } from './model';

export { buildAuditEvents, filterAuditEvents } from './auditSample';

export function sampleReport(matterId: string, slug: string): Report | null {
  return isSampleCase(matterId) ? buildReport(slug) : null;
}

export function sampleAudit(matterId: string, filters: AuditFilters): Page<AuditEvent> {
  const items = isSampleCase(matterId) ? sampleAuditEvents(filters) : [];
  return { items, nextCursor: null, total: items.length };
}

export function sampleManifest(matterId: string): ExportManifest {
  const rows = isSampleCase(matterId) ? evidenceRows() : [];
  return packManifest(rows.map((row) => ({ code: row.code, byteSize: row.byteSize, onFirmDrive: row.location === 'FIRM_DRIVE' })));
}
