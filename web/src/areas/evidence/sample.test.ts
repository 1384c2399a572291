import { beforeEach, describe, expect, it } from 'vitest';

import { resetSampleData } from '../../shared/sample/registry';
import { sampleEvidenceItem, sampleEvidenceList } from '../../shared/sample/evidence';
import { SAMPLE_MATTER_ID, sampleMe } from '../../shared/sample/world';
import {
  sampleAddAnnotation,
  sampleDeleteAnnotation,
  sampleEditEvidence,
  sampleFlagEvidence,
  sampleUnflagEvidence,
} from './sample';

const M = SAMPLE_MATTER_ID;
const rowOf = (id: string) => sampleEvidenceList(M).items.find((row) => row.id === id)!;

beforeEach(() => resetSampleData());

describe('the sample evidence writes', () => {
  it('puts row fields on the row and the rest in the overrides; null clears', () => {
    const answer = sampleEditEvidence(M, 'hfi-0005', {
      title: 'Inspection report',
      custodian: null,
      dateCreated: '2024-07-23',
      description: 'Signed.',
      notes: 'Work product.',
      privilege: 'ATTORNEY_CLIENT',
      significance: 'CRITICAL',
    });
    expect(rowOf('hfi-0005')).toMatchObject({
      title: 'Inspection report',
      custodian: null,
      dateCreated: '2024-07-23T00:00:00.000Z',
      privilege: 'ATTORNEY_CLIENT',
      significance: 'CRITICAL',
    });
    expect(answer).toMatchObject({ description: 'Signed.', notes: 'Work product.', version: '2' });
    expect(sampleEditEvidence(M, 'hfi-0005', { description: null })).toMatchObject({ description: null, version: '3' });
  });

  it('keeps the title when a blank one comes', () => {
    sampleEditEvidence(M, 'hfi-0005', { title: '  ' });
    expect(rowOf('hfi-0005').title).toBe('Spoilage inspection report');
  });

  it('flags by the user, now, and unflags', () => {
    const before = Date.now();
    const flagged = sampleFlagEvidence(M, 'hfi-0002').flagged!;
    expect(flagged.by).toBe(sampleMe.name);
    expect(Date.parse(flagged.at)).toBeGreaterThanOrEqual(before - 1000);
    expect(sampleUnflagEvidence(M, 'hfi-0002').flagged).toBeNull();
  });

  it('adds a note of the attorney layer after the ones there, and deletes it', () => {
    const note = sampleAddAnnotation(M, 'hfi-0004', { page: 2, text: ' Matches. ' });
    expect(note).toMatchObject({ layer: 'ATTORNEY', page: 2, text: 'Matches.', createdBy: sampleMe.name });
    expect(sampleEvidenceItem(M, 'hfi-0004')!.annotations.map((entry) => entry.text)).toEqual([
      'Time stamp matches the alarm in the temperature log.',
      'Matches.',
    ]);
    sampleDeleteAnnotation(M, 'hfi-0004', note.id);
    expect(sampleEvidenceItem(M, 'hfi-0004')!.annotations).toHaveLength(1);
  });

  it.each([
    ['an unknown item', () => sampleFlagEvidence(M, 'nope')],
    ['another case', () => sampleEditEvidence('sample-other', 'hfi-0005', { title: 'X' })],
    ['an unknown note', () => sampleDeleteAnnotation(M, 'hfi-0004', 'ann-none')],
  ])('refuses %s as not found', (_name, write) => {
    expect(write).toThrow(expect.objectContaining({ status: 404 }));
  });
});
