// People: witnesses, people, affidavits.
import { z } from 'zod';
import { lazily } from './lazily';
import { CodeRef, SourceRef } from './claims';
import {
  AffidavitStatus,
  ContradictionStatus,
  Designation,
  DisclosureStatus,
  FactStatus,
  KnowledgeBasis,
  LinkRelation,
  PartyKind,
  PartyRole,
  Privilege,
  QuestionCategory,
  SourceType,
  Stance,
  TestimonyStatus,
} from './enums';
import { listOf, text, Time, trimmed } from './notation';

export const WitnessRow = lazily(() => z.object({
  id: z.string(),
  fullName: z.string(),
  initials: z.string().nullable(),
  role: z.string().nullable(),
  organization: z.string().nullable(),
  designations: z.array(Designation),
  stance: Stance,
  disclosureStatus: DisclosureStatus,
  attorneyApproved: z.boolean(),
  facts: z.int(),
  evidence: z.int(),
  testimony: z.int().nullable(),
  contradictions: z.int(),
  affidavitStatus: AffidavitStatus.nullable(),
}));
export type WitnessRow = z.infer<typeof WitnessRow>;

export const WitnessList = lazily(() => listOf(WitnessRow));
export type WitnessList = z.infer<typeof WitnessList>;

export const SourcedStatement = lazily(() => z.object({ statement: z.string(), sources: z.array(SourceRef) }));
export type SourcedStatement = z.infer<typeof SourcedStatement>;

export const ExpectedTestimony = lazily(() => z.object({
  id: z.string(),
  subject: z.string(),
  summary: z.string(),
  basis: z.string(),
  sourceType: z.string(),
  knowledgeType: KnowledgeBasis,
  status: TestimonyStatus,
  evidence: z.array(CodeRef.extend({ relation: LinkRelation })),
}));
export type ExpectedTestimony = z.infer<typeof ExpectedTestimony>;

export const Question = lazily(() => z.object({
  id: z.string(),
  category: z.string(),
  question: z.string(),
  rationale: z.string().nullable(),
  status: z.string(),
  aiDrafted: z.boolean(),
  leading: z.boolean(),
  ordinal: z.int(),
  answer: z.string().nullable(),
  answeredAt: Time.nullable(),
  interviewId: z.string().nullable(),
}));
export type Question = z.infer<typeof Question>;

export const WitnessDetail = lazily(() => WitnessRow.extend({
  relationship: z.string().nullable(),
  address: z.string().nullable(),
  email: z.string().nullable(),
  phone: z.string().nullable(),
  contactSource: z.string().nullable(),
  contactVerified: z.boolean(),
  knowledge: z.array(
    z.object({
      id: z.string(),
      subject: z.string(),
      basis: z.string().nullable(),
      evidence: z.array(CodeRef),
      aiDrafted: z.boolean(),
      confirmedByWitness: z.boolean(),
      confirmedByAttorney: z.boolean(),
    }),
  ),
  counts: z.array(z.object({ id: z.string(), number: z.int(), title: z.string() })),
  factLinks: z.array(
    z.object({
      id: z.string(),
      code: z.string(),
      statement: z.string(),
      relation: LinkRelation,
      basis: KnowledgeBasis,
      factStatus: FactStatus,
    }),
  ),
  documents: z.array(
    z.object({
      id: z.string(),
      code: z.string(),
      title: z.string(),
      privilege: Privilege,
      linked: z.boolean(),
      canAuthenticate: z.boolean(),
    }),
  ),
  expectedTestimony: z.array(ExpectedTestimony).nullable(),
  contradictions: z.array(
    z.object({
      id: z.string(),
      code: z.string(),
      a: SourcedStatement,
      b: SourcedStatement,
      whyConflict: z.string(),
      status: ContradictionStatus,
    }),
  ),
  affidavits: z.array(
    z.object({
      id: z.string(),
      title: z.string(),
      status: AffidavitStatus,
      submittedAt: Time.nullable(),
    }),
  ),
  interviews: z
    .array(
      z.object({
        id: z.string(),
        occurredAt: Time.nullable(),
        interviewer: z.string().nullable(),
        location: z.string().nullable(),
        notes: z.string().nullable(),
        privileged: z.boolean(),
      }),
    )
    .nullable(),
  questions: z.array(Question).nullable(),
  version: z.string(),
}));
export type WitnessDetail = z.infer<typeof WitnessDetail>;

export const PersonRow = lazily(() => z.object({
  id: z.string(),
  fullName: z.string(),
  initials: z.string().nullable(),
  role: z.string().nullable(),
  organization: z.string().nullable(),
  partyRoles: z.array(PartyRole),
  identity: z.enum(['VERIFIED', 'UNVERIFIED', 'INITIALS_ONLY']),
  facts: z.int(),
  evidence: z.int(),
}));
export type PersonRow = z.infer<typeof PersonRow>;

export const Party = lazily(() => z.object({
  id: z.string(),
  name: z.string(),
  kind: PartyKind,
  role: PartyRole,
  personId: z.string().nullable(),
}));
export type Party = z.infer<typeof Party>;

export const PeopleList = lazily(() => listOf(PersonRow).extend({ parties: z.array(Party) }));
export type PeopleList = z.infer<typeof PeopleList>;

export const PersonDetail = lazily(() => PersonRow.extend({
  aliases: z.array(z.string()),
  email: z.string().nullable(),
  phone: z.string().nullable(),
  address: z.string().nullable(),
  verificationSource: z.string().nullable(),
  pseudonymRequired: z.boolean(),
  notes: z.string().nullable(),
  mentionedIn: z.array(z.object({ id: z.string(), code: z.string(), title: z.string() })),
  version: z.string(),
}));
export type PersonDetail = z.infer<typeof PersonDetail>;

export const AffidavitRow = lazily(() => z.object({
  id: z.string(),
  title: z.string(),
  witnessId: z.string().nullable(),
  witnessName: z.string(),
  status: AffidavitStatus,
  submittedAt: Time.nullable(),
  words: z.int(),
  reviewedBy: z.string().nullable(),
  updatedAt: Time,
}));
export type AffidavitRow = z.infer<typeof AffidavitRow>;

export const AffidavitList = lazily(() => listOf(AffidavitRow));
export type AffidavitList = z.infer<typeof AffidavitList>;

export const AffidavitDetail = lazily(() => AffidavitRow.extend({
  body: z.array(z.string()),
  authorEmail: z.string(),
  reviewedAt: Time.nullable(),
  reviewNote: z.string().nullable(),
  signedName: z.string().nullable(),
  signedPlace: z.string().nullable(),
  signedAt: Time.nullable(),
  signedHash: z.string().nullable(),
  signedClause: z.string().nullable(),
}));
export type AffidavitDetail = z.infer<typeof AffidavitDetail>;

export const WitnessCreateBody = lazily(() => z.object({
  id: text(0, 40).optional(),
  fullName: trimmed(1, 300),
  role: text(0, 300).nullable().optional(),
  organization: text(0, 300).nullable().optional(),
  stance: Stance.default('NEUTRAL'),
}));
export type WitnessCreateBody = z.input<typeof WitnessCreateBody>;

/** How to reach a person; part of the witness and person edit bodies. */
export const ContactFields = lazily(() => z.object({
  address: text(0, 600).nullable().optional(),
  email: text(0, 320).nullable().optional(),
  phone: text(0, 60).nullable().optional(),
}));
export type ContactFields = z.input<typeof ContactFields>;

export const WitnessEditBody = lazily(() => z.strictObject({
  ifVersion: text(0, 40).optional(),
  fullName: trimmed(1, 300).optional(),
  role: text(0, 300).nullable().optional(),
  organization: text(0, 300).nullable().optional(),
  relationship: text(0, 300).nullable().optional(),
  contactSource: text(0, 300).nullable().optional(),
  ...ContactFields.shape,
}));
export type WitnessEditBody = z.input<typeof WitnessEditBody>;

export const DesignationBody = lazily(() => z.strictObject({
  stance: Stance.optional(),
  disclosureStatus: DisclosureStatus,
  designations: z.array(Designation),
  attorneyApproved: z.boolean(),
}));
export type DesignationBody = z.input<typeof DesignationBody>;

export const QuestionCreateBody = lazily(() => z.object({
  id: text(0, 40).optional(),
  category: QuestionCategory,
  question: trimmed(1, 4000),
  rationale: text(0, 4000).nullable().optional(),
  leading: z.boolean().default(false),
  ordinal: z.int().min(0).max(100000).optional(),
  countId: text(0, 40).nullable().optional(),
}));
export type QuestionCreateBody = z.input<typeof QuestionCreateBody>;

export const QuestionMoveBody = lazily(() => z.strictObject({ ordinal: z.int().min(0).max(100000) }));
export type QuestionMoveBody = z.input<typeof QuestionMoveBody>;

export const ExpectedTestimonyBody = lazily(() => z.object({
  id: text(0, 40).optional(),
  subject: trimmed(1, 300),
  summary: trimmed(1, 8000),
  source: text(0, 2000).nullable().optional(),
  sourceType: SourceType.optional(),
  knowledgeType: KnowledgeBasis.optional(),
  status: TestimonyStatus.optional(),
}));
export type ExpectedTestimonyBody = z.input<typeof ExpectedTestimonyBody>;

export const ExpectedTestimonyStatusBody = lazily(() => z.strictObject({ status: TestimonyStatus }));
export type ExpectedTestimonyStatusBody = z.input<typeof ExpectedTestimonyStatusBody>;

export const PersonCreateBody = lazily(() => z.strictObject({
  id: text(0, 40).optional(),
  fullName: trimmed(1, 300),
  role: text(0, 300).nullable().optional(),
  organization: text(0, 300).nullable().optional(),
  email: text(0, 320).nullable().optional(),
  phone: text(0, 60).nullable().optional(),
}));
export type PersonCreateBody = z.input<typeof PersonCreateBody>;

export const PersonEditBody = lazily(() => z.strictObject({
  ifVersion: text(0, 40).optional(),
  fullName: trimmed(1, 300).optional(),
  role: text(0, 300).nullable().optional(),
  organization: text(0, 300).nullable().optional(),
  aliases: z.array(trimmed(1, 200)).max(20).optional(),
  notes: text(0, 8000).nullable().optional(),
  identityVerified: z.boolean().optional(),
  verificationSource: text(0, 2000).nullable().optional(),
  ...ContactFields.shape,
}));
export type PersonEditBody = z.input<typeof PersonEditBody>;

/** Gives a person known only by initials or a pseudonym their verified identity. */
export const PersonResolveBody = lazily(() => z.strictObject({
  fullName: trimmed(1, 300),
  verificationSource: trimmed(1, 2000),
  pseudonymRequired: z.boolean().default(false),
}));
export type PersonResolveBody = z.input<typeof PersonResolveBody>;

export const PersonMergeBody = lazily(() => z.strictObject({ intoId: text(0, 40) }));
export type PersonMergeBody = z.input<typeof PersonMergeBody>;

export const AffidavitReviewBody = lazily(() => z.strictObject({
  decision: z.enum(['REVIEWING', 'ACCEPT', 'RETURN']),
  reviewNote: text(0, 4000).nullable().optional(),
}));
export type AffidavitReviewBody = z.input<typeof AffidavitReviewBody>;
