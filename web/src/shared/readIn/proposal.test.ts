import { describe, expect, it } from 'vitest';

import { addedNotice, initialTicks, picksFrom, proposalFromParts, selectedCount } from './proposal';
import type { Part } from './types';

const parts: Part[] = [
  { type: 'party', name: 'Acme Inc.', role: 'PLAINTIFF' },
  { type: 'party', name: 'Jo Park', role: 'DEFENDANT' },
  { type: 'count', index: 0, number: null, title: 'Breach of Contract' },
  { type: 'count', index: 1, number: 5, title: 'Fraud' },
  { type: 'count', index: 2, number: null, title: 'Unjust Enrichment' },
  { type: 'against', index: 1, against: ['Jo Park'] },
  { type: 'element', count: 1, title: 'A false statement', paragraphs: ['12'] },
  { type: 'element', count: 0, title: 'A contract', paragraphs: [] },
  { type: 'element', count: 9, title: 'Of no count', paragraphs: ['1'] },
  { type: 'person', fullName: 'Lee Moss', role: null },
  { type: 'fact', statement: 'It was signed.', paragraphs: ['3'] },
  { type: 'fact', statement: 'It was broken.', paragraphs: ['4'] },
  { type: 'date', title: 'Signed', iso: '2024-01-14', display: 'January 14, 2024', paragraphs: ['3'] },
];

describe('the proposal from the parts', () => {
  const proposal = proposalFromParts(parts);

  it('numbers counts by their own number or their place, and attaches what follows by index', () => {
    expect(proposal.counts).toEqual([
      { number: 1, title: 'Breach of Contract', against: [], elements: [{ title: 'A contract', paragraphs: [] }] },
      { number: 5, title: 'Fraud', against: ['Jo Park'], elements: [{ title: 'A false statement', paragraphs: ['12'] }] },
      { number: 3, title: 'Unjust Enrichment', against: [], elements: [] },
    ]);
    expect(proposal.parties).toEqual([
      { name: 'Acme Inc.', role: 'PLAINTIFF', kind: 'ENTITY' },
      { name: 'Jo Park', role: 'DEFENDANT', kind: 'INDIVIDUAL' },
    ]);
    expect(proposal.people).toEqual([{ fullName: 'Lee Moss', role: null }]);
    expect(proposal.facts).toHaveLength(2);
    expect(proposal.dates).toHaveLength(1);
  });

  it('picks everything at first and counts each referenced document', () => {
    const ticks = initialTicks(proposal, 40, 3);
    // Case details and filed text, three documents, then 2 parties, 3 counts, 1 person, 2 facts, 1 date.
    expect(selectedCount(ticks, 3)).toBe(2 + 3 + 2 + 3 + 1 + 2 + 1);
    expect(picksFrom(proposal, ticks)).toEqual({
      caseDetails: true,
      pleading: true,
      referenced: true,
      parties: ['Acme Inc.', 'Jo Park'],
      counts: [1, 5, 3],
      people: ['Lee Moss'],
      facts: [0, 1],
      dates: [0],
    });
  });

  it('sends referenced false once the filed text is unticked', () => {
    const ticks = { ...initialTicks(proposal, 40, 3), pleading: false };
    expect(picksFrom(proposal, ticks)).toMatchObject({ pleading: false, referenced: false });
    expect(selectedCount(ticks, 3)).toBe(1 + 2 + 3 + 1 + 2 + 1);
  });

  it('leaves the filed text unticked without paragraphs, and selects nothing with everything off', () => {
    const none = new Set<number>();
    const ticks = {
      ...initialTicks(proposal, 0, 2),
      caseDetails: false,
      parties: none,
      counts: none,
      people: none,
      facts: none,
      dates: none,
    };
    expect(ticks.pleading).toBe(false);
    expect(selectedCount(ticks, 2)).toBe(0);
  });

  it.each([
    [1, 'Complaint', 'Added 1 item from Complaint'],
    [12, 'HL-000004', 'Added 12 items from HL-000004'],
    [0, null, 'Added 0 items from the pleading'],
    [2, ' ', 'Added 2 items from the pleading'],
  ])('reports %i added from %j', (count, title, text) => {
    expect(addedNotice(count, title)).toBe(text);
  });
});
