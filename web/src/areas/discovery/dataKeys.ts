// The key every discovery read holds, whichever of gaps, requests, disclosures, pleadings and
// productions it is: each begins with "discovery", so one refresh after any write reads them all
// again. Each read goes to the service when the case is live and to the sample otherwise.
import { areaKeys, invalidateArea } from '../../service/areaKeys';
import { currentBackendKind } from '../../service/backendChoice';
import { requestApi, sampleRead } from '../../service/request';
import type { ListOf } from './records';

export const DISCOVERY = 'discovery';
export const discoveryKeys = areaKeys(DISCOVERY);

/** Every discovery query of the case is read again. */
export function refreshDiscovery(matterId: string): Promise<void> {
  return invalidateArea(DISCOVERY, matterId);
}

export const isLive = (): boolean => currentBackendKind() === 'live';

/** The service's answer at `path` as our record, or the sample's own. */
export function readMapped<T, V>(path: string, map: (answer: T) => V, sample: () => V | null): Promise<V> {
  if (isLive()) return requestApi<T>('GET', path).then(map);
  return sampleRead(sample);
}

export const listOf = <T,>(items: T[]): ListOf<T> => ({ items, total: items.length });
