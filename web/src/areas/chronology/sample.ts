// The chronology of the sample case, Harlow Foods v. Brightline Logistics: 32 dated events
// (testimony, pleadings and discovery among them, some disputed, one with conflicting dates),
// 11 money movements and 5 damage lines, one of them computed (trebling). Rows are made by
// constructors that fill in every field left unsaid. The case graph is not stored: it is built
// from the claims' facts each time it is read, so a link made in Facts shows at once.
import type { DatePrecision, LinkRelation } from '../../service/contract';
import { castMember, SAMPLE_CAST } from '../../shared/sample/cast';
import {
  defineSampleTable,
  evidenceRows,
  findRow,
  insertRow,
  invalid,
  isSampleCase,
  notFoundError,
  refusal,
  removeRow,
  SAMPLE_MATTER_ID,
  sampleTable,
} from '../../shared/sample';
import { trimAmount } from './amounts';
import {
  MONTHS_LONG,
  nodeLabel,
  SAMPLE_CLIENT_NAME,
  type CountRef,
  type DamageCategoryName,
  type DamageInput,
  type DamageView,
  type EventCategory,
  type EventView,
  type GraphEdgeView,
  type GraphNodeView,
  type GraphView,
  type ListOf,
  type Ref,
  type TransactionKindName,
  type TransactionStatusName,
  type TransactionView,
} from './records';

export interface ChronologyTables {
  events: EventView[];
  transactions: TransactionView[];
  damages: DamageView[];
}

declare module '../../shared/sample/registry' {
  interface SampleTables {
    chronology: ChronologyTables;
  }
}

// ——— Constructors ———

/** The service's own text for a date of a precision. */
export function displayDateOf(occurredAt: string | null, precision: DatePrecision): string {
  const match = /^(\d{4})-(\d{2})-(\d{2})/.exec(occurredAt ?? '');
  if (!match || precision === 'UNKNOWN') return 'Date unknown';
  const month = MONTHS_LONG[Number(match[2]) - 1] ?? '';
  if (precision === 'YEAR') return match[1]!;
  if (precision === 'MONTH') return `${month} ${match[1]}`;
  return `${month} ${Number(match[3])}, ${match[1]}`;
}

function evidenceRef(code: string): Ref {
  const row = evidenceRows().find((candidate) => candidate.code === code);
  return { id: row?.id ?? code.toLowerCase(), label: code };
}

function personRef(id: string): Ref {
  return { id, label: castMember(id)?.fullName ?? id };
}

const factRef = (n: number): Ref => ({ id: `fact-${n}`, label: `Fact ${n}` });
const countRef = (n: number): CountRef => ({ id: String(n), number: n });

interface EventSeed {
  date: string | null;
  precision?: DatePrecision;
  title: string;
  description?: string;
  sourceNote?: string;
  category?: EventCategory;
  aiGenerated?: boolean;
  confirmed?: boolean;
  disputeNote?: string;
  conflicts?: EventView['dateConflicts'];
  evidence?: string[];
  facts?: number[];
  counts?: number[];
  people?: string[];
  transactions?: string[];
}

export function makeEvent(id: string, seed: EventSeed): EventView {
  const precision = seed.precision ?? (seed.date ? 'DAY' : 'UNKNOWN');
  return {
    id,
    occurredAt: seed.date,
    endAt: null,
    precision,
    displayDate: displayDateOf(seed.date, precision),
    title: seed.title,
    description: seed.description ?? null,
    sourceNote: seed.sourceNote ?? null,
    category: seed.category ?? 'EVENT',
    aiGenerated: seed.aiGenerated ?? false,
    confirmed: seed.confirmed ?? true,
    disputed: seed.disputeNote !== undefined,
    disputeNote: seed.disputeNote ?? null,
    dateConflicts: seed.conflicts ?? [],
    counts: (seed.counts ?? []).map(countRef),
    facts: (seed.facts ?? []).map(factRef),
    people: (seed.people ?? []).map(personRef),
    evidence: (seed.evidence ?? []).map(evidenceRef),
    transactions: (seed.transactions ?? []).map((txId) => ({ id: txId, label: `TX-${txId.slice(3)}` })),
  };
}

const HALE = 'person-marcus-hale';
const ANAND = 'person-priya-anand';
const ORTIZ = 'person-lena-ortiz';
const WHITFIELD = 'person-dana-whitfield';
const REYES = 'person-tomas-reyes';
const NOVAK = 'person-greg-novak';
const CHO = 'person-alan-cho';
const CASTELLANO = 'person-ruth-castellano';

const EVENTS: readonly EventSeed[] = [
  { date: '2023-01-12', title: 'Brightline pitches around-the-clock monitoring', description: 'At the January meeting the account manager promises 24-hour reefer monitoring.', evidence: ['HFI-0202'], facts: [21], counts: [2], people: [HALE, WHITFIELD], disputeNote: 'Whitfield denies making the promise (Whitfield Dep. 41:3–42:9).' },
  { date: '2023-01-30', title: 'Harlow board approves the agreement', evidence: ['HFI-0201'], facts: [2], counts: [1], people: [HALE] },
  { date: '2023-02-14', precision: 'EXACT', title: 'Master Logistics Services Agreement signed', description: 'Signed with Schedule B, which sets the 34–38 °F range and the refrigerated rate.', evidence: ['HFI-0001', 'HFI-0002'], facts: [1, 3, 4], counts: [1], people: [HALE, CASTELLANO] },
  { date: '2023-06-01', precision: 'MONTH', title: 'First refrigerated loads under the agreement', description: 'Regular dairy runs begin from Dock 4.', sourceNote: 'Hale interview, October 1, 2024.', people: [HALE] },
  { date: '2023-01-01', precision: 'YEAR', title: 'Reefer unit on trailer 2291 last serviced', description: 'No service record after this year has been produced.', facts: [18], counts: [2], people: [CHO], confirmed: false, aiGenerated: true },
  { date: '2024-07-01', title: 'Harlow pays the June Brightline invoice', evidence: ['HFI-0014'], facts: [5], counts: [1], people: [ORTIZ], transactions: ['tx-1'] },
  { date: '2024-07-18', title: 'Load of dairy tendered at Dock 4', description: 'A full load of dairy is received and staged for trailer 2291.', evidence: ['HFI-0016'], facts: [6], counts: [3], people: [ANAND] },
  { date: '2024-07-18', title: 'Driver’s pre-trip check of trailer 2291', description: 'The driver says the unit passed its pre-trip check.', category: 'TESTIMONY', evidence: ['BLG000101'], facts: [20], counts: [2], people: [NOVAK], disputeNote: 'The temperature log shows the unit already running warm (HFI-0003, rows 380–411).' },
  { date: '2024-07-18', precision: 'EXACT', title: 'Load leaves Dock 4 in good order', evidence: ['HFI-0016', 'BLG000108'], facts: [22, 23], counts: [3], people: [ANAND, NOVAK] },
  { date: '2024-07-19', precision: 'EXACT', title: 'Reefer unit stops cooling', description: 'The unit stops cooling at 02:10; the log climbs past 40 °F within the hour.', evidence: ['HFI-0004', 'HFI-0003'], facts: [7, 9], counts: [1, 2], people: [ANAND] },
  { date: '2024-07-19', title: 'Dispatch tells the driver of the alarm', description: 'Dispatch says it called the driver at 02:40.', category: 'TESTIMONY', evidence: ['HFI-0012'], facts: [8], counts: [1, 2], people: [REYES, NOVAK], disputeNote: 'Novak says no call came before 06:00 (Novak interview notes).' },
  { date: '2024-07-19', title: 'Night dispatcher leaves a voicemail', evidence: ['HFI-0012'], facts: [19], counts: [2], people: [REYES] },
  { date: '2024-07-19', precision: 'EXACT', title: 'Load delivered to the distribution centre', description: 'Brightline’s route plan has the delivery at 09:15.', evidence: ['BLG000122', 'HFI-0004'], facts: [25], counts: [3], people: [NOVAK], conflicts: [{ displayDate: 'July 18, 2024', sources: [{ kind: 'EVIDENCE', id: 'blg000129', label: 'BLG000129 · Billing statement' }] }] },
  { date: '2024-07-19', title: 'Brightline first reports the failure', description: 'The account manager texts Hale after the delivery.', evidence: ['HFI-0202'], facts: [10], counts: [1], people: [HALE, WHITFIELD] },
  { date: '2024-07-20', title: 'Trailer 2291 photographed', evidence: ['HFI-0007'], facts: [11], counts: [3], people: [ANAND] },
  { date: '2024-07-22', title: 'Spoilage inspection', description: 'The inspector finds the load spoiled and unfit for sale.', evidence: ['HFI-0005', 'HFI-0007'], facts: [11, 24], counts: [1, 3], people: [ANAND] },
  { date: '2024-08-02', title: 'Invoice 44817 for the spoiled inventory', evidence: ['HFI-0006'], facts: [12], counts: [1, 3], people: [ORTIZ], transactions: ['tx-3'] },
  { date: '2024-08-05', title: 'Disposal of the load', description: 'Disposal costs $12,400.00.', facts: [13], counts: [3], people: [ORTIZ], transactions: ['tx-4'], confirmed: false },
  { date: '2024-08-05', title: 'Two customers cancel standing orders', evidence: ['HFI-0015'], facts: [14], counts: [1], people: [HALE] },
  { date: '2024-08-09', title: 'Notice of breach sent', evidence: ['HFI-0008'], facts: [15], counts: [1], people: [HALE] },
  { date: '2024-08-12', title: 'Outside counsel engaged', description: 'Harlow writes to outside counsel about the claim.', evidence: ['HFI-0011'], people: [HALE] },
  { date: '2024-08-15', title: 'Insurance claim submitted', evidence: ['HFI-0013'], facts: [27], people: [ORTIZ] },
  { date: '2024-08-23', title: 'Brightline denies liability', evidence: ['HFI-0009'], facts: [16], counts: [1], people: [CASTELLANO] },
  { date: '2024-09-10', title: 'Damages summary prepared', evidence: ['HFI-0203'], facts: [28], counts: [2], people: [ORTIZ] },
  { date: '2024-09-16', precision: 'EXACT', title: 'Complaint filed', description: 'Harlow files its complaint for breach of contract, negligence and breach of bailment.', category: 'PLEADING', counts: [1, 2, 3] },
  { date: '2024-10-01', title: 'Interview of Marcus Hale', category: 'TESTIMONY', people: [HALE] },
  { date: '2024-10-02', title: 'Telephone interview of Tomás Reyes', category: 'TESTIMONY', people: [REYES] },
  { date: '2024-10-07', title: 'Answer and counterclaim served', description: 'Brightline denies the temperature covenant was breached and counterclaims for unpaid freight.', category: 'PLEADING' },
  { date: '2024-10-15', title: 'First requests for production served', category: 'DISCOVERY' },
  { date: '2024-10-28', title: 'Brightline’s first production received', description: 'Dispatch records, maintenance logs and route plans.', category: 'DISCOVERY', evidence: ['BLG000101', 'BLG000108', 'BLG000115'] },
  { date: '2024-11-04', precision: 'EXACT', title: 'Deposition of Dana Whitfield', category: 'TESTIMONY', people: [WHITFIELD] },
  { date: null, title: 'Brightline learns of the missed service interval', description: 'When Brightline first knew the unit was overdue for service is not yet known.', facts: [26], counts: [2], confirmed: false, aiGenerated: true },
];

interface TransactionSeed {
  kind: TransactionKindName;
  status: TransactionStatusName;
  date: string | null;
  amount: string | null;
  from: string;
  to: string;
  purpose: string | null;
  dateNote?: string;
  currency?: string;
  bank?: string;
  account?: string;
  notes?: string;
  evidence?: string[];
  facts?: number[];
  counts?: number[];
}

const BRIGHTLINE = 'Brightline Logistics, LLC';

export function makeTransaction(n: number, seed: TransactionSeed): TransactionView {
  return {
    id: `tx-${n}`,
    code: `TX-${n}`,
    kind: seed.kind,
    occurredAt: seed.date,
    dateNote: seed.dateNote ?? null,
    amount: trimAmount(seed.amount),
    currency: seed.currency ?? 'USD',
    senderId: null,
    senderText: seed.from,
    receiverId: null,
    receiverText: seed.to,
    bank: seed.bank ?? null,
    accountRef: seed.account ?? null,
    purpose: seed.purpose,
    status: seed.status,
    notes: seed.notes ?? null,
    evidence: (seed.evidence ?? []).map(evidenceRef),
    counts: (seed.counts ?? []).map(countRef),
    facts: (seed.facts ?? []).map(factRef),
    people: [],
    version: '1',
  };
}

const TRANSACTIONS: readonly TransactionSeed[] = [
  { kind: 'FIAT_WIRE', status: 'DOCUMENTED', date: '2024-07-01', amount: '48210.00', from: SAMPLE_CLIENT_NAME, to: BRIGHTLINE, purpose: 'June freight invoice', bank: 'First Lakeshore Bank', account: '••4471', evidence: ['HFI-0014'], facts: [5], counts: [1] },
  { kind: 'FIAT_ACH', status: 'DOCUMENTED', date: '2024-07-15', amount: '3120.50', from: SAMPLE_CLIENT_NAME, to: BRIGHTLINE, purpose: 'Fuel surcharge, second quarter', bank: 'First Lakeshore Bank', account: '••4471', evidence: ['HFI-0014'] },
  { kind: 'INVOICE', status: 'DOCUMENTED', date: '2024-08-02', amount: '184220.00', from: SAMPLE_CLIENT_NAME, to: 'Northfield Grocers Co-op', purpose: 'Spoiled inventory, invoice 44817', evidence: ['HFI-0006'], facts: [12], counts: [1, 3] },
  { kind: 'FIAT_CHECK', status: 'ASSERTED', date: '2024-08-05', amount: '12400.00', from: SAMPLE_CLIENT_NAME, to: 'Tri-County Waste Services', purpose: 'Disposal of the spoiled load', facts: [13], counts: [3] },
  { kind: 'FIAT_WIRE', status: 'DOCUMENTED', date: '2024-08-01', amount: '47980.00', from: SAMPLE_CLIENT_NAME, to: BRIGHTLINE, purpose: 'July freight invoice', bank: 'First Lakeshore Bank', account: '••4471', evidence: ['HFI-0014'] },
  { kind: 'ORDER', status: 'UNVERIFIED', date: '2024-08-05', amount: '26500.00', from: 'Bayview Markets', to: SAMPLE_CLIENT_NAME, purpose: 'Cancelled standing order', dateNote: 'Cancellation date', evidence: ['HFI-0015'], facts: [14], counts: [1] },
  { kind: 'ORDER', status: 'UNVERIFIED', date: '2024-08-06', amount: '18750.00', from: 'Pine Ridge Foods', to: SAMPLE_CLIENT_NAME, purpose: 'Cancelled standing order', dateNote: 'Cancellation date', evidence: ['HFI-0015'], facts: [14] },
  { kind: 'OTHER', status: 'ASSERTED', date: '2024-08-15', amount: '50000.00', from: 'Granite Mutual Insurance', to: SAMPLE_CLIENT_NAME, purpose: 'Insurance claim reserve', dateNote: 'Claim submitted', evidence: ['HFI-0013'], facts: [27] },
  { kind: 'FIAT_ACH', status: 'MISSING_LINK', date: null, amount: '7800.00', from: SAMPLE_CLIENT_NAME, to: 'Cho Thermal Consulting', purpose: 'Refrigeration expert retainer', notes: 'Engagement letter not yet in the record.' },
  { kind: 'INVOICE', status: 'ASSERTED', date: '2024-09-30', amount: '52340.00', from: BRIGHTLINE, to: SAMPLE_CLIENT_NAME, purpose: 'Freight Brightline says is unpaid', dateNote: 'Due date', notes: 'The basis of the counterclaim.' },
  { kind: 'DELIVERY', status: 'DOCUMENTED', date: '2024-07-19', amount: null, from: BRIGHTLINE, to: 'Northfield Grocers Co-op', purpose: 'Delivery of the load on trailer 2291', evidence: ['BLG000122'], facts: [25], counts: [3] },
];

interface DamageSeed {
  code: string;
  category: DamageCategoryName;
  theory: string;
  calculation?: string;
  formula?: string;
  amountClaimed?: string;
  amountMin?: string;
  amountMax?: string;
  assumptions?: string;
  expertNeeded?: boolean;
  attorneyApproved?: boolean;
  disclosureReady?: boolean;
  notes?: string;
  computed?: { multiplier: number; of: string[] };
  counts?: number[];
  evidence?: string[];
  witnesses?: string[];
  inputs?: Array<[label: string, value: string, unit: string | null, evidence: string | null, note?: string]>;
}

export function makeDamage(n: number, seed: DamageSeed): DamageView {
  return {
    id: `dmg-${n}`,
    code: seed.code,
    category: seed.category,
    claimantText: SAMPLE_CLIENT_NAME,
    theory: seed.theory,
    calculation: seed.calculation ?? null,
    formula: seed.formula ?? null,
    amountClaimed: seed.amountClaimed ?? null,
    amountMin: seed.amountMin ?? null,
    amountMax: seed.amountMax ?? null,
    currency: 'USD',
    assumptions: seed.assumptions ?? null,
    expertNeeded: seed.expertNeeded ?? false,
    attorneyApproved: seed.attorneyApproved ?? false,
    disclosureReady: seed.disclosureReady ?? false,
    notes: seed.notes ?? null,
    computed: seed.computed ?? null,
    version: '1',
    counts: (seed.counts ?? []).map(countRef),
    evidence: (seed.evidence ?? []).map(evidenceRef),
    witnesses: (seed.witnesses ?? []).map(personRef),
    inputs: (seed.inputs ?? []).map(([label, value, unit, code, note], at) => ({
      ordinal: at + 1,
      label,
      value,
      unit,
      evidence: code ? evidenceRef(code) : null,
      note: note ?? null,
    })),
  };
}

const DAMAGES: readonly DamageSeed[] = [
  {
    code: 'D-1', category: 'ASSET_VALUE', theory: 'Spoiled dairy inventory',
    calculation: 'Invoiced value of the load less what was salvaged.', formula: '[Invoice amount] − [Salvage]',
    amountClaimed: '184220.00', amountMin: '176000.00', amountMax: '184220.00',
    assumptions: 'The whole load was unfit for sale.', attorneyApproved: true, disclosureReady: true,
    counts: [1, 3], evidence: ['HFI-0006', 'HFI-0005'], witnesses: [ORTIZ, ANAND],
    inputs: [['Invoice amount', '184,220.00', 'USD', 'HFI-0006', 'Invoice 44817'], ['Salvage', '0', 'USD', 'HFI-0005']],
  },
  {
    code: 'D-2', category: 'INCIDENTAL', theory: 'Disposal of the spoiled load',
    calculation: 'The hauler’s charge for disposal.', formula: '[Disposal charge]',
    amountClaimed: '12400.00', counts: [3], witnesses: [ORTIZ],
    inputs: [['Disposal charge', '12,400.00', 'USD', null, 'Receipt still to be collected']],
  },
  {
    code: 'D-3', category: 'LOST_BUSINESS', theory: 'Cancelled standing orders',
    calculation: 'Margin on twelve months of the two cancelled orders.', formula: '([Bayview orders] + [Pine Ridge orders]) * 12 * [Margin]',
    amountClaimed: '81900.00', expertNeeded: true, counts: [1], evidence: ['HFI-0015'], witnesses: [HALE],
    inputs: [['Bayview orders', '26,500', 'USD', 'HFI-0015', 'Monthly'], ['Pine Ridge orders', '18,750', 'USD', 'HFI-0015', 'Monthly'], ['Margin', '15', '%', null]],
    notes: 'The margin needs the controller’s workbook.',
  },
  {
    code: 'D-4', category: 'LEGAL_EXPENSES', theory: 'Refrigeration expert’s fees',
    expertNeeded: true, counts: [2], witnesses: [CHO], notes: 'Recoverable only if the agreement’s fee clause applies.',
  },
  {
    code: 'D-5', category: 'STATUTORY', theory: 'Treble damages for the bailment loss',
    calculation: 'Three times the inventory and disposal losses.', computed: { multiplier: 3, of: ['dmg-1', 'dmg-2'] },
    counts: [3], assumptions: 'Depends on the court reading the statute to reach a carrier’s bailment.',
  },
];

defineSampleTable('chronology', () => ({
  events: EVENTS.map((seed, at) => makeEvent(`ev-${at + 1}`, seed)),
  transactions: TRANSACTIONS.map((seed, at) => makeTransaction(at + 1, seed)),
  damages: DAMAGES.map((seed, at) => makeDamage(at + 1, seed)),
}));

function tables(): ChronologyTables {
  return sampleTable('chronology');
}

function inCase<T>(matterId: string, answer: () => T): T {
  if (!isSampleCase(matterId)) throw notFoundError();
  return answer();
}

const unknownEvidence = (code: string) => refusal(422, 'unknown_evidence', `There is no ${code} in this matter.`);

function evidenceByCodes(codes: readonly string[]): Ref[] {
  return codes.map((typed) => {
    const code = typed.trim().toUpperCase();
    const row = evidenceRows().find((candidate) => candidate.code.toUpperCase() === code);
    if (!row) throw unknownEvidence(code);
    return { id: row.id, label: row.code };
  });
}

const blank = (value: string | null | undefined) => value === null || value === undefined || value.trim() === '';
const bump = (version: string) => String((Number(version) || 0) + 1);

// ——— Timeline ———

export function sampleTimeline(matterId: string): ListOf<EventView> {
  if (!isSampleCase(matterId)) return { items: [], total: 0 };
  const items = tables().events;
  return { items, total: items.length };
}

/** The people the event form offers: the cast and everyone already named on an event, by name. */
export function sampleEventPeople(matterId: string): Ref[] {
  if (!isSampleCase(matterId)) return [];
  const people = new Map<string, string>(SAMPLE_CAST.map((person) => [person.id, person.fullName]));
  for (const event of tables().events) for (const person of event.people) people.set(person.id, person.label);
  return [...people].map(([id, label]) => ({ id, label })).sort((a, b) => a.label.localeCompare(b.label));
}

/** What the sample backend takes for an event: the service's fields and its own kind and dispute. */
export interface SampleEventBody {
  occurredAt?: string | null;
  precision?: DatePrecision;
  title?: string;
  description?: string | null;
  sourceNote?: string | null;
  confirmed?: boolean;
  evidenceCodes?: string[];
  peopleIds?: string[];
  category?: EventCategory | null;
  disputed?: boolean;
  disputeNote?: string | null;
}

function applyEvent(event: EventView, body: SampleEventBody): void {
  if (body.title !== undefined) {
    if (blank(body.title)) throw invalid('An entry needs a title.');
    event.title = body.title.trim();
  }
  if (body.evidenceCodes !== undefined) event.evidence = evidenceByCodes(body.evidenceCodes);
  if (body.peopleIds !== undefined) {
    const known = new Map(sampleEventPeople(SAMPLE_MATTER_ID).map((person) => [person.id, person.label]));
    event.people = body.peopleIds.map((id) => ({ id, label: known.get(id) ?? id }));
  }
  if (body.occurredAt !== undefined) event.occurredAt = body.occurredAt ? body.occurredAt.slice(0, 10) : null;
  if (body.precision !== undefined) event.precision = body.precision;
  if (body.occurredAt !== undefined || body.precision !== undefined) {
    event.displayDate = displayDateOf(event.occurredAt, event.precision);
  }
  if (body.description !== undefined) event.description = blank(body.description) ? null : body.description!;
  if (body.sourceNote !== undefined) event.sourceNote = blank(body.sourceNote) ? null : body.sourceNote!;
  if (body.confirmed !== undefined) event.confirmed = body.confirmed;
  if (body.category !== undefined) event.category = body.category ?? 'EVENT';
  if (body.disputed !== undefined) event.disputed = body.disputed;
  if (body.disputeNote !== undefined) event.disputeNote = blank(body.disputeNote) ? null : body.disputeNote!;
}

export function sampleCreateEvent(matterId: string, body: SampleEventBody): EventView {
  return inCase(matterId, () => {
    if (blank(body.title)) throw invalid('An entry needs a title.');
    const draft = makeEvent('draft', { date: null, title: body.title!.trim() });
    applyEvent(draft, body);
    const { id: _unused, ...row } = draft;
    return structuredClone(insertRow(tables().events, row, 'ev'));
  });
}

export function sampleEditEvent(matterId: string, eventId: string, body: SampleEventBody): EventView {
  return inCase(matterId, () => {
    const event = findRow(tables().events, eventId);
    const draft = structuredClone(event);
    applyEvent(draft, body);
    Object.assign(event, draft);
    return structuredClone(event);
  });
}

export function sampleDeleteEvent(matterId: string, eventId: string): null {
  return inCase(matterId, () => {
    removeRow(tables().events, eventId);
    return null;
  });
}

// ——— The case graph, from the claims ———

/** The claims' tables, when the claims area is part of the page. */
function claimsTables() {
  try {
    return sampleTable('claims');
  } catch {
    return null;
  }
}

export function sampleGraph(matterId: string): GraphView {
  const claims = isSampleCase(matterId) ? claimsTables() : null;
  if (!claims) return { nodes: [], edges: [] };
  const nodes = new Map<string, GraphNodeView>();
  const edges: GraphEdgeView[] = [];
  const seen = new Set<string>();
  const edge = (from: string, to: string, kind: LinkRelation, label: string | null) => {
    const key = `${from}|${to}|${kind}`;
    if (seen.has(key)) return;
    seen.add(key);
    edges.push({ from, to, kind, label });
  };
  const evidence = new Map(evidenceRows().map((row) => [row.id, row]));
  const people: GraphNodeView[] = [];
  const items: GraphNodeView[] = [];
  const facts: GraphNodeView[] = [];
  for (const fact of claims.facts) {
    const factNode = `fact:${fact.id}`;
    facts.push({
      id: factNode, kind: 'FACT', label: nodeLabel('FACT', fact.code, fact.id), sublabel: fact.statement,
      ref: { kind: 'fact', id: fact.id },
    });
    for (const link of fact.evidence) {
      const id = `evidence:${link.evidenceId}`;
      if (!nodes.has(id)) {
        const node: GraphNodeView = {
          id, kind: 'EVIDENCE', label: link.code, sublabel: evidence.get(link.evidenceId)?.title ?? null,
          ref: { kind: 'evidence', id: link.evidenceId },
        };
        nodes.set(id, node);
        items.push(node);
      }
      edge(id, factNode, link.relation, link.pinCite);
    }
    for (const link of fact.witnesses) {
      const id = `person:${link.personId}`;
      if (!nodes.has(id)) {
        const node: GraphNodeView = {
          id, kind: 'PERSON', label: link.name, sublabel: castMember(link.personId)?.role ?? null,
          ref: { kind: 'witness', id: link.personId },
        };
        nodes.set(id, node);
        people.push(node);
      }
      edge(id, factNode, link.relation, null);
    }
    const countNumbers = new Set(
      fact.elementIds.map((elementId) => claims.elements.find((element) => element.id === elementId)?.countNumber),
    );
    for (const number of countNumbers) {
      if (number === undefined) continue;
      edge(factNode, `count:${number}`, fact.status === 'DISPUTED' ? 'CONTEXT' : 'SUPPORTS', null);
    }
  }
  const counts: GraphNodeView[] = [...claims.counts]
    .sort((a, b) => a.number - b.number)
    .map((count) => ({
      id: `count:${count.number}`, kind: 'COUNT', label: nodeLabel('COUNT', count.title, String(count.number)),
      sublabel: count.title, ref: { kind: 'count', id: String(count.number) },
    }));
  const byLabel = (a: GraphNodeView, b: GraphNodeView) => a.label.localeCompare(b.label);
  return { nodes: [...people.sort(byLabel), ...items.sort(byLabel), ...facts, ...counts], edges };
}

// ——— Transactions ———

export function sampleTransactions(matterId: string): ListOf<TransactionView> {
  if (!isSampleCase(matterId)) return { items: [], total: 0 };
  const items = tables().transactions;
  return { items, total: items.length };
}

export function sampleTransaction(matterId: string, id: string): TransactionView | null {
  if (!isSampleCase(matterId)) return null;
  return tables().transactions.find((row) => row.id === id) ?? null;
}

export interface SampleTransactionBody {
  kind?: TransactionKindName;
  status?: TransactionStatusName;
  occurredAt?: string | null;
  dateNote?: string | null;
  amount?: string | null;
  currency?: string | null;
  senderText?: string | null;
  receiverText?: string | null;
  bank?: string | null;
  accountRef?: string | null;
  purpose?: string | null;
  notes?: string | null;
  evidenceCodes?: string[];
  ifVersion?: string;
}

const TRANSACTION_TEXTS = ['occurredAt', 'dateNote', 'currency', 'senderText', 'receiverText', 'bank', 'accountRef', 'purpose', 'notes'] as const;

function applyTransaction(row: TransactionView, body: SampleTransactionBody): void {
  if (body.kind !== undefined) row.kind = body.kind;
  if (body.status !== undefined) row.status = body.status;
  if (body.amount !== undefined) row.amount = blank(body.amount) ? null : trimAmount(body.amount!);
  for (const field of TRANSACTION_TEXTS) {
    const value = body[field];
    if (value !== undefined) row[field] = blank(value) ? null : value!;
  }
  if (row.currency) row.currency = row.currency.toUpperCase();
  if (body.evidenceCodes !== undefined) row.evidence = evidenceByCodes(body.evidenceCodes);
  if (row.amount === null && row.purpose === null) throw invalid('Record at least an amount or what the transfer was for.');
}

export function sampleCreateTransaction(matterId: string, body: SampleTransactionBody): TransactionView {
  return inCase(matterId, () => {
    const rows = tables().transactions;
    const draft = makeTransaction(0, { kind: 'FIAT_WIRE', status: 'UNVERIFIED', date: null, amount: null, from: '', to: '', purpose: null });
    draft.senderText = null;
    draft.receiverText = null;
    applyTransaction(draft, body);
    const { id: _unused, ...row } = draft;
    const made = insertRow(rows, row, 'tx');
    made.code = `TX-${made.id.slice(3)}`;
    return structuredClone(made);
  });
}

export function sampleEditTransaction(matterId: string, id: string, body: SampleTransactionBody): TransactionView {
  return inCase(matterId, () => {
    const row = findRow(tables().transactions, id);
    if (body.ifVersion !== undefined && body.ifVersion !== row.version) {
      throw refusal(409, 'conflict', `${row.code} was changed by someone else.`);
    }
    const draft = structuredClone(row);
    applyTransaction(draft, body);
    Object.assign(row, draft, { version: bump(row.version) });
    return structuredClone(row);
  });
}

/** Removing a transaction takes it off the events that name it. */
export function sampleDeleteTransaction(matterId: string, id: string): null {
  return inCase(matterId, () => {
    removeRow(tables().transactions, id);
    for (const event of tables().events) event.transactions = event.transactions.filter((ref) => ref.id !== id);
    return null;
  });
}

// ——— Damages ———

export function sampleDamages(matterId: string): ListOf<DamageView> {
  if (!isSampleCase(matterId)) return { items: [], total: 0 };
  const items = tables().damages;
  return { items, total: items.length };
}

export function sampleDamage(matterId: string, id: string): DamageView | null {
  if (!isSampleCase(matterId)) return null;
  return tables().damages.find((row) => row.id === id) ?? null;
}

/** The sample counts a line may name, with every count already used by a line. */
export function sampleCountNumbers(matterId: string): number[] {
  const numbers = new Set<number>(isSampleCase(matterId) ? [1, 2, 3] : []);
  if (isSampleCase(matterId)) for (const line of tables().damages) for (const count of line.counts) numbers.add(count.number);
  return [...numbers].sort((a, b) => a - b);
}

export interface SampleDamageBody {
  category?: DamageCategoryName;
  theory?: string;
  claimantText?: string | null;
  calculation?: string | null;
  formula?: string | null;
  amountClaimed?: string | null;
  amountMin?: string | null;
  amountMax?: string | null;
  assumptions?: string | null;
  expertNeeded?: boolean;
  notes?: string | null;
  countNumbers?: number[];
  multiplier?: number;
  appliesTo?: string[];
  ifVersion?: string;
}

const DAMAGE_TEXTS = ['claimantText', 'calculation', 'formula', 'assumptions', 'notes', 'amountMin', 'amountMax'] as const;

function applyDamage(line: DamageView, body: SampleDamageBody): void {
  if (body.theory !== undefined) {
    if (blank(body.theory)) throw invalid('Describe the damage theory.');
    line.theory = body.theory.trim();
  }
  if (body.category !== undefined) line.category = body.category;
  for (const field of DAMAGE_TEXTS) {
    const value = body[field];
    if (value !== undefined) line[field] = blank(value) ? null : value!;
  }
  if (body.expertNeeded !== undefined) line.expertNeeded = body.expertNeeded;
  if (body.countNumbers !== undefined) line.counts = [...new Set(body.countNumbers)].sort((a, b) => a - b).map(countRef);
  if (body.amountClaimed !== undefined) {
    if (body.amountClaimed !== null && line.computed) throw invalid('A computed line has no amount of its own.');
    if (body.amountClaimed !== null && line.inputs.length === 0) throw invalid('Record the inputs behind this figure first.');
    line.amountClaimed = body.amountClaimed;
  }
  if (line.computed && (body.multiplier !== undefined || body.appliesTo !== undefined)) {
    const multiplier = body.multiplier ?? line.computed.multiplier;
    if (!(multiplier > 0)) throw invalid('The multiplier must be more than zero.');
    const of = body.appliesTo ?? line.computed.of;
    if (of.includes(line.id)) throw invalid('A line can’t include itself.');
    line.computed = { multiplier, of: [...of] };
  }
}

export function sampleCreateDamage(matterId: string, body: SampleDamageBody): DamageView {
  return inCase(matterId, () => {
    if (blank(body.theory)) throw invalid('Describe the damage theory.');
    const rows = tables().damages;
    const draft = makeDamage(0, { code: '', category: 'OTHER', theory: body.theory!.trim() });
    draft.claimantText = null;
    applyDamage(draft, body);
    const { id: _unused, ...row } = draft;
    const made = insertRow(rows, row, 'dmg');
    made.code = `D-${made.id.slice(4)}`;
    return structuredClone(made);
  });
}

function findLine(id: string): DamageView {
  return findRow(tables().damages, id);
}

function checkVersion(line: DamageView, ifVersion: string | undefined): void {
  if (ifVersion !== undefined && ifVersion !== line.version) {
    throw refusal(409, 'conflict', `${line.code} was changed by someone else.`);
  }
}

export function sampleEditDamage(matterId: string, id: string, body: SampleDamageBody): DamageView {
  return inCase(matterId, () => {
    const line = findLine(id);
    checkVersion(line, body.ifVersion);
    const draft = structuredClone(line);
    applyDamage(draft, body);
    Object.assign(line, draft, { version: bump(line.version) });
    return structuredClone(line);
  });
}

/** Removing a line takes it out of the computed lines that apply to it. */
export function sampleDeleteDamage(matterId: string, id: string): null {
  return inCase(matterId, () => {
    removeRow(tables().damages, id);
    for (const line of tables().damages) {
      if (line.computed) line.computed = { ...line.computed, of: line.computed.of.filter((other) => other !== id) };
    }
    return null;
  });
}

export interface SampleInputBody {
  label?: string;
  value?: string;
  unit?: string | null;
  evidenceCode?: string | null;
  note?: string | null;
  ordinal?: number;
}

function checkInput(input: Pick<DamageInput, 'label' | 'value'>): void {
  const noLabel = blank(input.label);
  const noValue = blank(input.value);
  if (noLabel && noValue) throw invalid('An input needs a label and a value.');
  if (noLabel) throw invalid('An input needs a label.');
  if (noValue) throw invalid('An input needs a value.');
}

function applyInput(input: DamageInput, body: SampleInputBody): void {
  if (body.label !== undefined) input.label = body.label.trim();
  if (body.value !== undefined) input.value = body.value.trim();
  if (body.unit !== undefined) input.unit = blank(body.unit) ? null : body.unit!.trim();
  if (body.note !== undefined) input.note = blank(body.note) ? null : body.note!.trim();
  if (body.evidenceCode !== undefined) input.evidence = blank(body.evidenceCode) ? null : evidenceByCodes([body.evidenceCode!])[0]!;
  checkInput(input);
}

export function sampleCreateInput(matterId: string, id: string, body: SampleInputBody): DamageView {
  return inCase(matterId, () => {
    const line = findLine(id);
    const taken = new Set(line.inputs.map((input) => input.ordinal));
    let ordinal = body.ordinal && body.ordinal > 0 && !taken.has(body.ordinal) ? body.ordinal : 1;
    while (taken.has(ordinal)) ordinal += 1;
    const input: DamageInput = { ordinal, label: '', value: '', unit: null, evidence: null, note: null };
    applyInput(input, body);
    line.inputs = [...line.inputs, input].sort((a, b) => a.ordinal - b.ordinal);
    line.version = bump(line.version);
    return structuredClone(line);
  });
}

export function sampleEditInput(matterId: string, id: string, ordinal: number, body: SampleInputBody): DamageView {
  return inCase(matterId, () => {
    const line = findLine(id);
    const input = line.inputs.find((candidate) => candidate.ordinal === ordinal);
    if (!input) throw notFoundError();
    const draft = structuredClone(input);
    applyInput(draft, body);
    Object.assign(input, draft);
    line.version = bump(line.version);
    return structuredClone(line);
  });
}

export function sampleDeleteInput(matterId: string, id: string, ordinal: number): DamageView {
  return inCase(matterId, () => {
    const line = findLine(id);
    if (!line.inputs.some((input) => input.ordinal === ordinal)) throw notFoundError();
    line.inputs = line.inputs.filter((input) => input.ordinal !== ordinal);
    line.version = bump(line.version);
    return structuredClone(line);
  });
}

export function sampleApproveDamage(
  matterId: string,
  id: string,
  body: { attorneyApproved: boolean; disclosureReady: boolean },
): DamageView {
  return inCase(matterId, () => {
    const line = findLine(id);
    if (body.disclosureReady && !line.disclosureReady) {
      const computation = !blank(line.formula) || line.computed !== null;
      const document = line.evidence.length > 0 || line.inputs.some((input) => input.evidence);
      if (!computation || !document) throw invalid('Disclosure needs a visible computation and a supporting document.');
    }
    line.attorneyApproved = body.attorneyApproved;
    line.disclosureReady = body.disclosureReady;
    line.version = bump(line.version);
    return structuredClone(line);
  });
}
