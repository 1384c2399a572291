// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { fakeInternals } from '../../../service/shell.fake';
import { CONFLICT_TAIL } from '../../../shared/conflict';
import { readProduction, stampProduction } from './data';

vi.mock('../../../service/shell', async (real) => (await import('../../../service/shell.fake')).mockShellModule(await real()));

describe('productions on the service', () => {
  beforeEach(() => {
    fakeInternals.reset();
    localStorage.setItem('qv.backend', 'live');
  });

  it('reads the detail into view records: dates, empty log fields, work product as WORK_PRODUCT', async () => {
    fakeInternals.handle('api_request', () => ({
      id: 'p/1', name: 'VOL 1', recipient: null, producedAt: null, batesBegin: null, batesEnd: null, documents: 1, pages: 2, withheld: 1, notes: null,
      items: [{ id: 'i1', evidenceId: 'e1', code: 'EX-1', description: 'Memo', privilege: 'ATTORNEY_WORK_PRODUCT', custodian: null, dateCreated: '2024-01-02T00:00:00Z', type: 'NOTE', pages: null, batesBegin: null, batesEnd: null, withheld: true }],
      privilegeLog: [{ id: 'l1', evidenceId: 'e1', code: 'EX-1', bates: null, dateCreated: null, privilege: 'ATTORNEY_WORK_PRODUCT', description: 'Notes' }],
    }));
    const set = await readProduction('m 1', 'p/1');
    expect(fakeInternals.argsOf('api_request')[0]).toMatchObject({ method: 'GET', path: '/api/v1/matters/m%201/productions/p%2F1' });
    expect(set).toMatchObject({ direction: 'PRODUCED', volume: 'VOL 1', items: [{ date: '2024-01-02T00:00:00Z' }] });
    expect(set.privilegeLog).toEqual([
      { id: 'l1', bates: '', code: 'EX-1', date: '', author: '', recipients: '', privilege: 'WORK_PRODUCT', description: 'Notes', evidenceId: 'e1' },
    ]);
  });

  it('adds the reload sentence to a conflict', async () => {
    fakeInternals.handle('api_request', () => Promise.reject({ status: 409, code: 'conflict', message: 'HFI0015 is already stamped.' }));
    await expect(stampProduction('m1', 'p1', { prefix: 'HFI', width: 4, start: 15 })).rejects.toMatchObject({
      status: 409,
      message: `HFI0015 is already stamped.${CONFLICT_TAIL}`,
    });
  });
});
