import { beforeEach, describe, expect, it } from 'vitest';

import { defineSampleTable, resetSampleData, sampleTable } from '../../shared/sample';
import {
  sampleApproveDamage,
  sampleCreateDamage,
  sampleCreateEvent,
  sampleCreateInput,
  sampleCreateTransaction,
  sampleDamages,
  sampleDeleteTransaction,
  sampleEditDamage,
  sampleEditInput,
  sampleGraph,
  sampleTimeline,
} from './sample';

const M = 'sample-harlow-v-brightline';

// A small claims table stands in for the claims area's, which this folder does not load.
defineSampleTable('claims', () => ({
  counts: [{ id: 'count-1', number: 1, title: 'Breach of contract' }],
  elements: [{ id: 'el-1-1', countNumber: 1 }],
  paragraphs: [],
  issues: [],
  contradictions: [],
  facts: [
    {
      id: 'fact-1', code: 'F-1', statement: 'The agreement was signed.', status: 'ADMITTED', elementIds: ['el-1-1'],
      evidence: [{ evidenceId: 'hfi-0001', code: 'HFI-0001', relation: 'SUPPORTS', pinCite: 'p. 1' }],
      witnesses: [],
    },
  ],
}) as never);

beforeEach(() => resetSampleData());

const refusalOf = (write: () => unknown) => {
  try {
    write();
  } catch (error) {
    return error;
  }
  return null;
};

describe('the sample chronology’s refusals', () => {
  it.each([
    ['an event without a title', () => sampleCreateEvent(M, { title: ' ' }), 'An entry needs a title.'],
    ['an unknown evidence code', () => sampleCreateEvent(M, { title: 'x', evidenceCodes: ['ZZZ-1'] }), 'There is no ZZZ-1 in this matter.'],
    ['a transaction with neither amount nor purpose', () => sampleCreateTransaction(M, { kind: 'FIAT_WIRE', status: 'UNVERIFIED' }), 'Record at least an amount or what the transfer was for.'],
    ['a line without theory', () => sampleCreateDamage(M, { category: 'OTHER', theory: '' }), 'Describe the damage theory.'],
    ['a claim on a line without inputs', () => sampleEditDamage(M, 'dmg-4', { amountClaimed: '5.00' }), 'Record the inputs behind this figure first.'],
    ['an amount on a computed line', () => sampleEditDamage(M, 'dmg-5', { amountClaimed: '5.00' }), 'A computed line has no amount of its own.'],
    ['a multiplier of 0', () => sampleEditDamage(M, 'dmg-5', { multiplier: 0 }), 'The multiplier must be more than zero.'],
    ['a line applied to itself', () => sampleEditDamage(M, 'dmg-5', { appliesTo: ['dmg-5'] }), 'A line can’t include itself.'],
    ['an input without label or value', () => sampleCreateInput(M, 'dmg-4', { label: '', value: '' }), 'An input needs a label and a value.'],
    ['an input without label', () => sampleCreateInput(M, 'dmg-4', { label: '', value: '1' }), 'An input needs a label.'],
    ['an input without value', () => sampleEditInput(M, 'dmg-1', 1, { value: ' ' }), 'An input needs a value.'],
    ['disclosure without computation and document', () => sampleApproveDamage(M, 'dmg-4', { attorneyApproved: true, disclosureReady: true }), 'Disclosure needs a visible computation and a supporting document.'],
  ])('refuses %s', (_name, write, message) => {
    expect(refusalOf(write)).toMatchObject({ status: 422, message });
  });
});

describe('the sample chronology’s writes', () => {
  it('takes a deleted transaction off the events that name it', () => {
    expect(sampleTimeline(M).items.some((event) => event.transactions.some((ref) => ref.id === 'tx-1'))).toBe(true);
    sampleDeleteTransaction(M, 'tx-1');
    expect(sampleTimeline(M).items.some((event) => event.transactions.some((ref) => ref.id === 'tx-1'))).toBe(false);
  });

  it('gives a new input the ordinal asked for, or the next free one', () => {
    const line = sampleCreateInput(M, 'dmg-1', { label: 'Freight credit', value: '100', ordinal: 2 });
    expect(line.inputs.map((input) => input.ordinal)).toEqual([1, 2, 3]);
    expect(sampleDamages(M).items[0]!.inputs.find((input) => input.label === 'Freight credit')?.ordinal).toBe(3);
  });
});

describe('the sample case graph', () => {
  it('is built from the claims when read, so a new link shows', () => {
    const first = sampleGraph(M);
    expect(first.nodes.map((node) => [node.kind, node.label])).toEqual([
      ['EVIDENCE', 'HFI-0001'],
      ['FACT', 'Fact 1'],
      ['COUNT', 'Count I'],
    ]);
    expect(first.edges).toEqual([
      { from: 'evidence:hfi-0001', to: 'fact:fact-1', kind: 'SUPPORTS', label: 'p. 1' },
      { from: 'fact:fact-1', to: 'count:1', kind: 'SUPPORTS', label: null },
    ]);
    const claims = sampleTable('claims') as unknown as { facts: Array<{ witnesses: unknown[] }> };
    claims.facts[0]!.witnesses.push({ personId: 'person-marcus-hale', name: 'Marcus Hale', relation: 'CONTRADICTS' });
    const second = sampleGraph(M);
    expect(second.nodes[0]).toMatchObject({ kind: 'PERSON', label: 'Marcus Hale', ref: { kind: 'witness', id: 'person-marcus-hale' } });
    expect(second.edges).toContainEqual({ from: 'person:person-marcus-hale', to: 'fact:fact-1', kind: 'CONTRADICTS', label: null });
  });
});
