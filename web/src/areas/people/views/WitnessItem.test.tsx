import { describe, expect, it } from 'vitest';

import { resetSampleData, SAMPLE_MATTER_ID } from '../../../shared/sample';
import { sampleWitness } from '../sample';
import { witnessTabs } from './WitnessItem';

describe('a witness’s sub-tabs', () => {
  resetSampleData();
  const witness = structuredClone(sampleWitness(SAMPLE_MATTER_ID, 'person-marcus-hale')!);
  const keys = (value: typeof witness) => witnessTabs(value).map((tab) => tab.key);

  it.each([
    ['a sample record shows them all', {}, ['overview', 'knowledge', 'counts', 'facts', 'evidence', 'testimony', 'expected', 'contradictions', 'outline', 'interview', 'questions', 'disclosure', 'notes']],
    ['a service record hides testimony and outline', { live: true }, ['overview', 'knowledge', 'counts', 'facts', 'evidence', 'expected', 'contradictions', 'interview', 'questions', 'disclosure', 'notes']],
    [
      'withheld parts are hidden',
      { live: true, withheld: { expected: true, interviews: true, questions: true } },
      ['overview', 'knowledge', 'counts', 'facts', 'evidence', 'contradictions', 'disclosure', 'notes'],
    ],
  ])('%s', (_name, change, expected) => {
    expect(keys({ ...witness, ...change })).toEqual(expected);
  });

  it('counts where a tab has items', () => {
    const tabs = witnessTabs(witness);
    expect(tabs.find((tab) => tab.key === 'questions')?.count).toBe(3);
    expect(tabs.find((tab) => tab.key === 'overview')?.count).toBeUndefined();
  });
});
