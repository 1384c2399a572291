// @vitest-environment jsdom
// On the sample backend (a plain page, no shell).
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { QueryObserver } from '@tanstack/react-query';

import { saveTextFile } from '../../../service/files';
import { queryClient } from '../../../service/queryClient';
import { serviceWrite } from '../../../service/request';
import { noticeStore } from '../../../shared/notices';
import { resetSampleData, SAMPLE_MATTER_ID } from '../../../shared/sample';
import { undoLast } from '../../../shared/undo';
import { editLog, exportLog, exportProduction, newProduction, recordProduced, removeDocuments, stamp } from './actions';
import { productionQueries } from './data';
import { sampleCreateProduction, sampleProduction } from './sample';

vi.mock('../../../service/files', async (real) => ({
  ...(await real<typeof import('../../../service/files')>()),
  saveTextFile: vi.fn(async (_text: string, name: string) => name),
}));

vi.mock('../../../service/request', async (real) => {
  const actual = await real<typeof import('../../../service/request')>();
  return { ...actual, serviceWrite: vi.fn(actual.serviceWrite) };
});

describe('removing documents on the sample', () => {
  beforeEach(() => resetSampleData());

  it('withholds a removed withheld document again with its reason when undone', async () => {
    const set = sampleProduction(SAMPLE_MATTER_ID, 'prod-vol-002')!;
    const withheld = set.items.find((item) => item.withheld)!;
    expect(await removeDocuments(SAMPLE_MATTER_ID, structuredClone(set), [withheld])).toBe(true);
    expect(sampleProduction(SAMPLE_MATTER_ID, 'prod-vol-002')!.items.map((item) => item.code)).not.toContain(withheld.code);
    await undoLast();
    const back = sampleProduction(SAMPLE_MATTER_ID, 'prod-vol-002')!;
    expect(back.items.find((item) => item.code === withheld.code)).toMatchObject({ withheld: true });
    expect(back.privilegeLog).toMatchObject([
      { code: withheld.code, privilege: 'WORK_PRODUCT', description: 'Counsel’s notes of the interview with the warehouse manager.' },
    ]);
  });
});

describe('export file names', () => {
  beforeEach(() => resetSampleData());

  it('names the files of a production called only with punctuation "Document"', async () => {
    const set = { ...sampleProduction(SAMPLE_MATTER_ID, 'prod-vol-001')!, name: '?!.,;' };
    await exportLog(set);
    await exportProduction(SAMPLE_MATTER_ID, set);
    expect(vi.mocked(saveTextFile).mock.calls.map((call) => call[1])).toEqual(['Document privilege log.csv', 'Document production.csv']);
  });
});

describe('a production write the service refuses as a conflict', () => {
  const M = SAMPLE_MATTER_ID;
  const vol1 = () => sampleProduction(M, 'prod-vol-001')!;
  beforeEach(() => {
    resetSampleData();
    noticeStore.set([]);
    queryClient.clear();
  });

  it.each([
    ['stamping', () => stamp(M, vol1(), { prefix: 'HFI', width: 4, start: 15 }, 'HFI0015')],
    ['recording it produced', () => recordProduced(M, vol1(), '2024-05-01')],
    ['opening one', () => newProduction(M, { name: 'VOL 3', recipient: null, notes: null })],
    ['editing its log', () => {
      const set = sampleProduction(M, 'prod-vol-002')!;
      const entry = set.privilegeLog[0]!;
      return editLog(M, set, entry, { date: entry.date, author: entry.author, recipients: entry.recipients, privilege: entry.privilege, description: 'Changed.' });
    }],
  ])('when %s: the list already shows where the case stands as the service’s sentence appears', async (_name, write) => {
    // The list on screen, and a production someone else opened meanwhile.
    const list = new QueryObserver(queryClient, productionQueries.list(M));
    const unsubscribe = list.subscribe(() => {});
    await vi.waitFor(() => expect(list.getCurrentResult().isSuccess).toBe(true));
    vi.mocked(serviceWrite).mockImplementationOnce(async () => {
      sampleCreateProduction(M, { name: 'VOL 9', recipient: null, notes: null });
      throw { status: 409, code: 'conflict', message: 'This production changed. ' };
    });

    expect(await write()).toBe(false);

    expect(noticeStore.get().map((notice) => notice.text)).toContain('This production changed. The case has been reloaded to show where it stands.');
    expect(list.getCurrentResult().data?.items.map((row) => row.name)).toContain('VOL 9');
    unsubscribe();
  });
});
