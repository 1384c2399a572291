// The inspector beside the People register.
import { useQuery } from '@tanstack/react-query';
import { Building2, Landmark, UserRound } from 'lucide-react';

import { Inspector } from '../../../shared/inspector';
import { readOf } from '../../../shared/readFailed';
import type { AreaContext } from '../../../shared/viewContext/context';
import { PARTY_KINDS as KINDS, PARTY_ROLES } from '../../../service/contract/labels';
import { CATEGORY_LIST, IDENTITIES, personQuery, type PersonView } from '../data';
import { LabelPill, LinkText } from './parts';
import { editable, MentionList, PersonButtons, type Sheet } from './personParts';

export function PersonInspector({ context, person, onSheet }: { context: AreaContext; person: PersonView; onSheet: (sheet: Sheet) => void }) {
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
