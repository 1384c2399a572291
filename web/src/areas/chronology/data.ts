// The chronology data layer, shared by the timeline, the case graph, transactions and damages.
// Every key begins with "chronology"; the service's answers are mapped into the chronology's
// own records; every write refreshes every chronology query, and a 409 says that the record
// has been reloaded.
import { queryOptions } from '@tanstack/react-query';

import { areaKeys, invalidateArea } from '../../service/areaKeys';
import { currentBackendKind } from '../../service/backendChoice';
import type {
  CaseGraph,
  Damage,
  DamageList,
  TimelineEvent,
  TimelineList,
  Transaction,
  TransactionList,
} from '../../service/contract';
import { isApiError, type ApiError } from '../../service/errors';
import { matterPath, pathSegment } from '../../service/paths';
import { requestApi, sampleRead, sampleWrite, type Method } from '../../service/request';
import { trimAmount } from './amounts';
import {
  DAMAGE_CATEGORIES,
  factLabel,
  LIVE_DAMAGE_CATEGORIES,
  LIVE_TRANSACTION_KINDS,
  nodeLabel,
  SAMPLE_CLIENT_NAME,
  TRANSACTION_KINDS,
  type DamageCategoryName,
  type DamageView,
  type EventView,
  type GraphView,
  type ListOf,
  type Ref,
  type TransactionKindName,
  type TransactionView,
} from './records';
import {
  sampleApproveDamage,
  sampleCountNumbers,
  sampleCreateDamage,
  sampleCreateEvent,
  sampleCreateInput,
  sampleCreateTransaction,
  sampleDamage,
  sampleDamages,
  sampleDeleteDamage,
  sampleDeleteEvent,
  sampleDeleteInput,
  sampleDeleteTransaction,
  sampleEditDamage,
  sampleEditEvent,
  sampleEditInput,
  sampleEditTransaction,
  sampleEventPeople,
  sampleGraph,
  sampleTimeline,
  sampleTransaction,
  sampleTransactions,
  type SampleDamageBody,
  type SampleEventBody,
  type SampleInputBody,
  type SampleTransactionBody,
} from './sample';

export * from './records';
export type { SampleDamageBody, SampleEventBody, SampleInputBody, SampleTransactionBody } from './sample';

export const CHRONOLOGY = 'chronology';
export const chronologyKeys = areaKeys(CHRONOLOGY);

export const RELOADED = ' It has been reloaded with their changes. Make yours again.';

/** Every chronology query is read again. */
export function refreshChronology(): Promise<void> {
  return invalidateArea(CHRONOLOGY);
}

export const isSampleBackend = () => currentBackendKind() !== 'live';

/** Whether an event can be marked disputed by hand: the sample keeps the mark, the service's events do not carry it. */
export const eventsKeepDisputes = (): boolean => isSampleBackend();

/** Whether an event keeps a category: the sample's do, the service's events carry none. */
export const eventsKeepCategories = (): boolean => isSampleBackend();

/** Who claims a new damage line unless the user says: the sample's client; the service asks. */
export const defaultClaimant = (): string => (isSampleBackend() ? SAMPLE_CLIENT_NAME : '');

/** The categories a damage line may take (the service takes fewer than the sample); a line keeps its own. */
export function damageCategoryChoices(current?: DamageCategoryName): DamageCategoryName[] {
  const names = isSampleBackend() ? (Object.keys(DAMAGE_CATEGORIES) as DamageCategoryName[]) : [...LIVE_DAMAGE_CATEGORIES];
  if (current && !names.includes(current)) names.push(current);
  return names;
}

/** The kinds a transaction may take (the service takes fewer than the sample); a transaction keeps its own. */
export function transactionKindChoices(current?: TransactionKindName): TransactionKindName[] {
  if (isSampleBackend()) return Object.keys(TRANSACTION_KINDS) as TransactionKindName[];
  return current && !LIVE_TRANSACTION_KINDS.includes(current) ? [...LIVE_TRANSACTION_KINDS, current] : [...LIVE_TRANSACTION_KINDS];
}

// ——— Mapping the service's answers ———

const day = (value: string | null | undefined) => (value ? value.slice(0, 10) : null);

export function mapEvent(row: TimelineEvent): EventView {
  return {
    id: row.id,
    occurredAt: day(row.occurredAt),
    endAt: day(row.endAt),
    precision: row.precision,
    displayDate: row.displayDate,
    title: row.title,
    description: row.description,
    sourceNote: row.sourceNote,
    category: null,
    aiGenerated: row.aiGenerated,
    confirmed: row.confirmed,
    disputed: false,
    disputeNote: null,
    dateConflicts: row.dateConflicts.map((conflict) => ({ displayDate: conflict.displayDate, sources: conflict.sources.map((source) => ({ ...source })) })),
    counts: row.counts.map((count) => ({ ...count })),
    facts: row.facts.map((fact) => ({ id: fact.id, label: factLabel(fact.label) })),
    people: row.people.map((person) => ({ ...person })),
    evidence: row.evidence.map((item) => ({ ...item })),
    transactions: row.transactions.map((item) => ({ ...item })),
  };
}

export function mapGraph(graph: CaseGraph): GraphView {
  return {
    nodes: graph.nodes.map((node) => ({
      id: node.id,
      kind: node.kind,
      label: nodeLabel(node.kind, node.label, node.ref.id),
      sublabel: node.sublabel,
      ref: { ...node.ref },
    })),
    edges: graph.edges.map((edge) => ({ from: edge.from, to: edge.to, kind: edge.relation, label: edge.label })),
  };
}

export function mapTransaction(row: Transaction): TransactionView {
  return {
    id: row.id,
    code: row.code,
    kind: row.kind,
    occurredAt: day(row.occurredAt),
    dateNote: row.dateNote,
    amount: trimAmount(row.amount),
    currency: row.currency,
    senderId: row.senderId,
    senderText: row.senderText,
    receiverId: row.receiverId,
    receiverText: row.receiverText,
    bank: row.bank,
    accountRef: row.accountRef,
    purpose: row.purpose,
    status: row.status,
    notes: row.notes,
    evidence: row.evidence.map((item) => ({ ...item })),
    counts: row.counts.map((count) => ({ ...count })),
    facts: row.facts.map((fact) => ({ id: fact.id, label: factLabel(fact.label) })),
    people: row.people.map((person) => ({ ...person })),
    version: row.version,
  };
}

export function mapDamage(row: Damage): DamageView {
  return {
    id: row.id,
    code: row.code,
    category: row.category,
    claimantText: row.claimantText,
    theory: row.theory,
    calculation: row.calculation,
    formula: row.formula,
    amountClaimed: row.amountClaimed,
    amountMin: row.amountMin,
    amountMax: row.amountMax,
    currency: row.currency,
    assumptions: row.assumptions,
    expertNeeded: row.expertNeeded,
    attorneyApproved: row.attorneyApproved,
    disclosureReady: row.disclosureReady,
    notes: row.notes,
    computed: null,
    version: row.version,
    counts: row.counts.map((count) => ({ ...count })),
    evidence: row.evidence.map((item) => ({ ...item })),
    witnesses: row.witnesses.map((person) => ({ ...person })),
    inputs: row.inputs.map((input) => ({
      ordinal: input.ordinal,
      label: input.label,
      value: input.value,
      unit: input.unit,
      evidence: input.evidence ? { ...input.evidence } : null,
      note: input.note,
    })),
  };
}

// ——— Reads ———

function read<T, V>(path: string, map: (answer: T) => V, sample: () => V | null): Promise<V> {
  if (currentBackendKind() === 'live') return requestApi<T>('GET', path).then(map);
  return sampleRead(sample);
}

const list = <T, V>(map: (row: T) => V) => (answer: { items: T[]; total: number }): ListOf<V> => ({
  items: answer.items.map(map),
  total: answer.total,
});

export const timelineQuery = (matterId: string) =>
  queryOptions({
    queryKey: chronologyKeys.key('timeline', matterId),
    queryFn: () => read<TimelineList, ListOf<EventView>>(matterPath(matterId, '/timeline'), list(mapEvent), () => sampleTimeline(matterId)),
  });

export const graphQuery = (matterId: string) =>
  queryOptions({
    queryKey: chronologyKeys.key('graph', matterId),
    queryFn: () => read<CaseGraph, GraphView>(matterPath(matterId, '/graph'), mapGraph, () => sampleGraph(matterId)),
    staleTime: 0,
    refetchOnMount: 'always',
  });

export const peopleQuery = (matterId: string) =>
  queryOptions({
    queryKey: chronologyKeys.key('people', matterId),
    queryFn: () =>
      read<{ items: Array<{ id: string; fullName: string }> }, Ref[]>(
        matterPath(matterId, '/people'),
        (answer) => answer.items.map((person) => ({ id: person.id, label: person.fullName })),
        () => sampleEventPeople(matterId),
      ),
  });

export const countsQuery = (matterId: string) =>
  queryOptions({
    queryKey: chronologyKeys.key('counts', matterId),
    queryFn: () =>
      read<{ items: Array<{ number: number }> }, number[]>(
        matterPath(matterId, '/counts'),
        (answer) => answer.items.map((count) => count.number).filter(Number.isInteger),
        () => sampleCountNumbers(matterId),
      ),
  });

export const transactionsQuery = (matterId: string) =>
  queryOptions({
    queryKey: chronologyKeys.key('transactions', matterId),
    queryFn: () =>
      read<TransactionList, ListOf<TransactionView>>(matterPath(matterId, '/transactions'), list(mapTransaction), () =>
        sampleTransactions(matterId),
      ),
  });

const transactionPath = (matterId: string, id: string) => matterPath(matterId, `/transactions/${pathSegment(id)}`);

export const transactionQuery = (matterId: string, id: string) =>
  queryOptions({
    queryKey: chronologyKeys.key('transaction', matterId, id),
    queryFn: () => read<Transaction, TransactionView>(transactionPath(matterId, id), mapTransaction, () => sampleTransaction(matterId, id)),
    placeholderData: (previous: TransactionView | undefined) => previous,
  });

export const damagesQuery = (matterId: string) =>
  queryOptions({
    queryKey: chronologyKeys.key('damages', matterId),
    queryFn: () => read<DamageList, ListOf<DamageView>>(matterPath(matterId, '/damages'), list(mapDamage), () => sampleDamages(matterId)),
  });

const damagePath = (matterId: string, id: string, rest = '') => matterPath(matterId, `/damages/${pathSegment(id)}${rest}`);

export const damageQuery = (matterId: string, id: string) =>
  queryOptions({
    queryKey: chronologyKeys.key('damage', matterId, id),
    queryFn: () => read<Damage, DamageView>(damagePath(matterId, id), mapDamage, () => sampleDamage(matterId, id)),
    placeholderData: (previous: DamageView | undefined) => previous,
  });

// ——— Writes ———

/** A 409 reads every chronology query again and says so after the service's own message. */
export async function withReload<T>(write: () => Promise<T>): Promise<T> {
  try {
    return await write();
  } catch (error) {
    if (isApiError(error) && error.status === 409) {
      await refreshChronology();
      const reloaded: ApiError = { ...error, message: `${error.message}${RELOADED}` };
      throw reloaded;
    }
    throw error;
  }
}

function write<T, V>(method: Method, path: string, body: unknown, map: (answer: T) => V, sample: () => V): Promise<V> {
  return withReload(async () => {
    if (currentBackendKind() === 'live') {
      const answer = await requestApi<T>(method, path, body);
      return map(answer);
    }
    return sampleWrite(sample);
  });
}

const none = (): null => null;

/** Only the service's eight fields go to the live service; kind and dispute stay on the sample backend. */
const EVENT_FIELDS = ['occurredAt', 'precision', 'title', 'description', 'sourceNote', 'confirmed', 'evidenceCodes', 'peopleIds'] as const;

function liveEventBody(body: SampleEventBody): Record<string, unknown> {
  const sent: Record<string, unknown> = {};
  for (const field of EVENT_FIELDS) if (body[field] !== undefined) sent[field] = body[field];
  return sent;
}

const eventPath = (matterId: string, id?: string) => matterPath(matterId, id === undefined ? '/timeline' : `/timeline/${pathSegment(id)}`);

export function createEvent(matterId: string, body: SampleEventBody): Promise<EventView> {
  return write('POST', eventPath(matterId), liveEventBody(body), mapEvent, () => sampleCreateEvent(matterId, body));
}

export function patchEvent(matterId: string, id: string, body: SampleEventBody): Promise<EventView> {
  return write('PATCH', eventPath(matterId, id), liveEventBody(body), mapEvent, () => sampleEditEvent(matterId, id, body));
}

export function deleteEvent(matterId: string, id: string): Promise<null> {
  return write('DELETE', eventPath(matterId, id), null, none, () => sampleDeleteEvent(matterId, id));
}

export function createTransaction(matterId: string, body: SampleTransactionBody): Promise<TransactionView> {
  return write('POST', matterPath(matterId, '/transactions'), body, mapTransaction, () => sampleCreateTransaction(matterId, body));
}

export function patchTransaction(matterId: string, id: string, body: SampleTransactionBody): Promise<TransactionView> {
  return write('PATCH', transactionPath(matterId, id), body, mapTransaction, () => sampleEditTransaction(matterId, id, body));
}

export function deleteTransaction(matterId: string, id: string): Promise<null> {
  return write('DELETE', transactionPath(matterId, id), null, none, () => sampleDeleteTransaction(matterId, id));
}

export function createDamage(matterId: string, body: SampleDamageBody): Promise<DamageView> {
  return write('POST', matterPath(matterId, '/damages'), body, mapDamage, () => sampleCreateDamage(matterId, body));
}

/** The multiplier and the lines applied to exist only on the sample backend's computed lines. */
export function patchDamage(matterId: string, id: string, body: SampleDamageBody): Promise<DamageView> {
  const { multiplier: _multiplier, appliesTo: _appliesTo, ...live } = body;
  return write('PATCH', damagePath(matterId, id), live, mapDamage, () => sampleEditDamage(matterId, id, body));
}

export function deleteDamage(matterId: string, id: string): Promise<null> {
  return write('DELETE', damagePath(matterId, id), null, none, () => sampleDeleteDamage(matterId, id));
}

/** The service answers input writes with the line, or with nothing; either way the line is read after. */
const lineOrNull = (answer: unknown): DamageView | null =>
  answer && typeof answer === 'object' && 'inputs' in answer ? mapDamage(answer as Damage) : null;

export function createInput(matterId: string, id: string, body: SampleInputBody): Promise<DamageView | null> {
  return write('POST', damagePath(matterId, id, '/inputs'), body, lineOrNull, () => sampleCreateInput(matterId, id, body));
}

export function patchInput(matterId: string, id: string, ordinal: number, body: SampleInputBody): Promise<DamageView | null> {
  return write('PATCH', damagePath(matterId, id, `/inputs/${pathSegment(String(ordinal))}`), body, lineOrNull, () =>
    sampleEditInput(matterId, id, ordinal, body),
  );
}

export function deleteInput(matterId: string, id: string, ordinal: number): Promise<DamageView | null> {
  return write('DELETE', damagePath(matterId, id, `/inputs/${pathSegment(String(ordinal))}`), null, lineOrNull, () =>
    sampleDeleteInput(matterId, id, ordinal),
  );
}

/** The line as it stands, read afresh (the input sequence looks up the ordinal the service gave). */
export function readDamage(matterId: string, id: string): Promise<DamageView> {
  return read<Damage, DamageView>(damagePath(matterId, id), mapDamage, () => sampleDamage(matterId, id));
}

export function approveDamage(
  matterId: string,
  id: string,
  body: { attorneyApproved: boolean; disclosureReady: boolean },
): Promise<DamageView> {
  return write('POST', damagePath(matterId, id, '/approve'), body, mapDamage, () => sampleApproveDamage(matterId, id, body));
}

// The timeline's stored view lives with the other local settings.
export { readTimelineMode, writeTimelineMode, type TimelineMode } from '../../service/localSettings';
