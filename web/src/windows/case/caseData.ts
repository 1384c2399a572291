// The reads the case window is built on, and how a failed read of the case is shown.
import { queryOptions, useQueries } from '@tanstack/react-query';
import { useMemo } from 'react';

import { viewRegistry, type AreaRead } from '../../areas/registry/views';
import { currentBackend } from '../../service/backend';
import type { MatterDetail } from '../../service/contract';
import { isApiError } from '../../service/errors';
import { queryKeys } from '../../service/queryKeys';

export const CASE_REFETCH_MS = 30_000;

/** The case detail, read again every 30 seconds while a case window shows it. */
export function caseDetailQuery(matterId: string) {
  return queryOptions({
    queryKey: queryKeys.matter(matterId),
    queryFn: () => currentBackend().matter(matterId),
    refetchInterval: CASE_REFETCH_MS,
  });
}

export interface CountEntry {
  number: number;
  title: string;
}

/** Number and title of each count, whichever list shape the cache holds for the key. */
export function countEntries(data: unknown): CountEntry[] {
  const items = Array.isArray(data) ? data : (data as { items?: unknown } | null | undefined)?.items;
  if (!Array.isArray(items)) return [];
  return items.flatMap((item) => {
    const { number, title } = (item ?? {}) as { number?: unknown; title?: unknown };
    return typeof number === 'number' ? [{ number, title: typeof title === 'string' ? title : '' }] : [];
  });
}

/**
 * The counts the navigator lists, read as the Counts area reads them, so that the two share one
 * cache entry; none while no area gives that read.
 */
export function useCaseCounts(matterId: string): CountEntry[] {
  const read = viewRegistry.navigatorRead('counts', matterId);
  const queries: AreaRead[] = read ? [read] : [];
  const data = useQueries({ queries })[0]?.data;
  return useMemo(() => countEntries(data), [data]);
}

/**
 * How the window shows its case after reads: the case itself; the case kept on screen while
 * the service cannot be reached or fails (so open tabs and what the user typed survive a
 * passing outage); or the error view, when the case was never read, the session has gone or the
 * user is no longer on the case.
 */
export type CaseStanding = 'loading' | 'shown' | 'offline' | 'failed';

export function isPassingFailure(error: unknown): boolean {
  if (!isApiError(error)) return false;
  return error.status === 0 || error.status >= 500;
}

export function caseStanding(hasData: boolean, error: unknown): CaseStanding {
  if (!hasData) return error ? 'failed' : 'loading';
  if (!error) return 'shown';
  return isPassingFailure(error) ? 'offline' : 'failed';
}

/** The read-only banner, first rule that applies. */
export function readOnlyBanner(standing: MatterDetail['standing'] | undefined): string | null {
  if (!standing) return null;
  if (standing.firm === 'read-only') return 'Read-only';
  if (standing.closed) return 'Case closed · read-only';
  return null;
}

export function isReadOnly(matter: MatterDetail | undefined): boolean {
  const standing = matter?.standing;
  if (!standing) return false;
  return standing.suspended || standing.firm !== 'ok' || standing.closed || !standing.moduleHeld;
}
