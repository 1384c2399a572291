// The review queue's suggestions and the agent runs that add to them. The review area adds the
// sample case's own suggestions to the "suggestions" table; a finished agent run puts its three
// in front of them, and the case's review badge counts the ones still pending.
import type { AgentJob, Suggestion } from '../../service/contract';
import { defineSampleTable, sampleTable } from './registry';
import { isSampleCase } from './world';

declare module './registry' {
  interface SampleTables {
    suggestions: Suggestion[];
    agentJobs: Map<string, SampleJob>;
  }
}

interface SampleJob {
  job: AgentJob;
  /** When the page first asked how the run is going; the run is done 2.5 s after that. */
  firstPollAt: number | null;
}

defineSampleTable('suggestions', () => []);
defineSampleTable('agentJobs', () => new Map());

export const AGENT_RUN_MS = 2_500;
export const AGENT_FOUND = 3;

export function pendingSuggestionCount(): number {
  return sampleTable('suggestions').filter((suggestion) => suggestion.status === 'PENDING').length;
}

let lastJobMs = 0;

/** Starts a run on the sample case; its id carries the time, one millisecond on per run. */
export function startSampleAgentRun(matterId: string, agent: string): AgentJob | null {
  if (!isSampleCase(matterId)) return null;
  const now = Math.max(Date.now(), lastJobMs + 1);
  lastJobMs = now;
  const job: AgentJob = {
    id: `job-${now}`,
    agent,
    status: 'RUNNING',
    found: 0,
    nothingFound: null,
    error: null,
    queuedAt: new Date(now).toISOString(),
    finishedAt: null,
  };
  sampleTable('agentJobs').set(job.id, { job, firstPollAt: null });
  return { ...job };
}

export function pollSampleAgentJob(matterId: string, jobId: string): AgentJob | null {
  if (!isSampleCase(matterId)) return null;
  const entry = sampleTable('agentJobs').get(jobId);
  if (!entry) return null;
  const now = Date.now();
  if (entry.firstPollAt === null) entry.firstPollAt = now;
  else if (entry.job.status === 'RUNNING' && now - entry.firstPollAt > AGENT_RUN_MS) {
    entry.job = { ...entry.job, status: 'DONE', found: AGENT_FOUND, finishedAt: new Date(now).toISOString() };
    sampleTable('suggestions').unshift(...foundBy(entry.job));
  }
  return { ...entry.job };
}

function suggestion(job: AgentJob, n: number, fields: Pick<Suggestion, 'kind' | 'title' | 'rationale' | 'payload' | 'citations' | 'evidenceId' | 'tone'>): Suggestion {
  return {
    id: `${job.id}-s${n}`,
    agent: job.agent,
    status: 'PENDING',
    reasons: [],
    held: null,
    reviewedBy: null,
    reviewedAt: null,
    reviewNote: null,
    createdAt: job.finishedAt ?? job.queuedAt,
    ...fields,
  };
}

function foundBy(job: AgentJob): Suggestion[] {
  const email = { kind: 'EVIDENCE' as const, id: 'hfi-0004', label: 'HFI-0004' };
  return [
    suggestion(job, 1, {
      kind: 'FACT',
      title: 'Brightline knew of the reefer failure by 02:30 on 19 July 2024',
      rationale: 'The supervisor’s email was sent to the Brightline dispatch address twenty minutes after the alarm.',
      payload: { statement: 'Brightline was told of the reefer failure by 02:30 on 19 July 2024.', occurredAt: '2024-07-19' },
      citations: [email],
      evidenceId: 'hfi-0004',
      tone: 'green',
    }),
    suggestion(job, 2, {
      kind: 'ISSUE',
      title: 'Was the rate card part of the agreement when the loss happened?',
      rationale: 'Schedule B carries an earlier date than the agreement and no signature block.',
      payload: { title: 'Whether Schedule B binds Brightline' },
      citations: [{ kind: 'EVIDENCE', id: 'hfi-0002', label: 'HFI-0002' }],
      evidenceId: 'hfi-0002',
      tone: 'amber',
    }),
    suggestion(job, 3, {
      kind: 'LINK',
      title: 'Link the temperature log to the spoilage report',
      rationale: 'The log shows the same four-hour gap the inspector describes.',
      payload: { from: 'hfi-0003', to: 'hfi-0005', relation: 'CORROBORATES' },
      citations: [{ kind: 'EVIDENCE', id: 'hfi-0003', label: 'HFI-0003' }],
      evidenceId: 'hfi-0003',
      tone: 'green',
    }),
  ];
}
