// The claims data layer: every read of counts, elements, facts, issues and contradictions, the
// service's answers mapped into the claims' own records, and the writes. Every key begins with
// "claims", then the list or item, then the matter, so one refresh reaches them all.
import { queryOptions } from '@tanstack/react-query';

import { areaKeys, invalidateArea } from '../../service/areaKeys';
import { currentBackendKind } from '../../service/backendChoice';
import type {
  ContradictionDetail,
  ContradictionList,
  ContradictionRow,
  ContradictionStatusBody,
  CountDetail,
  CountEditBody,
  CountList,
  CountRow,
  ElementDetail,
  ElementEditBody,
  ElementList,
  ElementRow,
  FactCreateBody,
  FactDetail,
  FactEditBody,
  FactEvidenceLink,
  FactEvidenceLinkBody,
  FactRow,
  FactWitnessLink,
  FactWitnessLinkBody,
  Gap,
  GapEditBody,
  IssueCreateBody,
  IssueDetail,
  IssueList,
  IssueRow,
  IssueStatusBody,
  WorkStatus,
} from '../../service/contract';
import { pageFacts } from '../../service/paging';
import { matterPath, pathSegment } from '../../service/paths';
import { requestApi, sampleRead, sampleWrite, serviceWrite } from '../../service/request';
import {
  entityType,
  factNumber,
  paragraphText,
  readableType,
  type ContradictionDetailView,
  type ContradictionView,
  type CountDetailView,
  type CountView,
  type ElementDetailView,
  type ElementView,
  type FactDetailView,
  type FactView,
  type IssueDetailView,
  type IssueView,
  type ListOf,
  type PersonPick,
} from './records';
import {
  sampleContradiction,
  sampleContradictions,
  sampleCount,
  sampleCounts,
  sampleCreateFact,
  sampleCreateIssue,
  sampleDecideContradiction,
  sampleDeleteFact,
  sampleDeleteIssue,
  sampleEditCount,
  sampleEditElement,
  sampleEditFact,
  sampleEditGap,
  sampleElements,
  sampleFact,
  sampleFacts,
  sampleIssue,
  sampleIssues,
  sampleLinkEvidence,
  sampleLinkWitness,
  samplePeople,
  sampleSetIssueStatus,
  sampleUnlinkEvidence,
  sampleUnlinkWitness,
} from './sample';

export * from './records';

export const CLAIMS = 'claims';
export const claimsKeys = areaKeys(CLAIMS);

/** Every claims query of the case is read again. */
export function refreshClaims(matterId: string): Promise<void> {
  return invalidateArea(CLAIMS, matterId);
}

/** The service's answer mapped, or the sample's own record (which is already mapped). */
function read<T, V>(path: string, map: (answer: T) => V, sample: () => V | null): Promise<V> {
  if (currentBackendKind() === 'live') return requestApi<T>('GET', path).then(map);
  return sampleRead(sample);
}

// ——— Mapping the service's answers ———

export function mapCount(row: CountRow): CountView {
  return {
    id: row.id,
    number: row.number,
    title: row.title,
    claimText: row.claimText,
    assertedBy: row.assertedBy,
    assertedAgainst: row.assertedAgainst,
    paragraphs: paragraphText(row.paragraphs),
    alternativeTo: row.alternativeTo,
    assessment: row.assessment ?? null,
    elementCount: row.elementCount,
    elementsSupported: row.elementsSupported,
    allegationCount: row.allegationCount,
    factCount: row.factCount,
    evidenceCount: row.evidenceViaFacts,
    witnessCount: row.witnessesViaFacts,
    openGaps: row.openGaps,
  };
}

export function mapElement(row: ElementRow): ElementView {
  return {
    id: row.id,
    countNumber: row.countNumber,
    countTitle: row.countTitle,
    ordinal: row.ordinal,
    title: row.title,
    statement: row.statement,
    source: row.source,
    status: row.status,
    supportLevel: Number.isInteger(row.supportLevel) ? row.supportLevel : null,
    allegationCount: row.allegationCount,
    factCount: row.factCount,
    evidenceCount: row.evidenceCount,
    witnessCount: row.witnessCount,
    gapCount: row.gapCount,
  };
}

export function mapElementDetail(row: ElementDetail): ElementDetailView {
  return {
    ...mapElement(row),
    attorneyAssessment: row.attorneyAssessment,
    assessedBy: row.assessedBy,
    assessedAt: row.assessedAt,
    confirmedBy: row.confirmedBy,
    confirmedAt: row.confirmedAt,
    aiAnalysis: row.aiAnalysis,
    aiSuggestedStatus: row.aiSuggestedStatus,
    allegationIds: row.allegationIds,
    factIds: row.factIds,
    witnessIds: row.witnessIds,
    gapIds: row.gapIds,
  };
}

export function mapCountDetail(detail: CountDetail): CountDetailView {
  return {
    ...mapCount(detail),
    theory: detail.theory,
    notes: detail.notes,
    elements: detail.elements.map(mapElementDetail),
    allegations: detail.allegations.map((row) => ({
      id: row.id,
      pleading: row.pleading,
      filedAt: row.filedAt,
      paragraph: row.paragraph,
      text: row.text,
      elementIds: row.elementIds,
      factIds: row.factIds,
    })),
    facts: detail.facts.map((fact) => ({
      id: fact.id,
      number: factNumber(fact.code),
      statement: fact.statement,
      status: fact.status,
      elementIds: fact.elementIds,
      evidence: fact.evidence.map((link) => ({ id: link.id, code: link.code, relation: link.relation, linkId: link.linkId })),
      witnesses: fact.witnesses.map((link) => ({ id: link.id, name: link.name, basis: link.basis, linkId: link.linkId })),
    })),
    evidence: detail.evidence.map((item) => ({
      id: item.id,
      code: item.code,
      title: item.title,
      date: item.dateCreated ? item.dateCreated.slice(0, 10) : null,
      relation: item.relation,
      elementIds: item.elementIds,
      factIds: item.factIds,
    })),
    // The service gives neither stance nor basis for a count's witnesses.
    witnesses: detail.witnesses.map((person) => ({
      id: person.id,
      name: person.name,
      role: person.role,
      stance: '',
      basis: '',
      elementIds: person.elementIds,
      factIds: person.factIds,
    })),
    gaps: detail.gaps.map(mapGap),
  };
}

function mapGap(gap: Gap): CountDetailView['gaps'][number] {
  return {
    id: gap.id,
    title: gap.title,
    severity: gap.severity,
    kind: gap.kind,
    elementId: gap.elementId,
    suggestedAction: gap.suggestedAction,
    aiGenerated: gap.aiGenerated,
    status: gap.status,
  };
}

export function mapFact(row: FactRow): FactView {
  return {
    id: row.id,
    number: factNumber(row.code),
    statement: row.statement,
    status: row.status,
    occurredAt: row.occurredAt,
    dateNote: row.dateNote,
    counts: row.counts,
    elementIds: row.elementIds,
    paragraphs: row.paragraphs,
    evidence: row.evidence.map((link) => ({ id: link.id, code: link.code, relation: link.relation, linkId: link.linkId })),
    witnesses: row.witnesses.map((link) => ({
      id: link.id,
      name: link.name,
      basis: link.basis,
      relation: link.relation,
      linkId: link.linkId,
    })),
    amount: row.amount,
    currency: row.currency,
  };
}

export function mapFactDetail(detail: FactDetail & { unlinkable?: boolean }): FactDetailView {
  return {
    ...mapFact(detail),
    version: detail.version,
    attorneyNotes: detail.attorneyNotes,
    entities: detail.entities,
    createdAt: detail.createdAt,
    evidenceLinks: detail.evidenceLinks.map((link) => ({
      id: link.linkId,
      evidenceId: link.id,
      code: link.code,
      title: link.title,
      relation: link.relation,
      pinCite: link.pinCite,
      note: link.note,
      confirmed: link.confirmed,
      aiConfidence: link.aiConfidence,
    })),
    allegations: detail.allegations,
    elements: detail.elements,
    gaps: detail.gaps,
    contradictions: detail.contradictions,
    ...(detail.unlinkable === false ? { unlinkable: false } : {}),
  };
}

export function mapIssue(row: IssueRow): IssueView {
  const type = entityType(row.entityType);
  const entityId = type === 'COUNT' ? (row.countNumber === null ? null : String(row.countNumber)) : row.entityId;
  return {
    id: row.id,
    code: row.code || null,
    kind: row.kind,
    entityType: type,
    entityId,
    entityLabel: row.entityLabel || readableType(row.entityType),
    title: row.title,
    severity: row.severity,
    status: row.status,
    raisedBy: row.raisedBy,
    createdAt: row.createdAt,
  };
}

export function mapIssueDetail(detail: IssueDetail): IssueDetailView {
  return {
    ...mapIssue(detail),
    note: detail.note,
    resolution: detail.resolution,
    resolvedBy: detail.resolvedBy,
    resolvedAt: detail.resolvedAt,
  };
}

/** The three issue reads as one list: the first row of each id is kept. */
export function mergeIssues(lists: ReadonlyArray<ListOf<IssueView>>): ListOf<IssueView> {
  const seen = new Set<string>();
  const items: IssueView[] = [];
  for (const list of lists) {
    for (const row of list.items) {
      if (seen.has(row.id)) continue;
      seen.add(row.id);
      items.push(row);
    }
  }
  return { items, total: items.length };
}

export function mapContradiction(row: ContradictionRow): ContradictionView {
  return {
    id: row.id,
    code: row.code,
    statementA: row.statementA,
    statementB: row.statementB,
    severity: row.severity,
    status: row.status,
    people: row.people,
    createdAt: row.createdAt,
  };
}

export function mapContradictionDetail(detail: ContradictionDetail): ContradictionDetailView {
  const source = (ref: ContradictionDetail['sourcesA'][number]) => ({
    kind: ref.kind,
    id: ref.id,
    label: ref.label,
    detail: ref.detail ?? null,
  });
  return {
    ...mapContradiction(detail),
    sourcesA: detail.sourcesA.map(source),
    sourcesB: detail.sourcesB.map(source),
    whyConflict: detail.whyConflict,
    innocentExplanation: detail.innocentExplanation,
    attorneyNote: detail.attorneyNote,
    resolvedBy: detail.resolvedBy,
    resolvedAt: detail.resolvedAt,
    foundByAgent: detail.foundByAgent,
    facts: detail.facts.map((fact) => ({ id: fact.id, number: factNumber(fact.code) })),
  };
}

// ——— Reads ———

const countPath = (matterId: string, number: number) => matterPath(matterId, `/counts/${pathSegment(String(number))}`);

export function readCounts(matterId: string): Promise<ListOf<CountView>> {
  return read<CountList, ListOf<CountView>>(
    matterPath(matterId, '/counts'),
    (answer) => ({ items: answer.items.map(mapCount), total: answer.total }),
    () => sampleCounts(matterId),
  );
}

/** The counts' key with its read, for the area's query and for the case window's navigator alike. */
export const countsRead = (matterId: string) => ({ queryKey: claimsKeys.key('counts', matterId), queryFn: () => readCounts(matterId) });

export const countsQuery = (matterId: string) => queryOptions(countsRead(matterId));

export const countQuery = (matterId: string, number: number) =>
  queryOptions({
    queryKey: claimsKeys.key('count', matterId, number),
    queryFn: () => read<CountDetail, CountDetailView>(countPath(matterId, number), mapCountDetail, () => sampleCount(matterId, number)),
  });

export const elementsQuery = (matterId: string) =>
  queryOptions({
    queryKey: claimsKeys.key('elements', matterId),
    queryFn: () =>
      read<ElementList, ListOf<ElementView>>(
        matterPath(matterId, '/elements'),
        (answer) => ({ items: answer.items.map(mapElement), total: answer.total }),
        () => sampleElements(matterId),
      ),
  });

export async function readFacts(matterId: string): Promise<ListOf<FactView>> {
  if (currentBackendKind() !== 'live') return sampleRead(() => sampleFacts(matterId));
  const { items, total } = await pageFacts<FactRow>(matterId);
  return { items: items.map(mapFact), total };
}

export const factsQuery = (matterId: string) =>
  queryOptions({ queryKey: claimsKeys.key('facts', matterId), queryFn: () => readFacts(matterId) });

const factPath = (matterId: string, factId: string, rest = '') => matterPath(matterId, `/facts/${pathSegment(factId)}${rest}`);

export const factQuery = (matterId: string, factId: string) =>
  queryOptions({
    queryKey: claimsKeys.key('fact', matterId, factId),
    queryFn: () => read<FactDetail, FactDetailView>(factPath(matterId, factId), mapFactDetail, () => sampleFact(matterId, factId)),
  });

const ISSUE_READS: ReadonlyArray<WorkStatus | undefined> = [undefined, 'RESOLVED', 'WONT_FIX'];

/** The open, resolved and closed issues read together; all three must succeed. */
export async function readIssues(matterId: string): Promise<ListOf<IssueView>> {
  const lists = await Promise.all(
    ISSUE_READS.map((status) =>
      read<IssueList, ListOf<IssueView>>(
        matterPath(matterId, status ? `/issues?status=${encodeURIComponent(status)}` : '/issues'),
        (answer) => ({ items: answer.items.map(mapIssue), total: answer.total }),
        () => sampleIssues(matterId, status),
      ),
    ),
  );
  return mergeIssues(lists);
}

export const issuesQuery = (matterId: string) =>
  queryOptions({ queryKey: claimsKeys.key('issues', matterId), queryFn: () => readIssues(matterId) });

const issuePath = (matterId: string, issueId: string) => matterPath(matterId, `/issues/${pathSegment(issueId)}`);

export const issueQuery = (matterId: string, issueId: string) =>
  queryOptions({
    queryKey: claimsKeys.key('issue', matterId, issueId),
    queryFn: () => read<IssueDetail, IssueDetailView>(issuePath(matterId, issueId), mapIssueDetail, () => sampleIssue(matterId, issueId)),
  });

export const contradictionsQuery = (matterId: string) =>
  queryOptions({
    queryKey: claimsKeys.key('contradictions', matterId),
    queryFn: () =>
      read<ContradictionList, ListOf<ContradictionView>>(
        matterPath(matterId, '/contradictions'),
        (answer) => ({ items: answer.items.map(mapContradiction), total: answer.total }),
        () => sampleContradictions(matterId),
      ),
  });

const contradictionPath = (matterId: string, id: string) => matterPath(matterId, `/contradictions/${pathSegment(id)}`);

export const contradictionQuery = (matterId: string, id: string) =>
  queryOptions({
    queryKey: claimsKeys.key('contradiction', matterId, id),
    queryFn: () =>
      read<ContradictionDetail, ContradictionDetailView>(contradictionPath(matterId, id), mapContradictionDetail, () =>
        sampleContradiction(matterId, id),
      ),
  });

export const peopleQuery = (matterId: string) =>
  queryOptions({
    queryKey: claimsKeys.key('people', matterId),
    queryFn: () =>
      read<{ items: Array<{ id: string; fullName: string; role?: string | null }> }, ListOf<PersonPick>>(
        matterPath(matterId, '/people'),
        (answer) => {
          const items = answer.items.map((person) => ({ id: person.id, fullName: person.fullName, role: person.role ?? null }));
          return { items, total: items.length };
        },
        () => samplePeople(matterId),
      ),
  });

// ——— Writes ———

export function patchCount(matterId: string, number: number, body: CountEditBody): Promise<unknown> {
  return serviceWrite('PATCH', countPath(matterId, number), body, () => sampleEditCount(matterId, number, body));
}

export function patchElement(matterId: string, elementId: string, body: ElementEditBody): Promise<unknown> {
  return serviceWrite('PATCH', matterPath(matterId, `/elements/${pathSegment(elementId)}`), body, () =>
    sampleEditElement(matterId, elementId, body),
  );
}

export function patchGap(matterId: string, gapId: string, body: GapEditBody): Promise<unknown> {
  return serviceWrite('PATCH', matterPath(matterId, `/gaps/${pathSegment(gapId)}`), body, () => sampleEditGap(matterId, gapId, body));
}

export async function createFact(matterId: string, body: FactCreateBody): Promise<FactDetailView> {
  if (currentBackendKind() === 'live') {
    return mapFactDetail(await requestApi<FactDetail>('POST', matterPath(matterId, '/facts'), body));
  }
  return sampleWrite(() => sampleCreateFact(matterId, body));
}

export async function patchFact(matterId: string, factId: string, body: FactEditBody): Promise<{ version?: string }> {
  return serviceWrite<{ version?: string }>('PATCH', factPath(matterId, factId), body, () => sampleEditFact(matterId, factId, body));
}

export function deleteFact(matterId: string, factId: string): Promise<unknown> {
  return serviceWrite('DELETE', factPath(matterId, factId), null, () => sampleDeleteFact(matterId, factId));
}

export function linkEvidence(matterId: string, factId: string, body: FactEvidenceLinkBody): Promise<FactEvidenceLink> {
  return serviceWrite('POST', factPath(matterId, factId, '/evidence'), body, () => sampleLinkEvidence(matterId, factId, body));
}

export function unlinkEvidence(matterId: string, factId: string, linkId: string): Promise<unknown> {
  return serviceWrite('DELETE', factPath(matterId, factId, `/evidence/${pathSegment(linkId)}`), null, () =>
    sampleUnlinkEvidence(matterId, factId, linkId),
  );
}

export function linkWitness(matterId: string, factId: string, body: FactWitnessLinkBody): Promise<FactWitnessLink> {
  return serviceWrite('POST', factPath(matterId, factId, '/witnesses'), body, () => sampleLinkWitness(matterId, factId, body));
}

export function unlinkWitness(matterId: string, factId: string, linkId: string): Promise<unknown> {
  return serviceWrite('DELETE', factPath(matterId, factId, `/witnesses/${pathSegment(linkId)}`), null, () =>
    sampleUnlinkWitness(matterId, factId, linkId),
  );
}

export async function createIssue(matterId: string, body: IssueCreateBody): Promise<IssueDetailView> {
  if (currentBackendKind() === 'live') {
    return mapIssueDetail(await requestApi<IssueDetail>('POST', matterPath(matterId, '/issues'), body));
  }
  return sampleWrite(() => sampleCreateIssue(matterId, body));
}

export function patchIssue(matterId: string, issueId: string, body: IssueStatusBody): Promise<unknown> {
  return serviceWrite('PATCH', issuePath(matterId, issueId), body, () => sampleSetIssueStatus(matterId, issueId, body));
}

export function deleteIssue(matterId: string, issueId: string): Promise<unknown> {
  return serviceWrite('DELETE', issuePath(matterId, issueId), null, () => sampleDeleteIssue(matterId, issueId));
}

export function patchContradiction(matterId: string, id: string, body: ContradictionStatusBody): Promise<unknown> {
  return serviceWrite('PATCH', contradictionPath(matterId, id), body, () => sampleDecideContradiction(matterId, id, body));
}
