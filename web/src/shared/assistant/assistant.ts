// The assistant's calls: a question streamed through `api_stream`, and the specialist agents'
// runs. Without the service the scripted sample answers and the sample runs stand in.
import { currentBackendKind } from '../../service/backendChoice';
import type { AgentJob, AssistantQuestionBody } from '../../service/contract';
import { matterPath, pathSegment } from '../../service/paths';
import { requestApi, serviceRead, serviceWrite } from '../../service/request';
import { openStream } from '../../service/stream';
import { pollSampleAgentJob, startSampleAgentRun } from '../sample/agents';
import { notFoundError } from '../sample/refusals';
import type { AssistantAnswer } from './answerText';
import { playSampleAnswer } from './sampleAnswer';

export const COULD_NOT_ANSWER = 'The assistant could not answer.';
export const CUT_OFF = 'The answer was cut off.';

export const MAX_LOCAL_ENTRIES = 10;
export const MAX_LOCAL_TEXT = 200_000;
const MAX_QUESTION = 2_000;
const MAX_ID = 40;

/** What a question is about besides the case; the first id present decides the kind. */
export interface AskFocus {
  label: string;
  personId?: string;
  countId?: string;
  evidenceId?: string;
  factId?: string;
  documentId?: string;
}

export type FocusBody = NonNullable<AssistantQuestionBody['focus']>;

const FOCUS_ORDER = [
  ['personId', 'witness'],
  ['countId', 'count'],
  ['evidenceId', 'evidence'],
  ['factId', 'fact'],
  ['documentId', 'composer'],
] as const;

export function focusBody(focus: AskFocus | null | undefined): FocusBody | null {
  if (!focus) return null;
  for (const [field, kind] of FOCUS_ORDER) {
    const id = focus[field];
    if (typeof id === 'string' && id !== '') return id.length <= MAX_ID ? { kind, id } : null;
  }
  return null;
}

export interface LocalText {
  evidenceId: string;
  sha256: string;
  text: string;
}

/** The first `max` code points, so a cut never splits a character in two. */
export function cutByCodePoint(text: string, max: number): string {
  if (text.length <= max) return text;
  let units = 0;
  let points = 0;
  for (const point of text) {
    if (points === max) break;
    units += point.length;
    points += 1;
  }
  return text.slice(0, units);
}

export interface ProgressStatus {
  type: 'status';
  stage: string;
  sources?: number | null;
}
export interface ProgressDraft {
  type: 'draft';
  texts: string[];
}
export type AskProgress = ProgressStatus | ProgressDraft;

export function askBody(
  question: string,
  focus: AskFocus | null | undefined,
  conversationId: string | null,
  localContext: readonly LocalText[] = [],
): AssistantQuestionBody {
  const body: AssistantQuestionBody = {
    question: cutByCodePoint(question.trim(), MAX_QUESTION),
    conversationId: conversationId && conversationId.length <= MAX_ID ? conversationId : null,
    focus: focusBody(focus),
  };
  const local = localContext
    .slice(0, MAX_LOCAL_ENTRIES)
    .map((entry) => ({ evidenceId: entry.evidenceId, sha256: entry.sha256, text: cutByCodePoint(entry.text, MAX_LOCAL_TEXT) }));
  if (local.length > 0) body.localContext = local;
  return body;
}

function failure(message: string): { status: number; code: string; message: string } {
  return { status: 0, code: 'assistant', message };
}

function asProgress(event: string, data: unknown): AskProgress | null {
  if (typeof data !== 'object' || data === null) return null;
  if (event === 'status') return { ...(data as ProgressStatus), type: 'status' };
  if (event === 'draft') {
    const texts = (data as { texts?: unknown }).texts;
    return { type: 'draft', texts: Array.isArray(texts) ? texts.filter((text): text is string => typeof text === 'string') : [] };
  }
  return null;
}

/** An answer with every list present, whatever the service left out. */
export function normalAnswer(data: unknown): AssistantAnswer {
  const raw = (typeof data === 'object' && data !== null ? data : {}) as Partial<AssistantAnswer>;
  const list = <T,>(value: T[] | undefined): T[] => (Array.isArray(value) ? value : []);
  return {
    segments: list(raw.segments).map((segment) => ({
      role: segment.role ?? 'answer',
      text: typeof segment.text === 'string' ? segment.text : '',
      citations: list(segment.citations),
      inference: segment.inference === true,
      trust: {
        status: segment.trust?.status ?? 'UNVERIFIED',
        failures: list(segment.trust?.failures),
        notes: list(segment.trust?.notes),
        derived: list(segment.trust?.derived),
      },
    })),
    missing: typeof raw.missing === 'string' && raw.missing.trim() !== '' ? raw.missing : null,
    followUps: list(raw.followUps).filter((text) => typeof text === 'string'),
    actions: list(raw.actions),
    sources: list(raw.sources),
    conversationId: typeof raw.conversationId === 'string' ? raw.conversationId : null,
  };
}

/**
 * Asks the assistant about the case. Progress ("status", "draft") goes to `onProgress`; the call
 * settles with the answer, or fails with a record whose message the panel shows.
 */
export async function askAssistant(
  matterId: string,
  question: string,
  focus: AskFocus | null,
  conversationId: string | null,
  onProgress: (progress: AskProgress) => void,
  localContext: readonly LocalText[] = [],
): Promise<AssistantAnswer> {
  const body = askBody(question, focus, conversationId, localContext);
  if (currentBackendKind() !== 'live') return normalAnswer(await playSampleAnswer(body.question, onProgress));
  const ending = await openStream({
    prefix: 'ask',
    path: matterPath(matterId, '/assistant'),
    body,
    onEvent: (event, data) => {
      const progress = asProgress(event, data);
      if (progress) onProgress(progress);
    },
  });
  switch (ending.how) {
    case 'answer':
      return normalAnswer(ending.data);
    case 'error':
      throw failure(ending.message || COULD_NOT_ANSWER);
    case 'end':
      throw failure(CUT_OFF);
    case 'rejected':
      throw ending.reason;
  }
}

export interface AgentTarget {
  personId?: string | null;
  countId?: string | null;
}

/** Starts an agent on the case; a count named by its number is first turned into its id. */
export async function runAgent(matterId: string, agent: string, task: string, target: AgentTarget = {}): Promise<AgentJob> {
  const body: Record<string, string> = { agent, task: task.trim() };
  if (target.personId) body.personId = target.personId;
  if (target.countId) {
    let countId = target.countId;
    if (currentBackendKind() === 'live' && /^\d+$/.test(countId)) {
      const count = await requestApi<{ id: string }>('GET', matterPath(matterId, `/counts/${pathSegment(countId)}`));
      countId = count.id;
    }
    body.countId = countId;
  }
  return serviceWrite('POST', matterPath(matterId, '/agents/run'), body, () => {
    const job = startSampleAgentRun(matterId, agent);
    if (!job) throw notFoundError();
    return job;
  });
}

export function pollAgentRun(matterId: string, run: { id: string }): Promise<AgentJob> {
  return serviceRead(matterPath(matterId, `/agents/jobs/${pathSegment(run.id)}`), () => pollSampleAgentJob(matterId, run.id));
}
