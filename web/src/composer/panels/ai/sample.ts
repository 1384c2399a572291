// Ask AI without the service: each command answered by rule from the sample case's facts, with
// the refusals and closing words the service gives.
import { invalid } from '../../../shared/sample/refusals';
import type { EvidenceSnapshot } from '../../content/document';
import { asksForCaseLaw, matchFacts, sampleRow, snapshotOfRow, type SampleFact } from '../evidence/sampleFacts';
import type { AiCitation, AiCommandReply, AiSegment, DeepSearchAnswer, DeepRelation } from './reply';
import type { AiRequestBody } from './request';

export const CASE_LAW_NOTE = 'Composer does not supply case law. Insert authorities from the Authority tab.';
export const NOT_IN_RECORD = 'Not in the record.';
export const NO_CONTRADICTION = 'No document in the record cuts against this paragraph.';
export const ALL_SUPPORTED = 'Every statement in this paragraph matches the record.';
export const SELECT_TEXT = 'Select the text to change.';
export const SELECT_SENTENCE = 'Select the sentence the footnote supports.';

let nextAction = 1;

function reply(body: AiRequestBody, partial: Partial<AiCommandReply>): AiCommandReply {
  return {
    actionId: `ai-sample-${nextAction++}`,
    command: body.command,
    proposes: false,
    segments: [],
    missing: null,
    notes: null,
    evidence: {},
    ...partial,
  };
}

function segment(text: string, citations: AiCitation[], extra: Partial<AiSegment> = {}): AiSegment {
  return {
    text,
    citations,
    inference: false,
    newParagraph: false,
    violations: [],
    trust: { status: 'VERIFIED', failures: [], notes: [], second: { support: 'SUPPORTED' } },
    ...extra,
  };
}

interface Cited {
  citations: AiCitation[];
  evidence: Record<string, EvidenceSnapshot>;
}

function citationsOf(matterId: string, fact: SampleFact, relations: readonly string[]): Cited {
  const cited: Cited = { citations: [], evidence: {} };
  for (const [id, relation] of fact.links) {
    if (!relations.includes(relation)) continue;
    const row = sampleRow(matterId, id);
    if (!row) continue;
    cited.citations.push({ kind: 'EVIDENCE', id, label: row.code, page: null });
    cited.evidence[id] = snapshotOfRow(row);
  }
  return cited;
}

function factSegments(matterId: string, facts: readonly SampleFact[], relations: readonly string[], text: (fact: SampleFact) => string) {
  const evidence: Record<string, EvidenceSnapshot> = {};
  const segments = facts.flatMap((fact) => {
    const cited = citationsOf(matterId, fact, relations);
    if (cited.citations.length === 0) return [];
    Object.assign(evidence, cited.evidence);
    return [segment(text(fact), cited.citations)];
  });
  return { segments, evidence };
}

function rewritten(body: AiRequestBody): string {
  const plain = body.selection.replace(/\s*\n\s*/g, ' ').replace(/\s{2,}/g, ' ').trim();
  if (body.command === 'concise') {
    return plain.replace(/\b(very|really|clearly|in fact|actually|quite)\s+/gi, '').replace(/\s{2,}/g, ' ');
  }
  if (body.command === 'persuasive') return `The record leaves no doubt: ${plain.charAt(0).toLowerCase()}${plain.slice(1)}`;
  return plain;
}

/** Sentences of a paragraph, each with its end mark. */
function sentences(text: string): string[] {
  return (text.match(/[^.!?]+[.!?]*/g) ?? []).map((s) => s.trim()).filter((s) => s !== '');
}

export function sampleAiCommand(matterId: string, body: AiRequestBody): AiCommandReply {
  const instruction = body.instruction ?? '';
  switch (body.command) {
    case 'draft':
    case 'ask': {
      if (asksForCaseLaw(instruction)) return reply(body, { notes: CASE_LAW_NOTE });
      const facts = matchFacts(`${instruction} ${body.paragraph}`).map((m) => m.fact);
      const { segments, evidence } = factSegments(matterId, facts, ['supports'], (fact) => fact.fact);
      if (segments.length === 0) return reply(body, { missing: NOT_IN_RECORD });
      if (body.command === 'draft' && segments.length > 1) {
        segments.push(segment('Taken together, these facts show that Brightline’s failure caused Harlow’s loss.', [], {
          inference: true,
          trust: { status: 'UNVERIFIED', failures: [], notes: ['An inference from the facts above, not a fact in the record.'], second: null },
        }));
      }
      return reply(body, { proposes: body.command === 'draft', segments, evidence });
    }
    case 'rewrite':
    case 'persuasive':
    case 'concise': {
      if (body.selection.trim() === '') throw invalid(SELECT_TEXT);
      return reply(body, { proposes: true, segments: [segment(rewritten(body), [])] });
    }
    case 'footnote': {
      if (body.selection.trim() === '') throw invalid(SELECT_SENTENCE);
      const facts = matchFacts(body.selection).map((m) => m.fact);
      const { segments, evidence } = factSegments(matterId, facts, ['supports'], (fact) => fact.fact.replace(/\.$/, ''));
      if (segments.length === 0) return reply(body, { missing: NOT_IN_RECORD });
      return reply(body, { proposes: true, segments, evidence });
    }
    case 'supports': {
      const facts = matchFacts(body.paragraph).map((m) => m.fact);
      const { segments, evidence } = factSegments(matterId, facts, ['supports'], (fact) => `${fact.code}: ${fact.fact}`);
      return reply(body, segments.length === 0 ? { missing: NOT_IN_RECORD } : { segments, evidence });
    }
    case 'contradicts': {
      const facts = matchFacts(body.paragraph).map((m) => m.fact);
      const { segments, evidence } = factSegments(matterId, facts, ['contradicts'], (fact) => `${fact.code}: ${fact.fact}`);
      return reply(body, segments.length === 0 ? { notes: NO_CONTRADICTION } : { segments, evidence });
    }
    case 'unsupported': {
      const loose = sentences(body.paragraph).filter((sentence) => matchFacts(sentence).length === 0);
      if (loose.length === 0) return reply(body, { notes: ALL_SUPPORTED });
      const segments = loose.map((sentence) =>
        segment(sentence, [], { trust: { status: 'UNVERIFIED', failures: [], notes: ['No document in the record states this.'], second: { support: 'UNSUPPORTED' } } }),
      );
      return reply(body, { segments });
    }
  }
}

export function sampleDeepSearch(matterId: string, query: string): DeepSearchAnswer {
  const results = matchFacts(query).flatMap(({ fact }) =>
    fact.links.flatMap(([id, relation]) => {
      const row = sampleRow(matterId, id);
      if (!row) return [];
      const shown: DeepRelation = relation === 'context' ? 'related' : relation;
      return [{ evidenceId: id, relation: shown, reason: `${fact.code}: ${fact.fact}`, snapshot: snapshotOfRow(row) }];
    }),
  );
  return { results, missing: results.length === 0 ? NOT_IN_RECORD : null };
}
