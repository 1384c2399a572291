// The AI's suggestions still in the document: its tracked changes grouped by the moment they went
// in, each group one action to accept or reject as a whole.
import type { Node as PmNode } from '@tiptap/pm/model';
import { MarkKind } from '../../content/document';
import { changeList, type TrackedChange } from '../../editor/changeList';

export interface SuggestionGroup {
  at: string;
  actionId: string | null;
  changes: TrackedChange[];
  /** The inserted text cut to 160, or "Deleted text". */
  text: string;
  blockId: string | null;
}

export const SUGGESTION_TEXT_MAX = 160;
export const DELETED_TEXT = 'Deleted text';

function actionOf(doc: PmNode, change: TrackedChange): string | null {
  for (const { from, to } of change.ranges) {
    let found: string | null = null;
    doc.nodesBetween(from, to, (node) => {
      const mark = node.marks.find((m) => m.type.name === MarkKind.aiOrigin);
      if (found === null && mark && typeof mark.attrs.actionId === 'string') found = mark.attrs.actionId;
      return found === null;
    });
    if (found !== null) return found;
  }
  return null;
}

function cutText(text: string, max: number): string {
  const points = Array.from(text.trim());
  return points.length <= max ? points.join('') : points.slice(0, max - 1).join('') + '…';
}

export function suggestionGroups(doc: PmNode): SuggestionGroup[] {
  const groups = new Map<string, SuggestionGroup>();
  for (const change of changeList(doc)) {
    if (change.origin !== 'AI') continue;
    const at = change.at ?? '';
    let group = groups.get(at);
    if (!group) {
      group = { at, actionId: null, changes: [], text: '', blockId: change.blockId };
      groups.set(at, group);
    }
    group.changes.push(change);
    group.actionId ??= actionOf(doc, change);
  }
  for (const group of groups.values()) {
    const inserted = group.changes.filter((change) => change.kind === 'insertion').map((change) => change.text).join(' ');
    group.text = inserted.trim() === '' ? DELETED_TEXT : cutText(inserted, SUGGESTION_TEXT_MAX);
    group.blockId = group.changes[0]?.blockId ?? null;
  }
  return [...groups.values()];
}
