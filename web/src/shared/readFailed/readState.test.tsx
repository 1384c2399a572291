// @vitest-environment jsdom
import { QueryClient, QueryClientProvider, useQuery } from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { describe, expect, it } from 'vitest';

import { isRead, readOf } from './readState';

const SERVER_ERROR = { status: 500, code: 'http', message: 'The server answered 500.' };

/** A read the test answers by hand, one answer per request. */
function service() {
  const waiting: Array<{ resolve: (value: string[]) => void; reject: (reason: unknown) => void }> = [];
  return {
    read: () => new Promise<string[]>((resolve, reject) => waiting.push({ resolve, reject })),
    answer: (value: string[]) => waiting.shift()!.resolve(value),
    refuse: (reason: unknown) => waiting.shift()!.reject(reason),
    get asked() {
      return waiting.length;
    },
  };
}

function withClient() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return ({ children }: { children: ReactNode }) => <QueryClientProvider client={client}>{children}</QueryClientProvider>;
}

function useRead(keys: ReadonlyArray<{ key: string; read: () => Promise<string[]> }>) {
  const first = useQuery({ queryKey: [keys[0]!.key], queryFn: keys[0]!.read });
  const second = useQuery({ queryKey: [keys[1]?.key ?? 'none'], queryFn: keys[1]?.read ?? (async () => []), enabled: keys.length > 1 });
  return keys.length > 1 ? readOf(first, second) : readOf(first);
}

describe('where a read stands', () => {
  it('waits, fails, waits again while read again, and then holds its answer', async () => {
    const rows = service();
    const { result } = renderHook(() => useRead([{ key: 'rows', read: rows.read }]), { wrapper: withClient() });
    expect(result.current).toMatchObject({ loading: true, failed: false });
    await waitFor(() => expect(rows.asked).toBe(1));
    act(() => rows.refuse(SERVER_ERROR));
    await waitFor(() => expect(result.current.failed).toBe(true));
    expect(result.current).toMatchObject({ loading: false, error: SERVER_ERROR });
    act(() => result.current.retry());
    // The failure before is not shown while the read is tried again.
    await waitFor(() => expect(result.current).toMatchObject({ loading: true, failed: false }));
    act(() => rows.answer(['a']));
    await waitFor(() => expect(isRead(result.current)).toBe(true));
  });

  it('keeps showing an answer it holds when a later read fails', async () => {
    const rows = service();
    const { result } = renderHook(
      () => {
        const query = useQuery({ queryKey: ['rows'], queryFn: rows.read });
        return { query, read: readOf(query) };
      },
      { wrapper: withClient() },
    );
    await waitFor(() => expect(rows.asked).toBe(1));
    act(() => rows.answer(['a']));
    await waitFor(() => expect(isRead(result.current.read)).toBe(true));
    act(() => void result.current.query.refetch());
    await waitFor(() => expect(rows.asked).toBe(1));
    act(() => rows.refuse(SERVER_ERROR));
    await waitFor(() => expect(result.current.query.isError).toBe(true));
    expect(isRead(result.current.read)).toBe(true);
  });

  it('taken together, fails with the first failure and reads again only what failed', async () => {
    const list = service();
    const details = service();
    const { result } = renderHook(
      () =>
        useRead([
          { key: 'list', read: list.read },
          { key: 'details', read: details.read },
        ]),
      { wrapper: withClient() },
    );
    await waitFor(() => expect(list.asked + details.asked).toBe(2));
    act(() => list.answer(['a']));
    // One answered, one still waiting: the screen waits.
    await waitFor(() => expect(result.current).toMatchObject({ loading: true, failed: false }));
    act(() => details.refuse(SERVER_ERROR));
    await waitFor(() => expect(result.current).toMatchObject({ failed: true, error: SERVER_ERROR }));
    act(() => result.current.retry());
    await waitFor(() => expect(details.asked).toBe(1));
    expect(list.asked).toBe(0);
    act(() => details.answer(['b']));
    await waitFor(() => expect(isRead(result.current)).toBe(true));
  });
});
