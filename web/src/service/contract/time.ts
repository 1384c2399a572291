// Time and billing: entries, timer, expenses, rates, LEDES export and the presence ping.
import { z } from 'zod';
import { lazily } from './lazily';
import { Ref } from './chronology';
import { TimeSource, TimeStatus, UserRole } from './enums';
import { Day, listOf, text, Time, trimmed } from './notation';

export const DayRangeQuery = lazily(() => z.object({ from: Day.optional(), to: Day.optional() }));
export type DayRangeQuery = z.input<typeof DayRangeQuery>;

export const TimeEntry = lazily(() => z.object({
  id: z.string().nullable(),
  matterId: z.string(),
  userId: z.string(),
  userName: z.string(),
  userRole: UserRole,
  day: Day,
  startedAt: Time,
  endedAt: Time.nullable(),
  minutes: z.int(),
  narrative: z.string(),
  source: TimeSource,
  status: TimeStatus,
  billable: z.boolean(),
  rateCents: z.int().nullable(),
  taskCode: z.string().nullable(),
  activityCode: z.string().nullable(),
  approvedAt: Time.nullable(),
  exportedAt: Time.nullable(),
  updatedAt: Time.nullable(),
}));
export type TimeEntry = z.infer<typeof TimeEntry>;

export const TimeEntryList = lazily(() => listOf(TimeEntry));
export type TimeEntryList = z.infer<typeof TimeEntryList>;

export const TimerAnswer = lazily(() => z.object({
  entry: TimeEntry.nullable(),
  matterName: z.string().nullable(),
}));
export type TimerAnswer = z.infer<typeof TimerAnswer>;

export const TimePerson = lazily(() => z.object({ id: z.string(), name: z.string(), role: UserRole }));
export type TimePerson = z.infer<typeof TimePerson>;

export const TimePeopleList = lazily(() => listOf(TimePerson));
export type TimePeopleList = z.infer<typeof TimePeopleList>;

export const Expense = lazily(() => z.object({
  id: z.string(),
  userId: z.string(),
  userName: z.string(),
  day: Day,
  amountCents: z.int(),
  description: z.string(),
  code: z.string().nullable(),
  billable: z.boolean(),
  status: z.enum(['APPROVED', 'EXPORTED']),
  receipt: Ref.nullable(),
  createdAt: Time,
}));
export type Expense = z.infer<typeof Expense>;

export const ExpenseList = lazily(() => listOf(Expense));
export type ExpenseList = z.infer<typeof ExpenseList>;

export const Rate = lazily(() => z.object({
  id: z.string(),
  userId: z.string().nullable(),
  userName: z.string().nullable(),
  matterId: z.string().nullable(),
  centsPerHour: z.int(),
  effectiveFrom: Time,
  note: z.string().nullable(),
}));
export type Rate = z.infer<typeof Rate>;

export const RateList = lazily(() => listOf(Rate));
export type RateList = z.infer<typeof RateList>;

export const LedesQuery = lazily(() => z.object({ from: Day, to: Day }));
export type LedesQuery = z.input<typeof LedesQuery>;

/** The fields a time entry is written with. */
export const TimeEntryBody = lazily(() => z.object({
  day: Day,
  startedAt: Time.optional(),
  endedAt: Time.nullable().optional(),
  minutes: z.int().min(1).max(960),
  narrative: trimmed(1, 600),
  billable: z.boolean(),
  taskCode: text(0, 10).nullable().optional(),
  activityCode: text(0, 10).nullable().optional(),
}));
export type TimeEntryBody = z.input<typeof TimeEntryBody>;

export const TimeEntryCreateBody = lazily(() => z.strictObject({
  ...TimeEntryBody.shape,
  billable: z.boolean().default(true),
  userId: text(0, 40).optional(),
  source: TimeSource.default('MANUAL'),
}));
export type TimeEntryCreateBody = z.input<typeof TimeEntryCreateBody>;

export const TimeEntryEditBody = lazily(() => z.strictObject({
  day: Day.optional(),
  startedAt: TimeEntryBody.shape.startedAt,
  endedAt: TimeEntryBody.shape.endedAt,
  minutes: TimeEntryBody.shape.minutes.optional(),
  narrative: TimeEntryBody.shape.narrative.optional(),
  billable: z.boolean().optional(),
  taskCode: TimeEntryBody.shape.taskCode,
  activityCode: TimeEntryBody.shape.activityCode,
}));
export type TimeEntryEditBody = z.input<typeof TimeEntryEditBody>;

export const DayApprovalBody = lazily(() => z.strictObject({ entryIds: z.array(text(0, 40)).min(1).max(500) }));
export type DayApprovalBody = z.input<typeof DayApprovalBody>;

export const TimerStartBody = lazily(() => z.strictObject({ narrative: text(0, 600).default('') }));
export type TimerStartBody = z.input<typeof TimerStartBody>;

/** The fields an expense is written with. */
export const ExpenseBody = lazily(() => z.object({
  day: Day,
  amountCents: z.int().min(1).max(1_000_000_000),
  description: trimmed(1, 300),
  code: text(0, 10).nullable().optional(),
  billable: z.boolean(),
  receiptId: text(0, 40).nullable().optional(),
}));
export type ExpenseBody = z.input<typeof ExpenseBody>;

export const ExpenseCreateBody = lazily(() => z.strictObject({
  ...ExpenseBody.shape,
  billable: z.boolean().default(true),
}));
export type ExpenseCreateBody = z.input<typeof ExpenseCreateBody>;

export const ExpenseEditBody = lazily(() => z.strictObject({
  day: Day.optional(),
  amountCents: ExpenseBody.shape.amountCents.optional(),
  description: ExpenseBody.shape.description.optional(),
  code: ExpenseBody.shape.code,
  billable: z.boolean().optional(),
  receiptId: ExpenseBody.shape.receiptId,
}));
export type ExpenseEditBody = z.input<typeof ExpenseEditBody>;

export const RateCreateBody = lazily(() => z.strictObject({
  // No user means everyone in the firm; no matter means every case.
  userId: text(0, 40).nullable().default(null),
  matterId: text(0, 40).nullable().default(null),
  centsPerHour: z.int().min(1).max(500_000),
  effectiveFrom: Day.optional(),
  note: text(0, 200).nullable().optional(),
}));
export type RateCreateBody = z.input<typeof RateCreateBody>;

export const RateEditBody = lazily(() => z.strictObject({
  centsPerHour: z.int().min(1).max(500_000).optional(),
  effectiveFrom: Day.optional(),
  note: text(0, 200).nullable().optional(),
}));
export type RateEditBody = z.input<typeof RateEditBody>;

/** The activity ping from which the service captures time worked. */
export const PresencePingBody = lazily(() => z.strictObject({
  screen: text(1, 120),
  zone: text(0, 64).optional(),
}));
export type PresencePingBody = z.input<typeof PresencePingBody>;
