// A fact's own view: its statement and pills, where it is pleaded, its evidence, witnesses and
// elements, its gaps and contradictions, with the sheets that edit, link and delete it.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import { formatDate, formatMoney, romanNumeral } from '../../../shared/format/format';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { readOf } from '../../../shared/readFailed';
import type { AreaContext, ItemViewProps } from '../../../shared/viewContext/context';
import { BASES, FACT_STATUSES, RELATIONS, SEVERITIES } from '../../../service/contract/labels';
import { countName, elementName, factQuery, type FactDetailView } from '../data';
import { askAboutFact, canEditFacts, FactSheet, type Sheet, UnlinkEvidence, UnlinkWitness } from './factParts';
import { EvidenceChip, LabelPill, LinkText, Muted, Panel, Pill } from './parts';

export function FactItem({ context, itemId, mode }: ItemViewProps) {
  const detail = useQuery(factQuery(context.matterId, itemId));
  return (
    <ItemState thing="fact" read={readOf(detail)} ready={detail.data !== undefined}>
      {() => <FactBody context={context} fact={detail.data!} mode={mode} />}
    </ItemState>
  );
}

export function FactBody({ context, fact, mode }: { context: AreaContext; fact: FactDetailView; mode: ItemViewProps['mode'] }) {
  const [sheet, setSheet] = useState<Sheet | null>(null);
  const compact = !canEditIn(mode);
  const editable = canEditFacts(context) && !compact;
  const unlinkable = editable && fact.unlinkable !== false;
  const ref = { id: fact.id, number: fact.number };
  const title = `Fact ${fact.number}`;
  return (
    <div className="cl-item">
      <header className="cl-item-head">
        <div className="titles">
          <h1 className="selectable">{title}</h1>
          <div className="cl-pills">
            <LabelPill value={FACT_STATUSES[fact.status]} />
            {fact.occurredAt && <Pill>{formatDate(fact.occurredAt)}</Pill>}
            {fact.amount && <Pill>{formatMoney(fact.amount, 'USD')}</Pill>}
            {fact.counts.map((number) => (
              <Pill key={number}>{`Count ${romanNumeral(number)}`}</Pill>
            ))}
          </div>
        </div>
        {!compact && (
          <div className="cl-actions">
            {context.can('assistant.panel') && (
              <button type="button" className="btn" onClick={() => askAboutFact(context, fact)}>
                Ask AI
              </button>
            )}
            {editable && (
              <button type="button" className="btn" onClick={() => setSheet({ kind: 'delete', id: fact.id })}>
                Delete Fact…
              </button>
            )}
            <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('fact', fact.id, title)} />
            {editable && (
              <button type="button" className="btn" onClick={() => setSheet({ kind: 'edit', id: fact.id })}>
                Edit
              </button>
            )}
          </div>
        )}
      </header>
      <div className="cl-item-body">
        <div>
          <p className="cl-statement selectable">{fact.statement}</p>
          {fact.attorneyNotes && <Muted>{fact.attorneyNotes}</Muted>}
        </div>
        <div className="cl-panels">
          <Panel title="Pleaded" count={fact.allegations.length}>
            {fact.allegations.length === 0 ? (
              <Muted>Not pleaded</Muted>
            ) : (
              <ul className="cl-list">
                {fact.allegations.map((row) => (
                  <li key={row.id}>
                    <span className="cl-bold">¶ {row.paragraph}</span>
                    <span className="grow">{row.text}</span>
                    <Pill>Allegation</Pill>
                    <span className="cl-muted">{row.pleading}</span>
                  </li>
                ))}
              </ul>
            )}
          </Panel>
          <Panel
            title="Evidence"
            count={fact.evidenceLinks.length}
            actions={
              editable && (
                <button type="button" className="btn" onClick={() => setSheet({ kind: 'evidence', id: fact.id })}>
                  Link Evidence…
                </button>
              )
            }
          >
            {fact.evidenceLinks.length === 0 ? (
              <Muted tone="red">No evidence</Muted>
            ) : (
              <ul className="cl-list">
                {fact.evidenceLinks.map((link) => (
                  <li key={link.id || `${link.evidenceId}-${link.relation}`}>
                    <EvidenceChip code={link.code} relation={link.relation} onOpen={() => context.openItem('evidence', link.evidenceId, link.code)} />
                    <span className="grow">{link.title}</span>
                    <LabelPill value={RELATIONS[link.relation]} />
                    {link.pinCite && <span className="cl-muted">{link.pinCite}</span>}
                    {!link.confirmed && <span className="cl-amber">Unconfirmed link</span>}
                    {unlinkable && <UnlinkEvidence context={context} fact={ref} link={link} />}
                  </li>
                ))}
              </ul>
            )}
          </Panel>
          <Panel
            title="Witnesses"
            count={fact.witnesses.length}
            actions={
              editable && (
                <button type="button" className="btn" onClick={() => setSheet({ kind: 'witness', id: fact.id })}>
                  Link Witness…
                </button>
              )
            }
          >
            {fact.witnesses.length === 0 ? (
              <Muted>None linked</Muted>
            ) : (
              <ul className="cl-list">
                {fact.witnesses.map((link) => (
                  <li key={link.linkId || `${link.id}-${link.relation}`}>
                    <LinkText onOpen={() => context.openItem('witness', link.id, link.name)}>
                      {link.name}
                    </LinkText>
                    <span className="grow cl-muted">{BASES[link.basis]}</span>
                    {link.relation === 'CONTRADICTS' && <span className="cl-red">Contradicts</span>}
                    {unlinkable && <UnlinkWitness context={context} fact={ref} link={link} />}
                  </li>
                ))}
              </ul>
            )}
          </Panel>
          {!compact && (
            <Panel title="Elements" count={fact.elements.length}>
              {fact.elements.length === 0 ? (
                <Muted>None linked</Muted>
              ) : (
                <ul className="cl-list">
                  {fact.elements.map((element) => (
                    <li key={element.id}>
                      <LinkText onOpen={() => context.openItem('count', String(element.countNumber), countName(element.countNumber, element.countTitle))}>
                        {elementName(element.countNumber, element.ordinal)}
                      </LinkText>
                      <span className="grow">{element.title}</span>
                    </li>
                  ))}
                </ul>
              )}
            </Panel>
          )}
          {!compact && (fact.gaps.length > 0 || fact.contradictions.length > 0) && (
            <>
              <Panel title="Gaps" count={fact.gaps.length}>
                {fact.gaps.length === 0 ? (
                  <Muted>None</Muted>
                ) : (
                  <ul className="cl-list">
                    {fact.gaps.map((gap) => (
                      <li key={gap.id}>
                        <span className="grow">{gap.title}</span>
                        <LabelPill value={SEVERITIES[gap.severity]} />
                      </li>
                    ))}
                  </ul>
                )}
              </Panel>
              <Panel title="Contradictions" count={fact.contradictions.length}>
                {fact.contradictions.length === 0 ? (
                  <Muted>None</Muted>
                ) : (
                  <div>
                    {fact.contradictions.map((row) => (
                      <button key={row.id} type="button" className="cl-chip" onClick={() => context.openItem('contradiction', row.id, row.code)}>
                        {row.code}
                      </button>
                    ))}
                  </div>
                )}
              </Panel>
            </>
          )}
        </div>
      </div>
      {sheet && <FactSheet context={context} sheet={sheet} onClose={() => setSheet(null)} />}
    </div>
  );
}
