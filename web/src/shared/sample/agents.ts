// The review queue's suggestions and the agent runs that add to them. The sample case starts with
// six pending suggestions of several agents and kinds, one of them held back; a finished agent run
// puts its three in front of them, and the case's review badge counts the ones still pending.
import type { AgentJob, Suggestion, SuggestionList, SuggestionStatus } from '../../service/contract';
import { notFoundError } from './refusals';
import { defineSampleTable, sampleTable } from './registry';
import { isSampleCase, sampleMe } from './world';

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

defineSampleTable('suggestions', () => seedSuggestions());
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

// The sample case's own suggestions.

const SEEDED_AT = '2024-10-29T14:00:00.000Z';

function seeded(
  n: number,
  agent: string,
  hoursAgo: number,
  fields: Pick<Suggestion, 'kind' | 'title' | 'rationale' | 'payload' | 'citations' | 'evidenceId' | 'tone'> & { held?: Suggestion['held'] },
): Suggestion {
  const { held = null, ...rest } = fields;
  return {
    id: `sg-${n}`,
    agent,
    status: 'PENDING',
    reasons: [],
    held,
    reviewedBy: null,
    reviewedAt: null,
    reviewNote: null,
    createdAt: new Date(Date.parse(SEEDED_AT) - hoursAgo * 3_600_000).toISOString(),
    ...rest,
  };
}

function seedSuggestions(): Suggestion[] {
  return [
    seeded(1, 'CONTRADICTION', 2, {
      kind: 'CONTRADICTION',
      title: 'Dispatch log and the supervisor’s email disagree on when the alarm sounded',
      rationale: 'The email puts the alarm at 02:10; the dispatch log records the first call at 03:45.',
      payload: { statementA: 'The alarm sounded at 02:10.', statementB: 'The first call came at 03:45.' },
      citations: [
        { kind: 'EVIDENCE', id: 'hfi-0004', label: 'HFI-0004' },
        { kind: 'EVIDENCE', id: 'hfi-0012', label: 'HFI-0012' },
      ],
      evidenceId: 'hfi-0004',
      tone: 'red',
    }),
    seeded(2, 'TIMELINE', 5, {
      kind: 'TIMELINE_EVENT',
      title: 'Reefer unit on trailer 2291 reported failed at Dock 4',
      rationale: 'The temperature log and the photographs both place the failure on the night of 18 to 19 July 2024.',
      payload: { title: 'Reefer failure at Dock 4', occurredAt: '2024-07-19' },
      citations: [
        { kind: 'EVIDENCE', id: 'hfi-0003', label: 'HFI-0003' },
        { kind: 'EVIDENCE', id: 'hfi-0007', label: 'HFI-0007' },
      ],
      evidenceId: 'hfi-0003',
      tone: 'green',
    }),
    seeded(3, 'DAMAGES', 9, {
      kind: 'DAMAGE_ITEM',
      title: 'Spoiled inventory invoiced at $184,250.00',
      rationale: 'Invoice 44817 lists the spoiled pallets at their contract price.',
      payload: { category: 'DIRECT', amount: '184250.00' },
      citations: [{ kind: 'EVIDENCE', id: 'hfi-0006', label: 'HFI-0006' }],
      evidenceId: 'hfi-0006',
      tone: 'green',
    }),
    seeded(4, 'GAP', 20, {
      kind: 'GAP',
      title: 'No record shows who reset the reefer controller',
      rationale: 'The complaint alleges a manual reset, but no document or witness names the person.',
      payload: { kind: 'UNSUPPORTED_ALLEGATION', paragraph: '31' },
      citations: [{ kind: 'PLEADING', id: 'complaint', label: 'Complaint ¶ 31' }],
      evidenceId: null,
      tone: 'amber',
      held: { at: '2024-10-29T09:30:00.000Z', note: 'Waiting for the dispatcher’s interview' },
    }),
    seeded(5, 'DISCOVERY', 30, {
      kind: 'DISCOVERY_REQUEST',
      title: 'Ask Brightline for the reefer maintenance records of 2024',
      rationale: 'Brightline’s response letter refers to a service visit in June that no produced document shows.',
      payload: { kind: 'RFP', text: 'All maintenance records for reefer units assigned to trailer 2291 in 2024.' },
      citations: [{ kind: 'EVIDENCE', id: 'hfi-0009', label: 'HFI-0009' }],
      evidenceId: 'hfi-0009',
      tone: 'amber',
    }),
    seeded(6, 'TRANSACTION', 48, {
      kind: 'FACT',
      title: 'Harlow paid the August invoice in full on 30 August 2024',
      rationale: 'The bank statement shows the payment of invoice 44817 on 30 August.',
      payload: { statement: 'Harlow paid invoice 44817 on 30 August 2024.', occurredAt: '2024-08-30' },
      citations: [
        { kind: 'EVIDENCE', id: 'hfi-0014', label: 'HFI-0014' },
        { kind: 'EVIDENCE', id: 'hfi-0006', label: 'HFI-0006' },
      ],
      evidenceId: 'hfi-0014',
      tone: 'green',
    }),
  ];
}

/** The case's suggestions with the status asked for, newest first as the service lists them. */
export function sampleSuggestions(matterId: string, status: SuggestionStatus = 'PENDING'): SuggestionList {
  const items = isSampleCase(matterId) ? sampleTable('suggestions').filter((row) => row.status === status) : [];
  return { items, nextCursor: null, total: items.length };
}

/** Accepts, rejects or reopens one suggestion of the sample case; the review badge follows. */
export function decideSampleSuggestion(matterId: string, id: string, decision: 'accept' | 'reject' | 'reopen'): Suggestion {
  const row = isSampleCase(matterId) ? sampleTable('suggestions').find((candidate) => candidate.id === id) : undefined;
  if (!row) throw notFoundError();
  if (decision === 'reopen') {
    Object.assign(row, { status: 'PENDING', reviewedBy: null, reviewedAt: null });
  } else {
    Object.assign(row, { status: decision === 'accept' ? 'ACCEPTED' : 'REJECTED', reviewedBy: sampleMe.name, reviewedAt: new Date().toISOString() });
  }
  return { ...row };
}
