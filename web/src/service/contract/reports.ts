// Reports, case export and the audit log.
import { z } from 'zod';
import { lazily } from './lazily';
import { Day, pageOf, queryInt, text, Time } from './notation';

export const ReportQuery = lazily(() => z.object({ format: z.enum(['xlsx', 'docx', 'csv']).optional() }));
export type ReportQuery = z.input<typeof ReportQuery>;

export const ReportCell = lazily(() => z.union([z.string(), z.number(), z.null()]));
export type ReportCell = z.infer<typeof ReportCell>;

/** A report as JSON: its tables, each with its columns and rows of cells. */
export const ReportAnswer = lazily(() => z.object({
  slug: z.string(),
  title: z.string(),
  blurb: z.string(),
  capability: z.string(),
  workProduct: z.boolean(),
  tables: z.array(
    z.object({
      caption: z.string().optional(),
      columns: z.array(z.string()),
      rows: z.array(z.array(ReportCell)),
      note: z.string().optional(),
    }),
  ),
}));
export type ReportAnswer = z.infer<typeof ReportAnswer>;

export const ExportManifest = lazily(() => z.object({
  documents: z.int(),
  bytes: z.int(),
  parts: z.array(
    z.object({
      part: z.int(),
      first: z.string(),
      last: z.string(),
      documents: z.int(),
      bytes: z.int(),
    }),
  ),
  firmDrive: z.object({ count: z.int() }),
}));
export type ExportManifest = z.infer<typeof ExportManifest>;

export const AuditQuery = lazily(() => z.object({
  cursor: text(0, 200).optional(),
  limit: queryInt(1, 200).default(100),
  from: Day.optional(),
  to: Day.optional(),
  user: text(0, 100).optional(),
  action: text(0, 100).optional(),
}));
export type AuditQuery = z.input<typeof AuditQuery>;

export const AuditEntry = lazily(() => z.object({
  id: z.string(),
  at: Time,
  actorId: z.string().nullable(),
  actorLabel: z.string(),
  action: z.string(),
  entityType: z.string(),
  entityId: z.string().nullable(),
  channel: z.enum(['web', 'desktop', 'office', 'system']),
  ip: z.string().nullable(),
  previousValue: z.json().nullable(),
  newValue: z.json().nullable(),
}));
export type AuditEntry = z.infer<typeof AuditEntry>;

export const AuditList = lazily(() => pageOf(AuditEntry));
export type AuditList = z.infer<typeof AuditList>;
