import { describe, expect, it } from 'vitest';
import type { AiRequestBody } from './request';
import {
  ALL_SUPPORTED, CASE_LAW_NOTE, NOT_IN_RECORD, NO_CONTRADICTION, SELECT_SENTENCE, SELECT_TEXT, sampleAiCommand, sampleDeepSearch,
} from './sample';

const MATTER = 'sample-harlow-v-brightline';
const body = (command: AiRequestBody['command'], fields: Partial<AiRequestBody> = {}): AiRequestBody => ({
  command, instruction: null, section: null, paragraph: '', selection: '', blockId: null, ...fields,
});

describe('Ask AI without the service', () => {
  it('drafts from the facts a request names, citing their documents', () => {
    const reply = sampleAiCommand(MATTER, body('draft', { instruction: 'the reefer failure and the spoiled inventory' }));
    expect(reply.proposes).toBe(true);
    expect(reply.segments.map((s) => [s.citations.map((c) => c.label), s.inference])).toEqual([
      [['HFI-0004', 'HFI-0003'], false], [['HFI-0005', 'HFI-0006'], false], [[], true],
    ]);
    expect(Object.keys(reply.evidence)).toEqual(['hfi-0004', 'hfi-0003', 'hfi-0005', 'hfi-0006']);
  });

  it.each([
    ['draft asking for case law', body('draft', { instruction: 'find cases on reliance' }), { notes: CASE_LAW_NOTE }],
    ['ask asking for precedent', body('ask', { instruction: 'what precedent applies?' }), { notes: CASE_LAW_NOTE }],
    ['draft of nothing in the record', body('draft', { instruction: 'zebras' }), { missing: NOT_IN_RECORD }],
    ['a clean paragraph’s contradictions', body('contradicts', { paragraph: 'The reefer failed.' }), { notes: NO_CONTRADICTION }],
    ['a fully matched paragraph', body('unsupported', { paragraph: 'The reefer failed. The notice went out.' }), { notes: ALL_SUPPORTED }],
  ])('%s', (_, request, expected) => {
    const reply = sampleAiCommand(MATTER, request);
    expect(reply).toMatchObject({ proposes: false, segments: [], ...expected });
  });

  it.each([
    ['rewrite', SELECT_TEXT], ['persuasive', SELECT_TEXT], ['concise', SELECT_TEXT], ['footnote', SELECT_SENTENCE],
  ] as const)('%s needs a selection', (command, message) => {
    expect(() => sampleAiCommand(MATTER, body(command))).toThrow(expect.objectContaining({ message }));
  });

  it('keeps a rewrite’s citation markers', () => {
    const reply = sampleAiCommand(MATTER, body('concise', { selection: 'It was really very cold [[cite:1]].\nThen [[cite:2]]' }));
    expect(reply.segments[0]!.text).toBe('It was cold [[cite:1]]. Then [[cite:2]]');
  });

  it('finds a paragraph’s contradicting documents and its unsupported sentences', () => {
    expect(sampleAiCommand(MATTER, body('contradicts', { paragraph: 'We gave notice of the breach.' })).segments[0]!.citations.map((c) => c.label)).toEqual(['HFI-0009']);
    expect(sampleAiCommand(MATTER, body('unsupported', { paragraph: 'The reefer failed. The sky is green.' })).segments.map((s) => s.text)).toEqual(['The sky is green.']);
  });

  it('deep search explains each result or says it is not in the record', () => {
    const found = sampleDeepSearch(MATTER, 'the dispatcher heard the alarm');
    expect(found.results.map((r) => [r.snapshot.code, r.relation])).toEqual([['HFI-0012', 'supports'], ['HFI-0202', 'related'], ['HFI-0017', 'contradicts']]);
    expect(found.missing).toBeNull();
    expect(sampleDeepSearch(MATTER, 'zebras')).toEqual({ results: [], missing: NOT_IN_RECORD });
  });
});
