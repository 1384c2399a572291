import { describe, expect, it } from 'vitest';

import { Dashboard } from '../../service/contract';
import { SAMPLE_MATTER_ID } from '../../shared/sample';
import { sampleDashboard } from './sample';

describe('the sample dashboard', () => {
  it.each([SAMPLE_MATTER_ID, 'sample-okafor-v-meridian'])('for %s has the service’s shape', (matterId) => {
    const result = Dashboard.safeParse(sampleDashboard(matterId));
    expect(result.error?.issues ?? []).toEqual([]);
  });

  it('dates its deadlines from today: one overdue, one this week, one unconfirmed', () => {
    const { deadlines, tasks } = sampleDashboard(SAMPLE_MATTER_ID, new Date('2025-03-10T12:00:00Z'));
    expect(deadlines.upcoming.map((row) => [row.dueAt, row.overdue, row.confirmed])).toEqual([
      ['2025-03-08', true, true],
      ['2025-03-14', false, true],
      ['2025-04-05', false, false],
      ['2025-05-03', false, true],
    ]);
    expect([deadlines.open, deadlines.overdue, deadlines.thisWeek, deadlines.next?.dueAt]).toEqual([4, 1, 1, '2025-03-14']);
    expect([tasks.open, tasks.done, tasks.next.length]).toEqual([4, 11, 4]);
  });

  it('leaves every other case empty', () => {
    const other = sampleDashboard('sample-okafor-v-meridian');
    expect([other.deadlines.open, other.tasks.open, other.evidence, other.activity.total]).toEqual([0, 0, 0, 0]);
  });
});
