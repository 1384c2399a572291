// Discovery: gaps, requests, disclosures, productions, pleadings.
import { z } from 'zod';
import { lazily } from './lazily';
import { CountRef, Ref } from './chronology';
import { Gap } from './claims';
import {
  Direction,
  EvidenceType,
  FactStatus,
  GapKind,
  PleadingKind,
  Privilege,
  ProductionStatus,
  RequestKind,
  RequestStatus,
  ResponseKind,
  ServiceMethod,
  WorkStatus,
} from './enums';
import { Day, listOf, text, Time, trimmed } from './notation';

/** How a request for admission was answered. */
export const Admission = lazily(() => z.enum(['ADMITTED', 'DENIED', 'PARTIAL', 'UNABLE']));
export type Admission = z.infer<typeof Admission>;

export const GapListQuery = lazily(() => z.object({ status: WorkStatus.optional(), kind: GapKind.optional() }));
export type GapListQuery = z.input<typeof GapListQuery>;

export const GapRow = lazily(() => Gap.extend({
  count: Ref.nullable(),
  element: Ref.nullable(),
  fact: Ref.nullable(),
  person: Ref.nullable(),
  assignee: z.string().nullable(),
  resolvedAt: Time.nullable(),
}));
export type GapRow = z.infer<typeof GapRow>;

export const GapList = lazily(() => listOf(GapRow));
export type GapList = z.infer<typeof GapList>;

export const DiscoverySet = lazily(() => z.object({
  id: z.string(),
  direction: Direction,
  kind: RequestKind,
  title: z.string(),
  otherParty: z.string().nullable(),
  servedAt: Time.nullable(),
  servedBy: ServiceMethod.nullable(),
  dueAt: Time.nullable(),
  respondedAt: Time.nullable(),
  status: RequestStatus,
  statusLabel: z.string(),
  itemCount: z.int(),
  answeredCount: z.int(),
  objectedCount: z.int(),
  documentId: z.string().nullable(),
}));
export type DiscoverySet = z.infer<typeof DiscoverySet>;

export const DiscoverySetList = lazily(() => listOf(DiscoverySet));
export type DiscoverySetList = z.infer<typeof DiscoverySetList>;

export const DiscoverySetDetail = lazily(() => DiscoverySet.extend({
  notes: z.string().nullable(),
  items: z.array(
    z.object({
      id: z.string(),
      number: z.int(),
      text: z.string(),
      objections: z.string().nullable(),
      response: z.string().nullable(),
      admission: Admission.nullable(),
    }),
  ),
}));
export type DiscoverySetDetail = z.infer<typeof DiscoverySetDetail>;

export const Disclosure = lazily(() => z.object({
  rule: z.string(),
  readiness: z.object({
    a: z.object({
      peopleTotal: z.int(),
      peopleWithContact: z.int(),
      peopleWithSubjects: z.int(),
      peopleApproved: z.int(),
      trialWitnesses: z.int(),
      trialWitnessesWithTestimony: z.int(),
    }),
    b: z.object({ evidenceTotal: z.int(), evidenceProductionReady: z.int() }),
    c: z.object({ damagesTotal: z.int(), damagesDisclosureReady: z.int() }),
    d: z.object({ indemnityTotal: z.int(), indemnityResolved: z.int() }),
    e: z.object({ referencedTotal: z.int(), referencedResolved: z.int() }),
  }),
  draft: z.object({
    people: z.array(z.object({ name: z.string(), contact: z.string(), subjects: z.string() })),
    peopleAwaiting: z.int(),
    documents: z.array(
      z.object({ category: z.string(), count: z.int(), bates: z.string().nullable() }),
    ),
    damages: z.array(
      z.object({
        category: z.string(),
        theory: z.string(),
        amount: z.string(),
        computation: z.string(),
        support: z.string(),
      }),
    ),
    damagesAwaiting: z.int(),
    insurance: z.array(
      z.object({ description: z.string(), party: z.string().nullable(), status: z.string() }),
    ),
  }),
}));
export type Disclosure = z.infer<typeof Disclosure>;

export const ProductionRow = lazily(() => z.object({
  id: z.string(),
  name: z.string(),
  recipient: z.string().nullable(),
  producedAt: Time.nullable(),
  batesBegin: z.string().nullable(),
  batesEnd: z.string().nullable(),
  documents: z.int(),
  pages: z.int(),
  withheld: z.int(),
}));
export type ProductionRow = z.infer<typeof ProductionRow>;

export const ProductionList = lazily(() => listOf(ProductionRow));
export type ProductionList = z.infer<typeof ProductionList>;

export const ProductionDetail = lazily(() => ProductionRow.extend({
  notes: z.string().nullable(),
  items: z.array(
    z.object({
      id: z.string(),
      evidenceId: z.string(),
      code: z.string(),
      description: z.string(),
      privilege: Privilege,
      custodian: z.string().nullable(),
      dateCreated: Time.nullable(),
      type: EvidenceType,
      pages: z.int().nullable(),
      batesBegin: z.string().nullable(),
      batesEnd: z.string().nullable(),
      withheld: z.boolean(),
    }),
  ),
  privilegeLog: z.array(
    z.object({
      id: z.string(),
      evidenceId: z.string(),
      code: z.string(),
      bates: z.string().nullable(),
      dateCreated: Time.nullable(),
      privilege: Privilege,
      description: z.string().nullable(),
    }),
  ),
}));
export type ProductionDetail = z.infer<typeof ProductionDetail>;

export const PleadingRow = lazily(() => z.object({
  id: z.string(),
  title: z.string(),
  kind: PleadingKind,
  filedAt: Time.nullable(),
  court: z.string().nullable(),
  docketNo: z.string().nullable(),
  paragraphs: z.int(),
  respondsTo: Ref.nullable(),
  evidenceId: z.string().nullable(),
}));
export type PleadingRow = z.infer<typeof PleadingRow>;

export const PleadingList = lazily(() => listOf(PleadingRow));
export type PleadingList = z.infer<typeof PleadingList>;

export const ParagraphResponse = lazily(() => z.object({
  kind: ResponseKind,
  confirmed: z.boolean(),
  pleading: Ref,
  number: z.string().nullable(),
  text: z.string().nullable(),
  note: z.string().nullable(),
}));
export type ParagraphResponse = z.infer<typeof ParagraphResponse>;

export const PleadingDetail = lazily(() => PleadingRow.extend({
  notes: z.string().nullable(),
  paragraphList: z.array(
    z.object({
      id: z.string(),
      number: z.string(),
      ordinal: z.int(),
      page: z.int().nullable(),
      text: z.string(),
      defense: z.boolean(),
      counts: z.array(CountRef),
      facts: z.array(Ref),
      responses: z.array(ParagraphResponse),
      answers: z.object({ pleading: Ref, number: z.string() }).nullable(),
    }),
  ),
}));
export type PleadingDetail = z.infer<typeof PleadingDetail>;

export const MatrixRow = lazily(() => z.object({
  id: z.string(),
  code: z.string(),
  statement: z.string(),
  status: FactStatus,
  paragraphs: z.array(z.object({ id: z.string(), number: z.string() })),
  counts: z.array(z.int()),
  elements: z.array(z.object({ id: z.string(), title: z.string(), countNumber: z.int() })),
  supporting: z.array(Ref),
  contrary: z.array(Ref),
  witnesses: z.array(Ref),
  authenticated: z.boolean(),
  disclosure: z.array(ProductionStatus),
  openGaps: z.int(),
  timelineEvents: z.int(),
}));
export type MatrixRow = z.infer<typeof MatrixRow>;

export const PleadingMatrix = lazily(() => listOf(MatrixRow).extend({ paragraphsWithoutFacts: z.int() }));
export type PleadingMatrix = z.infer<typeof PleadingMatrix>;

const Paragraph = lazily(() => z.object({ id: z.string(), number: z.string(), text: z.string() }));

export const ResponseRow = lazily(() => z.object({
  answer: Ref,
  complaint: Ref,
  allegation: Paragraph,
  response: Paragraph.nullable(),
  kind: z.union([ResponseKind, z.literal('NOT_ANSWERED')]),
  confirmed: z.boolean(),
  note: z.string().nullable(),
}));
export type ResponseRow = z.infer<typeof ResponseRow>;

export const PleadingResponses = lazily(() => listOf(ResponseRow).extend({
  defenses: z.array(Paragraph.extend({ answer: Ref })),
}));
export type PleadingResponses = z.infer<typeof PleadingResponses>;

export const RequestItem = lazily(() => z.object({
  number: z.int().min(1).max(100000),
  text: trimmed(1, 20000),
}));
export type RequestItem = z.input<typeof RequestItem>;

export const SetCreateBody = lazily(() => z.strictObject({
  direction: Direction,
  kind: RequestKind,
  title: trimmed(0, 300).nullable().optional(),
  otherParty: text(0, 300).nullable().optional(),
  servedAt: Day.nullable().optional(),
  servedBy: ServiceMethod.nullable().optional(),
  dueAt: Day.nullable().optional(),
  requests: z.array(RequestItem).max(2000).default([]),
}));
export type SetCreateBody = z.input<typeof SetCreateBody>;

export const SetEditBody = lazily(() => z.strictObject({
  title: trimmed(1, 300).optional(),
  otherParty: text(0, 300).nullable().optional(),
  servedAt: Day.nullable().optional(),
  servedBy: ServiceMethod.nullable().optional(),
  dueAt: Day.nullable().optional(),
  respondedAt: Day.nullable().optional(),
  notes: text(0, 4000).nullable().optional(),
}));
export type SetEditBody = z.input<typeof SetEditBody>;

export const SetItemsBody = lazily(() => z.strictObject({
  items: z
    .array(z.object({ text: trimmed(1, 20000) }))
    .min(1)
    .max(500),
}));
export type SetItemsBody = z.input<typeof SetItemsBody>;

export const SetItemEditBody = lazily(() => z.strictObject({
  text: trimmed(1, 20000).optional(),
  objections: text(0, 20000).nullable().optional(),
  response: text(0, 20000).nullable().optional(),
  admission: Admission.nullable().optional(),
}));
export type SetItemEditBody = z.input<typeof SetItemEditBody>;

export const ProductionCreateBody = lazily(() => z.strictObject({
  name: trimmed(1, 300),
  recipient: text(0, 300).nullable().optional(),
  notes: text(0, 4000).nullable().optional(),
}));
export type ProductionCreateBody = z.input<typeof ProductionCreateBody>;

export const ProductionItemsBody = lazily(() => z.strictObject({
  evidenceIds: z.array(text(0, 40)).min(1).max(2000),
}));
export type ProductionItemsBody = z.input<typeof ProductionItemsBody>;

/** Withholding an item needs the reason for the privilege log; releasing it takes nothing else. */
export const WithholdBody = lazily(() => z.discriminatedUnion('withheld', [
  z.strictObject({ withheld: z.literal(true), logReason: trimmed(1, 4000) }),
  z.strictObject({ withheld: z.literal(false) }),
]));
export type WithholdBody = z.input<typeof WithholdBody>;

/** Assigns Bates numbers: each is `prefix` and a number zero-padded to `width` digits. */
export const StampBody = lazily(() => z.strictObject({
  prefix: text(0, 40).default(''),
  width: z.int().min(1).max(12).default(6),
  start: z.int().min(1).max(999_999_999_999),
}));
export type StampBody = z.input<typeof StampBody>;

export const ProduceBody = lazily(() => z.strictObject({ producedAt: Day.nullable().optional() }));
export type ProduceBody = z.input<typeof ProduceBody>;

export const ResponseBody = lazily(() => z.strictObject({
  answerId: text(0, 40),
  kind: ResponseKind,
  note: text(0, 4000).nullable().optional(),
}));
export type ResponseBody = z.input<typeof ResponseBody>;

export const ResponseRemovalQuery = lazily(() => z.object({ answerId: text(0, 40) }));
export type ResponseRemovalQuery = z.input<typeof ResponseRemovalQuery>;

export const ParagraphCountLinkBody = lazily(() => z.strictObject({ countNumber: z.int() }));
export type ParagraphCountLinkBody = z.input<typeof ParagraphCountLinkBody>;

export const ParagraphFactLinkBody = lazily(() => z.strictObject({ factId: text(0, 40) }));
export type ParagraphFactLinkBody = z.input<typeof ParagraphFactLinkBody>;
