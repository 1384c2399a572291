// The agent runs started from the panel, polled every 2 s while any is queued or running. A run
// that finishes says so in a notice with "Review", on the desktop, and refreshes the review list
// and the case.
import { useCallback, useEffect, useRef, useState } from 'react';

import { invalidateArea } from '../../service/areaKeys';
import type { AgentJob } from '../../service/contract';
import { errorText } from '../../service/errors';
import { queryClient } from '../../service/queryClient';
import { queryKeys } from '../../service/queryKeys';
import { notifyDesktop } from '../desktopNotify';
import { countOf } from '../format/format';
import { showNotice } from '../notices';
import { agentLabel } from './agents';
import { pollAgentRun, runAgent, type AgentTarget } from './assistant';

export const POLL_MS = 2_000;
export const AGENT_DID_NOT_START = 'The agent didn’t start.';

export const isActive = (run: AgentJob) => run.status === 'QUEUED' || run.status === 'RUNNING';

export function finishedText(run: AgentJob): { notice: string; title: string; body: string } {
  const label = agentLabel(run.agent);
  const found = run.found ?? 0;
  return {
    notice: `${label} finished · ${found} for review`,
    title: `${label} finished`,
    body: found === 1 ? '1 suggestion is waiting for review' : `${countOf(found, 'suggestion')} are waiting for review`,
  };
}

export function useAgentRuns(matterId: string, openReview: () => void) {
  const [runs, setRuns] = useState<AgentJob[]>([]);
  const live = useRef(true);
  const openReviewRef = useRef(openReview);
  openReviewRef.current = openReview;

  useEffect(() => {
    live.current = true;
    return () => {
      live.current = false;
    };
  }, []);

  const start = useCallback(
    async (agent: string, task: string, target: AgentTarget): Promise<boolean> => {
      try {
        const run = await runAgent(matterId, agent, task, target);
        if (live.current) setRuns((list) => [run, ...list.filter((other) => other.id !== run.id)]);
        return true;
      } catch (error) {
        showNotice(errorText(error, AGENT_DID_NOT_START), { tone: 'error' });
        return false;
      }
    },
    [matterId],
  );

  const anyActive = runs.some(isActive);
  const runsRef = useRef(runs);
  runsRef.current = runs;

  useEffect(() => {
    if (!anyActive) return;
    const timer = setInterval(() => {
      for (const run of runsRef.current.filter(isActive)) {
        pollAgentRun(matterId, run).then(
          (next) => {
            // Two polls of one run may overlap: only the first answer with a new status counts.
            const current = runsRef.current.find((other) => other.id === next.id);
            if (!live.current || !current || current.status === next.status) return;
            runsRef.current = runsRef.current.map((other) => (other.id === next.id ? next : other));
            setRuns((list) => list.map((other) => (other.id === next.id ? next : other)));
            if (next.status !== 'DONE') return;
            const text = finishedText(next);
            showNotice(text.notice, { action: { label: 'Review', run: () => openReviewRef.current() } });
            void notifyDesktop(text.title, text.body, 'ai');
            void invalidateArea('review', matterId);
            void queryClient.invalidateQueries({ queryKey: queryKeys.matter(matterId) });
          },
          () => undefined,
        );
      }
    }, POLL_MS);
    return () => clearInterval(timer);
  }, [anyActive, matterId]);

  return { runs, start, anyActive };
}
