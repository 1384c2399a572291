// Decisions on suggestions: accepting or rejecting is undoable by reopening. An accepted
// suggestion may change any part of the case, so after a decision and after its undo every cached
// read is refreshed except the signed-in user and the case list.
import type { QueryClient } from '@tanstack/react-query';

import { queryClient } from '../../service/queryClient';
import { queryKeys } from '../../service/queryKeys';
import { performUndoable } from '../../shared/undo';
import { decide, isHeld, type SuggestionView } from './data';

const KEPT_KEYS = new Set<unknown>([queryKeys.me()[0], queryKeys.matters()[0]]);

export function refreshAfterDecision(client: QueryClient = queryClient): Promise<void> {
  return client.invalidateQueries({ predicate: (query) => !KEPT_KEYS.has(query.queryKey[0]) });
}

export function decisionLabel(decision: 'accept' | 'reject', rows: readonly Pick<SuggestionView, 'title'>[]): string {
  const verb = decision === 'accept' ? 'Accepted' : 'Rejected';
  return rows.length === 1 ? `${verb} “${rows[0]!.title}”` : `${verb} ${rows.length} suggestions`;
}

/** The selected suggestions an Accept acts on: those not held back. */
export function acceptable<R extends Pick<SuggestionView, 'heldAt'>>(rows: readonly R[]): R[] {
  return rows.filter((row) => !isHeld(row));
}

/** Decides each in turn; when one fails, those already decided are reopened before the failure shows. */
async function decideAll(matterId: string, ids: readonly string[], decision: 'accept' | 'reject' | 'reopen'): Promise<void> {
  const done: string[] = [];
  try {
    for (const id of ids) {
      await decide(matterId, id, decision);
      done.push(id);
    }
  } catch (error) {
    if (decision !== 'reopen') {
      for (const id of done) await decide(matterId, id, 'reopen').catch(() => undefined);
    }
    void refreshAfterDecision();
    throw error;
  }
}

export function decideSuggestions(matterId: string, rows: readonly SuggestionView[], decision: 'accept' | 'reject'): Promise<boolean> {
  const chosen = decision === 'accept' ? acceptable(rows) : [...rows];
  if (chosen.length === 0) return Promise.resolve(false);
  const ids = chosen.map((row) => row.id);
  return performUndoable({
    label: decisionLabel(decision, chosen),
    run: () => decideAll(matterId, ids, decision),
    undo: () => decideAll(matterId, ids, 'reopen'),
    refresh: () => refreshAfterDecision(),
  });
}
