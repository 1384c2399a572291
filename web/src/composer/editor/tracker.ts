// Tracked changes as they are made: what a transaction inserts is marked as the user's
// insertion, and what it deletes is put back marked as the user's deletion, so nothing leaves
// the document until someone accepts the change.
import { Fragment, Slice, type Mark as PmMark, type MarkType, type Node as PmNode } from '@tiptap/pm/model';
import { Plugin, PluginKey, TextSelection, type EditorState, type Transaction } from '@tiptap/pm/state';
import { Mapping, ReplaceStep } from '@tiptap/pm/transform';
import { MarkKind, type Origin } from '../content/document';

/** Set on the tracker's own transactions, and on loads of stored content, which are no edits. */
export const TRACKER_META = 'composerTracker';
/** Set on a transaction whose inserted text the AI wrote. */
export const AI_META = 'composerAi';
/** prosemirror-history's own key: undo and redo put back what was, and are not new changes. */
const HISTORY_META = 'history$';

export interface TrackUser {
  id: string;
  name: string;
}

export interface TrackerSettings {
  enabled: boolean;
  user: TrackUser | null;
  now: () => Date;
}

export const trackerKey = new PluginKey('composerTracker');

function holdsInline(fragment: Fragment): boolean {
  let found = false;
  fragment.descendants((node) => {
    if (node.isInline) found = true;
    return !found;
  });
  return found;
}

function isOwnInsertion(node: PmNode, insertion: MarkType, userId: string): boolean {
  const mark = insertion.isInSet(node.marks);
  return mark !== undefined && mark.attrs.authorId === userId;
}

/**
 * The deleted content as it goes back: the user's own insertions left out (deleting what one
 * has just typed removes it), what was already deleted as it was, the rest marked deleted.
 */
function asDeleted(fragment: Fragment, deletion: PmMark, insertion: MarkType, userId: string): Fragment {
  const nodes: PmNode[] = [];
  fragment.forEach((node) => {
    if (node.isInline) {
      if (isOwnInsertion(node, insertion, userId)) return;
      nodes.push(deletion.type.isInSet(node.marks) ? node : node.mark(deletion.addToSet(node.marks)));
    } else {
      nodes.push(node.copy(asDeleted(node.content, deletion, insertion, userId)));
    }
  });
  return Fragment.fromArray(nodes);
}

/**
 * The time a change is marked with, to the second, as Word keeps it. Keys typed within one second
 * then carry the same mark and stay one run of text: the view draws each key into the insertion
 * the browser typed it into, rather than a new element per key.
 */
export function changeTime(now: Date): string {
  return new Date(Math.floor(now.getTime() / 1000) * 1000).toISOString();
}

interface Inserted {
  from: number;
  to: number;
  ai: boolean;
}

interface Deleted {
  pos: number;
  slice: Slice;
}

/** The transaction that tracks `transactions`, or null when there is nothing to track. */
export function trackTransactions(
  transactions: readonly Transaction[],
  oldState: EditorState,
  state: EditorState,
  settings: TrackerSettings,
): Transaction | null {
  const user = settings.user;
  if (!settings.enabled || user === null) return null;
  const insertion = state.schema.marks[MarkKind.insertion];
  const deletionType = state.schema.marks[MarkKind.deletion];
  const aiOrigin = state.schema.marks[MarkKind.aiOrigin];
  if (!insertion || !deletionType) return null;

  const mapping = new Mapping(transactions.flatMap((tr) => tr.mapping.maps));
  const inserted: Inserted[] = [];
  const deleted: Deleted[] = [];
  let backspace = false;
  let index = 0;
  for (const tr of transactions) {
    const skip = !tr.docChanged || tr.getMeta(TRACKER_META) === true || tr.getMeta(HISTORY_META) !== undefined;
    tr.steps.forEach((step, i) => {
      const global = index + i;
      if (skip || !(step instanceof ReplaceStep)) return;
      const later = mapping.slice(global + 1);
      if (step.to > step.from) {
        const slice = tr.docs[i]!.slice(step.from, step.to);
        if (holdsInline(slice.content)) {
          deleted.push({ pos: later.map(step.from, -1), slice });
          backspace =
            transactions.length === 1 && tr.steps.length === 1 && oldState.selection.empty &&
            oldState.selection.from === step.to;
        }
      }
      if (step.slice.size > 0 && holdsInline(step.slice.content)) {
        const from = later.map(step.from, 1);
        const to = later.map(step.from + step.slice.size, -1);
        if (to > from) inserted.push({ from, to, ai: tr.getMeta(AI_META) === true });
      }
    });
    index += tr.steps.length;
  }
  if (inserted.length === 0 && deleted.length === 0) return null;

  const at = changeTime(settings.now());
  const tr = state.tr;
  for (const range of inserted) {
    const ai = range.ai || (aiOrigin !== undefined && state.doc.rangeHasMark(range.from, range.to, aiOrigin));
    const origin: Origin = ai ? 'AI' : 'HUMAN';
    tr.removeMark(range.from, range.to, deletionType);
    tr.addMark(range.from, range.to, insertion.create({ authorId: user.id, author: user.name, at, origin }));
  }
  const deletion = deletionType.create({ authorId: user.id, author: user.name, at, origin: 'HUMAN' });
  let caret: number | null = null;
  for (const { pos, slice } of deleted) {
    const content = asDeleted(slice.content, deletion, insertion, user.id);
    if (!holdsInline(content)) continue;
    const target = tr.mapping.map(pos, -1);
    tr.replace(target, target, new Slice(content, slice.openStart, slice.openEnd));
    caret = target;
  }
  if (backspace && caret !== null) tr.setSelection(TextSelection.near(tr.doc.resolve(caret), -1));
  if (!tr.docChanged) return null;
  return tr.setMeta(TRACKER_META, true);
}

export function trackerPlugin(settings: () => TrackerSettings): Plugin {
  return new Plugin({
    key: trackerKey,
    appendTransaction: (transactions, oldState, state) =>
      trackTransactions(transactions, oldState, state, settings()),
  });
}
