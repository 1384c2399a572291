// The discovery data layer, which the gaps, requests, disclosures, productions and pleadings
// share: every key begins with "discovery" and every write refreshes them all. Live answers are
// mapped into the areas' own records here; the sample answers those records directly.
import { queryOptions } from '@tanstack/react-query';

import { areaKeys, invalidateArea } from '../../service/areaKeys';
import { currentBackendKind } from '../../service/backendChoice';
import type {
  CountList,
  Disclosure,
  DiscoverySet,
  DiscoverySetDetail,
  DiscoverySetList,
  GapCreateBody,
  GapEditBody,
  GapList,
  GapRow,
  PleadingDetail,
  PleadingKind,
  PleadingList,
  PleadingMatrix,
  PleadingResponses,
  PleadingRow,
  ResponseKind,
  SetCreateBody,
  SetEditBody,
  SetItemEditBody,
} from '../../service/contract';
import { notFoundError, type ApiError } from '../../service/errors';
import { matterPath, pathSegment } from '../../service/paths';
import { requestApi, sampleRead, serviceWrite } from '../../service/request';
import {
  digitsOf,
  type DisclosedDocument,
  type DisclosedPerson,
  type DisclosureDetailView,
  type DisclosureView,
  type GapView,
  type InsuranceStatus,
  type ListOf,
  type MatrixRowView,
  type MatrixView,
  type ParagraphType,
  type ParagraphView,
  type PleadingDetailView,
  type PleadingView,
  type Ref,
  type RequestView,
  type ResponseRowView,
  type SetDetailView,
  type SetView,
} from './records';
import {
  sampleAddDocument,
  sampleAddItems,
  sampleAddPerson,
  sampleCountPicks,
  sampleCreateGap,
  sampleCreateSet,
  sampleDeleteGap,
  sampleDeleteItem,
  sampleDeleteSet,
  sampleDisclosure,
  sampleDisclosures,
  sampleEditGap,
  sampleEditItem,
  sampleEditSet,
  sampleFactSearch,
  sampleGaps,
  sampleLinkCount,
  sampleLinkFact,
  sampleMatrix,
  samplePleading,
  samplePleadings,
  sampleRecordResponse,
  sampleRemoveEntry,
  sampleRemoveResponse,
  sampleResponses,
  sampleSet,
  sampleSets,
  sampleUnlinkCount,
  sampleUnlinkFact,
  type DocumentBody,
  type PersonBody,
} from './sample';

export * from './records';
export type { DocumentBody, PersonBody } from './sample';

export const DISCOVERY = 'discovery';
export const discoveryKeys = areaKeys(DISCOVERY);

/** Every discovery query of the case is read again. */
export function refreshDiscovery(matterId: string): Promise<void> {
  return invalidateArea(DISCOVERY, matterId);
}

export const isLive = (): boolean => currentBackendKind() === 'live';

function read<T, V>(path: string, map: (answer: T) => V, sample: () => V | null): Promise<V> {
  if (isLive()) return requestApi<T>('GET', path).then(map);
  return sampleRead(sample);
}

const listOf = <T,>(items: T[]): ListOf<T> => ({ items, total: items.length });

// ——— Mapping the service's answers ———

/** " — " in a count's label reads " · ", as every count label in the page. */
export function countRefLabel(label: string): string {
  return label.replaceAll(' — ', ' · ');
}

export function mapGap(row: GapRow): GapView {
  return {
    id: row.id,
    kind: row.kind,
    title: row.title,
    description: row.description,
    suggestedAction: row.suggestedAction,
    severity: row.severity,
    status: row.status,
    aiGenerated: row.aiGenerated,
    count: row.count ? { id: row.count.id, label: countRefLabel(row.count.label) } : null,
    element: row.element ? { ...row.element, countNumber: row.countNumber } : null,
    fact: row.fact ?? null,
    person: row.person ?? null,
    paragraph: null,
    evidence: [],
    assignee: row.assignee ?? null,
    createdAt: row.createdAt,
    countNumber: row.countNumber ?? (row.count ? digitsOf(row.count.label) : null),
    factId: row.factId ?? row.fact?.id ?? null,
  };
}

/** The three gap reads as one list: the first row of each id is kept. */
export function mergeById<T extends { id: string }>(lists: ReadonlyArray<ListOf<T>>): ListOf<T> {
  const seen = new Set<string>();
  const items: T[] = [];
  for (const list of lists) {
    for (const row of list.items) {
      if (seen.has(row.id)) continue;
      seen.add(row.id);
      items.push(row);
    }
  }
  return listOf(items);
}

export function mapSet(row: DiscoverySet): SetView {
  return {
    id: row.id,
    direction: row.direction,
    kind: row.kind,
    title: row.title,
    otherParty: row.otherParty,
    servedAt: row.servedAt,
    servedBy: row.servedBy,
    dueAt: row.dueAt,
    respondedAt: row.respondedAt,
    status: row.status,
    itemCount: row.itemCount,
    answeredCount: row.answeredCount,
    objectedCount: row.objectedCount,
    production: null,
  };
}

export function mapSetDetail(detail: DiscoverySetDetail): SetDetailView {
  return { ...mapSet(detail), notes: detail.notes, items: detail.items.map((item) => ({ ...item })) };
}

const AMOUNT = /^\$(?:\d{1,3}(?:,\d{3})+|\d+)(?:\.\d+)?$/;

/** "$12,400.50" as a number; null for anything else. */
export function parseAmount(text: string): number | null {
  const trimmed = text.trim();
  return AMOUNT.test(trimmed) ? Number(trimmed.slice(1).replaceAll(',', '')) : null;
}

const INSURANCE: ReadonlySet<string> = new Set(['LOCATED', 'NONE', 'NOT_LOCATED', 'ATTORNEY_REVIEWING']);

export function insuranceStatus(status: string): InsuranceStatus {
  if (status === 'DOES_NOT_EXIST') return 'NONE';
  return INSURANCE.has(status) ? (status as InsuranceStatus) : 'NOT_LOCATED';
}

export const DRAFT_ID = 'draft';

/** The live service's one draft, as a disclosure of ours. */
export function mapDraft(answer: Disclosure): DisclosureDetailView {
  const { draft } = answer;
  const peopleList: DisclosedPerson[] = draft.people.map((row, at) => ({
    id: `person-${at + 1}`,
    name: row.name,
    role: null,
    contact: row.contact || null,
    subjects: row.subjects,
    witnessId: null,
  }));
  const documentList: DisclosedDocument[] = draft.documents.map((row, at) => ({
    id: `document-${at + 1}`,
    description: row.category,
    category: row.category,
    custodian: null,
    range: row.bates,
    evidence: [],
    count: row.count,
  }));
  const amounts = draft.damages.map((row) => parseAmount(row.amount));
  const damagesTotal = amounts.every((amount) => amount !== null)
    ? amounts.reduce<number>((sum, amount) => sum + (amount ?? 0), 0)
    : null;
  return {
    id: DRAFT_ID,
    title: 'Initial disclosures',
    party: null,
    direction: 'SERVED',
    rule: answer.rule,
    servedAt: null,
    draft: true,
    supplement: 0,
    people: peopleList.length,
    documents: documentList.length,
    insurance: draft.insurance.length,
    damagesTotal,
    peopleList,
    documentList,
    damages: draft.damages.map((row, at) => ({
      id: `damage-${at + 1}`,
      category: row.category,
      amount: amounts[at] ?? null,
      computation: row.computation,
      evidence: null,
    })),
    insuranceList: draft.insurance.map((row, at) => ({
      id: `insurance-${at + 1}`,
      description: row.description,
      party: row.party,
      status: insuranceStatus(row.status),
    })),
  };
}

export function disclosureRow(detail: DisclosureDetailView): DisclosureView {
  const { peopleList: _p, documentList: _d, damages: _m, insuranceList: _i, ...row } = detail;
  return row;
}

export function mapPleading(row: PleadingRow): PleadingView {
  return {
    id: row.id,
    title: row.title,
    kind: row.kind,
    filedAt: row.filedAt,
    filedBy: null,
    court: row.court,
    docketNo: row.docketNo,
    paragraphs: row.paragraphs,
    respondsTo: row.respondsTo,
    evidenceId: row.evidenceId,
  };
}

const RESPONDING: ReadonlySet<PleadingKind> = new Set(['ANSWER', 'REPLY']);
const ALLEGING: ReadonlySet<PleadingKind> = new Set(['COMPLAINT', 'COUNTERCLAIM', 'THIRD_PARTY_COMPLAINT', 'AMENDED_PLEADING']);

export function paragraphType(kind: PleadingKind, paragraph: { defense: boolean; answers: unknown }): ParagraphType | null {
  if (paragraph.defense) return 'DEFENSE';
  if (paragraph.answers || RESPONDING.has(kind)) return 'RESPONSE';
  if (ALLEGING.has(kind)) return 'ALLEGATION';
  return null;
}

export function mapPleadingDetail(detail: PleadingDetail): PleadingDetailView {
  return {
    ...mapPleading(detail),
    paragraphList: detail.paragraphList.map(
      (row): ParagraphView => ({
        id: row.id,
        number: row.number,
        ordinal: row.ordinal,
        page: row.page,
        heading: null,
        type: paragraphType(detail.kind, row),
        text: row.text,
        counts: row.counts.map((count) => ({ id: String(count.number), label: `Count ${count.number}` })),
        facts: row.facts,
        response: row.responses[0]
          ? {
              kind: row.responses[0].kind,
              pleading: row.responses[0].pleading,
              number: row.responses[0].number,
              text: row.responses[0].text,
              note: row.responses[0].note,
              confirmed: row.responses[0].confirmed,
            }
          : null,
        answers: row.answers,
      }),
    ),
  };
}

/** The first complaint an answer responds to, with that answer; none without one. */
export function matrixPleadings(pleadings: readonly PleadingRow[]): { complaint: PleadingRow; answer: PleadingRow } | null {
  for (const complaint of pleadings) {
    if (complaint.kind !== 'COMPLAINT') continue;
    const answer = pleadings.find((row) => row.kind === 'ANSWER' && row.respondsTo?.id === complaint.id);
    if (answer) return { complaint, answer };
  }
  return null;
}

/** One row per complaint paragraph, with the witnesses of every matrix entry that lists it. */
export function buildMatrix(
  complaint: PleadingDetail,
  answer: Ref,
  responses: PleadingResponses,
  matrix: PleadingMatrix,
): MatrixView {
  const rows = complaint.paragraphList.map((paragraph): MatrixRowView => {
    const witnesses = new Map<string, Ref>();
    for (const entry of matrix.items) {
      if (!entry.paragraphs.some((listed) => listed.id === paragraph.id)) continue;
      for (const witness of entry.witnesses) if (!witnesses.has(witness.id)) witnesses.set(witness.id, witness);
    }
    const response = responses.items.find(
      (row) => row.answer.id === answer.id && row.complaint.id === complaint.id && row.allegation.id === paragraph.id && row.kind !== 'NOT_ANSWERED',
    );
    return {
      id: paragraph.id,
      number: paragraph.number,
      text: paragraph.text,
      heading: null,
      counts: paragraph.counts.map((count) => ({ id: String(count.number), label: `Count ${count.number}` })),
      facts: paragraph.facts,
      witnesses: [...witnesses.values()],
      response: response ? (response.kind as ResponseKind) : null,
      answeredAt: response?.response?.number ?? null,
      note: response?.note ?? null,
      confirmed: response?.confirmed ?? false,
    };
  });
  return { complaint: { id: complaint.id, label: complaint.title }, answer, rows };
}

export function mapResponses(answer: PleadingResponses): ListOf<ResponseRowView> {
  return listOf(
    answer.items.flatMap((row): ResponseRowView[] =>
      row.kind === 'NOT_ANSWERED'
        ? []
        : [
            {
              id: `${row.answer.id}:${row.allegation.id}`,
              pleading: row.answer,
              number: row.response?.number ?? null,
              answers: { pleading: row.complaint, number: row.allegation.number },
              kind: row.kind,
              text: row.response?.text ?? null,
              allegation: row.allegation.text,
            },
          ],
    ),
  );
}

// ——— Reads ———

const GAP_READS: ReadonlyArray<'RESOLVED' | 'WONT_FIX' | undefined> = [undefined, 'RESOLVED', 'WONT_FIX'];

export async function readGaps(matterId: string): Promise<ListOf<GapView>> {
  const lists = await Promise.all(
    GAP_READS.map((status) =>
      read<GapList, ListOf<GapView>>(
        matterPath(matterId, status ? `/gaps?status=${encodeURIComponent(status)}` : '/gaps'),
        (answer) => ({ items: answer.items.map(mapGap), total: answer.total }),
        () => sampleGaps(matterId, status),
      ),
    ),
  );
  return mergeById(lists);
}

export const gapsQuery = (matterId: string) =>
  queryOptions({ queryKey: discoveryKeys.key('gaps', matterId), queryFn: () => readGaps(matterId) });

export const countPicksQuery = (matterId: string) =>
  queryOptions({
    queryKey: discoveryKeys.key('counts', matterId),
    queryFn: () =>
      read<CountList, ListOf<Ref>>(
        matterPath(matterId, '/counts'),
        (answer) => listOf(answer.items.map((count) => ({ id: String(count.number), label: `Count ${count.number} · ${count.title}` }))),
        () => sampleCountPicks(matterId),
      ),
  });

export function unknownFact(number: number): ApiError {
  return { status: 422, code: 'unknown_fact', message: `There is no Fact ${number} in this case.` };
}

/** The fact whose code's digits are the number; the unknown-fact refusal when there is none. */
export async function lookUpFact(matterId: string, number: number): Promise<{ id: string; number: number }> {
  const path = matterPath(matterId, `/facts?q=${encodeURIComponent(String(number))}&limit=100`);
  const answer = isLive()
    ? await requestApi<{ items: Array<{ id: string; code: string }> }>('GET', path)
    : await sampleRead(() => sampleFactSearch(matterId, String(number)));
  const found = answer.items.find((row) => (row.code.match(/\d/g) ?? []).join('') === String(number));
  if (!found) throw unknownFact(number);
  return { id: found.id, number };
}

export const setsQuery = (matterId: string) =>
  queryOptions({
    queryKey: discoveryKeys.key('sets', matterId),
    queryFn: () =>
      read<DiscoverySetList, ListOf<SetView>>(
        matterPath(matterId, '/requests'),
        (answer) => ({ items: answer.items.map(mapSet), total: answer.total }),
        () => sampleSets(matterId),
      ),
  });

const setPath = (matterId: string, setId: string, rest = '') => matterPath(matterId, `/requests/${pathSegment(setId)}${rest}`);

export const setQuery = (matterId: string, setId: string) =>
  queryOptions({
    queryKey: discoveryKeys.key('set', matterId, setId),
    queryFn: () => read<DiscoverySetDetail, SetDetailView>(setPath(matterId, setId), mapSetDetail, () => sampleSet(matterId, setId)),
  });

export const disclosuresQuery = (matterId: string) =>
  queryOptions({
    queryKey: discoveryKeys.key('disclosures', matterId),
    queryFn: () =>
      read<Disclosure, ListOf<DisclosureView>>(
        matterPath(matterId, '/disclosures'),
        (answer) => listOf([disclosureRow(mapDraft(answer))]),
        () => sampleDisclosures(matterId),
      ),
  });

export function readDisclosure(matterId: string, id: string): Promise<DisclosureDetailView> {
  if (isLive()) {
    if (id !== DRAFT_ID) return Promise.reject(notFoundError());
    return requestApi<Disclosure>('GET', matterPath(matterId, '/disclosures')).then(mapDraft);
  }
  return sampleRead(() => sampleDisclosure(matterId, id));
}

export const disclosureQuery = (matterId: string, id: string) =>
  queryOptions({ queryKey: discoveryKeys.key('disclosure', matterId, id), queryFn: () => readDisclosure(matterId, id) });

export const pleadingsQuery = (matterId: string) =>
  queryOptions({
    queryKey: discoveryKeys.key('pleadings', matterId),
    queryFn: () =>
      read<PleadingList, ListOf<PleadingView>>(
        matterPath(matterId, '/pleadings'),
        (answer) => ({ items: answer.items.map(mapPleading), total: answer.total }),
        () => samplePleadings(matterId),
      ),
  });

const pleadingPath = (matterId: string, id: string) => matterPath(matterId, `/pleadings/${pathSegment(id)}`);

export const pleadingQuery = (matterId: string, id: string) =>
  queryOptions({
    queryKey: discoveryKeys.key('pleading', matterId, id),
    queryFn: () => read<PleadingDetail, PleadingDetailView>(pleadingPath(matterId, id), mapPleadingDetail, () => samplePleading(matterId, id)),
  });

export async function readMatrix(matterId: string): Promise<MatrixView> {
  if (!isLive()) return sampleRead(() => sampleMatrix(matterId));
  const list = await requestApi<PleadingList>('GET', matterPath(matterId, '/pleadings'));
  const parts = matrixPleadings(list.items);
  if (!parts) return { complaint: null, answer: null, rows: [] };
  const [responses, complaint, matrix] = await Promise.all([
    requestApi<PleadingResponses>('GET', matterPath(matterId, '/pleadings/responses')),
    requestApi<PleadingDetail>('GET', pleadingPath(matterId, parts.complaint.id)),
    requestApi<PleadingMatrix>('GET', matterPath(matterId, '/pleadings/matrix')),
  ]);
  return buildMatrix(complaint, { id: parts.answer.id, label: parts.answer.title }, responses, matrix);
}

export const matrixQuery = (matterId: string) =>
  queryOptions({ queryKey: discoveryKeys.key('pleading-matrix', matterId), queryFn: () => readMatrix(matterId) });

export const responsesQuery = (matterId: string) =>
  queryOptions({
    queryKey: discoveryKeys.key('pleading-responses', matterId),
    queryFn: () =>
      read<PleadingResponses, ListOf<ResponseRowView>>(matterPath(matterId, '/pleadings/responses'), mapResponses, () =>
        sampleResponses(matterId),
      ),
  });

// ——— Writes ———

const gapPath = (matterId: string, gapId: string) => matterPath(matterId, `/gaps/${pathSegment(gapId)}`);

export type GapCreate = GapCreateBody & { status: 'OPEN' };

export async function createGap(matterId: string, body: GapCreate, evidence: string[]): Promise<string> {
  const answer = await serviceWrite<{ id: string }>('POST', matterPath(matterId, '/gaps'), body, () => sampleCreateGap(matterId, body, evidence));
  return answer.id;
}

/** The sample keeps evidence codes, which the service's gaps do not carry. */
export function patchGap(matterId: string, gapId: string, body: GapEditBody, evidence?: string[]): Promise<unknown> {
  return serviceWrite('PATCH', gapPath(matterId, gapId), body, () => sampleEditGap(matterId, gapId, body, evidence));
}

export function deleteGap(matterId: string, gapId: string): Promise<unknown> {
  return serviceWrite('DELETE', gapPath(matterId, gapId), null, () => sampleDeleteGap(matterId, gapId));
}

export async function createSet(matterId: string, body: SetCreateBody): Promise<string> {
  const answer = await serviceWrite<{ id: string }>('POST', matterPath(matterId, '/requests'), body, () => sampleCreateSet(matterId, body));
  return answer.id;
}

export function patchSet(matterId: string, setId: string, body: SetEditBody): Promise<unknown> {
  return serviceWrite('PATCH', setPath(matterId, setId), body, () => sampleEditSet(matterId, setId, body));
}

export function deleteSet(matterId: string, setId: string): Promise<unknown> {
  return serviceWrite('DELETE', setPath(matterId, setId), null, () => sampleDeleteSet(matterId, setId));
}

/** The answer's items: the service's list, or the answer itself when it is one. */
export async function addItems(matterId: string, setId: string, texts: readonly string[]): Promise<RequestView[]> {
  const answer = await serviceWrite<{ items: RequestView[] } | RequestView[]>(
    'POST',
    setPath(matterId, setId, '/items'),
    { items: texts.map((text) => ({ text })) },
    () => sampleAddItems(matterId, setId, texts),
  );
  return Array.isArray(answer) ? answer : answer.items;
}

const itemPath = (matterId: string, setId: string, itemId: string) => setPath(matterId, setId, `/items/${pathSegment(itemId)}`);

export function patchItem(matterId: string, setId: string, itemId: string, body: SetItemEditBody): Promise<unknown> {
  return serviceWrite('PATCH', itemPath(matterId, setId, itemId), body, () => sampleEditItem(matterId, setId, itemId, body));
}

export function deleteItem(matterId: string, setId: string, itemId: string): Promise<unknown> {
  return serviceWrite('DELETE', itemPath(matterId, setId, itemId), null, () => sampleDeleteItem(matterId, setId, itemId));
}

const disclosurePath = (matterId: string, id: string, rest: string) => matterPath(matterId, `/disclosures/${pathSegment(id)}${rest}`);

export function addDisclosedPerson(matterId: string, id: string, body: PersonBody): Promise<DisclosedPerson> {
  return serviceWrite('POST', disclosurePath(matterId, id, '/people'), body, () => sampleAddPerson(matterId, id, body));
}

export function addDisclosedDocument(matterId: string, id: string, body: DocumentBody): Promise<DisclosedDocument> {
  return serviceWrite('POST', disclosurePath(matterId, id, '/documents'), body, () => sampleAddDocument(matterId, id, body));
}

export function removeDisclosed(matterId: string, id: string, list: 'people' | 'documents', rowId: string): Promise<unknown> {
  return serviceWrite('DELETE', disclosurePath(matterId, id, `/${list}/${pathSegment(rowId)}`), null, () =>
    sampleRemoveEntry(matterId, id, list, rowId),
  );
}

const paragraphPath = (matterId: string, pleadingId: string, paragraphId: string, rest: string) =>
  matterPath(matterId, `/pleadings/${pathSegment(pleadingId)}/paragraphs/${pathSegment(paragraphId)}${rest}`);

export interface ResponseWrite {
  answerId: string;
  kind: ResponseKind;
  note?: string | null;
}

export function putResponse(matterId: string, pleadingId: string, paragraphId: string, body: ResponseWrite): Promise<unknown> {
  return serviceWrite('PUT', paragraphPath(matterId, pleadingId, paragraphId, '/response'), body, () =>
    sampleRecordResponse(matterId, pleadingId, paragraphId, body),
  );
}

export function deleteResponse(matterId: string, pleadingId: string, paragraphId: string, answerId: string): Promise<unknown> {
  return serviceWrite('DELETE', paragraphPath(matterId, pleadingId, paragraphId, `/response?answerId=${encodeURIComponent(answerId)}`), null, () =>
    sampleRemoveResponse(matterId, pleadingId, paragraphId, answerId),
  );
}

export function linkCount(matterId: string, pleadingId: string, paragraphId: string, countNumber: number): Promise<unknown> {
  return serviceWrite('POST', paragraphPath(matterId, pleadingId, paragraphId, '/counts'), { countNumber }, () =>
    sampleLinkCount(matterId, pleadingId, paragraphId, countNumber),
  );
}

export function unlinkCount(matterId: string, pleadingId: string, paragraphId: string, countNumber: number): Promise<unknown> {
  return serviceWrite('DELETE', paragraphPath(matterId, pleadingId, paragraphId, `/counts/${pathSegment(String(countNumber))}`), null, () =>
    sampleUnlinkCount(matterId, pleadingId, paragraphId, countNumber),
  );
}

export function linkFact(matterId: string, pleadingId: string, paragraphId: string, factId: string): Promise<unknown> {
  return serviceWrite('POST', paragraphPath(matterId, pleadingId, paragraphId, '/facts'), { factId }, () =>
    sampleLinkFact(matterId, pleadingId, paragraphId, factId),
  );
}

export function unlinkFact(matterId: string, pleadingId: string, paragraphId: string, factId: string): Promise<unknown> {
  return serviceWrite('DELETE', paragraphPath(matterId, pleadingId, paragraphId, `/facts/${pathSegment(factId)}`), null, () =>
    sampleUnlinkFact(matterId, pleadingId, paragraphId, factId),
  );
}

