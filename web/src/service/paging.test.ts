import { beforeEach, describe, expect, it, vi } from 'vitest';

import { DEFAULT_PAGE_SIZE, pageEvidence, pageFacts, PAGING_CAP, readAllPages } from './paging';
import { fakeInternals } from './shell.fake';

vi.mock('./shell', async (real) => (await import('./shell.fake')).mockShellModule(await real()));

/** A service list of `total` items that pages by a numeric cursor. */
function serveList(total: number) {
  fakeInternals.handle('api_request', (args) => {
    const url = new URL((args as { path: string }).path, 'https://service.test');
    const limit = Number(url.searchParams.get('limit'));
    const start = Number(url.searchParams.get('cursor') ?? 0);
    const end = Math.min(start + limit, total);
    const items = Array.from({ length: end - start }, (_, i) => ({ n: start + i }));
    return { items, nextCursor: end < total ? String(end) : null, total };
  });
}

/**
 * A service that misbehaves: `answer(n)` is its n-th page (from 0). It gives up by itself after
 * 1,000 pages, so a loop that never stops ends the test with a wrong answer rather than a hang.
 */
function serveBadList(answer: (n: number) => { items: unknown[]; nextCursor: string | null }) {
  let asked = 0;
  fakeInternals.handle('api_request', () => {
    const n = asked++;
    return n >= 1_000 ? { items: [], nextCursor: null, total: 0 } : { ...answer(n), total: 0 };
  });
}

function paths(): string[] {
  return fakeInternals.argsOf('api_request').map((args) => (args as { path: string }).path);
}

describe('paging', () => {
  beforeEach(() => fakeInternals.reset());

  it('stops a long evidence list at the cap and says more exist', async () => {
    serveList(20_100);
    const list = await pageEvidence<{ n: number }>('m1');
    expect(paths()).toHaveLength(100);
    expect(list.items).toHaveLength(PAGING_CAP);
    expect(list.items.at(-1)).toEqual({ n: 19_999 });
    expect(list.nextCursor).toBe('20000');
    expect(list.total).toBe(20_100);
  });

  it('asks in a fixed order, search text and cursor form-encoded', async () => {
    serveList(250);
    const list = await pageEvidence('m1', 'a b&c');
    expect(paths()).toEqual([
      '/api/v1/matters/m1/evidence?limit=200&sort=code&order=asc&q=a+b%26c',
      '/api/v1/matters/m1/evidence?limit=200&sort=code&order=asc&q=a+b%26c&cursor=200',
    ]);
    expect(list).toMatchObject({ nextCursor: null, total: 250 });
    expect(list.items).toHaveLength(250);
  });

  it('pages facts by 500 up to the same cap', async () => {
    serveList(20_100);
    const facts = await pageFacts('m1');
    expect(paths()).toHaveLength(40);
    expect(paths()[1]).toBe('/api/v1/matters/m1/facts?limit=500&cursor=500');
    expect(facts.items).toHaveLength(PAGING_CAP);
    expect(facts).not.toHaveProperty('nextCursor');
  });

  it('gives up on the first failing page with its error', async () => {
    fakeInternals.handle('api_request', () => Promise.reject({ code: 'network', message: 'Offline.', status: 0 }));
    await expect(pageEvidence('m1')).rejects.toMatchObject({ code: 'network' });
  });

  it('reads any list by the same loop: limit, the query in order, then the cursor', async () => {
    serveList(450);
    const list = await readAllPages<{ n: number }>('/api/v1/matters/m1/time-entries', {
      from: '2024-01-01',
      person: null,
      to: '2024-01-31',
      billable: true,
      skipped: undefined,
    });
    expect(paths()).toEqual([
      `/api/v1/matters/m1/time-entries?limit=${DEFAULT_PAGE_SIZE}&from=2024-01-01&to=2024-01-31&billable=true`,
      '/api/v1/matters/m1/time-entries?limit=200&from=2024-01-01&to=2024-01-31&billable=true&cursor=200',
      '/api/v1/matters/m1/time-entries?limit=200&from=2024-01-01&to=2024-01-31&billable=true&cursor=400',
    ]);
    expect(list).toMatchObject({ nextCursor: null, total: 450 });
    expect(list.items.map((item) => item.n)).toEqual(Array.from({ length: 450 }, (_, i) => i));
  });

  it('keeps a query already in the path and stops at a cap of the caller’s', async () => {
    serveList(1_000);
    const list = await readAllPages('/api/v1/matters/m1/audit?kind=a%26b', {}, { pageSize: 30, cap: 50 });
    expect(paths()).toEqual([
      '/api/v1/matters/m1/audit?kind=a%26b&limit=30',
      '/api/v1/matters/m1/audit?kind=a%26b&limit=30&cursor=30',
    ]);
    expect(list).toMatchObject({ nextCursor: '60', total: 1_000 });
    expect(list.items).toHaveLength(60);
  });

  it.each([
    ['empty pages, each with a new cursor', () => ({ items: [], nextCursor: 'c' }), 1],
    ['the same cursor again', (n: number) => ({ items: [{ n }], nextCursor: 'c' }), 2],
    ['cursors that come round again', (n: number) => ({ items: [{ n }], nextCursor: ['a', 'b'][n % 2]! }), 3],
    ['an empty page after full ones', (n: number) => ({ items: n < 2 ? [{ n }] : [], nextCursor: String(n + 1) }), 3],
    ['pages too thin to reach the cap', (n: number) => ({ items: [{ n }], nextCursor: String(n + 1) }), 20],
  ])('refuses a list whose pages never end: %s', async (_, answer, asked) => {
    serveBadList(answer);
    await expect(readAllPages('/api/v1/matters/m1/audit', {}, { pageSize: 10, cap: 100 })).rejects.toMatchObject({
      status: 0,
      code: 'bad_response',
    });
    expect(paths()).toHaveLength(asked);
  });

  it('still reaches the cap through pages half full', async () => {
    serveBadList((n) => ({ items: Array.from({ length: 5 }, (_, i) => ({ n: n * 5 + i })), nextCursor: String(n + 1) }));
    const list = await readAllPages('/api/v1/matters/m1/audit', {}, { pageSize: 10, cap: 100 });
    expect(paths()).toHaveLength(20);
    expect(list).toMatchObject({ nextCursor: '20' });
    expect(list.items).toHaveLength(100);
  });

  it('answers from the sample function without the service, as a whole list', async () => {
    fakeInternals.desktop = false;
    const sample = () => ({ items: [{ n: 1 }, { n: 2 }], total: 2 });
    await expect(readAllPages('/api/v1/matters/m1/facts', {}, { sample })).resolves.toEqual({
      items: [{ n: 1 }, { n: 2 }],
      nextCursor: null,
      total: 2,
    });
    await expect(readAllPages('/api/v1/matters/m1/facts', {}, { sample: () => null })).rejects.toMatchObject({
      code: 'not_found',
    });
    expect(fakeInternals.calls).toEqual([]);
  });
});
