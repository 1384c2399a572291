// On the sample backend (a plain page, no shell).
import { beforeEach, describe, expect, it } from 'vitest';

import { resetSampleData, SAMPLE_MATTER_ID } from '../../../shared/sample';
import { undoLast } from '../../../shared/undo';
import { removeDocuments } from './actions';
import { sampleProduction } from './sample';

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
