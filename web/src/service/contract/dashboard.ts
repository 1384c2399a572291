// The case dashboard, deadlines, the citation check and the office add-in's action log.
import { z } from 'zod';
import { lazily } from './lazily';
import { Band, ElementStatus, PracticeArea, Severity } from './enums';
import { Day, queryInt, text, Time } from './notation';

/** What an item on the dashboard is about, for linking to it. */
export const About = lazily(() => z.object({ kind: z.string(), id: z.string(), label: z.string() }));
export type About = z.infer<typeof About>;

export const Metric = lazily(() => z.object({
  key: z.enum(['evidence', 'witnesses', 'disclosure', 'damages', 'referenced', 'authentication']),
  label: z.string(),
  ratio: z.number().nullable(),
  numerator: z.int(),
  denominator: z.int(),
}));
export type Metric = z.infer<typeof Metric>;

export const CountHealth = lazily(() => z.object({
  id: z.string(),
  number: z.int(),
  title: z.string(),
  elementCount: z.int(),
  elementsSupported: z.int(),
  // The service may leave out a status that no element has.
  statuses: z.partialRecord(ElementStatus, z.int()),
  band: Band,
  factCount: z.int(),
  evidenceCount: z.int(),
  witnessCount: z.int(),
  missingEvidence: z.int(),
  unconfirmedTestimony: z.int(),
}));
export type CountHealth = z.infer<typeof CountHealth>;

export const DeadlineItem = lazily(() => z.object({
  id: z.string(),
  title: z.string(),
  dueAt: Day,
  confirmed: z.boolean(),
  overdue: z.boolean(),
  about: About.nullable(),
}));
export type DeadlineItem = z.infer<typeof DeadlineItem>;

export const TaskItem = lazily(() => z.object({
  id: z.string(),
  title: z.string(),
  assignee: z.string().nullable(),
  dueAt: Day.nullable(),
  deadline: z.string().nullable(),
  about: About.nullable(),
}));
export type TaskItem = z.infer<typeof TaskItem>;

export const ReviewItem = lazily(() => z.object({
  id: z.string(),
  agent: z.string(),
  kind: z.string(),
  title: z.string(),
  createdAt: Time,
}));
export type ReviewItem = z.infer<typeof ReviewItem>;

export const DraftItem = lazily(() => z.object({
  id: z.string(),
  title: z.string(),
  status: z.string(),
  updatedAt: Time,
}));
export type DraftItem = z.infer<typeof DraftItem>;

export const ActivityItem = lazily(() => z.object({
  id: z.string(),
  at: Time,
  actorLabel: z.string(),
  action: z.string(),
  entityLabel: z.string().nullable(),
  link: About.nullable(),
}));
export type ActivityItem = z.infer<typeof ActivityItem>;

export const Dashboard = lazily(() => z.object({
  matterId: z.string(),
  practiceArea: PracticeArea,
  today: Day,
  client: z.string().nullable(),
  lead: z.string().nullable(),
  juryDemand: z.boolean().nullable(),
  readiness: z
    .object({
      ratio: z.number().nullable(),
      band: Band,
      elements: z.object({ supported: z.int(), contradicted: z.int(), total: z.int() }),
      facts: z.object({ supported: z.int(), total: z.int() }),
      metrics: z.array(Metric),
    })
    .nullable(),
  counts: z.array(CountHealth).nullable(),
  gaps: z
    .object({
      open: z.int(),
      bySeverity: z.partialRecord(Severity, z.int()),
      top: z.array(
        z.object({
          id: z.string(),
          title: z.string(),
          severity: Severity,
          countNumber: z.int().nullable(),
          aiGenerated: z.boolean(),
        }),
      ),
    })
    .nullable(),
  money: z
    .object({
      currency: z.string(),
      claimed: z.string(),
      documented: z.string(),
      items: z.int(),
      documentedItems: z.int(),
    })
    .nullable(),
  deadlines: z.object({
    open: z.int(),
    overdue: z.int(),
    thisWeek: z.int(),
    next: DeadlineItem.nullable(),
    upcoming: z.array(DeadlineItem),
  }),
  tasks: z.object({ open: z.int(), done: z.int(), next: z.array(TaskItem) }),
  waiting: z.object({
    total: z.int(),
    flags: z.int(),
    privilege: z.int(),
    testimony: z.int(),
    suggestions: z.int(),
  }),
  review: z.object({ pending: z.int(), oldest: z.array(ReviewItem) }),
  evidence: z.int(),
  people: z.int(),
  drafting: z.array(DraftItem).nullable(),
  activity: z.object({
    days: z.array(z.int()),
    total: z.int(),
    recent: z.array(ActivityItem),
  }),
}));
export type Dashboard = z.infer<typeof Dashboard>;

export const Deadline = lazily(() => z.object({
  id: z.string(),
  matterId: z.string(),
  title: z.string(),
  dueAt: Time,
  explanation: z.string().nullable(),
  kind: z.enum(['deadline', 'discovery']),
  confirmed: z.boolean(),
  confirmedBy: z.object({ id: z.string(), name: z.string() }).nullable(),
  confirmedAt: Time.nullable(),
  doneAt: Time.nullable(),
}));
export type Deadline = z.infer<typeof Deadline>;

export const DEADLINE_INCLUDE_WORDS = ['done', 'unconfirmed', 'discovery'] as const;
export type DeadlineInclude = (typeof DEADLINE_INCLUDE_WORDS)[number];

/** What an absent `include` stands for. */
export const DEFAULT_DEADLINE_INCLUDE: readonly DeadlineInclude[] = ['unconfirmed', 'discovery'];

function isIncludeWord(word: string): word is DeadlineInclude {
  return (DEADLINE_INCLUDE_WORDS as readonly string[]).includes(word);
}

function includeList(include: string): string[] {
  return include
    .split(',')
    .map((word) => word.trim())
    .filter((word) => word !== '');
}

/** The kinds of deadline an `include` text asks for, each once; unknown words are left out. */
export function includedWords(include: string | undefined): DeadlineInclude[] {
  if (include === undefined) return [...DEFAULT_DEADLINE_INCLUDE];
  return [...new Set(includeList(include).filter(isIncludeWord))];
}

export const DeadlineQuery = lazily(() => z.object({
  from: Day.optional(),
  to: Day.optional(),
  include: text(0, 100)
    .superRefine((include, ctx) => {
      const unknown = includeList(include).filter((word) => !isIncludeWord(word));
      if (unknown.length > 0) {
        ctx.addIssue({
          code: 'custom',
          message: `include takes done, unconfirmed, discovery; not ${unknown.join(', ')}.`,
        });
      }
    })
    .optional(),
}));
export type DeadlineQuery = z.input<typeof DeadlineQuery>;

export const DeadlinePageQuery = lazily(() => DeadlineQuery.extend({
  cursor: text(0, 200).optional(),
  limit: queryInt(1, 500).default(200),
}));
export type DeadlinePageQuery = z.input<typeof DeadlinePageQuery>;

export const DeadlineList = lazily(() => z.object({ items: z.array(Deadline) }));
export type DeadlineList = z.infer<typeof DeadlineList>;

export const DeadlinePage = lazily(() => z.object({
  items: z.array(Deadline),
  nextCursor: z.string().nullable(),
}));
export type DeadlinePage = z.infer<typeof DeadlinePage>;

export const CitationCheckBody = lazily(() => z.object({
  matterId: text(0, 40),
  paragraphs: z
    .array(z.object({ i: z.int().min(0), text: z.string() }))
    .max(100_000),
}));
export type CitationCheckBody = z.input<typeof CitationCheckBody>;

export const CheckedCitation = lazily(() => z.object({
  // Where the citation sits: its paragraph and its span in that paragraph's text.
  para: z.int(),
  start: z.int(),
  end: z.int(),
  raw: z.string(),
  normalized: z.string().nullable(),
  status: z.enum(['verified', 'needs_review', 'unresolved']),
  issues: z.array(z.string()),
  authority: z
    .object({
      id: z.string(),
      fullCitation: z.string(),
      court: z.string().nullable(),
      decidedAt: Time.nullable(),
    })
    .nullable(),
  source: z.object({ provider: z.literal('courtlistener-bulk'), dataAsOf: Time.nullable() }),
}));
export type CheckedCitation = z.infer<typeof CheckedCitation>;

export const CitationCheck = lazily(() => z.object({
  checkedAt: Time,
  citations: z.array(CheckedCitation),
  coverage: z.object({ jurisdictions: z.array(z.string()), note: z.string() }),
}));
export type CitationCheck = z.infer<typeof CitationCheck>;

export const AddInActionBody = lazily(() => z.strictObject({
  matterId: text(0, 40),
  action: z.enum([
    'office.link',
    'office.insert.case-info',
    'office.insert.deadlines',
    'office.refresh',
    'office.comment',
    'office.export',
    'office.report',
  ]),
  host: z.enum(['word', 'excel']),
  count: z.int().min(0),
  itemIds: z.array(text(0, 100)).max(500).optional(),
}));
export type AddInActionBody = z.input<typeof AddInActionBody>;
