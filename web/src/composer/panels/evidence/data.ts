// The Evidence panel's keys, reads and writes: the document's exhibits and the evidence search.
import { keepPreviousData, queryOptions } from '@tanstack/react-query';
import { matterPath, pathSegment } from '../../../service/paths';
import { queryClient } from '../../../service/queryClient';
import { serviceRead, serviceWrite } from '../../../service/request';
import type { EvidenceSnapshot } from '../../content/document';
import type { ExhibitStyle } from '../../rules/evidence';
import { sampleDescribeExhibit, sampleEditExhibits, sampleEvidenceSearch, sampleExhibits } from './sample';
import type { EvidenceHit, EvidenceSearch, ExhibitList, PanelExhibit, ReasonKind } from './types';

export const TEXT_MAX = 4000;
export const QUERY_MAX = 200;
export const DESCRIPTION_MAX = 500;
export const SEARCH_DELAY_MS = 350;
export const MIN_PARAGRAPH = 12;

export const evidencePanelKeys = {
  exhibits: (matterId: string, documentId: string) => ['composer', matterId, 'panels', 'exhibits', documentId] as const,
  search: (matterId: string, documentId: string, text: string, query: string) =>
    ['composer', matterId, 'panels', 'evidence', documentId, text, query] as const,
};

function base(matterId: string, documentId: string, suffix: string): string {
  return matterPath(matterId, `/composer/${pathSegment(documentId)}${suffix}`);
}

function cut(text: string, max: number): string {
  const points = Array.from(text);
  return points.length <= max ? text : points.slice(0, max).join('');
}

type Loose = Record<string, unknown>;
const record = (value: unknown): Loose => (value && typeof value === 'object' && !Array.isArray(value) ? (value as Loose) : {});
const list = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);
const textOr = (value: unknown): string | null => (typeof value === 'string' ? value : null);

function exhibitOf(value: unknown): PanelExhibit {
  const entry = record(value);
  return {
    evidenceId: textOr(entry.evidenceId) ?? '',
    label: textOr(entry.label) ?? '',
    description: textOr(entry.description),
    snapshot: record(entry.snapshot) as unknown as EvidenceSnapshot,
  };
}

function exhibitListOf(value: unknown): ExhibitList {
  const entry = record(value);
  return { style: entry.style === 'letter' ? 'letter' : 'number', items: list(entry.items).map(exhibitOf) };
}

const KINDS: readonly ReasonKind[] = ['supports', 'contradicts', 'context', 'words'];

function hitOf(value: unknown): EvidenceHit {
  const entry = record(value);
  const reason = record(entry.reason);
  const kind = KINDS.find((k) => k === reason.kind) ?? 'context';
  return {
    id: textOr(entry.id) ?? '',
    code: textOr(entry.code) ?? '',
    title: textOr(entry.title) ?? '',
    type: textOr(entry.type) ?? '',
    custodian: textOr(entry.custodian),
    snapshot: record(entry.snapshot) as unknown as EvidenceSnapshot,
    snippet: textOr(entry.snippet) ?? '',
    reason: { kind, factCode: textOr(reason.factCode), fact: textOr(reason.fact) },
  };
}

export async function readExhibits(matterId: string, documentId: string): Promise<ExhibitList> {
  return exhibitListOf(await serviceRead(base(matterId, documentId, '/exhibits'), () => sampleExhibits(matterId, documentId)));
}

/** Whether the search runs: a query, or a paragraph of 12 characters or more. */
export function searchActive(text: string, query: string): boolean {
  return query.trim() !== '' || Array.from(text.trim()).length >= MIN_PARAGRAPH;
}

export async function searchEvidence(matterId: string, documentId: string, text: string, query: string): Promise<EvidenceSearch> {
  const q = query.trim() === '' ? null : cut(query.trim(), QUERY_MAX);
  const body = { text: cut(text, TEXT_MAX), query: q };
  const answer = record(await serviceWrite('POST', base(matterId, documentId, '/evidence'), body, () =>
    sampleEvidenceSearch(matterId, body.text, q),
  ));
  return {
    related: list(answer.related).map(hitOf),
    potential: list(answer.potential).map(hitOf),
    terms: list(answer.terms).filter((term): term is string => typeof term === 'string'),
  };
}

export const evidencePanelQueries = {
  exhibits: (matterId: string, documentId: string) =>
    queryOptions({ queryKey: evidencePanelKeys.exhibits(matterId, documentId), queryFn: () => readExhibits(matterId, documentId) }),
  search: (matterId: string, documentId: string, text: string, query: string) =>
    queryOptions({
      queryKey: evidencePanelKeys.search(matterId, documentId, text, query),
      queryFn: () => searchEvidence(matterId, documentId, text, query),
      enabled: searchActive(text, query),
      placeholderData: keepPreviousData,
    }),
};

export function refreshExhibits(matterId: string, documentId: string): Promise<void> {
  return queryClient.invalidateQueries({ queryKey: evidencePanelKeys.exhibits(matterId, documentId) });
}

// Writes -----------------------------------------------------------------------------------------

// Making a document an exhibit and removing it are the document's own calls.
export { addExhibit, removeExhibit } from '../../documents/data';

export async function editExhibits(matterId: string, documentId: string, body: { order?: string[]; style?: ExhibitStyle }): Promise<ExhibitList> {
  return exhibitListOf(await serviceWrite('PATCH', base(matterId, documentId, '/exhibits'), body, () => sampleEditExhibits(matterId, documentId, body)));
}

/** A blank description is stored as null. */
export function descriptionValue(text: string): string | null {
  const trimmed = text.trim();
  return trimmed === '' ? null : cut(trimmed, DESCRIPTION_MAX);
}

export async function describeExhibit(matterId: string, documentId: string, evidenceId: string, description: string | null): Promise<PanelExhibit> {
  return exhibitOf(await serviceWrite('PATCH', base(matterId, documentId, `/exhibits/${pathSegment(evidenceId)}`), { description }, () =>
    sampleDescribeExhibit(matterId, documentId, evidenceId, description),
  ));
}
