// A witness's Overview sub-tab and its Counts panel.
import { romanNumeral } from '../../../shared/format/format';
import type { AreaContext } from '../../../shared/viewContext/context';
import { AFFIDAVIT_STATUSES, DISCLOSURE_STATUSES as DISCLOSURE } from '../../../service/contract/labels';
import type { WitnessDetailView } from '../data';
import { Details, LabelPill, LinkText, Muted, Panel } from './parts';

/** Links that open the counts, "Count <n> · <title>" each. */
export function CountLinks({ context, counts }: { context: AreaContext; counts: WitnessDetailView['counts'] }) {
  return (
    <ul className="pp-list">
      {counts.map((count) => (
        <li key={count.id}>
          <LinkText onOpen={() => context.openItem('count', count.id, `Count ${romanNumeral(count.number)}`)}>
            Count {romanNumeral(count.number)} · {count.title}
          </LinkText>
        </li>
      ))}
    </ul>
  );
}

export function CountsPanel({ context, witness }: { context: AreaContext; witness: WitnessDetailView }) {
  return (
    <Panel title="Counts this witness bears on" count={witness.counts.length || undefined}>
      {witness.counts.length === 0 ? (
        <Muted>No counts linked</Muted>
      ) : (
        <CountLinks context={context} counts={witness.counts} />
      )}
    </Panel>
  );
}

export function Overview({ context, witness, compact }: { context: AreaContext; witness: WitnessDetailView; compact: boolean }) {
  const unknown = (value: string | null) => value || 'Unknown';
  return (
    <div className="pp-panels">
      <Panel title="Profile">
        <Details
          rows={[
            ['Relationship', unknown(witness.relationship)],
            ['Designations', witness.designations.length > 0 ? witness.designations.join(', ') : 'None'],
            ['Address', witness.address || 'No address'],
            ['Email', unknown(witness.email)],
            ['Telephone', unknown(witness.phone)],
            ['Contact source', unknown(witness.contactSource)],
            ['Disclosure', DISCLOSURE[witness.disclosureStatus].label],
            ['Attorney approved', witness.attorneyApproved ? 'Yes' : 'Not yet'],
          ]}
        />
      </Panel>
      <Panel title="At a glance">
        <Details
          rows={[
            ['Subjects', witness.knowledge.length],
            ['Facts linked', witness.factLinks.length],
            ['Evidence linked', witness.documents.length],
            ['Could authenticate', witness.documents.filter((doc) => doc.canAuthenticate).length],
            !witness.live && ['Testimony', witness.testimonyRecords.length],
            ['Contradictions', witness.contradictionRecords.length],
          ]}
        />
      </Panel>
      {!compact && witness.counts.length > 0 && <CountsPanel context={context} witness={witness} />}
      {witness.affidavits.length > 0 && (
        <Panel title="Statement">
          <ul className="pp-list">
            {witness.affidavits.map((statement) => (
              <li key={statement.id}>
                <LinkText onOpen={() => context.openItem('affidavit', statement.id, statement.title)}>{statement.title}</LinkText>
                <LabelPill value={AFFIDAVIT_STATUSES[statement.status]} />
              </li>
            ))}
          </ul>
        </Panel>
      )}
    </div>
  );
}
