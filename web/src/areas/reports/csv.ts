// The CSV files of reports and the audit log, made in the page.
import { toCsv, type CsvCell } from '../../shared/csv';
import type { AuditEvent } from './audit';
import { channelLabel } from './audit';
import type { Report } from './model';

const LINE = '\r\n';

/** Each table: its caption as a one-cell row, the column row and the rows; an empty line between tables. */
export function reportCsv(report: Pick<Report, 'tables'>): string {
  return report.tables
    .map((table) => {
      const rows: CsvCell[][] = [];
      if (table.caption) rows.push([table.caption]);
      rows.push([...table.columns], ...table.rows.map((row) => [...row]));
      return toCsv(rows, { lineEnd: LINE, endWithLineEnd: true });
    })
    .join(LINE);
}

export const AUDIT_COLUMNS = ['When (UTC)', 'Who', 'Action', 'Record type', 'Record', 'Channel', 'IP', 'Before', 'After'] as const;

/** "2025-03-04 14:05:09". */
export function utcStamp(iso: string): string {
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? iso : date.toISOString().slice(0, 19).replace('T', ' ');
}

function json(value: unknown): string {
  return value === null || value === undefined ? '' : JSON.stringify(value);
}

export function auditCsv(events: readonly AuditEvent[]): string {
  const rows: CsvCell[][] = [
    [...AUDIT_COLUMNS],
    ...events.map((event) => [
      utcStamp(event.at),
      event.actorLabel,
      event.action,
      event.entityType,
      event.entityLabel ?? event.entityId,
      channelLabel(event.channel),
      event.ip,
      json(event.previousValue),
      json(event.newValue),
    ]),
  ];
  return toCsv(rows, { lineEnd: LINE, endWithLineEnd: true });
}
