// Without the service the panels answer from a few of the sample case's facts, each with the
// words that bring it up and the documents linked to it.
import type { EvidenceRow } from '../../../service/contract';
import type { EvidenceSnapshot } from '../../content/document';
import { evidenceRows } from '../../../shared/sample/evidence';
import { isSampleCase } from '../../../shared/sample/world';

export type SampleRelation = 'supports' | 'contradicts' | 'context';

export interface SampleFact {
  code: string;
  fact: string;
  words: readonly string[];
  links: ReadonlyArray<readonly [evidenceId: string, relation: SampleRelation]>;
}

export const SAMPLE_FACTS: readonly SampleFact[] = [
  {
    code: 'F-1',
    fact: 'The reefer unit on trailer 2291 failed at Dock 4 on 19 July 2024.',
    words: ['reefer', 'trailer', 'dock', 'refrigeration', 'failed', 'failure'],
    links: [['hfi-0004', 'supports'], ['hfi-0003', 'supports'], ['hfi-0007', 'context']],
  },
  {
    code: 'F-2',
    fact: 'The inventory spoiled in transit was worth $412,000.',
    words: ['spoil', 'spoiled', 'spoilage', 'inventory', 'invoice', 'loss'],
    links: [['hfi-0005', 'supports'], ['hfi-0006', 'supports'], ['hfi-0013', 'context']],
  },
  {
    code: 'F-3',
    fact: 'Brightline promised to hold the loads at 34°F or below under the Master Logistics Services Agreement.',
    words: ['agreement', 'contract', 'promised', 'temperature', 'schedule'],
    links: [['hfi-0001', 'supports'], ['hfi-0002', 'context']],
  },
  {
    code: 'F-4',
    fact: 'Harlow gave Brightline written notice of the breach on 9 August 2024.',
    words: ['notice', 'breach', 'notified'],
    links: [['hfi-0008', 'supports'], ['hfi-0009', 'contradicts']],
  },
  {
    code: 'F-5',
    fact: 'Brightline’s night dispatcher heard the temperature alarm and did nothing.',
    words: ['dispatcher', 'alarm', 'voicemail', 'night'],
    links: [['hfi-0012', 'supports'], ['hfi-0202', 'context'], ['hfi-0017', 'contradicts']],
  },
];

const CASE_LAW = /\b(case law|cases?|precedents?|authorit(y|ies)|holdings?|court held)\b/i;

/** A request that asks the composer for case law, which it never supplies. */
export function asksForCaseLaw(text: string): boolean {
  return CASE_LAW.test(text);
}

function wordsOf(text: string): string[] {
  return text.toLowerCase().match(/[\p{L}\p{N}]+/gu) ?? [];
}

/** The facts whose words the text holds, with the words that matched. */
export function matchFacts(text: string): Array<{ fact: SampleFact; words: string[] }> {
  const present = new Set(wordsOf(text));
  return SAMPLE_FACTS.flatMap((fact) => {
    const words = fact.words.filter((word) => present.has(word));
    return words.length > 0 ? [{ fact, words }] : [];
  });
}

export function sampleRows(matterId: string): EvidenceRow[] {
  return isSampleCase(matterId) ? evidenceRows() : [];
}

export function sampleRow(matterId: string, evidenceId: string): EvidenceRow | null {
  return sampleRows(matterId).find((row) => row.id === evidenceId) ?? null;
}

export function snapshotOfRow(row: EvidenceRow): EvidenceSnapshot {
  return {
    code: row.code,
    title: row.title,
    batesBegin: row.batesBegin,
    batesEnd: row.batesEnd,
    privilege: row.privilege,
    confidentiality: row.confidentiality,
    date: row.dateCreated ? row.dateCreated.slice(0, 10) : null,
  };
}
