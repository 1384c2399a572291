// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { noticeStore } from '../../shared/notices';
import { fakeInternals } from '../../service/shell.fake';
import { exportLedesAction } from './actions';
import { readEntries, readExpenses, sendPing } from './data';

vi.mock('../../service/shell', async (real) => (await import('../../service/shell.fake')).mockShellModule(await real()));

const entry = (id: string | null, startedAt: string) => ({
  id,
  matterId: 'm/1',
  userId: 'u1',
  userName: 'Dana Whitlock',
  userRole: 'LEAD_ATTORNEY',
  day: startedAt.slice(0, 10),
  startedAt,
  endedAt: null,
  minutes: 30,
  narrative: 'Work',
  source: 'AUTOMATIC',
  status: 'DRAFT',
  billable: true,
  rateCents: 45_000,
  taskCode: null,
  activityCode: null,
  approvedAt: null,
  exportedAt: null,
  updatedAt: null,
});

function paths(): string[] {
  return fakeInternals.argsOf('api_request').map((args) => (args as { path: string }).path);
}

beforeEach(() => {
  fakeInternals.reset();
  localStorage.setItem('qv.backend', 'live');
  noticeStore.set([]);
});

describe('on the service', () => {
  it('reads 70 days of time as 31, 31 and 8 days at once, merged by start', async () => {
    fakeInternals.handle('api_request', (args) => {
      const url = new URL((args as { path: string }).path, 'https://service.test');
      const from = url.searchParams.get('from')!;
      return { items: [entry(null, `${from}T15:00:00.000Z`), entry(`e-${from}`, `${from}T09:00:00.000Z`)], total: 2 };
    });
    const entries = await readEntries('m/1', '2026-01-01', '2026-03-11');
    expect(paths()).toEqual([
      '/api/v1/matters/m%2F1/time/entries?from=2026-01-01&to=2026-01-31',
      '/api/v1/matters/m%2F1/time/entries?from=2026-02-01&to=2026-03-03',
      '/api/v1/matters/m%2F1/time/entries?from=2026-03-04&to=2026-03-11',
    ]);
    expect(entries.map((row) => row.id)).toEqual([
      'e-2026-01-01',
      'captured:u1:2026-01-01T15:00:00.000Z',
      'e-2026-02-01',
      'captured:u1:2026-02-01T15:00:00.000Z',
      'e-2026-03-04',
      'captured:u1:2026-03-04T15:00:00.000Z',
    ]);
    expect(entries[1]!.unsaved).toBe(true);
  });

  it('reads expenses in pieces of 366 days', async () => {
    fakeInternals.handle('api_request', () => ({ items: [], total: 0 }));
    await readExpenses('m1', '2025-01-01', '2026-03-01');
    expect(paths()).toEqual([
      '/api/v1/matters/m1/time/expenses?from=2025-01-01&to=2026-01-01',
      '/api/v1/matters/m1/time/expenses?from=2026-01-02&to=2026-03-01',
    ]);
  });

  it('pings with the screen cut to 120 characters and the zone, and ignores a failure', async () => {
    fakeInternals.handle('api_request', () => Promise.reject({ status: 500, code: 'x', message: 'down' }));
    await sendPing('m1', 'x'.repeat(200), 'Europe/Oslo');
    expect(fakeInternals.argsOf('api_request')).toEqual([
      { method: 'POST', path: '/api/v1/matters/m1/time/ping', body: { screen: 'x'.repeat(120), zone: 'Europe/Oslo' } },
    ]);
  });

  it('saves the service’s LEDES file where the user chooses, and nothing when cancelled', async () => {
    fakeInternals.handle('plugin:dialog|save', () => '/home/dana/out/m1-ledes-2026-03-01-to-2026-03-07.txt');
    fakeInternals.handle('api_save_file', () => null);
    const input = { matter: { id: 'm1', name: 'M', caseNumber: null }, from: '2026-03-01', to: '2026-03-07', entries: [], expenses: [], people: [] };
    await exportLedesAction(input);
    expect(fakeInternals.argsOf('api_save_file')).toEqual([
      { path: '/api/v1/matters/m1/time/ledes?from=2026-03-01&to=2026-03-07', dest: '/home/dana/out/m1-ledes-2026-03-01-to-2026-03-07.txt' },
    ]);
    expect(noticeStore.get().map((notice) => notice.text)).toEqual(['Saved m1-ledes-2026-03-01-to-2026-03-07.txt']);
    fakeInternals.handle('plugin:dialog|save', () => null);
    await exportLedesAction(input);
    expect(noticeStore.get()).toHaveLength(1);
  });
});
