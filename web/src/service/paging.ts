// Long lists come in pages; the views want them whole. Pages are fetched one after another
// (each needs the previous cursor) until the list ends or the cap is held, so a huge case shows
// its first 20,000 items and says that more exist rather than stalling the window.
import { matterPath } from './paths';
import { requestApi } from './request';

export const EVIDENCE_PAGE_SIZE = 200;
export const FACT_PAGE_SIZE = 500;
export const PAGING_CAP = 20_000;

export interface Page<T> {
  items: T[];
  nextCursor: string | null;
  total: number;
}

async function collect<T>(pathFor: (cursor: string | null) => string): Promise<Page<T>> {
  const items: T[] = [];
  let cursor: string | null = null;
  let total = 0;
  do {
    const page: Page<T> = await requestApi<Page<T>>('GET', pathFor(cursor));
    items.push(...page.items);
    total = page.total;
    cursor = page.nextCursor;
  } while (cursor !== null && items.length < PAGING_CAP);
  return { items, nextCursor: cursor, total };
}

/** The evidence list in code order, at most the cap; `nextCursor` is non-null when cut short. */
export function pageEvidence<T>(matterId: string, q?: string): Promise<Page<T>> {
  return collect<T>((cursor) => {
    const query = new URLSearchParams({ limit: String(EVIDENCE_PAGE_SIZE), sort: 'code', order: 'asc' });
    if (q) query.append('q', q);
    if (cursor !== null) query.append('cursor', cursor);
    return matterPath(matterId, `/evidence?${query}`);
  });
}

/** The matter's facts, at most the cap. */
export async function pageFacts<T>(matterId: string): Promise<{ items: T[]; total: number }> {
  const { items, total } = await collect<T>((cursor) => {
    const query = new URLSearchParams({ limit: String(FACT_PAGE_SIZE) });
    if (cursor !== null) query.append('cursor', cursor);
    return matterPath(matterId, `/facts?${query}`);
  });
  return { items, total };
}
