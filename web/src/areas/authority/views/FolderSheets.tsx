// The sheets of the research folders: add or rename a folder, delete one, save a decision or a
// passage to one, and add a note.
import { useQuery } from '@tanstack/react-query';
import { useEffect, useMemo, useState } from 'react';
import { z } from 'zod';

import type { Visibility } from '../../../service/contract';
import { ConfirmSheet } from '../../../shared/ConfirmSheet';
import { Field, FieldGrid, Select, TextArea, TextInput } from '../../../shared/fields';
import { FormSheet } from '../../../shared/formSheet';
import { useFormDraft } from '../../../shared/formSheet/useFormDraft';
import type { AreaContext } from '../../../shared/viewContext/context';
import { addNote, newFolder, removeFolder, renameFolder, saveToFolder } from '../actions';
import { authorityQueries, type FolderRecord, type Passage } from '../../../shared/authority/data';
import { clip, cutText, visibilityChoices, VISIBILITY_LABELS } from '../../../shared/authority/text';

const FolderDraft = z.object({
  name: z.string().refine((text) => text.trim().length > 0, 'Name the folder.'),
  visibility: z.string(),
});

function VisibilityField({ value, onChange, current }: { value: string; onChange: (value: Visibility) => void; current?: Visibility }) {
  return (
    <Field label="Visible to" hint="Only whoever made a folder can change who sees it. Sharing with the client is done on the web.">
      <Select
        value={value}
        onChange={(event) => onChange(event.target.value as Visibility)}
        options={visibilityChoices(current).map((choice) => ({ value: choice, label: VISIBILITY_LABELS[choice] }))}
      />
    </Field>
  );
}

export function FolderForm({ context, folder, onClose }: { context: AreaContext; folder?: FolderRecord; onClose: () => void }) {
  const draft = useFormDraft(FolderDraft, { name: folder?.name ?? '', visibility: folder?.visibility ?? 'TEAM' });
  const submit = () =>
    draft.submit(async (values) => {
      const body = { name: clip(values.name.trim(), 120), visibility: values.visibility as Visibility };
      return folder ? renameFolder(context.matterId, folder, body) : newFolder(context.matterId, body);
    });
  return (
    <FormSheet title={folder ? 'Rename Folder' : 'New Folder'} submitLabel={folder ? 'Save' : 'Create'} onClose={onClose} onSubmit={submit}>
      <Field label="Name" wide error={draft.errors.name}>
        <TextInput value={draft.values.name} placeholder="Material breach" maxLength={120} onChange={(event) => draft.set('name', event.target.value)} autoFocus />
      </Field>
      <VisibilityField value={draft.values.visibility} current={folder?.visibility} onChange={(value) => draft.set('visibility', value)} />
    </FormSheet>
  );
}

export function DeleteFolderSheet({
  context,
  folder,
  onClose,
  onDeleted,
}: {
  context: AreaContext;
  folder: FolderRecord;
  onClose: () => void;
  onDeleted?: () => void;
}) {
  const [busy, setBusy] = useState(false);
  const n = folder.itemCount;
  return (
    <ConfirmSheet
      title={`Delete “${cutText(folder.name, 48)}”?`}
      confirmLabel="Delete Folder"
      busy={busy}
      onCancel={onClose}
      onConfirm={() => {
        setBusy(true);
        void removeFolder(context.matterId, folder).then((done) => {
          setBusy(false);
          if (done) {
            onClose();
            onDeleted?.();
          }
        });
      }}
    >
      <p className="au-muted">
        {n} saved {n === 1 ? 'item' : 'items'} · can’t be undone
      </p>
    </ConfirmSheet>
  );
}

const NEW_FOLDER = '__new__';

const SaveDraft = z
  .object({ folderId: z.string(), name: z.string(), visibility: z.string(), note: z.string() })
  .refine((values) => values.folderId !== NEW_FOLDER || values.name.trim().length > 0, { message: 'Name the folder.', path: ['name'] });

export function SaveToFolderForm({
  context,
  decision,
  passage,
  onClose,
}: {
  context: AreaContext;
  decision: { id: string; title: string };
  passage?: Passage | null;
  onClose: () => void;
}) {
  const folders = useQuery(authorityQueries.folders(context.matterId));
  const list = useMemo(() => folders.data?.items ?? [], [folders.data]);
  const draft = useFormDraft(SaveDraft, { folderId: '', name: '', visibility: 'TEAM', note: '' });
  useEffect(() => {
    if (folders.data && draft.values.folderId === '') draft.set('folderId', list[0]?.id ?? NEW_FOLDER);
  }, [folders.data, list, draft]);
  const submit = () =>
    draft.submit(async (values) => {
      const target =
        values.folderId === NEW_FOLDER
          ? { newFolder: { name: clip(values.name.trim(), 120), visibility: values.visibility as Visibility } }
          : { folderId: values.folderId, folderName: list.find((folder) => folder.id === values.folderId)?.name ?? '' };
      return saveToFolder(context.matterId, target, decision, passage ?? null, clip(values.note, 5000));
    });
  return (
    <FormSheet
      title={passage ? 'Save Passage to Folder' : 'Save to Folder'}
      submitLabel="Save"
      width={560}
      canSubmit={folders.data !== undefined && draft.values.folderId !== ''}
      onClose={onClose}
      onSubmit={submit}
    >
      {passage && (
        <div className="au-passage">
          <span className="au-muted">Passage · {passage.page ?? '—'}</span>
          <blockquote className="au-quote">“{passage.text}”</blockquote>
        </div>
      )}
      <Field label="Folder" wide>
        <Select
          value={draft.values.folderId}
          disabled={!folders.data}
          onChange={(event) => draft.set('folderId', event.target.value)}
          options={[...list.map((folder) => ({ value: folder.id, label: folder.name })), { value: NEW_FOLDER, label: 'New folder…' }]}
        />
      </Field>
      {draft.values.folderId === NEW_FOLDER && (
        <FieldGrid>
          <Field label="Folder name" error={draft.errors.name}>
            <TextInput value={draft.values.name} placeholder="Material breach" maxLength={120} onChange={(event) => draft.set('name', event.target.value)} />
          </Field>
          <VisibilityField value={draft.values.visibility} onChange={(value) => draft.set('visibility', value)} />
        </FieldGrid>
      )}
      <Field label="Note" wide>
        <TextArea value={draft.values.note} maxLength={5000} onChange={(event) => draft.set('note', event.target.value)} />
      </Field>
    </FormSheet>
  );
}

const NoteDraft = z.object({ note: z.string().refine((text) => text.trim().length > 0, 'Write the note first.') });

export function AddNoteForm({ context, folder, onClose }: { context: AreaContext; folder: { id: string; name: string }; onClose: () => void }) {
  const draft = useFormDraft(NoteDraft, { note: '' });
  return (
    <FormSheet
      title="Add Note"
      submitLabel="Add"
      onClose={onClose}
      onSubmit={() => draft.submit(async (values) => addNote(context.matterId, folder, values.note))}
    >
      <Field label="Note" wide hint="Work product: clients don't see research notes unless the folder is shared with them." error={draft.errors.note}>
        <TextArea value={draft.values.note} maxLength={5000} onChange={(event) => draft.set('note', event.target.value)} autoFocus />
      </Field>
    </FormSheet>
  );
}
