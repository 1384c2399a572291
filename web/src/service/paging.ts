// Long lists come in pages; the views want them whole. Pages are fetched one after another
// (each needs the previous cursor) until the list ends or the cap is held, so a huge case shows
// its first 20,000 items and says that more exist rather than stalling the window.
//
// `readAllPages` is the one way to read such a list, for any path; an area passes its path, its
// query and its sample function and adds nothing here:
//
//   readAllPages<FactRow>(matterPath(matterId, '/facts'), { status: 'OPEN' }, {
//     pageSize: FACT_PAGE_SIZE,
//     sample: () => sampleFacts(matterId),
//   });
import { currentBackendKind } from './backendChoice';
import type { List, Page } from './contract/notation';
import type { ApiError } from './errors';
import { matterPath } from './paths';
import { requestApi, sampleRead } from './request';

export type { Page };

export const EVIDENCE_PAGE_SIZE = 200;
export const FACT_PAGE_SIZE = 500;
/** Every paged list of the service takes pages of this size. */
export const DEFAULT_PAGE_SIZE = 200;
export const PAGING_CAP = 20_000;

/** Query values in the order they are sent; null and undefined are left out. */
export type PageParams = Readonly<Record<string, string | number | boolean | null | undefined>>;

export interface ReadAllPagesOptions<T> {
  /** Items per request (the `limit`); DEFAULT_PAGE_SIZE when not given. */
  pageSize?: number;
  /** Stop once at least this many items are held; PAGING_CAP when not given. */
  cap?: number;
  /**
   * Answers without the service, as `serviceRead` does: the sample's whole list (its cursor is
   * always null), or null for a missing list. Without it the service is always asked.
   */
  sample?: () => Page<T> | List<T> | null;
}

function pagePath(path: string, pageSize: number, params: PageParams, cursor: string | null): string {
  const query = new URLSearchParams({ limit: String(pageSize) });
  for (const [name, value] of Object.entries(params)) {
    if (value !== null && value !== undefined) query.append(name, String(value));
  }
  if (cursor !== null) query.append('cursor', cursor);
  return `${path}${path.includes('?') ? '&' : '?'}${query}`;
}

/**
 * A list whose pages only ever come half full would take twice the pages the cap needs; more than
 * that and the service is not paging towards an end.
 */
const PAGES_PER_FULL_PAGE = 2;

function endlessList(message: string): ApiError {
  return { status: 0, code: 'bad_response', message };
}

/** The most pages a read of `cap` items by `pageSize` asks for before it refuses the list. */
function pageLimit(pageSize: number, cap: number): number {
  return Math.max(1, Math.ceil(cap / Math.max(1, pageSize))) * PAGES_PER_FULL_PAGE;
}

// A service that keeps handing out cursors (empty pages, a cursor it gave before, pages too thin
// to get anywhere) would otherwise keep the page asking, and the view loading, for ever.
async function collect<T>(path: string, params: PageParams, pageSize: number, cap: number): Promise<Page<T>> {
  const items: T[] = [];
  const seen = new Set<string>();
  const limit = pageLimit(pageSize, cap);
  let cursor: string | null = null;
  let total = 0;
  for (let asked = 1; ; asked += 1) {
    const page: Page<T> = await requestApi<Page<T>>('GET', pagePath(path, pageSize, params, cursor));
    items.push(...page.items);
    total = page.total;
    cursor = page.nextCursor;
    if (cursor === null || items.length >= cap) break;
    if (page.items.length === 0) throw endlessList('The service sent an empty page in the middle of a list.');
    if (seen.has(cursor)) throw endlessList('The service sent a page of a list twice.');
    if (asked >= limit) throw endlessList('The service’s list ran on without an end.');
    seen.add(cursor);
  }
  return { items, nextCursor: cursor, total };
}

/**
 * Every page of the list at `path` (a desktop-API path without `limit` and `cursor`), at most
 * the cap. The query holds `limit`, then `params` in their order, then `cursor`. `nextCursor`
 * is non-null when the list was cut short, and `total` is the service's count of the whole list.
 * The first failing page rejects with its error; a list that runs on without ending (an empty
 * page that is not the last, a cursor given twice, still going after twice the pages that the cap
 * needs) rejects with "bad_response".
 */
export async function readAllPages<T>(
  path: string,
  params: PageParams = {},
  options: ReadAllPagesOptions<T> = {},
): Promise<Page<T>> {
  const { sample } = options;
  if (sample && currentBackendKind() !== 'live') {
    const list = await sampleRead(sample);
    return { items: list.items, nextCursor: null, total: list.total };
  }
  return collect<T>(path, params, options.pageSize ?? DEFAULT_PAGE_SIZE, options.cap ?? PAGING_CAP);
}

/** The evidence list in code order, at most the cap; `nextCursor` is non-null when cut short. */
export function pageEvidence<T>(matterId: string, q?: string): Promise<Page<T>> {
  return readAllPages<T>(
    matterPath(matterId, '/evidence'),
    { sort: 'code', order: 'asc', q: q || undefined },
    { pageSize: EVIDENCE_PAGE_SIZE },
  );
}

/** The matter's facts, at most the cap. */
export async function pageFacts<T>(matterId: string): Promise<{ items: T[]; total: number }> {
  const { items, total } = await readAllPages<T>(matterPath(matterId, '/facts'), {}, { pageSize: FACT_PAGE_SIZE });
  return { items, total };
}
