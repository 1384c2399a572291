// Disclosures: the live service keeps one draft, which reads here as the one disclosure of ours;
// the sample keeps several, each with its people and documents.
import { queryOptions } from '@tanstack/react-query';

import type { Disclosure } from '../../service/contract';
import { notFoundError } from '../../service/errors';
import { matterPath, pathSegment } from '../../service/paths';
import { requestApi, sampleRead, serviceWrite } from '../../service/request';
import { discoveryKeys, isLive, listOf, readMapped } from './dataKeys';
import type { DisclosedDocument, DisclosedPerson, DisclosureDetailView, DisclosureView, InsuranceStatus, ListOf } from './records';
import {
  sampleAddDocument,
  sampleAddPerson,
  sampleDisclosure,
  sampleDisclosures,
  sampleRemoveEntry,
  type DocumentBody,
  type PersonBody,
} from './sample';

/** Whether a disclosure's people and documents are edited here: the sample's are; the service's disclosures are served as they stand. */
export const disclosuresEditable = (): boolean => !isLive();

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

export const disclosuresQuery = (matterId: string) =>
  queryOptions({
    queryKey: discoveryKeys.key('disclosures', matterId),
    queryFn: () =>
      readMapped<Disclosure, ListOf<DisclosureView>>(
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
