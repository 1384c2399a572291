// Recent activity: what people did to the case, without the reads (opening, viewing, listing,
// downloading, signing in), which would drown it.
import type { ActivityItem, AuditEntry } from '../../service/contract';

export const ACTIVITY_DAYS = 14;
export const RECENT_ROWS = 7;
import { DAY_MS } from '../../shared/time';

const READ_ACTION = /(^|[._])(list|view|read|open|search|download|preview|login|signin|sign_in)$/i;

export function isReadAction(action: string): boolean {
  return READ_ACTION.test(action);
}

/** UTC midnight of the day `days - 1` days before `today`, where a window of that many days starts. */
export function windowStart(today: Date, days: number): Date {
  const midnight = Date.UTC(today.getUTCFullYear(), today.getUTCMonth(), today.getUTCDate());
  return new Date(midnight - (days - 1) * DAY_MS);
}

export function isoDay(date: Date): string {
  return date.toISOString().slice(0, 10);
}

/** "Dana Whitlock <dana@firm.example>" is shown as "Dana Whitlock"; a label that is only the address stays whole. */
export function actorName(label: string): string {
  const stripped = label.replace(/\s*<[^<>]*>\s*$/, '').trim();
  return stripped === '' ? label : stripped;
}

export interface Activity {
  days: number[];
  total: number;
  recent: ActivityItem[];
}

export function emptyActivity(days = ACTIVITY_DAYS): Activity {
  return { days: Array.from({ length: days }, () => 0), total: 0, recent: [] };
}

/** Counts the audit rows per day of the window and lists the newest as activity. */
export function auditActivity(entries: readonly AuditEntry[], from: Date, days: number): Activity {
  const kept = entries.filter((entry) => !isReadAction(entry.action));
  const counts = Array.from({ length: days }, () => 0);
  for (const entry of kept) {
    const day = Math.floor((Date.parse(entry.at) - from.getTime()) / DAY_MS);
    if (day >= 0 && day < days) counts[day]! += 1;
  }
  return {
    days: counts,
    total: counts.reduce((sum, count) => sum + count, 0),
    recent: kept.slice(0, RECENT_ROWS).map((entry) => ({
      id: entry.id,
      at: entry.at,
      actorLabel: actorName(entry.actorLabel),
      action: entry.action,
      entityLabel: entry.entityType,
      link:
        entry.entityType === 'Evidence' && entry.entityId
          ? { kind: 'evidence', id: entry.entityId, label: entry.entityType }
          : null,
    })),
  };
}

/** The dashboard's own rows with the audit log's rows it lacks, newest first. */
export function mergeRecent(own: readonly ActivityItem[], audit: readonly ActivityItem[]): ActivityItem[] {
  const seen = new Set(own.map((row) => row.id));
  return [...own, ...audit.filter((row) => !seen.has(row.id))]
    .sort((a, b) => Date.parse(b.at) - Date.parse(a.at))
    .slice(0, RECENT_ROWS);
}

/** "ai.suggestion.accept" reads "AI suggestion accept". */
export function readableAction(action: string): string {
  const text = action.replace(/^ai\./i, 'AI ').replace(/[._]/g, ' ').trim();
  return text.charAt(0).toUpperCase() + text.slice(1);
}
