import { describe, expect, it } from 'vitest';

import { formatAmount, formatInputValue, parseAmountEntry, sumCents, toCents, trimAmount } from './amounts';
import { baseCents, damageTotals, lineCents, madeInput, nextOrdinal } from './damages';
import type { DamageView } from './records';

describe('amount entry', () => {
  it.each([
    ['007.5', '7.50'],
    ['-12', '-12.00'],
    ['0.5', '0.50'],
    ['1,234.5', '1234.50'],
    ['$ 1,000', '1000.00'],
    ['000', '0.00'],
    ['', null],
  ])('%j is stored as %j', (typed, stored) => {
    expect(parseAmountEntry(typed)).toEqual({ ok: true, value: stored });
  });

  it.each(['7.505', '.50', '1.2.3', 'ten', '--1', '1e3'])('%j is invalid', (typed) => {
    expect(parseAmountEntry(typed)).toEqual({ ok: false });
  });
});

describe('cents', () => {
  it('sums 10,000 amounts of 0.10 to exactly 1,000.00', () => {
    expect(sumCents(Array.from({ length: 10_000 }, () => '0.10'))).toBe(100_000);
  });

  it.each([
    ['1234.50', 123450],
    ['0.005', 1],
    ['-0.005', -1],
    ['1.005', 101],
    ['12', 1200],
    ['x', null],
    [null, null],
  ])('%j is %j cents', (value, cents) => {
    expect(toCents(value)).toBe(cents);
  });

  it('drops zeros beyond two decimals from the service', () => {
    expect([trimAmount('12.5000'), trimAmount('0.12345000'), trimAmount('7')]).toEqual(['12.50', '0.12345', '7']);
  });
});

describe('money display', () => {
  it.each([
    [null, 'USD', '—'],
    ['', 'USD', '—'],
    ['1234.5', 'USD', '$1,234.50'],
    ['-12', 'usd', '-$12.00'],
    ['1234.5', 'EUR', '1,234.50 EUR'],
    ['0.12345', 'BTC', '0.12345 BTC'],
    ['about 3k', 'USD', 'about 3k'],
  ])('%j %s reads %j', (value, currency, text) => {
    expect(formatAmount(value, currency)).toBe(text);
  });

  it.each([
    ['12,400.00', 'USD', '$12,400.00'],
    ['9', '%', '9%'],
    ['40', 'hours', '40 hours'],
    ['about', null, 'about'],
  ])('an input %j in %j reads %j', (value, unit, text) => {
    expect(formatInputValue(value, unit)).toBe(text);
  });
});

function line(id: string, amountClaimed: string | null, computed: DamageView['computed'] = null): DamageView {
  return {
    id, code: id.toUpperCase(), category: 'OTHER', claimantText: null, theory: id, calculation: null, formula: null,
    amountClaimed, amountMin: null, amountMax: null, currency: 'USD', assumptions: null, expertNeeded: false,
    attorneyApproved: false, disclosureReady: false, notes: null, computed, version: '1',
    counts: computed ? [{ id: '3', number: 3 }] : [], evidence: [], witnesses: [], inputs: [],
  };
}

describe('trebling', () => {
  const lines = [line('d1', '100.00'), line('d2', '50.00'), line('d3', null, { multiplier: 3, of: ['d1', 'd2'] })];

  it('adds 300.00 over lines of 100.00 and 50.00 and shows 450.00', () => {
    expect(baseCents(lines[2]!, lines)).toBe(15_000);
    expect(lineCents(lines[2]!, lines)).toBe(45_000);
    expect(damageTotals(lines)).toEqual([
      { label: 'Compensatory', cents: 15_000 },
      { label: 'D3 · Count III treble · 3 × $150.00', cents: 45_000 },
      { label: 'Added by trebling', cents: 30_000, addition: true },
      { label: 'Total with trebling', cents: 45_000, strong: true },
    ]);
  });

  it('has no trebling rows without a computed line', () => {
    expect(damageTotals(lines.slice(0, 2))).toEqual([{ label: 'Compensatory', cents: 15_000 }]);
  });
});

describe('new input ordinals', () => {
  it('takes one above every existing or edited ordinal', () => {
    expect(nextOrdinal([])).toBe(1);
    expect(nextOrdinal([1, 4, 2])).toBe(5);
  });

  it('takes the ordinal the service gave: the one not there before', () => {
    const input = (ordinal: number) => ({ ordinal, label: 'x', value: '1', unit: null, evidence: null, note: null });
    expect(madeInput([input(1), input(2)], [input(1), input(2), input(7)])?.ordinal).toBe(7);
  });
});
