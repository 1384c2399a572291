// The Ask AI panel's service calls: a command, the decision on its proposal, and deep search.
import { matterPath, pathSegment } from '../../../service/paths';
import { serviceWrite } from '../../../service/request';
import type { EvidenceSnapshot } from '../../content/document';
import { reasonCounts, type AiCitation, type AiCommandReply, type AiRule, type AiSegment, type DeepSearchAnswer } from './reply';
import { cut, type AiRequestBody } from './request';
import { sampleAiCommand, sampleDeepSearch } from './sample';

export const OVERRIDE_MAX = 1000;
export const QUERY_MAX = 500;

function base(matterId: string, documentId: string, suffix: string): string {
  return matterPath(matterId, `/composer/${pathSegment(documentId)}${suffix}`);
}

type Loose = Record<string, unknown>;
const record = (value: unknown): Loose => (value && typeof value === 'object' && !Array.isArray(value) ? (value as Loose) : {});
const list = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);
const textOr = (value: unknown, fallback: string | null = null): string | null => (typeof value === 'string' ? value : fallback);

function rules(value: unknown): AiRule[] {
  return list(value).map((entry) => {
    const rule = record(entry);
    return { rule: textOr(rule.rule, '') ?? '', message: textOr(rule.message, '') ?? '' };
  });
}

function citation(value: unknown): AiCitation {
  const entry = record(value);
  return {
    kind: textOr(entry.kind, '') ?? '',
    id: textOr(entry.id, '') ?? '',
    label: textOr(entry.label, '') ?? '',
    page: typeof entry.page === 'number' ? entry.page : null,
  };
}

function segment(value: unknown): AiSegment {
  const entry = record(value);
  const trust = record(entry.trust);
  const status = trust.status === 'VERIFIED' || trust.status === 'FAILED' ? trust.status : 'UNVERIFIED';
  const second = trust.second === null || trust.second === undefined ? null : { support: textOr(record(trust.second).support) };
  return {
    text: textOr(entry.text, '') ?? '',
    citations: list(entry.citations).map(citation),
    inference: entry.inference === true,
    newParagraph: entry.newParagraph === true,
    violations: rules(entry.violations),
    trust: { status, failures: rules(trust.failures), notes: list(trust.notes).filter((n): n is string => typeof n === 'string'), second },
  };
}

/** The service's reply read field by field: a missing list is empty, a missing text null. */
export function readReply(value: unknown, command: AiCommandReply['command']): AiCommandReply {
  const entry = record(value);
  return {
    actionId: textOr(entry.actionId, '') ?? '',
    command,
    proposes: entry.proposes === true,
    segments: list(entry.segments).map(segment),
    missing: textOr(entry.missing),
    notes: textOr(entry.notes),
    evidence: record(entry.evidence) as Record<string, EvidenceSnapshot>,
  };
}

export async function runAiCommand(matterId: string, documentId: string, body: AiRequestBody): Promise<AiCommandReply> {
  const answer = await serviceWrite('POST', base(matterId, documentId, '/ai'), body, () => sampleAiCommand(matterId, body));
  return readReply(answer, body.command);
}

/** The body of a decision: the reason goes along only on acceptance, and only when it counts. */
export function decisionBody(decision: 'accept' | 'reject', reason: string | null): { decision: 'accept' | 'reject'; override?: string } {
  const trimmed = reason?.trim() ?? '';
  return decision === 'accept' && reasonCounts(trimmed) ? { decision, override: cut(trimmed, OVERRIDE_MAX) } : { decision };
}

export function sendDecision(matterId: string, documentId: string, actionId: string, decision: 'accept' | 'reject', reason: string | null): Promise<unknown> {
  return serviceWrite('POST', base(matterId, documentId, `/ai/${pathSegment(actionId)}`), decisionBody(decision, reason), () => null);
}

export async function deepSearch(matterId: string, documentId: string, query: string): Promise<DeepSearchAnswer> {
  const q = cut(query.trim(), QUERY_MAX);
  const answer = record(await serviceWrite('POST', base(matterId, documentId, '/deep-search'), { query: q }, () => sampleDeepSearch(matterId, q)));
  return {
    results: list(answer.results).map((value) => {
      const entry = record(value);
      const relation = entry.relation === 'supports' || entry.relation === 'contradicts' ? entry.relation : 'related';
      return { evidenceId: textOr(entry.evidenceId, '') ?? '', relation, reason: textOr(entry.reason, '') ?? '', snapshot: record(entry.snapshot) as unknown as EvidenceSnapshot };
    }),
    missing: textOr(answer.missing),
  };
}
