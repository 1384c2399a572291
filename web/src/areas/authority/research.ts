// The research the Authority area shows: the case's decisions while nothing is searched, else the
// service's search for the text, read once the typing pauses.
import { useQuery } from '@tanstack/react-query';
import { useRef } from 'react';

import { authorityQueries, SEARCH_DELAY_MS, searchText, type Decision, type SearchResult } from '../../shared/authority/data';
import { useDebounced as useSettled } from '../../composer/panels/evidence/useDebounced';
import { readOf } from '../../shared/readFailed';

/** The search text once the typing has paused. */
export const useDebounced = (value: string, delay = SEARCH_DELAY_MS): string => useSettled(value, delay);

export function useResearch(matterId: string, query: string) {
  const q = searchText(query);
  const list = useQuery({ ...authorityQueries.list(matterId), enabled: q === '' });
  const search = useQuery({ ...authorityQueries.search(matterId, q), enabled: q !== '', placeholderData: (previous) => previous });
  const current = q === '' ? list : search;
  // While the next answer is on its way the previous rows stay on screen.
  const last = useRef<ReadonlyArray<Decision | SearchResult>>([]);
  if (current.data) last.current = current.data.items;
  const waiting = !current.data;
  const state = readOf(current);
  const loading = waiting && last.current.length === 0 && (current.isLoading || current.isFetching);
  return {
    // A search that failed shows no rows of the search before it.
    rows: state.failed ? [] : waiting ? last.current : current.data!.items,
    loading,
    read: { ...state, loading },
    query: q,
  };
}
