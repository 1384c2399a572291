// The reports area's reads: a report, the audit log and the export manifest.
import { queryOptions } from '@tanstack/react-query';

import { areaKeys } from '../../service/areaKeys';
import { currentBackendKind } from '../../service/backendChoice';
import type { AuditEntry, ExportManifest } from '../../service/contract';
import { readAllPages } from '../../service/paging';
import { matterPath, pathSegment } from '../../service/paths';
import { serviceRead } from '../../service/request';
import { AUDIT_CAP, AUDIT_PAGE_SIZE, auditParams, fromService, type AuditEvent, type AuditFilters, type AuditLog } from './audit';
import type { Report } from './model';
import type { ReportFormat } from './names';
import { sampleAudit, sampleManifest, sampleReport } from './sample';

export const reportsKeys = areaKeys('reports');

export function reportPath(matterId: string, slug: string, format?: ReportFormat): string {
  const query = format ? `?${new URLSearchParams({ format })}` : '';
  return matterPath(matterId, `/reports/${pathSegment(slug)}${query}`);
}

export function exportPartPath(matterId: string, part: number): string {
  return matterPath(matterId, `/export/parts/${pathSegment(String(part))}`);
}

export function readReport(matterId: string, slug: string): Promise<Report> {
  return serviceRead<Report>(reportPath(matterId, slug), () => sampleReport(matterId, slug));
}

/** The filtered log, 200 a page, stopping once 5,000 or more events are held. */
export async function readAudit(matterId: string, filters: AuditFilters): Promise<AuditLog> {
  const page = await readAllPages<AuditEvent | AuditEntry>(matterPath(matterId, '/audit'), auditParams(filters), {
    pageSize: AUDIT_PAGE_SIZE,
    cap: AUDIT_CAP,
    sample: () => sampleAudit(matterId, filters),
  });
  const live = currentBackendKind() === 'live';
  const events = live ? (page.items as AuditEntry[]).map(fromService) : (page.items as AuditEvent[]);
  return { events, total: Math.max(page.total, events.length), capped: page.nextCursor !== null };
}

export function readManifest(matterId: string): Promise<ExportManifest> {
  return serviceRead<ExportManifest>(matterPath(matterId, '/export'), () => sampleManifest(matterId));
}

export const reportsQueries = {
  report: (matterId: string, slug: string) =>
    queryOptions({ queryKey: reportsKeys.key('report', matterId, slug), queryFn: () => readReport(matterId, slug) }),
  audit: (matterId: string, filters: AuditFilters) =>
    queryOptions({
      queryKey: reportsKeys.key('audit', matterId, filters.from, filters.to, filters.user, filters.action),
      queryFn: () => readAudit(matterId, filters),
    }),
  manifest: (matterId: string) =>
    queryOptions({ queryKey: reportsKeys.key('manifest', matterId), queryFn: () => readManifest(matterId) }),
};
