// The review queue without the service: the sample case's suggestions, kept with the agent runs
// that add to them, and the decisions on them.
import type { Suggestion, SuggestionList } from '../../service/contract';
import { decideSampleSuggestion, sampleSuggestions } from '../../shared/sample/agents';

export type Decision = 'accept' | 'reject' | 'reopen';

export function samplePending(matterId: string): SuggestionList {
  return sampleSuggestions(matterId, 'PENDING');
}

export function sampleDecide(matterId: string, id: string, decision: Decision): Suggestion {
  return decideSampleSuggestion(matterId, id, decision);
}
