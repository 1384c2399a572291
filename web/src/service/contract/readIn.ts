// Pleading read-in: what the reading proposes, and what of it the user applies to the case.
import { z } from 'zod';
import { lazily } from './lazily';
import { text, Time } from './notation';

export const ReadModeQuery = lazily(() => z.object({ mode: z.enum(['apply', 'review']).default('apply') }));
export type ReadModeQuery = z.input<typeof ReadModeQuery>;

/**
 * What of a reading to apply: parties and people by name, counts by number, facts and dates
 * by their index in the proposal.
 */
export const Picks = lazily(() => z.strictObject({
  caseDetails: z.boolean(),
  pleading: z.boolean(),
  parties: z.array(text(0, 600)).max(500),
  counts: z.array(z.int()).max(500),
  people: z.array(text(0, 600)).max(2000),
  facts: z.array(z.int().min(0)).max(5000),
  dates: z.array(z.int().min(0)).max(5000),
  referenced: z.boolean(),
}));
export type Picks = z.input<typeof Picks>;

export const ApplyBody = lazily(() => z.strictObject({ picks: Picks }));
export type ApplyBody = z.input<typeof ApplyBody>;

export const AppliedCounts = lazily(() => z.object({
  caseDetails: z.array(z.string()),
  paragraphs: z.int(),
  parties: z.int(),
  counts: z.int(),
  elements: z.int(),
  people: z.int(),
  facts: z.int(),
  dates: z.int(),
  referenced: z.int(),
}));
export type AppliedCounts = z.infer<typeof AppliedCounts>;

export const Ingestion = lazily(() => z.object({
  ingestionId: z.string(),
  status: z.enum(['REVIEW', 'APPLIED', 'DISCARDED']),
  kind: z.string(),
  filename: z.string(),
  evidenceId: z.string().nullable(),
  createdAt: Time,
  proposal: z.json().nullable(),
  notes: z.array(z.string()),
  applied: AppliedCounts.nullable(),
}));
export type Ingestion = z.infer<typeof Ingestion>;
