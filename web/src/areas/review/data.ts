// The review queue's reads and writes: the pending suggestions of a case as the queue shows them,
// and the three decisions on one suggestion.
import { queryOptions } from '@tanstack/react-query';

import { areaKeys } from '../../service/areaKeys';
import type { Suggestion, SourceKind } from '../../service/contract';
import { readAllPages } from '../../service/paging';
import { matterPath, pathSegment } from '../../service/paths';
import { serviceWrite } from '../../service/request';
import { agentName, kindLabel } from '../../shared/assistant/agents';
import type { ItemKind } from '../../shared/viewContext/itemKinds';
import { sampleDecide, samplePending, type Decision } from './sample';

export const reviewKeys = areaKeys('review');

export interface SuggestionCitation {
  kind: string;
  id: string;
  label: string;
}

export interface SuggestionView {
  id: string;
  title: string;
  kind: string;
  kindLabel: string;
  agent: string;
  agentName: string;
  rationale: string | null;
  heldAt: string | null;
  heldNote: string | null;
  createdAt: string;
  evidenceId: string | null;
  citations: SuggestionCitation[];
  /** The document the suggestion concerns, opened as an evidence tab. */
  document: { id: string; label: string } | null;
}

export const isHeld = (row: Pick<SuggestionView, 'heldAt'>) => row.heldAt !== null;

/** The document of a suggestion: its evidence item, else its first evidence citation. */
export function documentOf(row: Pick<Suggestion, 'evidenceId' | 'citations'>): { id: string; label: string } | null {
  const firstEvidence = row.citations.find((citation) => citation.kind === 'EVIDENCE');
  if (row.evidenceId) return { id: row.evidenceId, label: firstEvidence?.label ?? 'Document' };
  return firstEvidence ? { id: firstEvidence.id, label: firstEvidence.label } : null;
}

const CITATION_ITEMS: Partial<Record<SourceKind | string, ItemKind>> = {
  EVIDENCE: 'evidence',
  FACT: 'fact',
  PERSON: 'witness',
  COUNT: 'count',
  CONTRADICTION: 'contradiction',
  PLEADING: 'pleading',
};

/** The item a citation opens; other kinds are inert. */
export function citationItem(kind: string): ItemKind | null {
  return CITATION_ITEMS[kind] ?? null;
}

export function suggestionView(row: Suggestion): SuggestionView {
  return {
    id: row.id,
    title: row.title,
    kind: row.kind,
    kindLabel: kindLabel(row.kind),
    agent: row.agent,
    agentName: agentName(row.agent),
    rationale: row.rationale,
    heldAt: row.held?.at ?? null,
    heldNote: row.held?.note ?? null,
    createdAt: row.createdAt,
    evidenceId: row.evidenceId,
    citations: row.citations.map((citation) => ({ kind: citation.kind, id: citation.id, label: citation.label })),
    document: documentOf(row),
  };
}

export function pendingQuery(matterId: string) {
  return queryOptions({
    queryKey: reviewKeys.key('pending', matterId),
    queryFn: async () => {
      const page = await readAllPages<Suggestion>(matterPath(matterId, '/suggestions'), { status: 'PENDING' }, {
        sample: () => samplePending(matterId),
      });
      return { items: page.items.map(suggestionView), total: page.total ?? page.items.length };
    },
  });
}

export function decide(matterId: string, id: string, decision: Decision): Promise<unknown> {
  return serviceWrite('POST', matterPath(matterId, `/suggestions/${pathSegment(id)}/${decision}`), {}, () =>
    sampleDecide(matterId, id, decision),
  );
}
