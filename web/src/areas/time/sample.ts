// The Time area without the service: two people on the sample case, their rates, four expenses,
// and time made when the page loads for today and the seven days before it, so that the day
// view always has a today, a yesterday to approve and billed weeks behind them.
import {
  conflict,
  defineSampleTable,
  evidenceRows,
  findRow,
  insertRow,
  invalid,
  isSampleCase,
  patchRow,
  removeRow,
  sampleMe,
  sampleTable,
} from '../../shared/sample';
import { MINUTE_MS } from '../../shared/time';
import {
  addDays,
  capturedId,
  dayOf,
  localDate,
  roundUpToSix,
  type Expense,
  type Rate,
  type RelatedItem,
  type TimeEntry,
  type TimePerson,
} from './model';

declare module '../../shared/sample/registry' {
  interface SampleTables {
    timeEntries: TimeEntry[];
    timeProposals: TimeEntry[];
    timeExpenses: Expense[];
    timeRates: Rate[];
  }
}

export const ONLY_DRAFTS = 'Only captured time can be changed. Unapprove it first.';
export const TIMER_RUNNING = 'A timer is already running.';
export const NO_TIMER = 'No timer is running.';

const MATTER = 'sample-harlow-v-brightline';

export const SAMPLE_PEOPLE: readonly TimePerson[] = Object.freeze([
  { id: sampleMe.id, name: sampleMe.name, role: 'LEAD_ATTORNEY' },
  { id: 'u-sample-marcus', name: 'Marcus Bell', role: 'PARALEGAL' },
]);

interface Narrative {
  text: string;
  minutes: number;
  task: string | null;
  activity: string | null;
  related: number | null;
  automatic?: string[];
}

const NARRATIVES: Readonly<Record<string, readonly Narrative[]>> = {
  [sampleMe.id]: [
    {
      text: 'Review Brightline’s temperature logs for trailer 2291',
      minutes: 84,
      task: 'L110',
      activity: 'A104',
      related: 0,
      automatic: ['Evidence: reefer unit failure at Dock 4 (38 min)', 'Evidence list (21 min)', 'Facts (25 min)'],
    },
    { text: 'Draft the reply to the counterclaim', minutes: 126, task: 'L210', activity: 'A103', related: null },
    { text: 'Call with Marcus Hale on the spoliation letter', minutes: 30, task: 'L120', activity: 'A106', related: 1 },
    { text: 'Calendar the expert report deadline', minutes: 12, task: null, activity: 'A111', related: null },
    { text: 'Prepare the outline for the Whitfield deposition', minutes: 96, task: 'L330', activity: 'A101', related: null },
  ],
  'u-sample-marcus': [
    { text: 'Organise the production set for initial disclosures', minutes: 108, task: 'L320', activity: 'A110', related: null },
    { text: 'Calendar deposition dates for the Brightline witnesses', minutes: 18, task: null, activity: null, related: null },
    {
      text: 'Index the dock inspection photographs',
      minutes: 66,
      task: 'L140',
      activity: 'A110',
      related: 2,
      automatic: ['Evidence list (40 min)', 'Add files (26 min)'],
    },
    { text: 'Check the carrier’s bills of lading against the invoices', minutes: 72, task: 'L110', activity: 'A104', related: null },
  ],
};

const RATES: readonly Rate[] = [
  {
    id: 'rate-1',
    userId: sampleMe.id,
    userName: sampleMe.name,
    matterId: MATTER,
    centsPerHour: 45_000,
    effectiveFrom: '2024-01-01',
    note: 'Agreed in the engagement letter',
  },
  { id: 'rate-2', userId: null, userName: null, matterId: null, centsPerHour: 18_500, effectiveFrom: '2024-01-01', note: 'Firm standard rate' },
];

function related(index: number | null): RelatedItem | null {
  if (index === null) return null;
  const row = evidenceRows()[index];
  return row ? { kind: 'evidence', id: row.id, label: row.code } : null;
}

/** The rate that prices a person's time on this case today. */
export function currentRate(userId: string): number | null {
  const rates = sampleTable('timeRates');
  const mine = rates.filter((rate) => rate.userId === userId && (rate.matterId === null || rate.matterId === MATTER));
  const pick = (list: Rate[]) =>
    [...list].sort((a, b) => (a.matterId ? 0 : 1) - (b.matterId ? 0 : 1) || (a.effectiveFrom < b.effectiveFrom ? 1 : -1))[0];
  return (pick(mine) ?? pick(rates.filter((rate) => rate.userId === null)))?.centsPerHour ?? null;
}

function personOf(userId: string): TimePerson {
  return SAMPLE_PEOPLE.find((person) => person.id === userId) ?? SAMPLE_PEOPLE[0]!;
}

function atLocal(day: string, minuteOfDay: number): string {
  const date = localDate(day);
  return new Date(date.getTime() + minuteOfDay * MINUTE_MS).toISOString();
}

/** The days with time: today and every weekday of the seven days before it, newest first. */
export function sampleDays(today: string): Array<{ day: string; age: number }> {
  const days: Array<{ day: string; age: number }> = [];
  for (let age = 0; age <= 7; age += 1) {
    const day = addDays(today, -age);
    const weekday = localDate(day).getDay();
    if (age > 0 && (weekday === 0 || weekday === 6)) continue;
    days.push({ day, age });
  }
  return days;
}

function statusFor(age: number, person: TimePerson): TimeEntry['status'] {
  if (age === 0 || (age === 1 && person.role === 'PARALEGAL')) return 'DRAFT';
  return age <= 4 ? 'APPROVED' : 'EXPORTED';
}

interface Generated {
  stored: TimeEntry[];
  proposed: TimeEntry[];
}

export function generateEntries(now: Date): Generated {
  const today = dayOf(now);
  const stored: TimeEntry[] = [];
  const proposed: TimeEntry[] = [];
  let n = 0;
  sampleDays(today).forEach(({ day, age }, dayIndex) => {
    SAMPLE_PEOPLE.forEach((person, personIndex) => {
      const list = NARRATIVES[person.id]!;
      const count = 1 + ((dayIndex + personIndex * 2) % 3);
      let start = 9 * 60 + personIndex * 30;
      for (let k = 0; k < count; k += 1) {
        const narrative = list[(dayIndex + k + personIndex) % list.length]!;
        const status = statusFor(age, person);
        const startedAt = atLocal(day, start);
        const endedAt = atLocal(day, start + narrative.minutes);
        start += narrative.minutes + 15;
        const automatic = narrative.automatic !== undefined;
        const decided = status === 'APPROVED' || status === 'EXPORTED';
        const entry: TimeEntry = {
          id: '',
          unsaved: false,
          userId: person.id,
          userName: person.name,
          userRole: person.role,
          day,
          startedAt,
          endedAt,
          minutes: narrative.minutes,
          narrative: narrative.text,
          source: automatic ? 'AUTOMATIC' : 'MANUAL',
          status,
          billable: !narrative.text.startsWith('Calendar'),
          rateCents: null,
          taskCode: narrative.task,
          activityCode: narrative.activity,
          relatesTo: related(narrative.related),
          approvedAt: decided ? atLocal(addDays(day, 1), 8 * 60) : null,
          approvedBy: decided ? sampleMe.name : null,
          exportedAt: status === 'EXPORTED' ? atLocal(addDays(day, 4), 8 * 60) : null,
          basis: narrative.automatic ?? [],
          updatedAt: endedAt,
        };
        if (automatic && age === 0) {
          // Today's captured time is the service's proposal until someone keeps it.
          proposed.push({ ...entry, id: capturedId(person.id, startedAt), unsaved: true });
        } else {
          n += 1;
          stored.push({ ...entry, id: `te-${n}` });
        }
      }
    });
  });
  return { stored, proposed };
}

defineSampleTable('timeRates', () => RATES.map((rate) => ({ ...rate })));
defineSampleTable('timeEntries', () =>
  generateEntries(new Date()).stored.map((entry) => (entry.status === 'DRAFT' ? entry : { ...entry, rateCents: currentRate(entry.userId) })),
);
defineSampleTable('timeProposals', () => generateEntries(new Date()).proposed);
defineSampleTable('timeExpenses', () => {
  const today = dayOf(new Date());
  const receipt = related(3);
  const expense = (id: string, age: number, userId: string, amountCents: number, description: string, code: string, billable: boolean, status: string): Expense => ({
    id,
    userId,
    userName: personOf(userId).name,
    day: addDays(today, -age),
    amountCents,
    description,
    code,
    billable,
    status,
    receipt: id === 'exp-2' ? receipt : null,
    createdAt: atLocal(addDays(today, -age), 17 * 60),
  });
  return [
    expense('exp-1', 6, sampleMe.id, 48_250, 'Court reporter for the Reyes deposition', 'E115', true, 'EXPORTED'),
    expense('exp-2', 3, 'u-sample-marcus', 12_740, 'Copies of the dock inspection binders', 'E101', true, 'APPROVED'),
    expense('exp-3', 2, sampleMe.id, 4_500, 'Courier to Brightline’s counsel', 'E107', true, 'APPROVED'),
    expense('exp-4', 1, sampleMe.id, 2_260, 'Working lunch with the client', 'E111', false, 'APPROVED'),
  ];
});

// Reads --------------------------------------------------------------------------------------------

const byStart = (a: TimeEntry, b: TimeEntry) => (a.startedAt < b.startedAt ? -1 : a.startedAt > b.startedAt ? 1 : 0);

function withRates(entry: TimeEntry): TimeEntry {
  // Captured and running time is priced at the rate of today until it is approved.
  return entry.status === 'DRAFT' || entry.status === 'RUNNING' ? { ...entry, rateCents: currentRate(entry.userId) } : entry;
}

function openProposals(): TimeEntry[] {
  const kept = new Set(sampleTable('timeEntries').map((entry) => `${entry.userId}:${entry.startedAt}`));
  return sampleTable('timeProposals').filter((entry) => !kept.has(`${entry.userId}:${entry.startedAt}`));
}

export function sampleEntries(matterId: string, from: string, to: string): { items: TimeEntry[]; total: number } {
  if (!isSampleCase(matterId)) return { items: [], total: 0 };
  const items = [...sampleTable('timeEntries'), ...openProposals()]
    .filter((entry) => entry.day >= from && entry.day <= to)
    .map(withRates)
    .sort(byStart);
  return { items, total: items.length };
}

export function sampleEntry(matterId: string, id: string): TimeEntry | null {
  if (!isSampleCase(matterId)) return null;
  const entry = sampleTable('timeEntries').find((candidate) => candidate.id === id);
  return entry ? withRates(entry) : null;
}

export function samplePeople(matterId: string): { items: TimePerson[]; total: number } {
  const items = isSampleCase(matterId) ? SAMPLE_PEOPLE.map((person) => ({ ...person })) : [];
  return { items, total: items.length };
}

export function sampleRates(matterId: string): { items: Rate[]; total: number } {
  const items = isSampleCase(matterId) ? sampleTable('timeRates') : [];
  return { items, total: items.length };
}

export function sampleExpenses(matterId: string, from: string, to: string): { items: Expense[]; total: number } {
  if (!isSampleCase(matterId)) return { items: [], total: 0 };
  const items = sampleTable('timeExpenses')
    .filter((expense) => expense.day >= from && expense.day <= to)
    .sort((a, b) => (a.day < b.day ? -1 : a.day > b.day ? 1 : 0));
  return { items, total: items.length };
}

export function sampleTimer(): { entry: TimeEntry | null; matterName: string | null } {
  const entry = sampleTable('timeEntries').find((candidate) => candidate.status === 'RUNNING') ?? null;
  return { entry: entry && { ...entry }, matterName: entry ? 'Harlow Foods v. Brightline Logistics' : null };
}

// Writes -------------------------------------------------------------------------------------------

export interface EntryFields {
  day: string;
  startedAt?: string;
  endedAt?: string | null;
  minutes: number;
  narrative: string;
  billable: boolean;
  taskCode?: string | null;
  activityCode?: string | null;
  relatesTo?: RelatedItem | null;
  userId?: string;
  source?: 'AUTOMATIC' | 'MANUAL';
}

export function sampleAddEntry(fields: EntryFields): TimeEntry {
  const person = personOf(fields.userId ?? sampleMe.id);
  const startedAt = fields.startedAt ?? atLocal(fields.day, 9 * 60);
  const proposal = sampleTable('timeProposals').find((entry) => entry.userId === person.id && entry.startedAt === startedAt);
  const entry = insertRow(
    sampleTable('timeEntries'),
    {
      unsaved: false,
      userId: person.id,
      userName: person.name,
      userRole: person.role,
      day: fields.day,
      startedAt,
      endedAt: fields.endedAt ?? null,
      minutes: fields.minutes,
      narrative: fields.narrative,
      source: fields.source ?? 'MANUAL',
      status: 'DRAFT',
      billable: fields.billable,
      rateCents: null,
      taskCode: fields.taskCode ?? null,
      activityCode: fields.activityCode ?? null,
      relatesTo: fields.relatesTo ?? null,
      approvedAt: null,
      approvedBy: null,
      exportedAt: null,
      basis: proposal?.basis ?? [],
      updatedAt: new Date().toISOString(),
    },
    'te',
  );
  return withRates(entry);
}

export function sampleEditEntry(id: string, changes: Partial<EntryFields>): TimeEntry {
  const entry = findRow(sampleTable('timeEntries'), id);
  if (entry.status !== 'DRAFT') throw conflict(ONLY_DRAFTS);
  const { userId: _user, source: _source, ...fields } = changes;
  return withRates(patchRow(sampleTable('timeEntries'), id, { ...fields, updatedAt: new Date().toISOString() } as Partial<TimeEntry>));
}

export function sampleDeleteEntry(id: string): null {
  const entry = findRow(sampleTable('timeEntries'), id);
  if (entry.status !== 'DRAFT') throw conflict(ONLY_DRAFTS);
  removeRow(sampleTable('timeEntries'), id);
  return null;
}

export function sampleApprove(day: string, entryIds: readonly string[], approve: boolean): null {
  const table = sampleTable('timeEntries');
  const chosen = entryIds.map((id) => findRow(table, id));
  const wanted = approve ? 'DRAFT' : 'APPROVED';
  if (chosen.some((entry) => entry.status !== wanted || entry.day !== day)) {
    throw conflict(approve ? ONLY_DRAFTS : 'Only approved time can be unapproved.');
  }
  for (const entry of chosen) {
    Object.assign(
      entry,
      approve
        ? { status: 'APPROVED', approvedAt: new Date().toISOString(), approvedBy: sampleMe.name, rateCents: currentRate(entry.userId) }
        : { status: 'DRAFT', approvedAt: null, approvedBy: null, rateCents: null },
    );
  }
  return null;
}

export function sampleStartTimer(narrative: string, now = new Date()): TimeEntry {
  if (sampleTable('timeEntries').some((entry) => entry.status === 'RUNNING')) throw conflict(TIMER_RUNNING);
  const entry = sampleAddEntry({ day: dayOf(now), startedAt: now.toISOString(), minutes: 0, narrative, billable: true });
  return withRates(patchRow(sampleTable('timeEntries'), entry.id, { status: 'RUNNING' }));
}

export function sampleStopTimer(now = new Date()): TimeEntry {
  const entry = sampleTable('timeEntries').find((candidate) => candidate.status === 'RUNNING');
  if (!entry) throw conflict(NO_TIMER);
  const elapsed = Math.max(0, now.getTime() - new Date(entry.startedAt).getTime()) / MINUTE_MS;
  Object.assign(entry, {
    status: 'DRAFT',
    endedAt: now.toISOString(),
    minutes: roundUpToSix(Math.round(elapsed)),
    day: dayOf(new Date(entry.startedAt)),
    updatedAt: now.toISOString(),
  });
  return withRates(entry);
}

export interface ExpenseFields {
  day: string;
  amountCents: number;
  description: string;
  code: string | null;
  billable: boolean;
}

export function sampleAddExpense(fields: ExpenseFields): Expense {
  return insertRow(
    sampleTable('timeExpenses'),
    { ...fields, userId: sampleMe.id, userName: sampleMe.name, status: 'APPROVED', receipt: null, createdAt: new Date().toISOString() },
    'exp',
  );
}

export function sampleEditExpense(id: string, changes: Partial<ExpenseFields>): Expense {
  const expense = findRow(sampleTable('timeExpenses'), id);
  if (expense.status === 'EXPORTED') throw conflict('Billed expenses can’t be changed.');
  return patchRow(sampleTable('timeExpenses'), id, changes as Partial<Expense>);
}

export function sampleDeleteExpense(id: string): null {
  const expense = findRow(sampleTable('timeExpenses'), id);
  if (expense.status === 'EXPORTED') throw conflict('Billed expenses can’t be changed.');
  removeRow(sampleTable('timeExpenses'), id);
  return null;
}

export interface RateFields {
  userId: string | null;
  matterId: string | null;
  centsPerHour: number;
  effectiveFrom: string;
  note: string | null;
}

function checkRate(cents: number | undefined): void {
  if (cents !== undefined && (!Number.isInteger(cents) || cents < 1 || cents > 500_000)) {
    throw invalid('An hourly rate is above 0 and at most $5,000.00.');
  }
}

export function sampleAddRate(fields: RateFields): Rate {
  checkRate(fields.centsPerHour);
  const person = fields.userId ? personOf(fields.userId) : null;
  return insertRow(sampleTable('timeRates'), { ...fields, userName: person?.name ?? null }, 'rate');
}

export function sampleEditRate(id: string, changes: Partial<RateFields>): Rate {
  checkRate(changes.centsPerHour);
  const patch: Partial<Rate> = { ...changes };
  if (changes.userId !== undefined) patch.userName = changes.userId ? personOf(changes.userId).name : null;
  return patchRow(sampleTable('timeRates'), id, patch);
}

export function sampleDeleteRate(id: string): null {
  removeRow(sampleTable('timeRates'), id);
  return null;
}

/** The items of the case an entry may relate to. */
export function sampleRelatable(): RelatedItem[] {
  return evidenceRows()
    .slice(0, 12)
    .map((row) => ({ kind: 'evidence', id: row.id, label: row.code }));
}
