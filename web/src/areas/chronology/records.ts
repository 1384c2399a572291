// The chronology's own records: what the views hold after the service's answers are mapped
// (the sample backend answers in these shapes directly), their labels and the small rules of
// showing them.
import type { DatePrecision, LinkRelation } from '../../service/contract';
import { romanNumeral } from '../../shared/format/format';
import type { PillTone } from '../../shared/Pill';

export interface Ref {
  id: string;
  label: string;
}

export interface CountRef {
  id: string;
  number: number;
}

export interface ListOf<T> {
  items: T[];
  total: number;
}

// ——— Events ———

export type EventCategory = 'EVENT' | 'TESTIMONY' | 'PLEADING' | 'DISCOVERY';

export interface DateConflict {
  displayDate: string;
  sources: Array<{ kind: string; id: string; label: string }>;
}

export interface EventView {
  id: string;
  /** "YYYY-MM-DD", or null for an undated event. */
  occurredAt: string | null;
  endAt: string | null;
  precision: DatePrecision;
  displayDate: string;
  title: string;
  description: string | null;
  sourceNote: string | null;
  /** Kept by the sample backend only. */
  category: EventCategory | null;
  aiGenerated: boolean;
  confirmed: boolean;
  disputed: boolean;
  disputeNote: string | null;
  dateConflicts: DateConflict[];
  counts: CountRef[];
  facts: Ref[];
  people: Ref[];
  evidence: Ref[];
  transactions: Ref[];
}

export const CATEGORIES: Readonly<Record<EventCategory, { label: string; tone: PillTone | null }>> = {
  EVENT: { label: 'Event', tone: null },
  TESTIMONY: { label: 'Testimony', tone: 'amber' },
  PLEADING: { label: 'Pleading', tone: 'violet' },
  DISCOVERY: { label: 'Discovery', tone: 'slate' },
};

const MONTHS_SHORT = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'] as const;
export const MONTHS_LONG = [
  'January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December',
] as const;

/** "2024-07-19" (or a longer time) as "19 Jul 2024", read in UTC; null when it is no date. */
export function dayText(value: string | null | undefined): string | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})/.exec(value ?? '');
  if (!match) return null;
  const month = MONTHS_SHORT[Number(match[2]) - 1];
  if (!month) return null;
  return `${Number(match[3])} ${month} ${match[1]}`;
}

/** An event's date as the views show it: month, year and unknown precision keep the service's text. */
export function eventDate(event: Pick<EventView, 'occurredAt' | 'precision' | 'displayDate'>): string {
  if (!event.occurredAt) return 'Date unknown';
  if (event.precision === 'MONTH' || event.precision === 'YEAR' || event.precision === 'UNKNOWN') return event.displayDate;
  return dayText(event.occurredAt) ?? event.displayDate;
}

/** The heading of an event's month: "July 2024", or "Date unknown". */
export function monthHeading(occurredAt: string | null): string {
  const match = /^(\d{4})-(\d{2})/.exec(occurredAt ?? '');
  if (!match) return 'Date unknown';
  return `${MONTHS_LONG[Number(match[2]) - 1] ?? ''} ${match[1]}`;
}

export function isDisputedOrConflicting(event: Pick<EventView, 'disputed' | 'dateConflicts'>): boolean {
  return event.disputed || event.dateConflicts.length > 0;
}

/** A title in a label: at most 40 characters, a longer one cut to 39 and "…". */
export function labelTitle(title: string, max = 40): string {
  const chars = Array.from(title);
  return chars.length <= max ? title : `${chars.slice(0, max - 1).join('')}…`;
}

/** "Fact 12" for a label with digits; other labels as they are. */
export function factLabel(label: string): string {
  const digits = label.replace(/\D/g, '');
  return digits === '' ? label : `Fact ${Number(digits)}`;
}

export function countName(number: number): string {
  return `Count ${romanNumeral(number)}`;
}

/** Codes typed by the user: split at white space, commas and semicolons, upper case, each once. */
export function parseCodes(typed: string): string[] {
  const codes: string[] = [];
  for (const piece of typed.split(/[\s,;]+/)) {
    const code = piece.trim().toUpperCase();
    if (code !== '' && !codes.includes(code)) codes.push(code);
  }
  return codes;
}

/** "1 link", "3 links". */
export function linkCount(n: number, noun = 'link'): string {
  return `${n} ${n === 1 ? noun : `${noun}s`}`;
}

/** The links that go with deleted events: their evidence, facts, counts, people and transactions. */
export function eventLinks(events: ReadonlyArray<Pick<EventView, 'evidence' | 'facts' | 'counts' | 'people' | 'transactions'>>): number {
  return events.reduce(
    (sum, event) => sum + event.evidence.length + event.facts.length + event.counts.length + event.people.length + event.transactions.length,
    0,
  );
}

export function removedLinksText(n: number): string {
  return `${linkCount(n)} removed · linked records kept`;
}

/** The order of the table's Status column: disputed, conflicting, unconfirmed, confirmed. */
export function statusRank(event: Pick<EventView, 'disputed' | 'dateConflicts' | 'confirmed'>): number {
  if (event.disputed) return 0;
  if (event.dateConflicts.length > 0) return 1;
  return event.confirmed ? 3 : 2;
}

// ——— The case graph ———

export type NodeKind = 'PERSON' | 'EVIDENCE' | 'FACT' | 'COUNT';

export interface GraphNodeView {
  id: string;
  kind: NodeKind;
  label: string;
  sublabel: string | null;
  ref: { kind: string; id: string };
}

export interface GraphEdgeView {
  from: string;
  to: string;
  kind: LinkRelation;
  label: string | null;
}

export interface GraphView {
  nodes: GraphNodeView[];
  edges: GraphEdgeView[];
}

export const NODE_KINDS: ReadonlyArray<{ kind: NodeKind; title: string }> = [
  { kind: 'PERSON', title: 'People' },
  { kind: 'EVIDENCE', title: 'Evidence' },
  { kind: 'FACT', title: 'Facts' },
  { kind: 'COUNT', title: 'Counts' },
];

export const NODE_KIND_LABELS: Readonly<Record<NodeKind, string>> = {
  PERSON: 'Person',
  EVIDENCE: 'Evidence',
  FACT: 'Fact',
  COUNT: 'Count',
};

/** A node's label: "Count <roman>" for a count named by number, "Fact <digits>" for a fact. */
export function nodeLabel(kind: NodeKind, label: string, refId: string): string {
  if (kind === 'COUNT' && /^\d+$/.test(refId)) return countName(Number(refId));
  if (kind === 'FACT') return factLabel(label);
  return label;
}

// ——— Transactions ———

export type TransactionKindName =
  | 'FIAT_WIRE' | 'FIAT_ACH' | 'FIAT_CHECK' | 'INTERNAL_TRANSFER' | 'CRYPTO' | 'TOKEN_TRANSFER' | 'NODE_PURCHASE'
  | 'EQUITY' | 'LOAN' | 'GRANT' | 'COMMISSION' | 'ORDER' | 'INVOICE' | 'DELIVERY' | 'OTHER';

export type TransactionStatusName = 'DOCUMENTED' | 'ASSERTED' | 'UNVERIFIED' | 'MISSING_LINK';

export interface TransactionView {
  id: string;
  code: string;
  kind: TransactionKindName;
  occurredAt: string | null;
  dateNote: string | null;
  amount: string | null;
  currency: string | null;
  senderId: string | null;
  senderText: string | null;
  receiverId: string | null;
  receiverText: string | null;
  bank: string | null;
  accountRef: string | null;
  purpose: string | null;
  status: TransactionStatusName;
  notes: string | null;
  evidence: Ref[];
  counts: CountRef[];
  facts: Ref[];
  people: Ref[];
  version: string;
}

export const TRANSACTION_KINDS: Readonly<Record<TransactionKindName, string>> = {
  FIAT_WIRE: 'Wire',
  FIAT_ACH: 'ACH',
  FIAT_CHECK: 'Check',
  INTERNAL_TRANSFER: 'Internal transfer',
  CRYPTO: 'Crypto',
  TOKEN_TRANSFER: 'Token transfer',
  NODE_PURCHASE: 'Node purchase',
  EQUITY: 'Equity',
  LOAN: 'Loan',
  GRANT: 'Grant',
  COMMISSION: 'Commission',
  ORDER: 'Order',
  INVOICE: 'Invoice',
  DELIVERY: 'Delivery',
  OTHER: 'Other',
};

/** The types the live service takes. */
export const LIVE_TRANSACTION_KINDS: readonly TransactionKindName[] = [
  'FIAT_WIRE', 'FIAT_ACH', 'FIAT_CHECK', 'INTERNAL_TRANSFER', 'CRYPTO', 'TOKEN_TRANSFER', 'NODE_PURCHASE',
  'EQUITY', 'LOAN', 'GRANT', 'COMMISSION', 'OTHER',
];

export const TRANSACTION_STATUSES: Readonly<Record<TransactionStatusName, { label: string; tone: PillTone }>> = {
  DOCUMENTED: { label: 'Documented', tone: 'green' },
  ASSERTED: { label: 'Asserted', tone: 'amber' },
  UNVERIFIED: { label: 'Unverified', tone: 'amber' },
  MISSING_LINK: { label: 'Missing link', tone: 'red' },
};

/** The sample case's client: a transaction received by it is coming in. */
export const SAMPLE_CLIENT_NAME = 'Harlow Foods, Inc.';

/** The other side of a transaction, seen from the client. */
export function counterparty(transaction: Pick<TransactionView, 'senderText' | 'receiverText'>): {
  incoming: boolean;
  name: string | null;
  tooltip: string;
} {
  const incoming = (transaction.receiverText ?? '').trim() === SAMPLE_CLIENT_NAME;
  return incoming
    ? { incoming, name: transaction.senderText, tooltip: 'To the client' }
    : { incoming, name: transaction.receiverText, tooltip: 'From the client' };
}

export function transactionLinks(rows: ReadonlyArray<Pick<TransactionView, 'evidence' | 'facts' | 'counts'>>): number {
  return rows.reduce((sum, row) => sum + row.evidence.length + row.facts.length + row.counts.length, 0);
}

// ——— Damages ———

export type DamageCategoryName =
  | 'UNPAID_LOANS' | 'INTEREST' | 'LATE_FEES' | 'ASSET_VALUE' | 'EQUITY_VALUE' | 'LOST_BUSINESS' | 'LOST_REVENUE'
  | 'REPUTATIONAL' | 'COMPANY_DERIVATIVE' | 'FIDUCIARY_DUTY' | 'DEFAMATION' | 'LEGAL_EXPENSES' | 'UNPAID_INVOICE'
  | 'INCIDENTAL' | 'STATUTORY' | 'OTHER';

export const DAMAGE_CATEGORIES: Readonly<Record<DamageCategoryName, string>> = {
  UNPAID_LOANS: 'Unpaid loans',
  INTEREST: 'Interest',
  LATE_FEES: 'Late fees',
  ASSET_VALUE: 'Asset value',
  EQUITY_VALUE: 'Equity value',
  LOST_BUSINESS: 'Lost business',
  LOST_REVENUE: 'Lost revenue',
  REPUTATIONAL: 'Reputational',
  COMPANY_DERIVATIVE: 'Derivative',
  FIDUCIARY_DUTY: 'Fiduciary duty',
  DEFAMATION: 'Defamation',
  LEGAL_EXPENSES: 'Legal expenses',
  UNPAID_INVOICE: 'Unpaid invoice',
  INCIDENTAL: 'Incidental',
  STATUTORY: 'Statutory',
  OTHER: 'Other',
};

export const LIVE_DAMAGE_CATEGORIES: readonly DamageCategoryName[] = [
  'UNPAID_LOANS', 'INTEREST', 'LATE_FEES', 'ASSET_VALUE', 'EQUITY_VALUE', 'LOST_BUSINESS', 'LOST_REVENUE',
  'REPUTATIONAL', 'COMPANY_DERIVATIVE', 'FIDUCIARY_DUTY', 'DEFAMATION', 'LEGAL_EXPENSES', 'OTHER',
];

export interface DamageInput {
  ordinal: number;
  label: string;
  value: string;
  unit: string | null;
  evidence: Ref | null;
  note: string | null;
}

export interface DamageView {
  id: string;
  code: string;
  category: DamageCategoryName;
  claimantText: string | null;
  theory: string;
  calculation: string | null;
  formula: string | null;
  amountClaimed: string | null;
  amountMin: string | null;
  amountMax: string | null;
  currency: string;
  assumptions: string | null;
  expertNeeded: boolean;
  attorneyApproved: boolean;
  disclosureReady: boolean;
  notes: string | null;
  /** A line that multiplies other lines (trebling); the live service gives none. */
  computed: { multiplier: number; of: string[] } | null;
  version: string;
  counts: CountRef[];
  evidence: Ref[];
  witnesses: Ref[];
  inputs: DamageInput[];
}
