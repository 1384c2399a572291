// What the People screens share: the permission checks, the sheets a person opens, the buttons
// that open them and the list of documents that mention a person.
import { useQuery } from '@tanstack/react-query';

import { countOf } from '../../../shared/format/format';
import type { AreaContext } from '../../../shared/viewContext/context';
import { peopleQuery, personQuery, type PersonDetailView, type PersonView } from '../data';
import { AddPersonForm, EditPersonForm, MergeForm, ResolveForm } from './PersonForms';
import { DocumentLinks, Muted } from './parts';

export const canEdit = (context: AreaContext) => context.can('person.edit') && !context.readOnly;
export const editable = (context: AreaContext, person: PersonView) => canEdit(context) && !person.partyOnly;

export type Sheet = { kind: 'add' } | { kind: 'edit' | 'resolve' | 'merge'; id: string };

export function PersonSheet({ context, sheet, onClose, onAdded }: { context: AreaContext; sheet: Sheet; onClose: () => void; onAdded?: (id: string) => void }) {
  const id = sheet.kind === 'add' ? '' : sheet.id;
  const detail = useQuery({ ...personQuery(context.matterId, id), enabled: sheet.kind !== 'add' });
  const people = useQuery({ ...peopleQuery(context.matterId), enabled: sheet.kind === 'merge' });
  if (sheet.kind === 'add') return <AddPersonForm matterId={context.matterId} onClose={onClose} onAdded={(made) => onAdded?.(made)} />;
  const person = detail.data;
  if (!person) return null;
  switch (sheet.kind) {
    case 'edit':
      return <EditPersonForm matterId={context.matterId} person={person} onClose={onClose} />;
    case 'resolve':
      return <ResolveForm matterId={context.matterId} person={person} onClose={onClose} />;
    case 'merge':
      return people.data ? <MergeForm matterId={context.matterId} person={person} people={people.data.items} onClose={onClose} /> : null;
  }
}

export function PersonButtons({ context, person, onSheet }: { context: AreaContext; person: PersonView; onSheet: (sheet: Sheet) => void }) {
  if (!editable(context, person)) return null;
  return (
    <div className="pp-actions">
      {person.identity === 'POSSIBLE_DUPLICATE' && (
        <button type="button" className="btn" onClick={() => onSheet({ kind: 'merge', id: person.id })}>
          Merge
        </button>
      )}
      {person.identity && person.identity !== 'RESOLVED' && (
        <button type="button" className="btn" onClick={() => onSheet({ kind: 'resolve', id: person.id })}>
          Resolve
        </button>
      )}
      <button type="button" className="btn" onClick={() => onSheet({ kind: 'edit', id: person.id })}>
        Edit
      </button>
    </div>
  );
}

function mentioned(person: PersonView, full: PersonDetailView | undefined) {
  if (full && full.mentionedIn.length > 0) return null;
  return person.evidence > 0 ? countOf(person.evidence, 'item') : 'None';
}

export function MentionList({ context, person, full }: { context: AreaContext; person: PersonView; full: PersonDetailView | undefined }) {
  const fallback = mentioned(person, full);
  if (fallback) return <Muted>{fallback}</Muted>;
  return <DocumentLinks documents={full!.mentionedIn} onOpen={(id, code) => context.openItem('evidence', id, code)} />;
}
