// Chronology: timeline, transactions, damages, case graph.
import { z } from 'zod';
import { lazily } from './lazily';
import {
  DamageCategory,
  DatePrecision,
  LinkRelation,
  TransactionKind,
  TransactionStatus,
} from './enums';
import { Day, Dec2, Dec8, listOf, text, Time, trimmed } from './notation';

export const Ref = lazily(() => z.object({ id: z.string(), label: z.string() }));
export type Ref = z.infer<typeof Ref>;

export const CountRef = lazily(() => z.object({ id: z.string(), number: z.int() }));
export type CountRef = z.infer<typeof CountRef>;

export const TimelineEvent = lazily(() => z.object({
  id: z.string(),
  occurredAt: Time.nullable(),
  endAt: Time.nullable(),
  precision: DatePrecision,
  displayDate: z.string(),
  title: z.string(),
  description: z.string().nullable(),
  sourceNote: z.string().nullable(),
  aiGenerated: z.boolean(),
  confirmed: z.boolean(),
  dateConflicts: z.array(
    z.object({
      displayDate: z.string(),
      sources: z.array(z.object({ kind: z.string(), id: z.string(), label: z.string() })),
    }),
  ),
  counts: z.array(CountRef),
  facts: z.array(Ref),
  people: z.array(Ref),
  evidence: z.array(Ref),
  transactions: z.array(Ref),
}));
export type TimelineEvent = z.infer<typeof TimelineEvent>;

export const TimelineList = lazily(() => listOf(TimelineEvent));
export type TimelineList = z.infer<typeof TimelineList>;

export const Transaction = lazily(() => z.object({
  id: z.string(),
  code: z.string(),
  kind: TransactionKind,
  occurredAt: Time.nullable(),
  dateNote: z.string().nullable(),
  amount: z.string().nullable(),
  currency: z.string().nullable(),
  convertedAmount: z.string().nullable(),
  convertedCurrency: z.string().nullable(),
  senderId: z.string().nullable(),
  senderText: z.string().nullable(),
  receiverId: z.string().nullable(),
  receiverText: z.string().nullable(),
  senderWallet: z.string().nullable(),
  receiverWallet: z.string().nullable(),
  txHash: z.string().nullable(),
  chain: z.string().nullable(),
  exchange: z.string().nullable(),
  bank: z.string().nullable(),
  accountRef: z.string().nullable(),
  purpose: z.string().nullable(),
  status: TransactionStatus,
  notes: z.string().nullable(),
  evidence: z.array(Ref),
  counts: z.array(CountRef),
  facts: z.array(Ref),
  people: z.array(Ref),
  version: z.string(),
}));
export type Transaction = z.infer<typeof Transaction>;

export const TransactionList = lazily(() => listOf(Transaction));
export type TransactionList = z.infer<typeof TransactionList>;

export const Damage = lazily(() => z.object({
  id: z.string(),
  code: z.string(),
  category: DamageCategory,
  claimantId: z.string().nullable(),
  claimantText: z.string().nullable(),
  theory: z.string(),
  calculation: z.string().nullable(),
  formula: z.string().nullable(),
  amountClaimed: z.string().nullable(),
  amountMin: z.string().nullable(),
  amountMax: z.string().nullable(),
  currency: z.string(),
  calculatedAt: Time.nullable(),
  assumptions: z.string().nullable(),
  expertNeeded: z.boolean(),
  attorneyApproved: z.boolean(),
  disclosureReady: z.boolean(),
  notes: z.string().nullable(),
  counts: z.array(CountRef),
  evidence: z.array(Ref),
  witnesses: z.array(Ref),
  inputs: z.array(
    z.object({
      ordinal: z.int(),
      label: z.string(),
      value: z.string(),
      unit: z.string().nullable(),
      evidence: Ref.nullable(),
      note: z.string().nullable(),
    }),
  ),
  version: z.string(),
}));
export type Damage = z.infer<typeof Damage>;

export const DamageList = lazily(() => listOf(Damage));
export type DamageList = z.infer<typeof DamageList>;

export const GraphNode = lazily(() => z.object({
  id: z.string(),
  kind: z.enum(['PERSON', 'EVIDENCE', 'FACT', 'COUNT']),
  label: z.string(),
  sublabel: z.string().nullable(),
  ref: z.object({ kind: z.enum(['witness', 'evidence', 'fact', 'count']), id: z.string() }),
}));
export type GraphNode = z.infer<typeof GraphNode>;

export const GraphEdge = lazily(() => z.object({
  from: z.string(),
  to: z.string(),
  relation: LinkRelation,
  label: z.string().nullable(),
}));
export type GraphEdge = z.infer<typeof GraphEdge>;

export const CaseGraph = lazily(() => z.object({ nodes: z.array(GraphNode), edges: z.array(GraphEdge) }));
export type CaseGraph = z.infer<typeof CaseGraph>;

/** Evidence named by code; a code that names no item of the matter is refused. */
export const EvidenceCodes = lazily(() => z.array(trimmed(1, 60)).max(500));
export type EvidenceCodes = z.input<typeof EvidenceCodes>;

/** The fields a timeline event is written with. */
export const EventBody = lazily(() => z.object({
  occurredAt: Day.nullable().optional(),
  precision: DatePrecision.optional(),
  title: trimmed(1, 500),
  description: text(0, 8000).nullable().optional(),
  sourceNote: text(0, 2000).nullable().optional(),
  confirmed: z.boolean().optional(),
  evidenceCodes: EvidenceCodes.optional(),
  peopleIds: z.array(text(0, 40)).max(500).optional(),
}));
export type EventBody = z.input<typeof EventBody>;

export const EventCreateBody = EventBody;
export type EventCreateBody = z.input<typeof EventCreateBody>;

export const EventEditBody = lazily(() => z.strictObject({
  ...EventBody.shape,
  title: EventBody.shape.title.optional(),
}));
export type EventEditBody = z.input<typeof EventEditBody>;

/** The fields a transaction is written with. */
export const TransactionBody = lazily(() => z.object({
  kind: TransactionKind,
  status: TransactionStatus,
  occurredAt: Day.nullable().optional(),
  dateNote: text(0, 500).nullable().optional(),
  amount: Dec8.nullable().optional(),
  currency: text(0, 20).nullable().optional(),
  convertedAmount: Dec8.nullable().optional(),
  convertedCurrency: text(0, 20).nullable().optional(),
  senderText: text(0, 500).nullable().optional(),
  receiverText: text(0, 500).nullable().optional(),
  senderWallet: text(0, 200).nullable().optional(),
  receiverWallet: text(0, 200).nullable().optional(),
  txHash: text(0, 200).nullable().optional(),
  chain: text(0, 100).nullable().optional(),
  exchange: text(0, 200).nullable().optional(),
  bank: text(0, 200).nullable().optional(),
  accountRef: text(0, 200).nullable().optional(),
  purpose: text(0, 2000).nullable().optional(),
  notes: text(0, 8000).nullable().optional(),
  evidenceCodes: EvidenceCodes.optional(),
}));
export type TransactionBody = z.input<typeof TransactionBody>;

export const TransactionCreateBody = TransactionBody;
export type TransactionCreateBody = z.input<typeof TransactionCreateBody>;

export const TransactionEditBody = lazily(() => z.strictObject({
  ...TransactionBody.shape,
  kind: TransactionKind.optional(),
  status: TransactionStatus.optional(),
  ifVersion: text(0, 40).optional(),
}));
export type TransactionEditBody = z.input<typeof TransactionEditBody>;

export const DamageCreateBody = lazily(() => z.strictObject({
  category: DamageCategory,
  theory: trimmed(1, 8000),
  claimantId: text(0, 40).nullable().optional(),
  claimantText: text(0, 500).nullable().optional(),
  countNumbers: z.array(z.int()).max(200).default([]),
  expertNeeded: z.boolean().default(false),
  notes: text(0, 8000).nullable().optional(),
}));
export type DamageCreateBody = z.input<typeof DamageCreateBody>;

export const DamageEditBody = lazily(() => z.strictObject({
  ifVersion: text(0, 40).optional(),
  theory: trimmed(1, 8000).optional(),
  calculation: text(0, 8000).nullable().optional(),
  formula: text(0, 2000).nullable().optional(),
  assumptions: text(0, 8000).nullable().optional(),
  notes: text(0, 8000).nullable().optional(),
  amountClaimed: Dec2.nullable().optional(),
  amountMin: Dec2.nullable().optional(),
  amountMax: Dec2.nullable().optional(),
  expertNeeded: z.boolean().optional(),
  countNumbers: z.array(z.int()).max(200).optional(),
}));
export type DamageEditBody = z.input<typeof DamageEditBody>;

/** The fields one input of a damages calculation is written with. */
export const InputBody = lazily(() => z.object({
  label: trimmed(1, 300),
  value: trimmed(1, 300),
  unit: text(0, 60).nullable().optional(),
  evidenceCode: trimmed(0, 60).nullable().optional(),
  note: text(0, 2000).nullable().optional(),
}));
export type InputBody = z.input<typeof InputBody>;

export const InputCreateBody = lazily(() => z.strictObject({
  ...InputBody.shape,
  ordinal: z.int().min(1).max(10000).optional(),
}));
export type InputCreateBody = z.input<typeof InputCreateBody>;

export const InputEditBody = lazily(() => z.strictObject({
  label: InputBody.shape.label.optional(),
  value: InputBody.shape.value.optional(),
  unit: InputBody.shape.unit,
  evidenceCode: InputBody.shape.evidenceCode,
  note: InputBody.shape.note,
}));
export type InputEditBody = z.input<typeof InputEditBody>;

export const DamageApprovalBody = lazily(() => z.strictObject({
  attorneyApproved: z.boolean(),
  disclosureReady: z.boolean(),
}));
export type DamageApprovalBody = z.input<typeof DamageApprovalBody>;
