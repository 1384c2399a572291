// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import * as request from '../../../service/request';
import { resetSampleData, SAMPLE_MATTER_ID } from '../../../shared/sample';
import type { AreaContext } from '../../../shared/viewContext/context';
import { ResearchTab } from './Research';

function context(): AreaContext {
  return {
    matterId: SAMPLE_MATTER_ID,
    openArea: vi.fn(),
    openItem: vi.fn(),
    openWindow: vi.fn(),
    quickLook: vi.fn(),
    inspector: true,
    toggleInspector: vi.fn(),
    setStatus: vi.fn(),
    can: () => true,
    readOnly: false,
    askAi: vi.fn(),
  };
}

beforeEach(() => {
  resetSampleData();
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('the research search', () => {
  it('reads once, 250 ms after the last key', async () => {
    const read = vi.spyOn(request, 'serviceRead');
    const errors = vi.spyOn(console, 'error');
    const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    render(
      <QueryClientProvider client={client}>
        <ResearchTab context={context()} openSheet={vi.fn()} onCount={vi.fn()} />
      </QueryClientProvider>,
    );
    await act(async () => {
      await vi.advanceTimersByTimeAsync(200);
    });
    const box = screen.getByLabelText('Search case law');
    const searches = () => read.mock.calls.filter(([path]) => path.includes('/authority/search')).length;
    for (const text of ['c', 'ce', 'cer', 'cert']) {
      fireEvent.change(box, { target: { value: text } });
      await act(async () => {
        await vi.advanceTimersByTimeAsync(100);
      });
    }
    expect(searches()).toBe(0);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(150);
    });
    expect(searches()).toBe(1);
    expect(read.mock.calls.find(([path]) => path.includes('/search'))![0]).toMatch(/\?q=cert$/);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(1000);
    });
    expect(searches()).toBe(1);
    expect(errors).not.toHaveBeenCalled();
  });
});
