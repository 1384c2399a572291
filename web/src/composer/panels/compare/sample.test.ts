import { beforeEach, describe, expect, it } from 'vitest';
import { resetSampleData } from '../../../shared/sample/registry';
import { SAMPLE_MATTER_ID } from '../../../shared/sample/world';
import { compareVersions } from './data';
import { sampleCompare } from './sample';

describe('the sample comparison', () => {
  beforeEach(() => resetSampleData());

  it('compares stored versions and the current draft by their labels', async () => {
    const result = await compareVersions(SAMPLE_MATTER_ID, 'doc-1', '1', 'current');
    expect(result).toMatchObject({ from: 'Created', to: 'Current draft', summary: { added: 0, removed: 0, changed: 0 } });
    expect(result.diff.length).toBeGreaterThan(0);
  });

  it('refuses a version that is gone', () => {
    expect(() => sampleCompare(SAMPLE_MATTER_ID, 'doc-1', '99', 'current')).toThrow(expect.objectContaining({ message: 'That version no longer exists.' }));
  });
});
