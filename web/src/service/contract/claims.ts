// Claims: counts, elements, facts, issues, contradictions.
import { z } from 'zod';
import { lazily } from './lazily';
import {
  Band,
  ContradictionStatus,
  DisclosureStatus,
  ElementSource,
  ElementStatus,
  FactStatus,
  GapKind,
  IssueKind,
  KnowledgeBasis,
  LinkRelation,
  Severity,
  SourceKind,
  WorkStatus,
} from './enums';
import { Day, listOf, pageOf, queryInt, text, Time, trimmed } from './notation';

export const CodeRef = lazily(() => z.object({ id: z.string(), code: z.string() }));
export type CodeRef = z.infer<typeof CodeRef>;

export const NameRef = lazily(() => z.object({ id: z.string(), name: z.string() }));
export type NameRef = z.infer<typeof NameRef>;

/** Evidence linked to a fact, as the fact's lists show it. */
const LinkedEvidence = lazily(() => CodeRef.extend({ relation: LinkRelation, linkId: z.string() }));
/** A witness linked to a fact, as the fact's lists show it. */
const LinkedWitness = lazily(() => NameRef.extend({
  basis: KnowledgeBasis,
  relation: LinkRelation,
  linkId: z.string(),
}));

export const CountRow = lazily(() => z.object({
  id: z.string(),
  number: z.int(),
  title: z.string(),
  claimText: z.string(),
  assertedBy: z.array(z.string()),
  assertedAgainst: z.array(z.string()),
  paragraphs: z.array(z.string()),
  alternativeTo: z.int().nullable(),
  elementCount: z.int(),
  elementsSupported: z.int(),
  // The service may leave out a status that no element has.
  statuses: z.partialRecord(ElementStatus, z.int()),
  band: Band,
  allegationCount: z.int(),
  factCount: z.int(),
  evidenceCount: z.int(),
  witnessCount: z.int(),
  evidenceViaFacts: z.int(),
  witnessesViaFacts: z.int(),
  openGaps: z.int(),
  assessment: ElementStatus.nullable(),
}));
export type CountRow = z.infer<typeof CountRow>;

export const CountList = lazily(() => listOf(CountRow));
export type CountList = z.infer<typeof CountList>;

export const Gap = lazily(() => z.object({
  id: z.string(),
  kind: GapKind,
  title: z.string(),
  description: z.string(),
  suggestedAction: z.string().nullable(),
  severity: Severity,
  status: WorkStatus,
  aiGenerated: z.boolean(),
  countNumber: z.int().nullable(),
  elementId: z.string().nullable(),
  factId: z.string().nullable(),
  personId: z.string().nullable(),
  createdAt: Time,
}));
export type Gap = z.infer<typeof Gap>;

export const ElementRow = lazily(() => z.object({
  id: z.string(),
  countNumber: z.int(),
  countTitle: z.string(),
  ordinal: z.int(),
  title: z.string(),
  statement: z.string(),
  source: ElementSource,
  status: ElementStatus,
  allegationCount: z.int(),
  factCount: z.int(),
  evidenceCount: z.int(),
  witnessCount: z.int(),
  gapCount: z.int(),
  supportLevel: z.int(),
}));
export type ElementRow = z.infer<typeof ElementRow>;

export const ElementList = lazily(() => listOf(ElementRow));
export type ElementList = z.infer<typeof ElementList>;

export const ElementDetail = lazily(() => ElementRow.extend({
  attorneyAssessment: z.string().nullable(),
  assessedBy: z.string().nullable(),
  assessedAt: Time.nullable(),
  aiSuggestedStatus: ElementStatus.nullable(),
  confirmedBy: z.string().nullable(),
  confirmedAt: Time.nullable(),
  aiAnalysis: z.string().nullable(),
  authenticationNote: z.string().nullable(),
  allegationIds: z.array(z.string()),
  factIds: z.array(z.string()),
  witnessIds: z.array(z.string()),
  evidenceIds: z.array(z.string()),
  gapIds: z.array(z.string()),
}));
export type ElementDetail = z.infer<typeof ElementDetail>;

export const Allegation = lazily(() => z.object({
  id: z.string(),
  pleading: z.string(),
  filedAt: Time.nullable(),
  paragraph: z.string(),
  page: z.int().nullable(),
  text: z.string(),
  factIds: z.array(z.string()),
  elementIds: z.array(z.string()),
}));
export type Allegation = z.infer<typeof Allegation>;

export const CountFact = lazily(() => z.object({
  id: z.string(),
  code: z.string(),
  statement: z.string(),
  status: FactStatus,
  elementIds: z.array(z.string()),
  evidence: z.array(LinkedEvidence),
  witnesses: z.array(LinkedWitness),
}));
export type CountFact = z.infer<typeof CountFact>;

export const CountEvidence = lazily(() => z.object({
  id: z.string(),
  code: z.string(),
  title: z.string(),
  dateCreated: Time.nullable(),
  attached: z.boolean(),
  relation: LinkRelation.nullable(),
  elementIds: z.array(z.string()),
  factIds: z.array(z.string()),
}));
export type CountEvidence = z.infer<typeof CountEvidence>;

export const CountWitness = lazily(() => z.object({
  id: z.string(),
  name: z.string(),
  role: z.string().nullable(),
  designations: z.array(z.string()),
  disclosureStatus: DisclosureStatus,
  factIds: z.array(z.string()),
  elementIds: z.array(z.string()),
}));
export type CountWitness = z.infer<typeof CountWitness>;

export const CountDetail = lazily(() => CountRow.extend({
  theory: z.string().nullable(),
  notes: z.string().nullable(),
  elements: z.array(ElementDetail),
  allegations: z.array(Allegation),
  facts: z.array(CountFact),
  evidence: z.array(CountEvidence),
  witnesses: z.array(CountWitness),
  gaps: z.array(Gap),
}));
export type CountDetail = z.infer<typeof CountDetail>;

export const FactRow = lazily(() => z.object({
  id: z.string(),
  code: z.string(),
  statement: z.string(),
  status: FactStatus,
  occurredAt: Time.nullable(),
  dateNote: z.string().nullable(),
  counts: z.array(z.int()),
  elementIds: z.array(z.string()),
  paragraphs: z.array(z.string()),
  evidence: z.array(LinkedEvidence),
  witnesses: z.array(LinkedWitness),
  amount: z.string().nullable(),
  currency: z.string().nullable(),
}));
export type FactRow = z.infer<typeof FactRow>;

export const FactListQuery = lazily(() => z.object({
  cursor: text(0, 200).optional(),
  limit: queryInt(1, 500).default(200),
  status: FactStatus.optional(),
  q: text(0, 200).optional(),
  unsupported: z.literal('1').optional(),
}));
export type FactListQuery = z.input<typeof FactListQuery>;

export const FactList = lazily(() => pageOf(FactRow));
export type FactList = z.infer<typeof FactList>;

export const FactDetail = lazily(() => FactRow.extend({
  version: z.string(),
  attorneyNotes: z.string().nullable(),
  entities: z.array(z.string()),
  createdAt: Time,
  evidenceLinks: z.array(
    z.object({
      id: z.string(),
      linkId: z.string(),
      code: z.string(),
      title: z.string(),
      relation: LinkRelation,
      pinCite: z.string().nullable(),
      note: z.string().nullable(),
      confirmed: z.boolean(),
      aiConfidence: z.number().nullable(),
    }),
  ),
  allegations: z.array(
    z.object({ id: z.string(), pleading: z.string(), paragraph: z.string(), text: z.string() }),
  ),
  elements: z.array(
    z.object({
      id: z.string(),
      countNumber: z.int(),
      countTitle: z.string(),
      ordinal: z.int(),
      title: z.string(),
    }),
  ),
  gaps: z.array(z.object({ id: z.string(), title: z.string(), severity: Severity })),
  contradictions: z.array(CodeRef),
}));
export type FactDetail = z.infer<typeof FactDetail>;

export const IssueRow = lazily(() => z.object({
  id: z.string(),
  code: z.string(),
  kind: IssueKind,
  entityType: z.string(),
  entityId: z.string().nullable(),
  entityLabel: z.string().nullable(),
  countNumber: z.int().nullable(),
  title: z.string(),
  severity: Severity,
  status: WorkStatus,
  raisedBy: z.string(),
  createdAt: Time,
}));
export type IssueRow = z.infer<typeof IssueRow>;

export const IssueListQuery = lazily(() => z.object({ status: WorkStatus.optional() }));
export type IssueListQuery = z.input<typeof IssueListQuery>;

export const IssueList = lazily(() => listOf(IssueRow));
export type IssueList = z.infer<typeof IssueList>;

export const IssueDetail = lazily(() => IssueRow.extend({
  note: z.string(),
  resolution: z.string().nullable(),
  resolvedBy: z.string().nullable(),
  resolvedAt: Time.nullable(),
}));
export type IssueDetail = z.infer<typeof IssueDetail>;

export const SourceRef = lazily(() => z.object({
  kind: SourceKind,
  id: z.string(),
  label: z.string(),
  page: z.int().nullable().optional(),
  paragraph: z.string().nullable().optional(),
  detail: z.string().nullable().optional(),
}));
export type SourceRef = z.infer<typeof SourceRef>;

export const ContradictionRow = lazily(() => z.object({
  id: z.string(),
  code: z.string(),
  statementA: z.string(),
  statementB: z.string(),
  severity: Severity,
  status: ContradictionStatus,
  people: z.array(NameRef),
  createdAt: Time,
}));
export type ContradictionRow = z.infer<typeof ContradictionRow>;

export const ContradictionListQuery = lazily(() => z.object({ status: ContradictionStatus.optional() }));
export type ContradictionListQuery = z.input<typeof ContradictionListQuery>;

export const ContradictionList = lazily(() => listOf(ContradictionRow));
export type ContradictionList = z.infer<typeof ContradictionList>;

export const ContradictionDetail = lazily(() => ContradictionRow.extend({
  sourcesA: z.array(SourceRef),
  sourcesB: z.array(SourceRef),
  whyConflict: z.string(),
  innocentExplanation: z.string().nullable(),
  attorneyNote: z.string().nullable(),
  resolvedBy: z.string().nullable(),
  resolvedAt: Time.nullable(),
  foundByAgent: z.boolean(),
  facts: z.array(CodeRef),
}));
export type ContradictionDetail = z.infer<typeof ContradictionDetail>;

export const FactCreateBody = lazily(() => z.strictObject({
  statement: trimmed(1, 4000),
  status: FactStatus.default('ALLEGED'),
  occurredAt: Day.nullable().optional(),
  attorneyNotes: text(0, 8000).nullable().optional(),
  elementId: text(0, 40).nullable().optional(),
  countNumber: z.int().nullable().optional(),
  paragraphId: text(0, 40).nullable().optional(),
}));
export type FactCreateBody = z.input<typeof FactCreateBody>;

export const FactEditBody = lazily(() => z.strictObject({
  ifVersion: text(0, 40).optional(),
  statement: trimmed(1, 4000).optional(),
  status: FactStatus.optional(),
  occurredAt: Day.nullable().optional(),
  dateNote: text(0, 200).nullable().optional(),
  attorneyNotes: text(0, 8000).nullable().optional(),
}));
export type FactEditBody = z.input<typeof FactEditBody>;

export const FactEvidenceLinkBody = lazily(() => z.object({
  evidenceId: text(0, 40),
  relation: LinkRelation.default('SUPPORTS'),
  pinCite: text(0, 80).nullable().optional(),
  note: text(0, 2000).nullable().optional(),
}));
export type FactEvidenceLinkBody = z.input<typeof FactEvidenceLinkBody>;

export const FactEvidenceLink = lazily(() => z.object({
  linkId: z.string(),
  evidenceId: z.string(),
  code: z.string(),
  relation: LinkRelation,
  pinCite: z.string().nullable(),
  note: z.string().nullable(),
  confirmed: z.boolean(),
}));
export type FactEvidenceLink = z.infer<typeof FactEvidenceLink>;

export const FactWitnessLinkBody = lazily(() => z.object({
  personId: text(0, 40),
  relation: LinkRelation.default('SUPPORTS'),
  basis: KnowledgeBasis.default('UNKNOWN'),
  note: text(0, 2000).nullable().optional(),
}));
export type FactWitnessLinkBody = z.input<typeof FactWitnessLinkBody>;

export const FactWitnessLink = lazily(() => z.object({
  linkId: z.string(),
  personId: z.string(),
  name: z.string(),
  relation: LinkRelation,
  basis: KnowledgeBasis,
  note: z.string().nullable(),
  confirmed: z.boolean(),
}));
export type FactWitnessLink = z.infer<typeof FactWitnessLink>;

export const CountEditBody = lazily(() => z.strictObject({
  title: trimmed(1, 300).optional(),
  claimText: trimmed(1, 8000).optional(),
  theory: text(0, 8000).nullable().optional(),
  notes: text(0, 8000).nullable().optional(),
}));
export type CountEditBody = z.input<typeof CountEditBody>;

export const ElementEditBody = lazily(() => z.strictObject({
  status: ElementStatus.optional(),
  attorneyAssessment: text(0, 8000).nullable().optional(),
}));
export type ElementEditBody = z.input<typeof ElementEditBody>;

/** The fields a gap is written with; the create and edit bodies build on them. */
export const GapBody = lazily(() => z.object({
  kind: GapKind,
  title: trimmed(1, 300),
  description: trimmed(1, 8000),
  suggestedAction: text(0, 4000).nullable().optional(),
  severity: Severity,
  countNumber: z.int().nullable().optional(),
  elementId: text(0, 40).nullable().optional(),
  factId: text(0, 40).nullable().optional(),
  personId: text(0, 40).nullable().optional(),
}));
export type GapBody = z.input<typeof GapBody>;

export const GapCreateBody = lazily(() => z.strictObject({
  ...GapBody.shape,
  kind: GapKind.default('OTHER'),
  severity: Severity.default('MEDIUM'),
}));
export type GapCreateBody = z.input<typeof GapCreateBody>;

export const GapEditBody = lazily(() => z.strictObject({
  status: WorkStatus.optional(),
  kind: GapKind.optional(),
  title: GapBody.shape.title.optional(),
  description: GapBody.shape.description.optional(),
  suggestedAction: GapBody.shape.suggestedAction,
  severity: Severity.optional(),
  countNumber: GapBody.shape.countNumber,
  elementId: GapBody.shape.elementId,
  factId: GapBody.shape.factId,
  personId: GapBody.shape.personId,
}));
export type GapEditBody = z.input<typeof GapEditBody>;

export const IssueCreateBody = lazily(() => z.object({
  title: trimmed(1, 300),
  note: text(0, 4000).optional(),
  kind: IssueKind.default('OTHER'),
  severity: Severity.default('MEDIUM'),
}));
export type IssueCreateBody = z.input<typeof IssueCreateBody>;

export const IssueStatusBody = lazily(() => z.strictObject({
  status: WorkStatus,
  resolution: text(0, 4000).nullable().optional(),
}));
export type IssueStatusBody = z.input<typeof IssueStatusBody>;

export const ContradictionStatusBody = lazily(() => z.strictObject({
  status: ContradictionStatus,
  attorneyNote: text(0, 4000).nullable().optional(),
}));
export type ContradictionStatusBody = z.input<typeof ContradictionStatusBody>;
