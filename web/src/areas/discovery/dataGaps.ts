// Gaps: read as one list from the three the service keeps (open, resolved, won't fix), and
// written one at a time. A gap's status alone is the shared write in shared/gapStatus.ts.
import { queryOptions } from '@tanstack/react-query';

import type { GapCreateBody, GapEditBody, GapList, GapRow } from '../../service/contract';
import { matterPath, pathSegment } from '../../service/paths';
import { serviceWrite } from '../../service/request';
import { discoveryKeys, isLive, listOf, readMapped } from './dataKeys';
import { digitsOf, type GapView, type ListOf } from './records';
import { sampleCreateGap, sampleDeleteGap, sampleEditGap, sampleGaps } from './sample';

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

const GAP_READS: ReadonlyArray<'RESOLVED' | 'WONT_FIX' | undefined> = [undefined, 'RESOLVED', 'WONT_FIX'];

export async function readGaps(matterId: string): Promise<ListOf<GapView>> {
  const lists = await Promise.all(
    GAP_READS.map((status) =>
      readMapped<GapList, ListOf<GapView>>(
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

const gapPath = (matterId: string, gapId: string) => matterPath(matterId, `/gaps/${pathSegment(gapId)}`);

export type GapCreate = GapCreateBody & { status: 'OPEN' };

export async function createGap(matterId: string, body: GapCreate, evidence: string[]): Promise<string> {
  const answer = await serviceWrite<{ id: string }>('POST', matterPath(matterId, '/gaps'), body, () => sampleCreateGap(matterId, body, evidence));
  return answer.id;
}

/** Whether a gap keeps evidence codes: the sample's do, the service's gaps do not carry them. */
export const gapsKeepEvidence = (): boolean => !isLive();

/** The sample keeps evidence codes, which the service's gaps do not carry. */
export function patchGap(matterId: string, gapId: string, body: GapEditBody, evidence?: string[]): Promise<unknown> {
  return serviceWrite('PATCH', gapPath(matterId, gapId), body, () => sampleEditGap(matterId, gapId, body, evidence));
}

export function deleteGap(matterId: string, gapId: string): Promise<unknown> {
  return serviceWrite('DELETE', gapPath(matterId, gapId), null, () => sampleDeleteGap(matterId, gapId));
}
