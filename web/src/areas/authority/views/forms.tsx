// The authority area's sheets: propositions, links, folders, saving, notes and the AI questions.
import { useQuery } from '@tanstack/react-query';
import { useEffect, useRef, useState } from 'react';
import { z } from 'zod';

import type { AuthorityRelation, Visibility } from '../../../service/contract';
import { ConfirmSheet } from '../../../shared/ConfirmSheet';
import { Field, FieldGrid, Select, TextArea, TextInput } from '../../../shared/fields';
import { FormSheet } from '../../../shared/formSheet';
import { useFormDraft } from '../../../shared/formSheet/useFormDraft';
import type { AreaContext } from '../../../shared/viewContext/context';
import {
  addNote,
  addProposition,
  changeLink,
  linkDecision,
  newFolder,
  removeFolder,
  removeProposition,
  renameFolder,
  saveProposition,
  saveToFolder,
} from '../actions';
import {
  authorityQueries,
  SEARCH_DELAY_MS,
  searchText,
  type Decision,
  type FolderRecord,
  type Passage,
  type PropositionLink,
  type PropositionRecord,
  type SearchResult,
} from '../../../shared/authority/data';
import { clip, cutText, RELATIONS, visibilityChoices, VISIBILITY_LABELS } from '../../../shared/authority/text';
import { readOf } from '../../../shared/readFailed';

const blankToNull = (text: string) => (text.trim() === '' ? null : text.trim());

const PropositionDraft = z.object({
  text: z.string().refine((text) => text.trim().length >= 10, 'At least 10 characters.'),
  issue: z.string(),
});

export function PropositionForm({
  context,
  proposition,
  onClose,
}: {
  context: AreaContext;
  proposition?: PropositionRecord;
  onClose: () => void;
}) {
  const draft = useFormDraft(PropositionDraft, { text: proposition?.text ?? '', issue: proposition?.issue ?? '' });
  const submit = () =>
    draft.submit(async (values) => {
      const body = { text: clip(values.text.trim(), 1000), issue: blankToNull(clip(values.issue, 120)) };
      return proposition ? saveProposition(context.matterId, proposition, body) : addProposition(context.matterId, body);
    });
  return (
    <FormSheet
      title={proposition ? 'Edit Proposition' : 'Add Proposition'}
      submitLabel={proposition ? 'Save' : 'Add'}
      width={600}
      onClose={onClose}
      onSubmit={submit}
    >
      <Field
        label="Proposition"
        wide
        hint="At least 10 characters. Its standing comes from the authority linked to it."
        error={draft.errors.text}
      >
        <TextArea value={draft.values.text} maxLength={1000} onChange={(event) => draft.set('text', event.target.value)} autoFocus />
      </Field>
      <Field label="Issue" wide>
        <TextInput
          value={draft.values.issue}
          placeholder="Justifiable reliance"
          maxLength={120}
          onChange={(event) => draft.set('issue', event.target.value)}
        />
      </Field>
    </FormSheet>
  );
}

export function RemovePropositionSheet({
  context,
  proposition,
  onClose,
}: {
  context: AreaContext;
  proposition: PropositionRecord;
  onClose: () => void;
}) {
  const [busy, setBusy] = useState(false);
  const n = proposition.links.length;
  return (
    <ConfirmSheet
      title="Remove Proposition?"
      confirmLabel="Remove"
      busy={busy}
      onCancel={onClose}
      onConfirm={() => {
        setBusy(true);
        void removeProposition(context.matterId, proposition).then((done) => {
          setBusy(false);
          if (done) onClose();
        });
      }}
    >
      <p className="au-quote">{proposition.text}</p>
      <p className="au-muted">
        {n} linked {n === 1 ? 'authority' : 'authorities'} · can’t be undone
      </p>
    </ConfirmSheet>
  );
}

/** The research list without a query, the search with one, 250 ms after typing stops. */
export function useDebounced(value: string, delay = SEARCH_DELAY_MS): string {
  const [settled, setSettled] = useState(value);
  useEffect(() => {
    const timer = setTimeout(() => setSettled(value), delay);
    return () => clearTimeout(timer);
  }, [value, delay]);
  return settled;
}

export function useResearch(matterId: string, query: string) {
  const q = searchText(query);
  const list = useQuery({ ...authorityQueries.list(matterId), enabled: q === '' });
  const search = useQuery({ ...authorityQueries.search(matterId, q), enabled: q !== '', placeholderData: (previous) => previous });
  const current = q === '' ? list : search;
  // While the next answer is on its way the previous rows stay on screen.
  const last = useRef<ReadonlyArray<Decision | SearchResult>>([]);
  if (current.data) last.current = current.data.items;
  const waiting = !current.data;
  const state = readOf(current);
  const loading = waiting && last.current.length === 0 && (current.isLoading || current.isFetching);
  return {
    // A search that failed shows no rows of the search before it.
    rows: state.failed ? [] : waiting ? last.current : current.data!.items,
    loading,
    read: { ...state, loading },
    query: q,
  };
}

const LinkDraft = z.object({
  propositionId: z.string().min(1, 'Choose a proposition.'),
  authorityId: z.string().min(1, 'Choose an authority.'),
  relation: z.string(),
  pinCite: z.string(),
});

export function LinkForm({
  context,
  proposition,
  decision,
  link,
  onClose,
}: {
  context: AreaContext;
  proposition?: PropositionRecord;
  decision?: Pick<Decision, 'id' | 'title' | 'sample'>;
  link?: PropositionLink;
  onClose: () => void;
}) {
  const propositions = useQuery(authorityQueries.propositions(context.matterId));
  const [find, setFind] = useState('');
  const settled = useDebounced(find);
  const fixedAuthority = link ? { id: link.authorityId, title: link.title, sample: link.sample } : decision;
  const research = useResearch(context.matterId, fixedAuthority ? '' : settled);
  const choices = research.rows.slice(0, 50);
  const draft = useFormDraft(LinkDraft, {
    propositionId: proposition?.id ?? '',
    authorityId: fixedAuthority?.id ?? '',
    relation: link?.relation ?? 'SUPPORTS',
    pinCite: link?.pinCite ?? '',
  });
  const propositionList = propositions.data?.items ?? [];
  useEffect(() => {
    if (!proposition && draft.values.propositionId === '' && propositionList[0]) draft.set('propositionId', propositionList[0].id);
  }, [proposition, propositionList, draft]);
  useEffect(() => {
    if (fixedAuthority) return;
    const first = choices[0]?.id ?? '';
    if (first !== draft.values.authorityId && !choices.some((choice) => choice.id === draft.values.authorityId)) draft.set('authorityId', first);
  }, [fixedAuthority, choices, draft]);

  const submit = () =>
    draft.submit(async (values) => {
      const pinCite = blankToNull(clip(values.pinCite, 40));
      const relation = values.relation as AuthorityRelation;
      if (link) return changeLink(context.matterId, values.propositionId, link, { relation, pinCite });
      const chosen = fixedAuthority ?? choices.find((choice) => choice.id === values.authorityId);
      if (!chosen) return false;
      return linkDecision(context.matterId, values.propositionId, { id: chosen.id, title: chosen.title }, relation, pinCite);
    });

  return (
    <FormSheet title={link ? 'Edit Link' : 'Link Authority'} submitLabel={link ? 'Save' : 'Link'} width={600} onClose={onClose} onSubmit={submit}>
      <Field label="Proposition" wide error={draft.errors.propositionId}>
        {proposition ? (
          <p className="au-fixed">{proposition.text}</p>
        ) : propositionList.length === 0 ? (
          <p className="au-fixed au-muted">No propositions yet</p>
        ) : (
          <Select
            value={draft.values.propositionId}
            onChange={(event) => draft.set('propositionId', event.target.value)}
            options={propositionList.map((entry) => ({ value: entry.id, label: cutText(entry.text, 90) }))}
          />
        )}
      </Field>
      {fixedAuthority ? (
        <Field label="Authority" wide>
          <p className="au-fixed">
            <i>{fixedAuthority.title}</i>
            {fixedAuthority.sample ? ' · Sample citation' : ''}
          </p>
        </Field>
      ) : (
        <>
          <Field label="Find" wide>
            <TextInput type="search" value={find} placeholder="Case name or citation" onChange={(event) => setFind(event.target.value)} />
          </Field>
          <Field label="Authority" wide error={draft.errors.authorityId}>
            {choices.length === 0 ? (
              <p className="au-fixed au-muted">{research.loading ? 'Loading…' : 'No matches'}</p>
            ) : (
              <Select
                value={draft.values.authorityId}
                onChange={(event) => draft.set('authorityId', event.target.value)}
                options={choices.map((choice) => ({ value: choice.id, label: `${choice.title}${choice.sample ? ' · Sample citation' : ''}` }))}
              />
            )}
          </Field>
        </>
      )}
      <FieldGrid>
        <Field label="Relation">
          <Select
            value={draft.values.relation}
            onChange={(event) => draft.set('relation', event.target.value)}
            options={RELATIONS.map((relation) => ({ value: relation.value, label: relation.label }))}
          />
        </Field>
        <Field label="Pin cite">
          <TextInput value={draft.values.pinCite} placeholder="117" maxLength={40} onChange={(event) => draft.set('pinCite', event.target.value)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

const AskCaseDraft = z.object({ question: z.string().refine((text) => text.trim().length >= 5, 'At least 5 characters.') });

export function AskCaseForm({ context, decision, onClose }: { context: AreaContext; decision: { title: string }; onClose: () => void }) {
  const draft = useFormDraft(AskCaseDraft, { question: 'What did the court decide, and why?' });
  return (
    <FormSheet
      title="Ask AI About This Case"
      submitLabel="Ask"
      onClose={onClose}
      onSubmit={() =>
        draft.submit(async (values) => {
          context.askAi(`${values.question.trim()} (${decision.title})`);
          return true;
        })
      }
    >
      <Field
        label="Question"
        wide
        hint="Answered only from this decision's own paragraphs. Quorvane does not report how later courts treated it."
        error={draft.errors.question}
      >
        <TextArea value={draft.values.question} onChange={(event) => draft.set('question', event.target.value)} autoFocus />
      </Field>
    </FormSheet>
  );
}

const ResearchDraft = z.object({
  question: z.string().refine((text) => text.trim().length >= 8, 'At least 8 characters.'),
  lookingFor: z.enum(['support', 'contrary']),
});

export function ResearchQuestionForm({ context, onClose }: { context: AreaContext; onClose: () => void }) {
  const draft = useFormDraft(ResearchDraft, { question: '', lookingFor: 'support' });
  return (
    <FormSheet
      title="Ask a Research Question"
      submitLabel="Ask"
      width={600}
      onClose={onClose}
      onSubmit={() =>
        draft.submit(async (values) => {
          const question = values.question.trim();
          context.askAi(values.lookingFor === 'contrary' ? `Find authority against this: ${question}` : question);
          return true;
        })
      }
    >
      <Field label="Question" wide hint="Answers cite only passages from Quorvane's own copy of the law." error={draft.errors.question}>
        <TextArea
          value={draft.values.question}
          placeholder="Is reliance justifiable without inquiry where the parties have a long course of dealing?"
          onChange={(event) => draft.set('question', event.target.value)}
          autoFocus
        />
      </Field>
      <Field label="Looking for" wide>
        <Select
          value={draft.values.lookingFor}
          onChange={(event) => draft.set('lookingFor', event.target.value as 'support' | 'contrary')}
          options={[
            { value: 'support', label: 'Support' },
            { value: 'contrary', label: 'Contrary authority' },
          ]}
        />
      </Field>
    </FormSheet>
  );
}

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
  const list = folders.data?.items ?? [];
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
