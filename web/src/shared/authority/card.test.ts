import { beforeEach, describe, expect, it } from 'vitest';

import { resetSampleData, SAMPLE_MATTER_ID } from '../sample';
import { authorityCard } from './card';
import { readPropositions } from './data';

beforeEach(() => resetSampleData());

describe("the composer's authority card", () => {
  it('names a linked authority with its court, year, standing and the propositions it is linked to', async () => {
    const propositions = (await readPropositions(SAMPLE_MATTER_ID)).items;
    const link = propositions.flatMap((proposition) => proposition.links.map((entry) => ({ proposition, entry })))[0]!;
    const card = await authorityCard(SAMPLE_MATTER_ID, { authorityId: link.entry.authorityId, paragraph: null, opinionId: null });
    expect(card).not.toBeNull();
    expect(card!.title).not.toBe('');
    expect(card!.year).toMatch(/^\d{4}$/);
    expect(card!.asOf).not.toBe('');
    expect(card!.propositions.map((entry) => entry.text)).toContain(link.proposition.text);
  });

  it('has no card for an authority the case cannot read', async () => {
    expect(await authorityCard(SAMPLE_MATTER_ID, { authorityId: 'no-such-authority', paragraph: null, opinionId: null })).toBeNull();
  });
});
