import { describe, expect, it } from 'vitest';

import type { AgentJob } from '../../service/contract';
import { finishedText } from './useAgentRuns';

const run = (found: number | null): AgentJob => ({
  id: 'job-1', agent: 'contradictions', status: 'DONE', found, nothingFound: null, error: null,
  queuedAt: '2026-03-02T09:00:00Z', finishedAt: '2026-03-02T09:01:00Z',
});

describe('the desktop notification of a finished run', () => {
  it.each([
    [1, '1 suggestion is waiting for review'],
    [3, '3 suggestions are waiting for review'],
    [null, '0 suggestions are waiting for review'],
  ])('for %j found reads %j', (found, body) => {
    expect(finishedText(run(found)).body).toBe(body);
  });
});
