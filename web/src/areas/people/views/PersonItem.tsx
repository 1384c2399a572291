// A person's own view: the details, a possible duplicate, the witness profile and the documents
// that mention them.
import { useQuery } from '@tanstack/react-query';
import { Building2, Landmark } from 'lucide-react';
import { useState } from 'react';

import { NONE } from '../../../shared/format/format';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { readOf } from '../../../shared/readFailed';
import type { AreaContext, ItemViewProps } from '../../../shared/viewContext/context';
import { PARTY_KINDS as KINDS, PARTY_ROLES, type Tone } from '../../../service/contract/labels';
import { CATEGORY_LIST, IDENTITIES, personInitials, personQuery, roleLine, type PersonDetailView, type PersonView } from '../data';
import { Badge, Details, LabelPill, LinkText, Panel, Pill } from './parts';
import { MentionList, PersonButtons, PersonSheet, type Sheet } from './personParts';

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
