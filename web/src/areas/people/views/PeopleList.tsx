// The People register: everyone the case names, with its menu, its inspector and its sheets.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import type { MenuEntry } from '../../../shared/grid';
import { useListView } from '../../../shared/listView';
import { readOf } from '../../../shared/readFailed';
import type { AreaContext, AreaListProps } from '../../../shared/viewContext/context';
import { PERSON_COLUMNS } from '../columns';
import { CATEGORY_LIST, IDENTITIES, peopleQuery, toResolve, type PersonView } from '../data';
import { Pill } from './parts';
import { PersonInspector } from './PersonInspector';
import { canEdit, editable, PersonSheet, type Sheet } from './personParts';
import { copyNames, RegisterList } from './RegisterList';

function askAbout(context: AreaContext, person: PersonView) {
  if (!person.witnessId) return;
  context.askAi(`What does ${person.fullName} know?`, { personId: person.witnessId, label: person.fullName });
}

export function PeopleList({ context }: AreaListProps) {
  const people = useQuery(peopleQuery(context.matterId));
  const view = useListView(people.data?.items ?? NO_PEOPLE, personFilterFields, context.inspector);
  const [sheet, setSheet] = useState<Sheet | null>(null);
  const [added, setAdded] = useState<{ id: string } | null>(null);
  const pending = toResolve(people.data?.items ?? []);
  const menu = (chosen: PersonView[]): MenuEntry[] => {
    const one = chosen.length === 1 ? chosen[0]! : null;
    const entries: MenuEntry[] = [];
    if (one?.witnessId) entries.push({ label: 'Open Witness Profile', run: () => context.openItem('witness', one.witnessId!, one.fullName) });
    if (one && editable(context, one)) {
      entries.push({ label: 'Edit Details…', run: () => setSheet({ kind: 'edit', id: one.id }) });
      if (one.identity && one.identity !== 'RESOLVED') entries.push({ label: 'Mark Resolved…', run: () => setSheet({ kind: 'resolve', id: one.id }) });
      entries.push({ label: 'Merge Into…', run: () => setSheet({ kind: 'merge', id: one.id }) });
    }
    if (one?.witnessId && context.can('assistant.panel')) entries.push({ label: 'Ask AI About This', shortcut: '⌘J', run: () => askAbout(context, one) });
    return [...entries, ...copyNames(chosen, entries.length > 0)];
  };
  return (
    <RegisterList
      context={context}
      view={view}
      title="People"
      kind="person"
      total={people.data?.total}
      read={readOf(people)}
      columns={PERSON_COLUMNS}
      empty="No people yet"
      noun={['person', 'people']}
      menu={menu}
      added={added}
      buttons={
        <>
          {pending > 0 && <Pill tone="amber">{pending} to resolve</Pill>}
          {canEdit(context) && (
            <button type="button" className="btn" onClick={() => setSheet({ kind: 'add' })}>
              Add Person
            </button>
          )}
        </>
      }
      inspector={(person) => <PersonInspector context={context} person={person} onSheet={setSheet} />}
    >
      {sheet && <PersonSheet context={context} sheet={sheet} onClose={() => setSheet(null)} onAdded={(id) => setAdded({ id })} />}
    </RegisterList>
  );
}

const NO_PEOPLE: PersonView[] = [];

function personFilterFields(row: PersonView) {
  return [
    row.fullName,
    row.role,
    row.organization,
    row.category ? CATEGORY_LIST[row.category] : null,
    row.identity ? IDENTITIES[row.identity].label : null,
  ];
}
