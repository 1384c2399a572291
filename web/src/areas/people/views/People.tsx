// The People area: the register with its inspector and a person's own view.
import { useQuery } from '@tanstack/react-query';
import { Building2, Landmark, UserRound } from 'lucide-react';
import { useState } from 'react';

import { countOf, NONE } from '../../../shared/format/format';
import type { MenuEntry } from '../../../shared/grid';
import { Inspector } from '../../../shared/inspector';
import { useListView } from '../../../shared/listView';
import { readOf } from '../../../shared/readFailed';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import type { AreaContext, AreaListProps, ItemViewProps } from '../../../shared/viewContext/context';
import { PARTY_KINDS as KINDS, PARTY_ROLES, type Tone } from '../../../service/contract/labels';
import { PERSON_COLUMNS } from '../columns';
import {
  CATEGORY_LIST,
  IDENTITIES,
  peopleQuery,
  personInitials,
  personQuery,
  roleLine,
  toResolve,
  type PersonDetailView,
  type PersonView,
} from '../data';
import { copyNames, RegisterList } from './RegisterList';
import { AddPersonForm, EditPersonForm, MergeForm, ResolveForm } from './forms';
import { Badge, Details, DocumentLinks, LabelPill, LinkText, Muted, Panel, Pill } from './parts';

const canEdit = (context: AreaContext) => context.can('person.edit') && !context.readOnly;
const editable = (context: AreaContext, person: PersonView) => canEdit(context) && !person.partyOnly;

type Sheet = { kind: 'add' } | { kind: 'edit' | 'resolve' | 'merge'; id: string };

function PersonSheet({ context, sheet, onClose, onAdded }: { context: AreaContext; sheet: Sheet; onClose: () => void; onAdded?: (id: string) => void }) {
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

function PersonButtons({ context, person, onSheet }: { context: AreaContext; person: PersonView; onSheet: (sheet: Sheet) => void }) {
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

function PersonInspector({ context, person, onSheet }: { context: AreaContext; person: PersonView; onSheet: (sheet: Sheet) => void }) {
  const detail = useQuery(personQuery(context.matterId, person.id));
  const full = detail.data;
  const subtitle = [person.category ? CATEGORY_LIST[person.category] : null, person.role].filter(Boolean).join(' · ');
  return (
    <Inspector
      read={readOf(detail)}
      icon={person.category === 'COURT' ? Landmark : person.kind === 'ENTITY' ? Building2 : UserRound}
      title={person.fullName}
      subtitle={subtitle || null}
      fields={[
        { label: 'Identity', value: person.identity ? <LabelPill value={IDENTITIES[person.identity]} /> : null },
        {
          label: 'Same as',
          value: full?.possibleDuplicateOf ? (
            <LinkText onOpen={() => context.openItem('person', full.possibleDuplicateOf!.id, full.possibleDuplicateOf!.fullName)}>
              {full.possibleDuplicateOf.fullName}?
            </LinkText>
          ) : null,
        },
        { label: 'Kind', value: KINDS[person.kind] },
        { label: 'Party', value: person.partyRole && person.partyRole !== 'NON_PARTY' ? PARTY_ROLES[person.partyRole] : null },
        { label: 'Organization', value: person.organization },
        { label: 'Aliases', value: full?.aliases.join(', ') ?? null },
        { label: 'Address', value: full?.address ?? null },
        { label: 'Email', value: full?.email ?? null },
        { label: 'Telephone', value: full?.phone ?? null },
        { label: 'Verified by', value: full?.verificationSource ?? null },
        { label: 'Notes', value: full?.notes ?? null },
      ]}
      sections={[
        ...(editable(context, person) ? [{ title: 'Actions', content: <PersonButtons context={context} person={person} onSheet={onSheet} /> }] : []),
        ...(person.witnessId
          ? [{
              title: 'Witness profile',
              content: (
                <div className="pp-bar">
                  <span className="grow">{person.fullName}</span>
                  <button type="button" className="btn" onClick={() => context.openItem('witness', person.witnessId!, person.fullName)}>
                    Open
                  </button>
                </div>
              ),
            }]
          : []),
        ...(person.partyOnly
          ? []
          : [{
              title: 'Mentioned in',
              count: full ? full.mentionedIn.length || person.evidence : person.evidence,
              content: <MentionList context={context} person={person} full={full} />,
            }]),
      ]}
    />
  );
}

function MentionList({ context, person, full }: { context: AreaContext; person: PersonView; full: PersonDetailView | undefined }) {
  const fallback = mentioned(person, full);
  if (fallback) return <Muted>{fallback}</Muted>;
  return <DocumentLinks documents={full!.mentionedIn} onOpen={(id, code) => context.openItem('evidence', id, code)} />;
}

export function PersonItem({ context, itemId, mode }: ItemViewProps) {
  const detail = useQuery(personQuery(context.matterId, itemId));
  return (
    <ItemState thing="item" read={readOf(detail)} ready={detail.data !== undefined}>
      {() => <PersonBody context={context} person={detail.data!} mode={mode} />}
    </ItemState>
  );
}

function badgeTone(person: PersonView): Tone {
  if (!person.identity) return 'slate';
  return person.identity === 'RESOLVED' ? 'brand' : 'amber';
}

function PersonBody({ context, person, mode }: { context: AreaContext; person: PersonDetailView; mode: ItemViewProps['mode'] }) {
  const compact = !canEditIn(mode);
  const [sheet, setSheet] = useState<Sheet | null>(null);
  const Icon = person.category === 'COURT' ? Landmark : Building2;
  const individual = person.kind === 'INDIVIDUAL' && person.category !== 'COURT';
  return (
    <div className="pp-item">
      <header className="pp-item-head">
        {individual ? <Badge initials={personInitials(person.fullName)} tone={badgeTone(person)} large /> : <Icon aria-hidden width={36} height={36} />}
        <div className="titles">
          <h1 className="selectable">{person.fullName}</h1>
          {roleLine(person.role, person.organization) && <p>{roleLine(person.role, person.organization)}</p>}
          <div className="pp-pills">
            {person.category && <Pill>{CATEGORY_LIST[person.category]}</Pill>}
            {person.partyRole && person.partyRole !== 'NON_PARTY' && <Pill tone="brand">{PARTY_ROLES[person.partyRole]}</Pill>}
            {person.identity && <LabelPill value={IDENTITIES[person.identity]} />}
          </div>
        </div>
        {!compact && (
          <div className="pp-actions">
            <PersonButtons context={context} person={person} onSheet={setSheet} />
            <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('person', person.id, person.fullName)} />
          </div>
        )}
      </header>
      <div className="pp-body">
        <div className="pp-panels">
          <Panel title="Details">
            <Details
              rows={[
                ['Kind', KINDS[person.kind]],
                ['Party', person.partyRole && person.partyRole !== 'NON_PARTY' ? PARTY_ROLES[person.partyRole] : NONE],
                person.aliases.length > 0 && ['Aliases', person.aliases.join(', ')],
                ['Address', person.address || 'Unknown'],
                ['Email', person.email || 'Unknown'],
                ['Telephone', person.phone || 'Unknown'],
                ['Verified by', person.verificationSource || 'Not verified'],
                person.notes ? ['Notes', person.notes] : false,
              ]}
            />
          </Panel>
          {person.possibleDuplicateOf && (
            <Panel title="Possible duplicate">
              <div className="pp-bar">
                <Pill tone="amber">Unresolved</Pill>
                <LinkText onOpen={() => context.openItem('person', person.possibleDuplicateOf!.id, person.possibleDuplicateOf!.fullName)}>
                  {person.possibleDuplicateOf.fullName}
                </LinkText>
              </div>
            </Panel>
          )}
          {person.witnessId && (
            <Panel title="Witness profile">
              <div className="pp-bar">
                <span className="grow">{person.fullName}</span>
                <button type="button" className="btn" onClick={() => context.openItem('witness', person.witnessId!, person.fullName)}>
                  Open
                </button>
              </div>
            </Panel>
          )}
          {!person.partyOnly && (
            <Panel title="Mentioned in" count={person.mentionedIn.length || person.evidence || undefined}>
              <MentionList context={context} person={person} full={person} />
            </Panel>
          )}
        </div>
      </div>
      {sheet && <PersonSheet context={context} sheet={sheet} onClose={() => setSheet(null)} />}
    </div>
  );
}
