// The chronology writes as the user makes them: each announced with its label and, where it
// can be taken back, put on the undo list. Every one refreshes every chronology query, also a
// write of several requests that fails part-way, so the lists show what was saved before it.
import { performOnce, performUndoable } from '../../shared/undo';
import { undoableCreate, undoableUpdate, type Changes } from '../../shared/undoable';
import {
  approveDamage,
  createDamage,
  createEvent,
  createInput,
  createTransaction,
  deleteDamage,
  deleteEvent,
  deleteInput,
  deleteTransaction,
  labelTitle,
  patchDamage,
  patchEvent,
  patchInput,
  patchTransaction,
  readDamage,
  refreshChronology,
  type DamageInput,
  type DamageView,
  type EventView,
  type SampleDamageBody,
  type SampleEventBody,
  type SampleInputBody,
  type SampleTransactionBody,
  type TransactionView,
} from './data';
import { madeInput, nextOrdinal } from './damages';

const refresh = () => refreshChronology();

/** Runs the steps one after another; a failure part-way still reads the chronology again. */
async function inTurn<T>(items: readonly T[], step: (item: T) => Promise<unknown>): Promise<void> {
  try {
    for (const item of items) await step(item);
  } catch (error) {
    await refreshChronology();
    throw error;
  }
}

// ——— Events ———

/** The fields of an event the form edits. */
export interface EventFields {
  occurredAt: string | null;
  precision: EventView['precision'];
  title: string;
  description: string | null;
  sourceNote: string | null;
  confirmed: boolean;
  evidenceCodes: string[];
  peopleIds: string[];
  /** Sample backend only. */
  category?: EventView['category'];
}

export function eventFields(event: EventView, withKind: boolean): EventFields {
  return {
    occurredAt: event.occurredAt,
    precision: event.precision,
    title: event.title,
    description: event.description,
    sourceNote: event.sourceNote,
    confirmed: event.confirmed,
    evidenceCodes: event.evidence.map((item) => item.label),
    peopleIds: event.people.map((person) => person.id),
    ...(withKind ? { category: event.category ?? 'EVENT' } : {}),
  };
}

export function addEvent(matterId: string, fields: EventFields): Promise<boolean> {
  const body: SampleEventBody = {
    ...fields,
    title: fields.title.trim(),
    description: fields.description?.trim() || null,
    sourceNote: fields.sourceNote?.trim() || null,
  };
  return undoableCreate({
    label: `Added “${labelTitle(body.title!)}”`,
    create: async () => (await createEvent(matterId, body)).id,
    remove: (id) => deleteEvent(matterId, id),
    refresh,
  });
}

export function editEvent(matterId: string, event: EventView, after: EventFields): Promise<boolean> {
  const trimmed: EventFields = {
    ...after,
    title: after.title.trim(),
    description: after.description?.trim() ?? null,
    sourceNote: after.sourceNote?.trim() ?? null,
  };
  return undoableUpdate<EventFields>({
    label: `Edited “${labelTitle(trimmed.title)}”`,
    before: eventFields(event, after.category !== undefined),
    after: trimmed,
    save: (changes) => patchEvent(matterId, event.id, changes as SampleEventBody),
    refresh,
  });
}

export function markDisputed(matterId: string, event: EventView, note: string): Promise<boolean> {
  const former = { disputed: event.disputed, disputeNote: event.disputeNote };
  return performUndoable({
    label: `Marked “${labelTitle(event.title)}” disputed`,
    run: () => patchEvent(matterId, event.id, { disputed: true, disputeNote: note.trim() || null }),
    undo: () => patchEvent(matterId, event.id, former),
    refresh,
  });
}

export function clearDispute(matterId: string, event: EventView): Promise<boolean> {
  const note = event.disputeNote;
  return performUndoable({
    label: `Cleared dispute on “${labelTitle(event.title)}”`,
    run: () => patchEvent(matterId, event.id, { disputed: false, disputeNote: null }),
    undo: () => patchEvent(matterId, event.id, { disputed: true, disputeNote: note }),
    refresh,
  });
}

export function deleteEventsLabel(events: ReadonlyArray<Pick<EventView, 'title'>>): string {
  return events.length === 1 ? `Deleted “${labelTitle(events[0]!.title)}”` : `Deleted ${events.length} events`;
}

export function deleteEvents(matterId: string, events: readonly EventView[]): Promise<boolean> {
  return performOnce(deleteEventsLabel(events), () => inTurn(events, (event) => deleteEvent(matterId, event.id)), refresh);
}

// ——— Transactions ———

export type TransactionFields = Required<Omit<SampleTransactionBody, 'ifVersion'>>;

export function transactionFields(row: TransactionView): TransactionFields {
  return {
    kind: row.kind,
    status: row.status,
    occurredAt: row.occurredAt,
    dateNote: row.dateNote,
    amount: row.amount,
    currency: row.currency,
    senderText: row.senderText,
    receiverText: row.receiverText,
    bank: row.bank,
    accountRef: row.accountRef,
    purpose: row.purpose,
    notes: row.notes,
    evidenceCodes: row.evidence.map((item) => item.label),
  };
}

/** Blank texts are saved as absent: left out of a new record, null where a stored one had a value. */
function tidy<T extends Record<string, unknown>>(fields: T): T {
  const out: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(fields)) out[key] = typeof value === 'string' ? value.trim() || null : value;
  return out as T;
}

export function addTransaction(matterId: string, fields: TransactionFields): Promise<boolean> {
  const body = Object.fromEntries(Object.entries(tidy(fields)).filter(([, value]) => value !== null)) as SampleTransactionBody;
  return undoableCreate({
    label: 'Added a transaction',
    create: async () => (await createTransaction(matterId, body)).id,
    remove: (id) => deleteTransaction(matterId, id),
    refresh,
  });
}

export function editTransaction(matterId: string, row: TransactionView, after: TransactionFields): Promise<boolean> {
  return undoableUpdate<TransactionFields>({
    label: `Edited ${row.code}`,
    before: { ...transactionFields(row), version: row.version } as TransactionFields,
    after: tidy(after),
    save: (changes, ifVersion) =>
      patchTransaction(matterId, row.id, { ...(changes as SampleTransactionBody), ...(ifVersion ? { ifVersion } : {}) }),
    refresh,
  });
}

export function deleteTransactionsLabel(rows: ReadonlyArray<Pick<TransactionView, 'code'>>): string {
  return rows.length === 1 ? `Deleted ${rows[0]!.code}` : `Deleted ${rows.length} transactions`;
}

export function deleteTransactions(matterId: string, rows: readonly TransactionView[]): Promise<boolean> {
  return performOnce(deleteTransactionsLabel(rows), () => inTurn(rows, (row) => deleteTransaction(matterId, row.id)), refresh);
}

// ——— Damages ———

export interface NewDamageFields {
  category: DamageView['category'];
  theory: string;
  claimantText: string;
  countNumbers: number[];
  expertNeeded: boolean;
  notes: string;
}

export function addDamage(matterId: string, fields: NewDamageFields): Promise<boolean> {
  const body: SampleDamageBody = {
    category: fields.category,
    theory: fields.theory.trim(),
    claimantText: fields.claimantText.trim() || null,
    countNumbers: fields.countNumbers,
    expertNeeded: fields.expertNeeded,
    notes: fields.notes.trim() || null,
  };
  return undoableCreate({
    label: `Added “${labelTitle(body.theory!)}”`,
    create: async () => (await createDamage(matterId, body)).id,
    remove: (id) => deleteDamage(matterId, id),
    refresh,
  });
}

/** The fields the Edit form changes. */
export interface DamageFields {
  theory: string;
  calculation: string | null;
  formula: string | null;
  amountClaimed?: string | null;
  amountMin: string | null;
  amountMax: string | null;
  assumptions: string | null;
  expertNeeded: boolean;
  notes: string | null;
  countNumbers: number[];
  multiplier?: number;
  appliesTo?: string[];
}

export function damageFields(line: DamageView): DamageFields {
  return {
    theory: line.theory,
    calculation: line.calculation,
    formula: line.formula,
    amountClaimed: line.amountClaimed,
    amountMin: line.amountMin,
    amountMax: line.amountMax,
    assumptions: line.assumptions,
    expertNeeded: line.expertNeeded,
    notes: line.notes,
    countNumbers: line.counts.map((count) => count.number),
    ...(line.computed ? { multiplier: line.computed.multiplier, appliesTo: [...line.computed.of] } : {}),
  };
}

function saveLine(matterId: string, line: DamageView) {
  return (changes: Changes<DamageFields>, ifVersion: string | undefined) =>
    patchDamage(matterId, line.id, { ...(changes as SampleDamageBody), ...(ifVersion ? { ifVersion } : {}) });
}

export function editDamage(matterId: string, line: DamageView, after: DamageFields, label = `Edited ${line.code}`): Promise<boolean> {
  return undoableUpdate<DamageFields>({
    label,
    before: { ...damageFields(line), version: line.version } as DamageFields,
    after: tidy(after as unknown as Record<string, unknown>) as unknown as DamageFields,
    save: saveLine(matterId, line),
    refresh,
  });
}

export function applyCalculatedFigure(matterId: string, line: DamageView, value: string): Promise<boolean> {
  return undoableUpdate<{ amountClaimed: string | null }>({
    label: `Set ${line.code} to the calculated figure`,
    before: { amountClaimed: line.amountClaimed, version: line.version } as { amountClaimed: string | null },
    after: { amountClaimed: value },
    save: (changes, ifVersion) => patchDamage(matterId, line.id, { ...changes, ...(ifVersion ? { ifVersion } : {}) }),
    refresh,
  });
}

/** One row of the Inputs form; `ordinal` is absent for a new input. */
export interface InputRow {
  ordinal?: number;
  label: string;
  value: string;
  unit: string;
  evidenceCode: string;
  note: string;
}

interface InputFields {
  label: string;
  value: string;
  unit: string | null;
  evidenceCode: string | null;
  note: string | null;
}

function storedFields(input: DamageInput): InputFields {
  return {
    label: input.label,
    value: input.value,
    unit: input.unit,
    evidenceCode: input.evidence?.label ?? null,
    note: input.note,
  };
}

/** Texts trimmed; blank units and notes absent; codes upper case. */
export function rowFields(row: InputRow): InputFields {
  return {
    label: row.label.trim(),
    value: row.value.trim(),
    unit: row.unit.trim() || null,
    evidenceCode: row.evidenceCode.trim().toUpperCase() || null,
    note: row.note.trim() || null,
  };
}

function inputChanges(before: InputFields, after: InputFields): Partial<InputFields> {
  const changes: Partial<InputFields> = {};
  for (const key of Object.keys(after) as Array<keyof InputFields>) {
    if (before[key] !== after[key]) (changes as Record<string, unknown>)[key] = after[key];
  }
  return changes;
}

export interface InputPlan {
  removed: DamageInput[];
  edited: Array<{ ordinal: number; changes: Partial<InputFields>; former: Partial<InputFields> }>;
  added: Array<InputFields & { ordinal: number }>;
  /** The claimed amount to set, when it changes. */
  amount?: { to: string | null; from: string | null };
}

/** What saving the Inputs form sends: removals, edits, additions (each new ordinal one above the last), then the amount. */
export function planInputs(line: DamageView, rows: readonly InputRow[], amount: string | null | undefined): InputPlan {
  const kept = new Set(rows.flatMap((row) => (row.ordinal === undefined ? [] : [row.ordinal])));
  const removed = line.inputs.filter((input) => !kept.has(input.ordinal));
  const edited: InputPlan['edited'] = [];
  for (const row of rows) {
    if (row.ordinal === undefined) continue;
    const input = line.inputs.find((candidate) => candidate.ordinal === row.ordinal);
    if (!input) continue;
    const before = storedFields(input);
    const changes = inputChanges(before, rowFields(row));
    if (Object.keys(changes).length === 0) continue;
    const former: Partial<InputFields> = {};
    for (const key of Object.keys(changes) as Array<keyof InputFields>) (former as Record<string, unknown>)[key] = before[key];
    edited.push({ ordinal: row.ordinal, changes, former });
  }
  let ordinal = nextOrdinal([...line.inputs.map((input) => input.ordinal), ...kept]) - 1;
  const added = rows
    .filter((row) => row.ordinal === undefined)
    .map((row) => {
      ordinal += 1;
      return { ...rowFields(row), ordinal };
    });
  const plan: InputPlan = { removed, edited, added };
  if (amount !== undefined && amount !== line.amountClaimed) plan.amount = { to: amount, from: line.amountClaimed };
  return plan;
}

function inputBody(input: InputFields & { ordinal?: number }): SampleInputBody {
  return {
    label: input.label,
    value: input.value,
    unit: input.unit,
    evidenceCode: input.evidenceCode,
    note: input.note,
    ...(input.ordinal !== undefined ? { ordinal: input.ordinal } : {}),
  };
}

/**
 * Saves the Inputs form: the removed inputs deleted, the edited ones patched, the new ones
 * posted, one at a time and in that order, then the claimed amount. Undo deletes what was made
 * (under the ordinal the service gave it), restores the edited and removed ones and the amount.
 */
export function saveInputs(matterId: string, line: DamageView, rows: readonly InputRow[], amount: string | null | undefined): Promise<boolean> {
  const plan = planInputs(line, rows, amount);
  if (plan.removed.length + plan.edited.length + plan.added.length === 0 && !plan.amount) return Promise.resolve(true);
  let made: number[] = [];

  const post = async (input: InputFields & { ordinal: number }) => {
    const before = (await readDamage(matterId, line.id)).inputs;
    const answer = await createInput(matterId, line.id, inputBody(input));
    const after = answer?.inputs ?? (await readDamage(matterId, line.id)).inputs;
    return madeInput(before, after)?.ordinal ?? input.ordinal;
  };

  const run = async () => {
    made = [];
    try {
      for (const input of plan.removed) await deleteInput(matterId, line.id, input.ordinal);
      for (const edit of plan.edited) await patchInput(matterId, line.id, edit.ordinal, edit.changes);
      for (const input of plan.added) made.push(await post(input));
      if (plan.amount) await patchDamage(matterId, line.id, { amountClaimed: plan.amount.to });
    } catch (error) {
      await refreshChronology();
      throw error;
    }
  };

  const undo = async () => {
    try {
      if (plan.amount) await patchDamage(matterId, line.id, { amountClaimed: null });
      for (const ordinal of made) await deleteInput(matterId, line.id, ordinal);
      for (const edit of plan.edited) await patchInput(matterId, line.id, edit.ordinal, edit.former);
      for (const input of plan.removed) await createInput(matterId, line.id, inputBody({ ...storedFields(input), ordinal: input.ordinal }));
      if (plan.amount) await patchDamage(matterId, line.id, { amountClaimed: plan.amount.from });
    } catch (error) {
      await refreshChronology();
      throw error;
    }
  };

  return performUndoable({ label: `Updated ${line.code} inputs`, run, undo, refresh });
}

export function approvalLabel(line: Pick<DamageView, 'code' | 'attorneyApproved' | 'disclosureReady'>, approved: boolean, ready: boolean): string {
  if (approved !== line.attorneyApproved) return approved ? `Approved ${line.code}` : `Withdrew approval of ${line.code}`;
  return ready ? `Marked disclosure ready: ${line.code}` : `Marked not disclosure ready: ${line.code}`;
}

export function setApproval(matterId: string, line: DamageView, approved: boolean, ready: boolean): Promise<boolean> {
  const former = { attorneyApproved: line.attorneyApproved, disclosureReady: line.disclosureReady };
  return performUndoable({
    label: approvalLabel(line, approved, ready),
    run: () => approveDamage(matterId, line.id, { attorneyApproved: approved, disclosureReady: ready }),
    undo: () => approveDamage(matterId, line.id, former),
    refresh,
  });
}

export function deleteDamagesLabel(lines: ReadonlyArray<Pick<DamageView, 'code'>>): string {
  return lines.length === 1 ? `Deleted ${lines[0]!.code}` : `Deleted ${lines.length} items`;
}

export function deleteDamages(matterId: string, lines: readonly DamageView[]): Promise<boolean> {
  return performOnce(deleteDamagesLabel(lines), () => inTurn(lines, (line) => deleteDamage(matterId, line.id)), refresh);
}
