// Discovery requests: the sets served and received, and the requests within each.
import { queryOptions } from '@tanstack/react-query';

import type { DiscoverySet, DiscoverySetDetail, DiscoverySetList, SetCreateBody, SetEditBody, SetItemEditBody } from '../../service/contract';
import { matterPath, pathSegment } from '../../service/paths';
import { serviceWrite } from '../../service/request';
import { discoveryKeys, isLive, readMapped } from './dataKeys';
import type { ListOf, RequestView, SetDetailView, SetView } from './records';
import {
  sampleAddItems,
  sampleCreateSet,
  sampleDeleteItem,
  sampleDeleteSet,
  sampleEditItem,
  sampleEditSet,
  sampleSet,
  sampleSets,
} from './sample';

/** Whether a set's due date left blank is worked out from the date and method of service: the sample works it out; the service asks for it. */
export const setsWorkOutDue = (): boolean => !isLive();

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

export const setsQuery = (matterId: string) =>
  queryOptions({
    queryKey: discoveryKeys.key('sets', matterId),
    queryFn: () =>
      readMapped<DiscoverySetList, ListOf<SetView>>(
        matterPath(matterId, '/requests'),
        (answer) => ({ items: answer.items.map(mapSet), total: answer.total }),
        () => sampleSets(matterId),
      ),
  });

const setPath = (matterId: string, setId: string, rest = '') => matterPath(matterId, `/requests/${pathSegment(setId)}${rest}`);

export const setQuery = (matterId: string, setId: string) =>
  queryOptions({
    queryKey: discoveryKeys.key('set', matterId, setId),
    queryFn: () => readMapped<DiscoverySetDetail, SetDetailView>(setPath(matterId, setId), mapSetDetail, () => sampleSet(matterId, setId)),
  });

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
