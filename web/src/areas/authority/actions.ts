// The authority writes as the user makes them: each announced with its label and, where it can be,
// undone. An undo or redo that makes an object again records its new id (data.ts forwards it),
// so older entries on the undo list still reach the object.
import type { AuthorityRelation, Visibility } from '../../service/contract';
import { copyText } from '../../shared/clipboard';
import { showNotice } from '../../shared/notices';
import { performOnce, performUndoable } from '../../shared/undo';
import { undoableDelete, undoableUpdate } from '../../shared/undoable';
import {
  addFolderItem,
  createFolder,
  createProposition,
  deleteFolder,
  deleteProposition,
  editFolder,
  editLink,
  editProposition,
  forwardId,
  linkAuthority,
  refreshAuthority,
  removeFolderItem,
  resolveId,
  unlinkAuthority,
  type FolderItem,
  type FolderItemInput,
  type Passage,
  type PropositionLink,
  type PropositionRecord,
} from '../../shared/authority/data';
import { citationText, labelText, linkTitle, relationOf, VISIBILITY_LABELS } from '../../shared/authority/text';

const quoted = (name: string) => `“${labelText(name)}”`;

/**
 * An undoable addition whose redo makes the object again: the first id stays the handle, and
 * each new id is forwarded from the one before.
 */
function remakeable(label: string, matterId: string, create: () => Promise<string>, remove: (id: string) => Promise<unknown>) {
  let first: string | undefined;
  let latest: string | undefined;
  return performUndoable({
    label,
    run: async () => {
      const made = await create();
      if (latest !== undefined) forwardId(latest, made);
      latest = made;
      first ??= made;
    },
    undo: () => remove(first!),
    refresh: () => refreshAuthority(matterId),
  });
}

// Propositions ---------------------------------------------------------------------------------

export function addProposition(matterId: string, body: { text: string; issue: string | null }) {
  return remakeable(
    'Added a proposition',
    matterId,
    async () => (await createProposition(matterId, body)).id,
    (id) => deleteProposition(matterId, id),
  );
}

export function saveProposition(matterId: string, proposition: PropositionRecord, after: { text: string; issue: string | null }) {
  return undoableUpdate<{ text: string; issue: string | null }>({
    label: 'Edited a proposition',
    before: { text: proposition.text, issue: proposition.issue },
    after,
    save: (changes) => editProposition(matterId, proposition.id, changes as { text?: string; issue?: string | null }),
    refresh: () => refreshAuthority(matterId),
  });
}

export function removeProposition(matterId: string, proposition: PropositionRecord) {
  return performOnce('Removed a proposition', () => deleteProposition(matterId, proposition.id), () => refreshAuthority(matterId));
}

const relationWords = (relation: string) => relationOf(relation).label.toLowerCase();

export function linkDecision(
  matterId: string,
  propositionId: string,
  decision: { id: string; title: string },
  relation: AuthorityRelation,
  pinCite: string | null,
) {
  return remakeable(
    `Linked ${linkTitle(decision.title)} as ${relationWords(relation)}`,
    matterId,
    async () => (await linkAuthority(matterId, propositionId, { authorityId: decision.id, relation, pinCite })).id,
    (id) => unlinkAuthority(matterId, propositionId, id),
  );
}

export function changeLink(
  matterId: string,
  propositionId: string,
  link: PropositionLink,
  after: { relation: AuthorityRelation; pinCite: string | null },
) {
  return undoableUpdate<{ relation: AuthorityRelation; pinCite: string | null }>({
    label: `Changed ${linkTitle(link.title)} to ${relationWords(after.relation)}`,
    before: { relation: link.relation, pinCite: link.pinCite },
    after,
    save: (changes) => editLink(matterId, propositionId, link.id, changes as { relation?: AuthorityRelation; pinCite?: string | null }),
    refresh: () => refreshAuthority(matterId),
  });
}

export function unlinkDecision(matterId: string, propositionId: string, link: PropositionLink) {
  return undoableDelete<string>({
    label: `Unlinked ${linkTitle(link.title)}`,
    id: link.id,
    remove: (id) => unlinkAuthority(matterId, propositionId, id),
    restore: async (id) => {
      const made = await linkAuthority(matterId, propositionId, {
        authorityId: link.authorityId,
        relation: link.relation,
        pinCite: link.pinCite,
      });
      forwardId(resolveId(id), made.id);
    },
    refresh: () => refreshAuthority(matterId),
  });
}

// Folders --------------------------------------------------------------------------------------

export function newFolder(matterId: string, body: { name: string; visibility: Visibility }) {
  return remakeable(
    `Created folder ${quoted(body.name)}`,
    matterId,
    async () => (await createFolder(matterId, body)).id,
    (id) => deleteFolder(matterId, id),
  );
}

export function renameFolder(
  matterId: string,
  folder: { id: string; name: string; visibility: Visibility },
  after: { name: string; visibility: Visibility },
) {
  const renamed = after.name !== folder.name;
  const label = renamed
    ? `Renamed folder to ${quoted(after.name)}`
    : `Made ${quoted(after.name)} visible to ${VISIBILITY_LABELS[after.visibility].toLowerCase()}`;
  return undoableUpdate<{ name: string; visibility: Visibility }>({
    label,
    before: { name: folder.name, visibility: folder.visibility },
    after,
    save: (changes) => editFolder(matterId, folder.id, changes as { name?: string; visibility?: Visibility }),
    refresh: () => refreshAuthority(matterId),
  });
}

export function removeFolder(matterId: string, folder: { id: string; name: string }) {
  return performOnce(`Deleted folder ${quoted(folder.name)}`, () => deleteFolder(matterId, folder.id), () => refreshAuthority(matterId));
}

export type SaveTarget = { folderId: string; folderName: string } | { newFolder: { name: string; visibility: Visibility } };

/**
 * Saves a decision or a passage. When the folder holds the decision already the notice says so,
 * and its undo removes nothing.
 */
export function saveToFolder(
  matterId: string,
  target: SaveTarget,
  decision: { id: string; title: string },
  passage: Passage | null,
  note: string,
) {
  const folderName = 'newFolder' in target ? target.newFolder.name : target.folderName;
  const body: FolderItemInput = { authorityId: decision.id, note: note.trim() === '' ? null : note };
  if (passage) Object.assign(body, { opinionId: passage.opinionId, paragraph: passage.paragraph, page: passage.page, text: passage.text });
  let existing = false;
  let folderFirst: string | undefined;
  let folderLatest: string | undefined;
  let itemFirst: string | undefined;
  let itemLatest: string | undefined;
  const saved = `Saved ${passage ? 'a passage' : labelText(decision.title)} to ${quoted(folderName)}`;
  return performUndoable({
    get label() {
      return existing ? `Already in ${quoted(folderName)}` : saved;
    },
    run: async () => {
      let folderId: string;
      if ('newFolder' in target) {
        const made = (await createFolder(matterId, target.newFolder)).id;
        if (folderLatest !== undefined) forwardId(folderLatest, made);
        folderLatest = made;
        folderFirst ??= made;
        folderId = made;
      } else {
        folderId = target.folderId;
      }
      const added = await addFolderItem(matterId, folderId, body);
      existing = added.existing === true;
      if (existing) return;
      if (itemLatest !== undefined) forwardId(itemLatest, added.id);
      itemLatest = added.id;
      itemFirst ??= added.id;
    },
    undo: async () => {
      if (folderFirst !== undefined) return deleteFolder(matterId, folderFirst);
      if (existing || itemFirst === undefined) return;
      return removeFolderItem(matterId, (target as { folderId: string }).folderId, itemFirst);
    },
    refresh: () => refreshAuthority(matterId),
  });
}

export function addNote(matterId: string, folder: { id: string; name: string }, note: string) {
  return remakeable(
    `Added a note to ${quoted(folder.name)}`,
    matterId,
    async () => (await addFolderItem(matterId, folder.id, { note: Array.from(note).slice(0, 5000).join('') })).id,
    (id) => removeFolderItem(matterId, folder.id, id),
  );
}

/** What makes an item again, by its kind. */
export function itemBody(item: FolderItem): FolderItemInput {
  switch (item.kind) {
    case 'QUERY':
      return { kind: 'QUERY', text: item.text, query: item.query ?? {} };
    case 'NOTE':
      return { note: item.note };
    case 'AUTHORITY':
      return { authorityId: item.authorityId, note: item.note };
    case 'PASSAGE':
      return { authorityId: item.authorityId, paragraph: item.paragraph, page: item.page, text: item.text, note: item.note };
  }
}

export function removeItems(matterId: string, folder: { id: string; name: string }, items: readonly FolderItem[]) {
  const label =
    items.length === 1 ? `Removed an item from ${quoted(folder.name)}` : `Removed ${items.length} items from ${quoted(folder.name)}`;
  const kept = items.map((item) => ({ id: item.id, body: itemBody(item) }));
  return performUndoable({
    label,
    run: async () => {
      for (const item of kept) await removeFolderItem(matterId, folder.id, item.id);
    },
    undo: async () => {
      for (const item of kept) {
        const made = await addFolderItem(matterId, folder.id, item.body);
        forwardId(resolveId(item.id), made.id);
      }
    },
    refresh: () => refreshAuthority(matterId),
  });
}

// Copying --------------------------------------------------------------------------------------

export function citationLines(decisions: ReadonlyArray<{ title: string; citation: string | null }>): string {
  return decisions.map((decision) => `${decision.title}, ${citationText(decision.citation)}`).join('\n');
}

export async function copyCitations(decisions: ReadonlyArray<{ title: string; citation: string | null }>): Promise<void> {
  const copied = await copyText(citationLines(decisions));
  if (!copied) showNotice('Couldn’t copy to the clipboard.', { tone: 'error' });
}
