import { describe, expect, it } from 'vitest';

import { GapRow } from '../../service/contract';
import { mapGap } from './dataGaps';

describe('gaps from the service', () => {
  it('turns " — " in a count label into " · " and keeps the stored count and fact', () => {
    const row = GapRow.parse({
      id: 'g1', kind: 'OTHER', title: 'T', description: 'D', suggestedAction: null, severity: 'LOW', status: 'OPEN', aiGenerated: false,
      countNumber: 2, elementId: null, factId: 'f9', personId: null, createdAt: '2024-10-01T00:00:00Z',
      count: { id: 'c2', label: 'Count II — Negligence' }, element: null, fact: { id: 'f9', label: 'Fact 9' }, person: null, assignee: null, resolvedAt: null,
    });
    expect(mapGap(row)).toMatchObject({ count: { id: 'c2', label: 'Count II · Negligence' }, countNumber: 2, factId: 'f9', evidence: [], paragraph: null });
  });
});
