// The Disclosures list's People tab: every person the disclosures name, with the inspector that
// links to the disclosure and the witness, and the removal from a disclosure served by us.
import { formatDate, NONE } from '../../../shared/format/format';
import type { Column, MenuEntry } from '../../../shared/grid';
import { Inspector } from '../../../shared/inspector';
import { ListRows, useListView } from '../../../shared/listView';
import type { AreaContext } from '../../../shared/viewContext/context';
import { removeFromDisclosure } from '../actions';
import { disclosedIn, PERSON_COLUMNS, type InDisclosure } from '../columns';
import type { DisclosedPerson } from '../data';
import { removable } from './disclosureParts';
import { BY_NAME, keyOf, onlyDisclosure, ownRows, type DisclosedTab } from './disclosureRows';
import { LinkText } from './parts';

type PersonRow = InDisclosure<DisclosedPerson>;

const PEOPLE_IN: ReadonlyArray<Column<PersonRow>> = [...(PERSON_COLUMNS as unknown as Array<Column<PersonRow>>), disclosedIn<DisclosedPerson>()];

const personFilterFields = (row: PersonRow) => [row.name, row.role, row.subjects, row.disclosure.title];

export function PeopleGrid({ context, rows, read, filter }: DisclosedTab<PersonRow>) {
  const view = useListView(rows, personFilterFields, context.inspector, filter);
  const menu = (chosen: PersonRow[]): MenuEntry[] => {
    const disclosure = onlyDisclosure(chosen);
    if (!disclosure || !removable(context, 'person.edit', disclosure)) return [];
    return [
      {
        label: `Remove from ${disclosure.title}`,
        danger: true,
        run: () => void removeFromDisclosure(context.matterId, disclosure, { list: 'people', rows: ownRows(chosen) }),
      },
    ];
  };
  return (
    <>
      <ListRows
        host={context}
        view={view}
        read={read}
        grid={{
          label: 'People',
          rowId: keyOf,
          columns: PEOPLE_IN,
          defaultSort: BY_NAME,
          empty: 'No people disclosed',
          onOpen: (row) => row.witnessId && context.openItem('witness', row.witnessId, row.name),
          menuItems: menu,
          noun: ['person', 'people'],
          minWidth: 960,
        }}
      />
      {view.inspected && <PersonInspector context={context} person={view.inspected} />}
    </>
  );
}

function PersonInspector({ context, person }: { context: AreaContext; person: PersonRow }) {
  const witnessId = person.witnessId;
  return (
    <Inspector
      title={person.name}
      subtitle={person.role}
      fields={[
        { label: 'Contact', value: person.contact ?? NONE },
        { label: 'Subjects', value: person.subjects },
        {
          label: 'Disclosed in',
          value: (
            <LinkText onOpen={() => context.openItem('disclosure', person.disclosure.id, person.disclosure.title)}>
              {`${person.disclosure.title} · ${formatDate(person.disclosure.servedAt)}`}
            </LinkText>
          ),
        },
        { label: 'Witness', value: witnessId ? <LinkText onOpen={() => context.openItem('witness', witnessId, person.name)}>{person.name}</LinkText> : NONE },
      ]}
    />
  );
}
