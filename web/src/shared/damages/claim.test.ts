import { describe, expect, it } from 'vitest';

import { additionCents, baseCents, claimCents, compensatoryCents, lineCents, type ClaimLine } from './claim';

const line = (id: string, amountClaimed: string | null, computed: ClaimLine['computed'] = null): ClaimLine => ({ id, amountClaimed, computed });

describe('the damages claim', () => {
  const lines = [
    line('d1', '184220.00'),
    line('d2', '12400.00'),
    line('d3', '81900.00'),
    line('d4', null),
    line('d5', null, { multiplier: 3, of: ['d1', 'd2'] }),
  ];

  it('counts the lines a trebling applies to once, and the trebling for what it adds', () => {
    expect(baseCents(lines[4]!, lines)).toBe(19_662_000);
    expect(lineCents(lines[4]!, lines)).toBe(58_986_000);
    expect(additionCents(lines[4]!, lines)).toBe(39_324_000);
    expect(compensatoryCents(lines)).toBe(27_852_000);
    expect(claimCents(lines)).toBe(67_176_000);
  });

  it.each([
    ['the plain lines only', ['d1', 'd3'], 26_612_000],
    ['a trebling without its base', ['d5'], 39_324_000],
    ['a trebling with its base', ['d1', 'd2', 'd5'], 58_986_000],
    ['nothing', [], 0],
  ])('takes the share of %s', (_, ids, cents) => {
    expect(claimCents(lines, (candidate) => ids.includes(candidate.id))).toBe(cents);
  });

  it('is the compensatory sum when nothing is computed, and ignores a computed line applied to itself or another computed one', () => {
    expect(claimCents(lines.slice(0, 4))).toBe(compensatoryCents(lines));
    const odd = [line('a', '10.00'), line('b', null, { multiplier: 2, of: ['a', 'b'] }), line('c', null, { multiplier: 5, of: ['b'] })];
    expect(claimCents(odd)).toBe(2_000);
  });
});
