import { beforeEach, describe, expect, it } from 'vitest';

import { evidenceRows, resetSampleData, SAMPLE_MATTER_ID, sampleTable } from '../../shared/sample';
import { castWitnesses } from '../../shared/sample/cast';
import '../../shared/sample/gaps';
import {
  sampleClaimWitnesses,
  sampleContradiction,
  sampleContradictions,
  sampleCount,
  sampleCounts,
  sampleDeleteFact,
  sampleElements,
  sampleFact,
  sampleFacts,
  sampleIssues,
  sampleLinkEvidence,
} from './sample';

const M = SAMPLE_MATTER_ID;

beforeEach(() => resetSampleData());

describe('the sample claims', () => {
  it('hold the case as loaded', () => {
    const issues = sampleIssues(M).total + sampleIssues(M, 'RESOLVED').total + sampleIssues(M, 'WONT_FIX').total;
    expect([
      sampleCounts(M).total, sampleElements(M).total, sampleFacts(M).total, sampleTable('claims').paragraphs.length,
      sampleTable('gaps').length, issues, sampleContradictions(M).total, sampleClaimWitnesses().length, castWitnesses().length,
    ]).toEqual([3, 12, 29, 34, 9, 12, 2, 7, 7]);
  });

  it('have the ids the sample evidence points at', () => {
    expect(sampleCounts(M).items[0]).toMatchObject({ id: 'count-1', number: 1, title: 'Breach of contract', paragraphs: '¶¶ 12–14, 20, 21' });
    expect(sampleFacts(M).items.find((fact) => fact.id === 'fact-7')?.number).toBe(7);
  });

  it('link only evidence codes the sample has', () => {
    const codes = new Set(evidenceRows().map((row) => row.code));
    const linked = sampleFacts(M).items.flatMap((fact) => fact.evidence.map((link) => link.code));
    expect(linked.filter((code) => !codes.has(code))).toEqual([]);
  });

  it('answer other cases with empty lists and absent items', () => {
    expect([sampleCounts('sample-other').total, sampleFacts('sample-other').total, sampleCount('sample-other', 1)]).toEqual([0, 0, null]);
  });

  it('remove a deleted fact’s gaps and its place in contradictions', () => {
    expect(sampleTable('gaps').some((gap) => gap.factId === 'fact-8')).toBe(true);
    sampleDeleteFact(M, 'fact-8');
    expect(sampleFact(M, 'fact-8')).toBeNull();
    expect(sampleTable('gaps').some((gap) => gap.factId === 'fact-8')).toBe(false);
    expect(sampleContradiction(M, 'contra-1')!.facts.map((fact) => fact.id)).toEqual(['fact-20']);
  });

  it('refuse the same document twice with one relation', () => {
    sampleLinkEvidence(M, 'fact-16', { evidenceId: 'hfi-0009', relation: 'SUPPORTS' });
    expect(() => sampleLinkEvidence(M, 'fact-16', { evidenceId: 'hfi-0009', relation: 'SUPPORTS' })).toThrow();
  });
});
