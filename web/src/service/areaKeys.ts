// Every area's query keys begin with the area's name, then the list or item they read, then the
// matter and every other value the read uses: ["claims", "facts", matterId], ["people",
// "witness", matterId, witnessId]. A write refreshes its area with the one prefix [area]; an
// area whose reads are narrowed to one case also matches the matter in the third place, which
// leaves the area's queries of other cases (another window's, the item window's) alone.
//
//   const claimsKeys = areaKeys('claims');
//   queryOptions({ queryKey: claimsKeys.key('facts', matterId), queryFn: … });
//   await invalidateArea('claims', matterId);
import type { QueryClient } from '@tanstack/react-query';

import { queryClient } from './queryClient';

export interface AreaKeys<A extends string> {
  /** The prefix of every key the area holds. */
  all(): readonly [A];
  /** One read's key: the area, the list or item name, the matter, then every other value it uses. */
  key<const L extends string, const P extends readonly unknown[]>(
    list: L,
    matterId: string,
    ...parts: P
  ): readonly [A, L, string, ...P];
}

export function areaKeys<const A extends string>(area: A): AreaKeys<A> {
  return Object.freeze({
    all: () => [area] as const,
    key: <const L extends string, const P extends readonly unknown[]>(list: L, matterId: string, ...parts: P) =>
      [area, list, matterId, ...parts] as const,
  });
}

/**
 * Marks the area's queries stale (those of one case when a matter is given); the ones on screen
 * are read again.
 */
export function invalidateArea(area: string, matterId?: string, client: QueryClient = queryClient): Promise<void> {
  if (matterId === undefined) return client.invalidateQueries({ queryKey: [area] });
  return client.invalidateQueries({
    predicate: (query) => query.queryKey[0] === area && query.queryKey[2] === matterId,
  });
}
