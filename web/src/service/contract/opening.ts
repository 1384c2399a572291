// Opening cases: the firms a user may open a case in, the reading of a pleading's caption, and
// the new case itself.
import { z } from 'zod';
import { lazily } from './lazily';
import { PracticeArea } from './enums';
import { Day, listOf, text, trimmed } from './notation';

export const FirmChoice = lazily(() => z.object({
  id: z.string(),
  name: z.string(),
  role: z.enum(['OWNER', 'MEMBER']).nullable(),
  canOpenCases: z.boolean(),
  empty: z.boolean(),
  practiceAreas: z.array(PracticeArea),
  litigation: z.boolean(),
}));
export type FirmChoice = z.infer<typeof FirmChoice>;

export const FirmList = lazily(() => listOf(FirmChoice));
export type FirmList = z.infer<typeof FirmList>;

export const CaptionReading = lazily(() => z.object({
  fields: z.object({
    name: z.string(),
    court: z.string(),
    caseNumber: z.string(),
    judge: z.string(),
    plaintiffs: z.string(),
    defendants: z.string(),
    juryDemand: z.boolean(),
  }),
  kind: z.string(),
  title: z.string().nullable(),
  scanned: z.boolean(),
  paragraphs: z.int(),
  counts: z.int(),
}));
export type CaptionReading = z.infer<typeof CaptionReading>;

/** A new case, either from a pleading's caption or from the form. */
export const CaseCreateBody = lazily(() => z.discriminatedUnion('from', [
  z.strictObject({
    from: z.literal('pleading'),
    name: trimmed(1, 200),
    plaintiffs: trimmed(1, 600),
    defendants: trimmed(1, 600),
    side: z.enum(['PLAINTIFF', 'DEFENDANT']),
    court: trimmed(0, 300).default(''),
    caseNumber: trimmed(0, 120).default(''),
    judge: trimmed(0, 160).default(''),
    juryDemand: z.boolean().default(false),
  }),
  z.strictObject({
    from: z.literal('form'),
    practiceArea: PracticeArea.optional(),
    name: trimmed(1, 200),
    caption: trimmed(0, 1000).nullable().optional(),
    clientId: text(0, 40).optional(),
    newClient: trimmed(1, 200).optional(),
    evidencePrefix: trimmed(0, 12),
    court: trimmed(0, 300).nullable().optional(),
    courtId: text(0, 80).nullable().optional(),
    caseNumber: trimmed(0, 120).nullable().optional(),
    judge: trimmed(0, 160).nullable().optional(),
    filedAt: Day.nullable().optional(),
    description: text(0, 4000).nullable().optional(),
  }),
]));
export type CaseCreateBody = z.input<typeof CaseCreateBody>;
