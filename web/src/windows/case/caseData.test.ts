// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { renderHook, waitFor } from '@testing-library/react';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { createElement, type ReactNode } from 'react';
import { describe, expect, it } from 'vitest';

import { registerArea } from '../../areas/registry/views';
import { caseStanding, countEntries, isReadOnly, readOnlyBanner, useCaseCounts } from './caseData';

const standing = { firm: 'ok' as const, readOnlyUntil: null, suspended: false, closed: false, moduleHeld: true };

describe('how the case window shows its case', () => {
  it.each([
    ['still reading', false, null, 'loading'],
    ['the first read failed', false, { status: 0, code: 'network', message: 'No connection.' }, 'failed'],
    ['read', true, null, 'shown'],
    ['a later read could not reach the service', true, { status: 0, code: 'network', message: 'No connection.' }, 'offline'],
    ['a later read met a server failure', true, { status: 503, code: 'upstream', message: 'Try again.' }, 'offline'],
    ['the session has gone', true, { status: 401, code: 'signed_out', message: 'Signed out.' }, 'failed'],
    ['the user is off the case', true, { status: 404, code: 'not_found', message: 'Not found.' }, 'failed'],
  ])('%s: %s', (_, hasData, error, shown) => {
    expect(caseStanding(hasData, error)).toBe(shown);
  });

  it.each([
    [{ ...standing, firm: 'read-only' as const, closed: true }, 'Read-only', true],
    [{ ...standing, closed: true }, 'Case closed · read-only', true],
    [{ ...standing, moduleHeld: false }, null, true],
    [{ ...standing, suspended: true }, null, true],
    [standing, null, false],
  ])('standing %j has the banner %j and is read-only: %s', (given, banner, readOnly) => {
    expect(readOnlyBanner(given)).toBe(banner);
    expect(isReadOnly({ standing: given } as never)).toBe(readOnly);
  });

  it('takes number and title from either list shape', () => {
    expect(countEntries({ items: [{ number: 1, title: 'Breach' }, { id: 'x' }] })).toEqual([{ number: 1, title: 'Breach' }]);
    expect(countEntries([{ number: 2, title: 'Negligence' }])).toEqual([{ number: 2, title: 'Negligence' }]);
    expect(countEntries(null)).toEqual([]);
  });
});

describe('the counts the navigator lists', () => {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const wrapper = ({ children }: { children: ReactNode }) => createElement(QueryClientProvider, { client }, children);

  it('are none while no area gives them, then those the Counts area reads, in its own cache entry', async () => {
    expect(renderHook(() => useCaseCounts('m1'), { wrapper }).result.current).toEqual([]);

    const answer = { items: [{ number: 14, title: 'Fraud' }], total: 1 };
    registerArea({ id: 'counts', navigatorRead: (matterId) => ({ queryKey: ['claims', 'counts', matterId], queryFn: async () => answer }) });
    const { result } = renderHook(() => useCaseCounts('m1'), { wrapper });
    await waitFor(() => expect(result.current).toEqual([{ number: 14, title: 'Fraud' }]));
    expect(client.getQueryData(['claims', 'counts', 'm1'])).toBe(answer);
  });
});

describe('the case window', () => {
  // The shell adds no area of its own: what it shows of an area comes through the registry, so
  // that an area's files can change without the window changing with them.
  it('reaches the areas through their registry alone', () => {
    const reached = readdirSync(import.meta.dirname)
      .filter((name) => /\.tsx?$/.test(name) && !/\.test\.tsx?$/.test(name))
      .flatMap((name) =>
        [...readFileSync(join(import.meta.dirname, name), 'utf8').matchAll(/from '(?:\.\.\/)+areas\/([^']+)'/g)]
          .map(([, path]) => path!)
          .filter((path) => !/^(?:registry(?:\/|$)|all$)/.test(path))
          .map((path) => `${name}: areas/${path}`),
      );
    expect(reached).toEqual([]);
  });
});
