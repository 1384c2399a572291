// One query cache per window (each window runs its own copy of the page).
import { QueryClient } from '@tanstack/react-query';

export const QUERY_RETRY = 1;
export const QUERY_STALE_MS = 15_000;

export function createQueryClient(): QueryClient {
  return new QueryClient({
    defaultOptions: { queries: { retry: QUERY_RETRY, staleTime: QUERY_STALE_MS } },
  });
}

export const queryClient = createQueryClient();
