// The overview's sample dashboard as the page computes it with every area's sample data loaded
// (the areas plug their tables in as they load, so this lives outside any one area).
import { describe, expect, it } from 'vitest';

import '../src/areas/all';
import { damageTotals } from '../src/areas/chronology/damages';
import { sampleDashboard } from '../src/areas/overview/sample';
import { SAMPLE_MATTER_ID, sampleTable } from '../src/shared/sample';

const dashboard = () => sampleDashboard(SAMPLE_MATTER_ID, new Date('2025-03-10T12:00:00Z'));

describe('the sample dashboard from the areas’ sample data', () => {
  it('bands each count by its supported elements and counts its open proof gaps', () => {
    expect(dashboard().counts!.map((count) => [count.number, count.elementsSupported, count.elementCount, count.band, count.missingEvidence])).toEqual([
      [1, 2, 4, 'amber', 1],
      [2, 1, 4, 'red', 2],
      [3, 2, 4, 'amber', 0],
    ]);
    expect(dashboard().gaps!.open).toBe(7);
  });

  it('has the readiness metrics in order, the disclosure one counting ready witnesses of those not excluded', () => {
    expect(dashboard().readiness!.metrics.map((metric) => [metric.label, metric.numerator, metric.denominator])).toEqual([
      ['Evidence completeness', 21, 29],
      ['Witness completeness', 19, 29],
      // Only Marcus Hale and Dr. Cho are approved, evaluated, reachable and with an address.
      ['Initial disclosure completeness', 2, 23],
      ['Damages documentation', 1, 5],
    ]);
  });

  it('waits on the open issues, privilege review, unconfirmed expected testimony and suggestions', () => {
    const { waiting, money } = dashboard();
    expect(waiting).toEqual({ total: 19, flags: 9, privilege: 1, testimony: 3, suggestions: 6 });
    expect(money).toMatchObject({ currency: 'USD', documented: '184220.00', items: 5, documentedItems: 1 });
  });

  it('claims what the Damages list totals: the trebling counts its base once', () => {
    const totals = damageTotals(sampleTable('chronology').damages);
    expect(totals.at(-1)).toEqual({ label: 'Total with trebling', cents: 67_176_000, strong: true });
    expect(dashboard().money!.claimed).toBe('671760.00');
  });
});
