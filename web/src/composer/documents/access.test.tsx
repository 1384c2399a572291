// @vitest-environment jsdom
// A document window opened before its case's capabilities are read: it says "Opening…" until
// they are in, and "No access to Composer" only when they refuse it.
import { QueryClientProvider } from '@tanstack/react-query';
import { act, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import type { AreaContext } from '../../shared/viewContext/context';
import { testAreaContext } from '../../shared/viewContext/areaContext.test-support';
import { createQueryClient } from '../../service/queryClient';
import { DOC_ID, MATTER, startFakeComposer, type FakeComposer } from './fakeService.test-support';
import { NO_ACCESS, useComposerDocument } from './useComposerDocument';

vi.mock('../../service/shell', async (real) => (await import('../../service/shell.fake')).mockShellModule(await real()));

let service: FakeComposer;
beforeEach(() => {
  service = startFakeComposer();
});
afterEach(() => vi.useRealTimers());

function context(granted: readonly string[]): AreaContext {
  return testAreaContext(MATTER, { can: (capability) => granted.includes(capability) });
}

/** The case's detail, answered when the test says so. */
function holdCaseDetail(): (capabilities: string[]) => void {
  let answer: (capabilities: string[]) => void = () => {};
  const detail = new Promise<string[]>((resolve) => (answer = resolve));
  service.override = (request) =>
    request.method === 'GET' && request.path === `/api/v1/matters/${MATTER}` ? detail.then((capabilities) => ({ id: MATTER, capabilities })) : undefined;
  return answer;
}

function openWindow() {
  const client = createQueryClient();
  const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={client}>{children}</QueryClientProvider>;
  // The item window hands over no capabilities until the case's detail is read.
  return renderHook(({ granted }) => useComposerDocument(context(granted), DOC_ID, 'window'), { wrapper, initialProps: { granted: [] as string[] } });
}

describe('a document window before its case’s capabilities are read', () => {
  it('says it is opening, then opens once they allow reading', async () => {
    const answer = holdCaseDetail();
    const view = openWindow();
    await act(() => vi.waitFor(() => expect(service.requests.some((request) => request.path === `/api/v1/matters/${MATTER}`)).toBe(true)));
    expect([view.result.current.phase, view.result.current.lockText]).toEqual(['opening', 'Opening…']);
    await act(async () => answer(['composer.read', 'composer.edit']));
    expect(view.result.current.phase).toBe('opening');
    view.rerender({ granted: ['composer.read', 'composer.edit'] });
    await vi.waitFor(() => expect(view.result.current.phase).toBe('open'));
    view.unmount();
  });

  it('says there is no access once they refuse it', async () => {
    const answer = holdCaseDetail();
    const view = openWindow();
    expect(view.result.current.phase).toBe('opening');
    await act(async () => answer(['evidence.read']));
    await vi.waitFor(() => expect(view.result.current.failure?.title).toBe(NO_ACCESS));
    view.unmount();
  });
});
