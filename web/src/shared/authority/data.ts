// The authority data layer: reads and keys under "authority", the folder and proposition writes,
// and the id records that let an older undo entry reach an object undo or redo made again. The
// authority area and the composer (its Authority panel, the hover card) read the same records,
// so they live here, below both.
import { queryOptions } from '@tanstack/react-query';

import type {
  AuthorityDetail,
  AuthorityRelation,
  AuthorityRow,
  FolderDetail,
  Proposition,
  SearchHit,
  Visibility,
} from '../../service/contract';
import { areaKeys, invalidateArea } from '../../service/areaKeys';
import { matterPath, pathSegment } from '../../service/paths';
import { serviceRead, serviceWrite } from '../../service/request';
import type { Can } from '../viewContext/capabilities';
import type {
  AddedItem,
  CitationMap,
  Decision,
  DecisionDetail,
  FolderDetailRecord,
  FolderItemInput,
  FolderRecord,
  PropositionLink,
  PropositionRecord,
  SearchResult,
} from './records';
import {
  sampleAddItem,
  sampleCreateFolder,
  sampleCreateProposition,
  sampleDecision,
  sampleDecisions,
  sampleDeleteFolder,
  sampleDeleteProposition,
  sampleEditFolder,
  sampleEditLink,
  sampleEditProposition,
  sampleFolder,
  sampleFolders,
  sampleLink,
  sampleMap,
  samplePropositions,
  sampleRemoveItem,
  sampleSearch,
  sampleUnlink,
} from './sample';

export * from './records';

export const AREA = 'authority';
export const authorityKeys = areaKeys(AREA);

export const SEARCH_MAX = 300;
export const SEARCH_DELAY_MS = 250;

/** The query as it is sent: trimmed, at most 300 characters (code points). */
export function searchText(query: string): string {
  return Array.from(query.trim()).slice(0, SEARCH_MAX).join('');
}

// Id forwarding ---------------------------------------------------------------------------------

export const FORWARD_LIMIT = 100;
const forwarded = new Map<string, string>();

/** Records that the object once under `oldId` is now under `newId`. */
export function forwardId(oldId: string, newId: string): void {
  if (oldId !== newId) forwarded.set(oldId, newId);
}

/** The id an object has now, following the records at most 100 steps (a cycle stops there). */
export function resolveId(id: string): string {
  let current = id;
  for (let step = 0; step < FORWARD_LIMIT; step += 1) {
    const next = forwarded.get(current);
    if (next === undefined) return current;
    current = next;
  }
  return current;
}

/** For tests: forgets every record. */
export function clearForwarding(): void {
  forwarded.clear();
}

const seg = (id: string) => pathSegment(resolveId(id));
const base = (matterId: string, suffix = '') => matterPath(matterId, `/authority${suffix}`);

// Capabilities ---------------------------------------------------------------------------------

export interface AuthorityGates {
  folderWork: boolean;
  propositionWork: boolean;
  ai: boolean;
}

export function authorityGates(can: Can, readOnly: boolean): AuthorityGates {
  return {
    folderWork: !readOnly && can('authority.read'),
    propositionWork: !readOnly && can('fact.edit'),
    ai: can('assistant.panel') && can('ai.query'),
  };
}

// Mapping the service's answers ----------------------------------------------------------------

function decisionOf(row: AuthorityRow): Decision {
  return {
    id: row.id,
    type: row.type,
    title: row.title,
    shortTitle: row.shortTitle,
    courtId: row.courtId,
    court: row.court,
    state: row.state,
    decidedAt: row.decidedAt,
    citation: row.citation,
    precedential: row.precedential,
    standing: { weight: row.standing.weight, label: row.standing.label },
    citationCount: row.citationCount,
    sample: false,
  };
}

function resultOf(hit: SearchHit): SearchResult {
  return { ...decisionOf(hit), relevance: hit.relevance, excerpt: hit.excerpt };
}

function detailOf(detail: AuthorityDetail): DecisionDetail {
  return {
    ...decisionOf(detail),
    fullTitle: detail.fullTitle,
    docketNumber: detail.docketNumber,
    judges: detail.judges,
    disposition: detail.disposition,
    citations: detail.citations,
    syllabus: detail.syllabus,
    headnotes: [],
    keyPassages: [],
    opinions: detail.opinions.map((opinion) => ({ ...opinion, paragraphs: opinion.paragraphs.map((p) => ({ ...p })) })),
    citing: detail.citing,
    cites: detail.cites,
    citingTotal: detail.citingTotal,
    parentheticals: detail.parentheticals,
    treatment: detail.treatment,
    saved: detail.saved,
    dataAsOf: detail.dataAsOf,
  };
}

function propositionOf(proposition: Proposition): PropositionRecord {
  return {
    id: proposition.id,
    text: proposition.text,
    issue: proposition.issue,
    place: proposition.place,
    standing: proposition.standing,
    links: proposition.links.map((entry) => ({
      id: entry.id,
      authorityId: entry.authorityId,
      title: entry.title,
      citation: entry.citation,
      relation: entry.relation,
      pinCite: entry.pinCite,
      weight: entry.weight,
      sample: false,
    })),
  };
}

// Reads ----------------------------------------------------------------------------------------

interface List<T> {
  items: T[];
  total: number;
}

/** The matter's research list: the decisions the case holds. */
export async function readMatterDecisions(matterId: string): Promise<List<Decision>> {
  const answer = await serviceRead<List<AuthorityRow | Decision>>(base(matterId), () => sampleDecisions(matterId));
  return { items: answer.items.map((row) => ('sample' in row ? (row as Decision) : decisionOf(row))), total: answer.total };
}

/** The case-law search: the query trimmed and cut to 300 characters, sent as one query value. */
export async function searchCaseLaw(matterId: string, query: string): Promise<List<SearchResult>> {
  const q = searchText(query);
  const answer = await serviceRead<List<SearchHit | SearchResult>>(base(matterId, `/search?q=${encodeURIComponent(q)}`), () =>
    sampleSearch(matterId, q),
  );
  return { items: answer.items.map((hit) => ('sample' in hit ? (hit as SearchResult) : resultOf(hit))), total: answer.total };
}

/** An authority's record: the decision with its opinions, treatment and saved items. */
export async function readAuthority(matterId: string, authorityId: string): Promise<DecisionDetail> {
  const answer = await serviceRead<AuthorityDetail | DecisionDetail>(base(matterId, `/${seg(authorityId)}`), () =>
    sampleDecision(matterId, resolveId(authorityId)),
  );
  return 'sample' in answer ? (answer as DecisionDetail) : detailOf(answer);
}

export function readFolders(matterId: string): Promise<List<FolderRecord>> {
  return serviceRead<List<FolderRecord>>(base(matterId, '/folders'), () => sampleFolders(matterId));
}

/** The folder with its items; an item's citation is the listed decision's when the list knows it. */
export async function readFolder(matterId: string, folderId: string): Promise<FolderDetailRecord> {
  const [folder, list] = await Promise.all([
    serviceRead<FolderDetail | FolderDetailRecord>(base(matterId, `/folders/${seg(folderId)}`), () => sampleFolder(matterId, resolveId(folderId))),
    readMatterDecisions(matterId).catch(() => null),
  ]);
  const citations = new Map((list?.items ?? []).map((row) => [row.id, row]));
  return {
    ...folder,
    itemCount: folder.items.length,
    items: folder.items.map((entry) => {
      const listed = entry.authorityId ? citations.get(entry.authorityId) : undefined;
      const query = entry.query && typeof entry.query === 'object' && !Array.isArray(entry.query) ? (entry.query as Record<string, unknown>) : null;
      return {
        ...entry,
        citation: listed?.citation ?? entry.citation,
        sample: 'sample' in entry ? Boolean(entry.sample) : (listed?.sample ?? false),
        query,
      };
    }),
  };
}

export async function readPropositions(matterId: string): Promise<List<PropositionRecord>> {
  const answer = await serviceRead<List<Proposition | PropositionRecord>>(base(matterId, '/propositions'), () => samplePropositions(matterId));
  return {
    items: answer.items.map((entry) =>
      entry.links.every((link) => 'sample' in link) && !('source' in entry) ? (entry as PropositionRecord) : propositionOf(entry as Proposition),
    ),
    total: answer.total,
  };
}

export function readMap(matterId: string): Promise<CitationMap> {
  return serviceRead<CitationMap>(base(matterId, '/map'), () => sampleMap(matterId));
}

export const authorityQueries = {
  list: (matterId: string) =>
    queryOptions({ queryKey: authorityKeys.key('list', matterId), queryFn: () => readMatterDecisions(matterId) }),
  search: (matterId: string, query: string) =>
    queryOptions({ queryKey: authorityKeys.key('search', matterId, searchText(query)), queryFn: () => searchCaseLaw(matterId, query) }),
  item: (matterId: string, authorityId: string) =>
    queryOptions({ queryKey: authorityKeys.key('item', matterId, authorityId), queryFn: () => readAuthority(matterId, authorityId) }),
  folders: (matterId: string) =>
    queryOptions({ queryKey: authorityKeys.key('folders', matterId), queryFn: () => readFolders(matterId) }),
  folder: (matterId: string, folderId: string) =>
    queryOptions({ queryKey: authorityKeys.key('folder', matterId, folderId), queryFn: () => readFolder(matterId, folderId) }),
  propositions: (matterId: string) =>
    queryOptions({ queryKey: authorityKeys.key('propositions', matterId), queryFn: () => readPropositions(matterId) }),
  map: (matterId: string) =>
    queryOptions({ queryKey: authorityKeys.key('map', matterId), queryFn: () => readMap(matterId) }),
};

/** Every authority write refreshes every authority read of the case. */
export function refreshAuthority(matterId: string): Promise<void> {
  return invalidateArea(AREA, matterId);
}

// Writes ---------------------------------------------------------------------------------------

export function createFolder(matterId: string, body: { name: string; visibility: Visibility }): Promise<FolderRecord> {
  return serviceWrite('POST', base(matterId, '/folders'), body, () => sampleCreateFolder(matterId, body));
}

export function editFolder(matterId: string, folderId: string, body: { name?: string; visibility?: Visibility }): Promise<FolderRecord> {
  return serviceWrite('PATCH', base(matterId, `/folders/${seg(folderId)}`), body, () =>
    sampleEditFolder(matterId, resolveId(folderId), body),
  );
}

export function deleteFolder(matterId: string, folderId: string): Promise<unknown> {
  return serviceWrite('DELETE', base(matterId, `/folders/${seg(folderId)}`), undefined, () => sampleDeleteFolder(matterId, resolveId(folderId)));
}

export function addFolderItem(matterId: string, folderId: string, body: FolderItemInput): Promise<AddedItem> {
  return serviceWrite('POST', base(matterId, `/folders/${seg(folderId)}/items`), body, () =>
    sampleAddItem(matterId, resolveId(folderId), body),
  );
}

export function removeFolderItem(matterId: string, folderId: string, itemId: string): Promise<unknown> {
  return serviceWrite('DELETE', base(matterId, `/folders/${seg(folderId)}/items/${seg(itemId)}`), undefined, () =>
    sampleRemoveItem(matterId, resolveId(folderId), resolveId(itemId)),
  );
}

export function createProposition(matterId: string, body: { text: string; issue: string | null }): Promise<PropositionRecord> {
  return serviceWrite('POST', base(matterId, '/propositions'), body, () => sampleCreateProposition(matterId, body));
}

export function editProposition(matterId: string, propositionId: string, body: { text?: string; issue?: string | null }): Promise<unknown> {
  return serviceWrite('PATCH', base(matterId, `/propositions/${seg(propositionId)}`), body, () =>
    sampleEditProposition(matterId, resolveId(propositionId), body),
  );
}

export function deleteProposition(matterId: string, propositionId: string): Promise<unknown> {
  return serviceWrite('DELETE', base(matterId, `/propositions/${seg(propositionId)}`), undefined, () =>
    sampleDeleteProposition(matterId, resolveId(propositionId)),
  );
}

export interface LinkBody {
  authorityId: string;
  relation: AuthorityRelation;
  pinCite: string | null;
}

export function linkAuthority(matterId: string, propositionId: string, body: LinkBody): Promise<PropositionLink> {
  return serviceWrite('POST', base(matterId, `/propositions/${seg(propositionId)}/links`), body, () =>
    sampleLink(matterId, resolveId(propositionId), body),
  );
}

export function editLink(
  matterId: string,
  propositionId: string,
  linkId: string,
  body: { relation?: AuthorityRelation; pinCite?: string | null },
): Promise<unknown> {
  return serviceWrite('PATCH', base(matterId, `/propositions/${seg(propositionId)}/links/${seg(linkId)}`), body, () =>
    sampleEditLink(matterId, resolveId(propositionId), resolveId(linkId), body),
  );
}

export function unlinkAuthority(matterId: string, propositionId: string, linkId: string): Promise<unknown> {
  return serviceWrite('DELETE', base(matterId, `/propositions/${seg(propositionId)}/links/${seg(linkId)}`), undefined, () =>
    sampleUnlink(matterId, resolveId(propositionId), resolveId(linkId)),
  );
}
