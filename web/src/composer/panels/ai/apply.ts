// Inserting a reply and deciding on a group of suggestions: the checks before the document is
// touched and what is remembered and sent after.
import type { Editor } from '@tiptap/core';
import { insertReply } from './insert';
import {
  ALL_FAILED, TEXT_CHANGED, insertableSegments, isFlagged, reasonCounts, type AiCommandReply,
} from './reply';
import { reasonFor, rememberReason } from './state';
import type { SuggestionGroup } from './suggestions';
import type { WatchedTarget } from './target';

/** Inserts the reply where it was asked for; the refusal's text when it cannot. */
export function applyReply(editor: Editor, reply: AiCommandReply, watched: WatchedTarget, reason: string, now: Date = new Date()): string | null {
  const target = watched.current(editor);
  if (target === null || (reply.command !== 'draft' && !target.intact)) return TEXT_CHANGED;
  const segments = insertableSegments(reply.segments, reason);
  if (segments.length === 0) return ALL_FAILED;
  insertReply(editor, reply, segments, target, now);
  if (reasonCounts(reason) && segments.some(isFlagged)) rememberReason(reply.actionId, reason.trim());
  return null;
}

export type Decide = (actionId: string, decision: 'accept' | 'reject', reason: string | null) => Promise<unknown>;

/** Accepts or rejects every change of the group, then tells the service (a failure is ignored). */
export function decideGroup(editor: Editor, group: SuggestionGroup, how: 'accept' | 'reject', send: Decide): void {
  if (how === 'accept') editor.commands.acceptChanges(group.changes);
  else editor.commands.rejectChanges(group.changes);
  if (group.actionId !== null) void send(group.actionId, how, how === 'accept' ? reasonFor(group.actionId) : null).catch(() => undefined);
}
