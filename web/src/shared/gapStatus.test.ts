// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { queryClient } from '../service/queryClient';
import { serviceWrite } from '../service/request';
import { gapStatusLabel, setGapStatus } from './gapStatus';
import { noticeStore } from './notices';
import { resetSampleData, SAMPLE_MATTER_ID, sampleTable } from './sample';
import { redoStore, undoLast, undoStore } from './undo';

vi.mock('../service/request', async (real) => {
  const actual = await real<typeof import('../service/request')>();
  return { ...actual, serviceWrite: vi.fn(actual.serviceWrite) };
});

const M = SAMPLE_MATTER_ID;
const statusOf = (id: string) => sampleTable('gaps').find((gap) => gap.id === id)?.status;
const gap = (id: string) => {
  const row = sampleTable('gaps').find((candidate) => candidate.id === id)!;
  return { id: row.id, title: row.title, status: row.status };
};

// One query of each area that lists gaps, as a count's gaps and the gaps list hold them.
function mountBothLists() {
  queryClient.setQueryData(['claims', 'count', M, 1], { gaps: [] });
  queryClient.setQueryData(['discovery', 'gaps', M], { items: [] });
}
const stale = (key: readonly unknown[]) => queryClient.getQueryState(key)?.isInvalidated === true;

beforeEach(() => {
  resetSampleData();
  undoStore.set([]);
  redoStore.set([]);
  noticeStore.set([]);
  queryClient.clear();
  vi.mocked(serviceWrite).mockClear();
});

describe('setGapStatus', () => {
  it('reads every list that shows gaps again, whichever area set it, and undoes to the former status', async () => {
    mountBothLists();
    await setGapStatus(M, [gap('gap-1')], 'RESOLVED');
    expect(statusOf('gap-1')).toBe('RESOLVED');
    expect(stale(['claims', 'count', M, 1])).toBe(true);
    expect(stale(['discovery', 'gaps', M])).toBe(true);
    expect(noticeStore.get().map((notice) => notice.text)).toContain('Resolved “No carrier temperature download for trailer 2291”');

    mountBothLists();
    await undoLast();
    expect(statusOf('gap-1')).toBe('OPEN');
    expect(stale(['discovery', 'gaps', M])).toBe(true);
  });

  it('sends only the gaps whose status differs', async () => {
    await setGapStatus(M, [gap('gap-3'), gap('gap-7')], 'RESOLVED');
    expect(vi.mocked(serviceWrite).mock.calls.map(([method, path, body]) => [method, path, body])).toEqual([
      ['PATCH', `/api/v1/matters/${M}/gaps/gap-3`, { status: 'RESOLVED' }],
    ]);
    expect(await setGapStatus(M, [gap('gap-7')], 'RESOLVED')).toBe(true);
    expect(serviceWrite).toHaveBeenCalledTimes(1);
  });

  it('reads the lists again when a gap fails part-way, keeping what was saved', async () => {
    mountBothLists();
    const missing = { id: 'gap-missing', title: 'B', status: 'OPEN' } as const;
    expect(await setGapStatus(M, [gap('gap-1'), missing], 'RESOLVED')).toBe(false);
    expect(statusOf('gap-1')).toBe('RESOLVED');
    expect(stale(['discovery', 'gaps', M])).toBe(true);
  });

  it('answers a 409 by reading both areas again and saying the case was reloaded', async () => {
    mountBothLists();
    vi.mocked(serviceWrite).mockRejectedValueOnce({ status: 409, code: 'conflict', message: 'This gap changed. ' });
    expect(await setGapStatus(M, [gap('gap-2')], 'WONT_FIX')).toBe(false);
    expect(noticeStore.get().map((notice) => notice.text)).toContain(
      'This gap changed. The case has been reloaded to show where it stands.',
    );
    expect(stale(['claims', 'count', M, 1])).toBe(true);
    expect(stale(['discovery', 'gaps', M])).toBe(true);
  });
});

describe('gapStatusLabel', () => {
  it.each([
    [['One'], 'OPEN', 'Reopened “One”'],
    [['One', 'Two'], 'IN_PROGRESS', 'Started 2 gaps'],
    [['One', 'Two', 'Three'], 'WONT_FIX', 'Closed 3 gaps'],
  ] as const)('%j set %s reads %s', (titles, status, label) => {
    expect(gapStatusLabel(titles.map((title) => ({ title })), status)).toBe(label);
  });
});
