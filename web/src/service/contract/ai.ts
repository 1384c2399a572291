// The AI assistant, agents, and the review queue of their suggestions.
import { z } from 'zod';
import { lazily } from './lazily';
import { SourceRef } from './claims';
import { JobStatus, SuggestionStatus } from './enums';
import { pageOf, queryInt, Sha256, text, Time, trimmed } from './notation';

export const AssistantQuestionBody = lazily(() => z.object({
  question: trimmed(3, 2000),
  conversationId: text(0, 40).nullable().optional(),
  focus: z
    .object({
      kind: z.enum(['witness', 'count', 'evidence', 'fact', 'damage', 'composer']),
      id: text(0, 40),
    })
    .nullable()
    .optional(),
  // The text of a firm-drive file, which the service does not hold, with its fingerprint.
  localContext: z
    .array(z.strictObject({ evidenceId: text(0, 40), sha256: Sha256, text: text(0, 200_000) }))
    .max(10)
    .optional(),
}));
export type AssistantQuestionBody = z.input<typeof AssistantQuestionBody>;

export const AgentRunBody = lazily(() => z.object({
  agent: text(0, 40),
  task: trimmed(4, 4000),
  countId: text(0, 40).optional(),
  personId: text(0, 40).optional(),
  evidenceId: text(0, 40).optional(),
  factId: text(0, 40).optional(),
}));
export type AgentRunBody = z.input<typeof AgentRunBody>;

export const AgentJob = lazily(() => z.object({
  id: z.string(),
  agent: z.string(),
  status: JobStatus,
  found: z.int().nullable(),
  nothingFound: z.string().nullable(),
  error: z.string().nullable(),
  queuedAt: Time,
  finishedAt: Time.nullable(),
}));
export type AgentJob = z.infer<typeof AgentJob>;

export const SuggestionQuery = lazily(() => z.object({
  status: SuggestionStatus.default('PENDING'),
  agent: text(0, 40).optional(),
  kind: text(0, 60).optional(),
  cursor: text(0, 200).optional(),
  limit: queryInt(1, 200).default(100),
}));
export type SuggestionQuery = z.input<typeof SuggestionQuery>;

export const Suggestion = lazily(() => z.object({
  id: z.string(),
  agent: z.string(),
  kind: z.string(),
  title: z.string(),
  rationale: z.string().nullable(),
  payload: z.json(),
  citations: z.array(SourceRef),
  status: SuggestionStatus,
  evidenceId: z.string().nullable(),
  tone: z.enum(['green', 'amber', 'red']),
  reasons: z.array(z.string()),
  held: z.object({ at: Time, note: z.string().nullable() }).nullable(),
  reviewedBy: z.string().nullable(),
  reviewedAt: Time.nullable(),
  reviewNote: z.string().nullable(),
  createdAt: Time,
}));
export type Suggestion = z.infer<typeof Suggestion>;

export const SuggestionList = lazily(() => pageOf(Suggestion));
export type SuggestionList = z.infer<typeof SuggestionList>;

export const ReviewNoteBody = lazily(() => z.object({ note: trimmed(0, 2000).nullable().optional() }));
export type ReviewNoteBody = z.input<typeof ReviewNoteBody>;

export const ReviewOutcome = lazily(() => z.object({ suggestion: Suggestion, outcome: z.string().nullable() }));
export type ReviewOutcome = z.infer<typeof ReviewOutcome>;

/** A source that an incoming suggestion cites. */
export const Citation = lazily(() => z.object({
  kind: z.enum(['EVIDENCE', 'PERSON']),
  id: text(1, 100),
  label: text(1, 200),
  page: z.int().positive().nullable().optional(),
  detail: text(0, 2000).nullable().optional(),
}));
export type Citation = z.input<typeof Citation>;

/** An evidence ("E:") or witness ("W:") source named by its code. */
export const SourceCode = lazily(() => z.string().regex(/^[EW]:[A-Za-z0-9_-]{1,100}$/));
export type SourceCode = z.input<typeof SourceCode>;

const intakeFields = () => ({
  externalRef: text(1, 200),
  title: text(1, 300),
  rationale: text(0, 4000).optional(),
  citations: z.array(Citation).min(1).max(20),
});

export const SuggestionIntakeBody = lazily(() => z.discriminatedUnion('kind', [
  z.object({
    kind: z.literal('CONTRADICTION'),
    ...intakeFields(),
    payload: z.object({
      statementA: text(1, 4000),
      sourcesA: z.array(SourceCode).max(10),
      statementB: text(1, 4000),
      sourcesB: z.array(SourceCode).max(10),
      whyConflict: text(1, 4000),
      innocentExplanation: text(0, 4000).optional(),
      severity: z.enum(['LOW', 'MEDIUM', 'HIGH']).optional(),
      detail: text(0, 4000).optional(),
    }),
  }),
  z.object({
    kind: z.literal('FACT_CANDIDATE'),
    ...intakeFields(),
    payload: z.object({
      detail: text(0, 4000).optional(),
      confidence: z.number().min(0).max(1).optional(),
    }),
  }),
]));
export type SuggestionIntakeBody = z.input<typeof SuggestionIntakeBody>;

export const IntakeAnswer = lazily(() => z.object({
  id: z.string(),
  status: z.string(),
  duplicate: z.boolean(),
}));
export type IntakeAnswer = z.infer<typeof IntakeAnswer>;
