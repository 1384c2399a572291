// Where a screen's reads stand: answered, still waiting, or failed with nothing to show. A read
// that fails while it still holds an earlier answer keeps showing that answer; a read tried again
// after failing shows that it is waiting, not the failure it had before.
import type { UseQueryResult } from '@tanstack/react-query';

/** What a screen needs of a query to know where its read stands. */
export type QueryRead = Pick<UseQueryResult<unknown, unknown>, 'data' | 'error' | 'status' | 'fetchStatus' | 'refetch'>;

export interface ReadState {
  /** Waiting for a first answer, or for a read tried again. */
  loading: boolean;
  /** The read failed and there is nothing to show in its place. */
  failed: boolean;
  /** The failure, while `failed`. */
  error: unknown;
  /** Reads again whatever failed. */
  retry: () => void;
}

const standsFailed = (query: QueryRead) => query.data === undefined && query.status === 'error' && query.fetchStatus !== 'fetching';

/** The state of the reads a screen is built on, taken together: one failure fails them all. */
export function readOf(...queries: readonly QueryRead[]): ReadState {
  const failing = queries.find(standsFailed);
  const waiting = queries.some((query) => query.data === undefined && (query.status === 'pending' || query.fetchStatus === 'fetching'));
  return {
    loading: failing === undefined && waiting,
    failed: failing !== undefined,
    error: failing?.error ?? null,
    retry: () => {
      for (const query of queries) if (query.data === undefined && query.status === 'error') void query.refetch();
    },
  };
}

/** The reads are answered: what they hold can be shown and counted. */
export function isRead(read: ReadState): boolean {
  return !read.loading && !read.failed;
}

/** A read that stands answered: for a screen whose content needs no read of its own. */
export const READ_DONE: ReadState = Object.freeze({ loading: false, failed: false, error: null, retry: () => {} });
