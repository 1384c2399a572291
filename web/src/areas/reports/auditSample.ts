// The sample case's audit log: 43 events of the last fortnight's work, moved when first read so
// that the newest is two hours old. The overview's recent activity reads the same table.
import { defineSampleTable, sampleMe, sampleTable } from '../../shared/sample';
import { HOUR_MS, MINUTE_MS } from '../../shared/time';
import { AI_ACTOR, type AuditEvent, type AuditFilters, type AuditValues } from './audit';

declare module '../../shared/sample/registry' {
  interface SampleTables {
    audit: AuditEvent[];
  }
}

const DANA = { id: sampleMe.id, label: sampleMe.name };
const MARCUS = { id: 'u-sample-marcus', label: 'Marcus Bell' };
const PRIYA = { id: 'u-sample-priya', label: 'Priya Raman' };
const AI = { id: null, label: 'Quorvane AI' };

type Actor = { id: string | null; label: string };
type Seed = [
  hoursBefore: number,
  actor: Actor,
  action: string,
  entityType: string,
  entityId: string | null,
  entityLabel: string | null,
  channel: AuditEvent['channel'],
  before: AuditValues | null,
  after: AuditValues | null,
];

const OFFICE_IP = '198.51.100.24';
const HOME_IP = '203.0.113.77';

// Newest first; hours before the newest event.
const SEEDS: readonly Seed[] = [
  [0, DANA, 'evidence.update', 'Evidence', 'ev-hfi-0007', 'HFI-0007', 'desktop', { significance: null }, { significance: 'CRITICAL' }],
  [0.4, AI, 'ai.suggestion.create', 'Suggestion', null, null, 'system', null, { kind: 'FACT', agent: 'TIMELINE' }],
  [1.2, MARCUS, 'production.stamp', 'Production', 'prod-vol-002', 'HARLOW-002', 'web', null, { prefix: 'HFI', start: 61 }],
  [2.5, DANA, 'fact.update', 'Fact', null, 'Fact 12', 'desktop', { status: 'ALLEGED' }, { status: 'SUPPORTED' }],
  [3.1, PRIYA, 'evidence.view', 'Evidence', 'ev-hfi-0003', 'HFI-0003', 'web', null, null],
  [4, DANA, 'witness.update', 'Witness', null, 'Owen Tran', 'desktop', { disclosureStatus: 'DRAFT' }, { disclosureStatus: 'APPROVED' }],
  [6.5, MARCUS, 'evidence.upload', 'Evidence', 'ev-hfi-0041', 'HFI-0041', 'desktop', null, { title: 'Carrier dispatch log, June' }],
  [8, AI, 'ai.agent.run', 'Agent run', null, null, 'system', null, { agent: 'GAP', status: 'DONE' }],
  [20, DANA, 'count.update', 'Count', null, 'Count 2', 'web', { theory: null }, { theory: 'Bailment for hire' }],
  [22, PRIYA, 'element.update', 'Element', null, 'Breach', 'office', { status: 'PARTIAL' }, { status: 'SUPPORTED' }],
  [23, DANA, 'evidence.privilege', 'Evidence', 'ev-hfi-0019', 'HFI-0019', 'desktop', { privilege: 'POTENTIALLY_PRIVILEGED' }, { privilege: 'ATTORNEY_CLIENT' }],
  [26, MARCUS, 'production.item.add', 'Production', 'prod-vol-003', 'HARLOW-003', 'web', null, { documents: 4 }],
  [28, DANA, 'gap.update', 'Gap', null, 'Temperature logs for the June load', 'desktop', { status: 'OPEN' }, { status: 'IN_PROGRESS' }],
  [30, AI, 'ai.suggestion.create', 'Suggestion', null, null, 'system', null, { kind: 'CONTRADICTION' }],
  [44, DANA, 'suggestion.accept', 'Suggestion', null, null, 'desktop', { status: 'PENDING' }, { status: 'ACCEPTED' }],
  [46, PRIYA, 'composer.document.update', 'Document', null, 'Reply to the counterclaim', 'office', { words: 1180 }, { words: 1642 }],
  [47, MARCUS, 'evidence.update', 'Evidence', 'ev-hfi-0024', 'HFI-0024', 'web', { custodian: null }, { custodian: 'R. Alvarez' }],
  [50, DANA, 'matter.update', 'Matter', null, 'Harlow Foods v. Brightline Logistics', 'web', { juryDemand: false }, { juryDemand: true }],
  [68, DANA, 'fact.create', 'Fact', null, 'Fact 29', 'desktop', null, { statement: 'The reefer unit logged 54 °F at 02:10.' }],
  [70, MARCUS, 'person.update', 'Person', null, 'Rosa Alvarez', 'web', { phone: null }, { phone: '+1 555 0142' }],
  [72, AI, 'ai.agent.run', 'Agent run', null, null, 'system', null, { agent: 'TIMELINE', status: 'DONE' }],
  [74, PRIYA, 'time.entry.create', 'Time entry', null, null, 'web', null, { minutes: 90 }],
  [92, DANA, 'evidence.flag', 'Evidence', 'ev-hfi-0011', 'HFI-0011', 'desktop', { flag: null }, { flag: 'Dana Whitlock' }],
  [95, MARCUS, 'production.create', 'Production', 'prod-vol-003', 'HARLOW-003', 'web', null, { name: 'HARLOW-003' }],
  [97, DANA, 'issue.update', 'Issue', null, 'Chain of custody for the thermograph', 'desktop', { status: 'OPEN' }, { status: 'RESOLVED' }],
  [118, PRIYA, 'fact.update', 'Fact', null, 'Fact 8', 'web', { occurredAt: null }, { occurredAt: '2024-06-11' }],
  [120, DANA, 'evidence.download', 'Evidence', 'ev-hfi-0002', 'HFI-0002', 'desktop', null, null],
  [122, MARCUS, 'evidence.upload', 'Evidence', 'ev-hfi-0038', 'HFI-0038', 'desktop', null, { title: 'Bill of lading 48812' }],
  [140, DANA, 'witness.create', 'Witness', null, 'Hal Brennan', 'web', null, { stance: 'ADVERSE' }],
  [143, AI, 'ai.suggestion.create', 'Suggestion', null, null, 'system', null, { kind: 'PERSON' }],
  [146, PRIYA, 'element.update', 'Element', null, 'Damages', 'web', { supportLevel: 0.4 }, { supportLevel: 0.7 }],
  [166, DANA, 'production.produce', 'Production', 'prod-vol-001', 'HARLOW-001', 'desktop', null, { producedAt: '2024-10-21' }],
  [168, MARCUS, 'production.stamp', 'Production', 'prod-vol-001', 'HARLOW-001', 'web', null, { prefix: 'HFI', start: 1 }],
  [190, DANA, 'count.create', 'Count', null, 'Count 3', 'web', null, { title: 'Negligence' }],
  [214, PRIYA, 'composer.document.create', 'Document', null, 'Reply to the counterclaim', 'office', null, { format: 'pleading' }],
  [216, DANA, 'evidence.update', 'Evidence', 'ev-hfi-0005', 'HFI-0005', 'desktop', { title: 'Email' }, { title: 'Email from the dispatcher, 11 June' }],
  [238, MARCUS, 'gap.create', 'Gap', null, 'Driver’s hours of service', 'web', null, { severity: 'HIGH' }],
  [262, DANA, 'fact.update', 'Fact', null, 'Fact 3', 'desktop', { status: 'SUPPORTED' }, { status: 'CONTRADICTED' }],
  [266, AI, 'ai.agent.run', 'Agent run', null, null, 'system', null, { agent: 'CONTRADICTION', status: 'DONE' }],
  [286, PRIYA, 'time.entry.approve', 'Time entry', null, null, 'web', { status: 'DRAFT' }, { status: 'APPROVED' }],
  [290, DANA, 'matter.member.add', 'Matter', null, 'Harlow Foods v. Brightline Logistics', 'web', null, { member: 'Priya Raman' }],
  [310, MARCUS, 'evidence.upload', 'Evidence', 'ev-hfi-0001', 'HFI-0001', 'desktop', null, { title: 'Master services agreement' }],
  [312, DANA, 'matter.create', 'Matter', null, 'Harlow Foods v. Brightline Logistics', 'web', null, { name: 'Harlow Foods v. Brightline Logistics' }],
];

function ipFor(actor: Actor, channel: AuditEvent['channel'], at: number): string | null {
  if (actor.id === null || channel === 'system') return null;
  return at % 3 === 0 ? HOME_IP : OFFICE_IP;
}

/** The events as of `now`, newest first, the newest two hours old. */
export function buildAuditEvents(now = Date.now()): AuditEvent[] {
  const newest = now - 2 * HOUR_MS;
  return SEEDS.map(([hours, actor, action, entityType, entityId, entityLabel, channel, before, after], at) => ({
    id: `audit-${String(SEEDS.length - at).padStart(3, '0')}`,
    at: new Date(newest - Math.round(hours * 60) * MINUTE_MS).toISOString(),
    actorId: actor.id,
    actorLabel: actor.label,
    action,
    entityType,
    entityId,
    entityLabel,
    channel,
    ip: ipFor(actor, channel, at),
    previousValue: before,
    newValue: after,
  }));
}

defineSampleTable('audit', () => buildAuditEvents());

/** The events a filtered read answers, newest first. */
export function filterAuditEvents(events: readonly AuditEvent[], filters: AuditFilters): AuditEvent[] {
  return events.filter((event) => {
    const day = event.at.slice(0, 10);
    if (filters.from && day < filters.from) return false;
    if (filters.to && day > filters.to) return false;
    if (filters.user === AI_ACTOR && event.actorId !== null) return false;
    if (filters.user && filters.user !== AI_ACTOR && event.actorId !== filters.user) return false;
    if (filters.action && !event.action.startsWith(filters.action)) return false;
    return true;
  });
}

export function sampleAuditEvents(filters: AuditFilters): AuditEvent[] {
  return filterAuditEvents(sampleTable('audit'), filters);
}
