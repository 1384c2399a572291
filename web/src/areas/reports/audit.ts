// The audit log as the views hold it, its filters, and the Change table of one event.
import type { AuditEntry } from '../../service/contract';
import type { PillTone } from '../../shared/Pill';

type Json = AuditEntry['newValue'];
/** A before or after value: always an object of JSON values. */
export type AuditValues = { [key: string]: Json };

export interface AuditEvent {
  id: string;
  at: string;
  actorId: string | null;
  actorLabel: string;
  action: string;
  entityType: string;
  entityId: string | null;
  entityLabel: string | null;
  channel: AuditEntry['channel'];
  ip: string | null;
  previousValue: AuditValues | null;
  newValue: AuditValues | null;
}

/** The log stops reading once it holds this many events. */
export const AUDIT_CAP = 5_000;
export const AUDIT_PAGE_SIZE = 200;
/** The "Who" filter's value for the events without an actor. */
export const AI_ACTOR = 'none';
export const AI_LABEL = 'Quorvane AI';

export const CHANNELS: Readonly<Record<AuditEntry['channel'], { label: string; tone: PillTone }>> = {
  web: { label: 'Web', tone: 'slate' },
  desktop: { label: 'Desktop', tone: 'brand' },
  office: { label: 'Word/Excel add-in', tone: 'amber' },
  system: { label: 'Quorvane', tone: 'violet' },
};

export function channelLabel(channel: string): string {
  return CHANNELS[channel as AuditEntry['channel']]?.label ?? channel;
}

function asObject(value: Json | undefined): AuditValues | null {
  if (value === null || value === undefined) return null;
  if (typeof value === 'object' && !Array.isArray(value)) return value as AuditValues;
  return { value };
}

/** "Dana Whitlock <dana@firm.example>" reads "Dana Whitlock". */
export function withoutAddress(label: string): string {
  return label.replace(/\s*<[^<>]*>\s*$/, '');
}

/** An event as read from the service. */
export function fromService(entry: AuditEntry): AuditEvent {
  return {
    id: entry.id,
    at: entry.at,
    actorId: entry.actorId,
    actorLabel: withoutAddress(entry.actorLabel),
    action: entry.action,
    entityType: entry.entityType,
    entityId: entry.entityId,
    entityLabel: null,
    channel: entry.channel,
    ip: entry.ip,
    previousValue: asObject(entry.previousValue),
    newValue: asObject(entry.newValue),
  };
}

export interface AuditFilters {
  from: string;
  to: string;
  /** An actor id, AI_ACTOR, or "" for everyone. */
  user: string;
  /** An action prefix, or "" for all. */
  action: string;
}

export const NO_FILTERS: AuditFilters = Object.freeze({ from: '', to: '', user: '', action: '' });

export function hasFilters(filters: AuditFilters): boolean {
  return filters.from !== '' || filters.to !== '' || filters.user !== '' || filters.action !== '';
}

/** The query values of a page read; unset filters are left out. */
export function auditParams(filters: AuditFilters): Record<string, string | undefined> {
  return {
    from: filters.from || undefined,
    to: filters.to || undefined,
    user: filters.user || undefined,
    action: filters.action || undefined,
  };
}

/** The "Who" choices: every actor by label (sorted), then the AI when any event has none. */
export function actorChoices(events: readonly AuditEvent[]): Array<{ value: string; label: string }> {
  const byId = new Map<string, string>();
  let ai = false;
  for (const event of events) {
    if (event.actorId === null) ai = true;
    else if (!byId.has(event.actorId)) byId.set(event.actorId, event.actorLabel);
  }
  const people = [...byId].map(([value, label]) => ({ value, label })).sort((a, b) => a.label.localeCompare(b.label));
  return ai ? [...people, { value: AI_ACTOR, label: AI_LABEL }] : people;
}

/** The distinct first words of the actions, sorted. */
export function actionChoices(events: readonly AuditEvent[]): string[] {
  return [...new Set(events.map((event) => event.action.split('.')[0]!))].sort();
}

export function auditFilterFields(event: AuditEvent): Array<string | null> {
  return [event.actorLabel, event.action, event.entityType, event.entityLabel, event.ip, channelLabel(event.channel)];
}

/** "<label or type> · <type>". */
export function recordText(event: AuditEvent): string {
  return `${event.entityLabel ?? event.entityType} · ${event.entityType}`;
}

export interface ChangeRow {
  field: string;
  before: string;
  after: string;
}

function valueText(record: AuditValues | null, key: string): string {
  if (!record || !(key in record) || record[key] === undefined) return '—';
  const value = record[key];
  if (value === null) return 'null';
  return typeof value === 'string' ? value : JSON.stringify(value);
}

/** Field / Before / After over every key of both values; empty for "No values". */
export function changeRows(event: Pick<AuditEvent, 'previousValue' | 'newValue'>): ChangeRow[] {
  const keys = [...new Set([...Object.keys(event.previousValue ?? {}), ...Object.keys(event.newValue ?? {})])];
  return keys.map((field) => ({
    field,
    before: valueText(event.previousValue, field),
    after: valueText(event.newValue, field),
  }));
}

/** The line over the grid when the cap stopped the reading with more to read. */
export function cappedLine(shown: number, total: number): string {
  return `Showing ${shown.toLocaleString('en-US')} of ${total.toLocaleString('en-US')} events. Narrow the dates or filters to see the rest.`;
}

export interface AuditLog {
  events: AuditEvent[];
  /** The service's count of the whole filtered log. */
  total: number;
  /** Whether the cap stopped the reading with events left unread. */
  capped: boolean;
}
