// On the sample backend (a plain page, no shell).
import { beforeEach, describe, expect, it, vi } from 'vitest';

import { saveTextFile } from '../../../service/files';
import { resetSampleData, SAMPLE_MATTER_ID } from '../../../shared/sample';
import { undoLast } from '../../../shared/undo';
import { exportLog, exportProduction, removeDocuments } from './actions';
import { sampleProduction } from './sample';

vi.mock('../../../service/files', async (real) => ({
  ...(await real<typeof import('../../../service/files')>()),
  saveTextFile: vi.fn(async (_text: string, name: string) => name),
}));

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
