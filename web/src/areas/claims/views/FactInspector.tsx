// The inspector beside the Facts list: the fact's lines, where it is pleaded, its evidence and
// witnesses with their link and unlink buttons, and its contradictions.
import { useQuery } from '@tanstack/react-query';
import { ListChecks } from 'lucide-react';

import { formatDate, formatMoney, NONE, romanNumeral } from '../../../shared/format/format';
import { Inspector } from '../../../shared/inspector';
import type { AreaContext } from '../../../shared/viewContext/context';
import { readOf } from '../../../shared/readFailed';
import { BASES, FACT_STATUSES, RELATIONS } from '../../../service/contract/labels';
import { elementName, factQuery, type FactView } from '../data';
import { askAboutFact, canEditFacts, type Sheet, UnlinkEvidence, UnlinkWitness } from './factParts';
import { LabelPill, LinkText, Muted, Pill } from './parts';

export function FactInspector({ context, fact, onSheet }: { context: AreaContext; fact: FactView; onSheet: (sheet: Sheet) => void }) {
  const detail = useQuery(factQuery(context.matterId, fact.id));
  const full = detail.data;
  const editable = canEditFacts(context);
  const unlinkable = editable && full?.unlinkable !== false;
  const ref = { id: fact.id, number: fact.number };
  return (
    <Inspector
      read={readOf(detail)}
      icon={ListChecks}
      title={`Fact ${fact.number}`}
      subtitle={FACT_STATUSES[fact.status].label}
      fields={[
        { label: 'Statement', value: fact.statement },
        { label: 'Status', value: <LabelPill value={FACT_STATUSES[fact.status]} /> },
        { label: 'Date', value: fact.occurredAt ? formatDate(fact.occurredAt) : NONE },
        { label: 'Amount', value: fact.amount ? formatMoney(fact.amount, 'USD') : null },
        { label: 'Counts', value: fact.counts.map(romanNumeral).join(', ') || NONE },
        { label: 'Elements', value: full ? full.elements.map((element) => elementName(element.countNumber, element.ordinal)).join(', ') || NONE : null },
        { label: 'Note', value: full?.attorneyNotes ?? null },
      ]}
      sections={[
        {
          title: 'Actions',
          content: (
            <div className="cl-actions" style={{ justifyContent: 'flex-start' }}>
              {context.can('assistant.panel') && (
                <button type="button" className="btn" onClick={() => askAboutFact(context, fact)}>
                  Ask AI
                </button>
              )}
              {editable && (
                <button type="button" className="btn" onClick={() => onSheet({ kind: 'edit', id: fact.id })}>
                  Edit
                </button>
              )}
            </div>
          ),
        },
        {
          title: 'Pleaded',
          content:
            !full || full.allegations.length === 0 ? (
              <Muted>Not pleaded</Muted>
            ) : (
              <ul className="cl-list">
                {full.allegations.map((row) => (
                  <li key={row.id}>
                    <span className="grow">
                      ¶ {row.paragraph} {row.text}
                    </span>
                    <Pill>Allegation</Pill>
                  </li>
                ))}
              </ul>
            ),
        },
        {
          title: 'Evidence',
          count: full?.evidenceLinks.length,
          content: (
            <>
              {!full || full.evidenceLinks.length === 0 ? (
                <Muted>None linked</Muted>
              ) : (
                <ul className="cl-list">
                  {full.evidenceLinks.map((link) => (
                    <li key={link.id || `${link.evidenceId}-${link.relation}`}>
                      <LinkText onOpen={() => context.openItem('evidence', link.evidenceId, link.code)}>
                        {link.code}
                      </LinkText>
                      <span className="grow">{link.title}</span>
                      <span className="cl-muted">{RELATIONS[link.relation].label}</span>
                      {unlinkable && <UnlinkEvidence context={context} fact={ref} link={link} />}
                    </li>
                  ))}
                </ul>
              )}
              {editable && (
                <button type="button" className="btn" onClick={() => onSheet({ kind: 'evidence', id: fact.id })}>
                  Link evidence
                </button>
              )}
            </>
          ),
        },
        {
          title: 'Witnesses',
          count: fact.witnesses.length,
          content: (
            <>
              {fact.witnesses.length === 0 ? (
                <Muted>None linked</Muted>
              ) : (
                <ul className="cl-list">
                  {fact.witnesses.map((link) => (
                    <li key={link.linkId || `${link.id}-${link.relation}`}>
                      <LinkText onOpen={() => context.openItem('witness', link.id, link.name)}>
                        {link.name}
                      </LinkText>
                      <span className="grow cl-muted">{link.relation === 'CONTRADICTS' ? 'Contradicts' : BASES[link.basis]}</span>
                      {unlinkable && <UnlinkWitness context={context} fact={ref} link={link} />}
                    </li>
                  ))}
                </ul>
              )}
              {editable && (
                <button type="button" className="btn" onClick={() => onSheet({ kind: 'witness', id: fact.id })}>
                  Link witness
                </button>
              )}
            </>
          ),
        },
        ...(full && full.contradictions.length > 0
          ? [
              {
                title: 'Contradictions',
                content: (
                  <div>
                    {full.contradictions.map((row) => (
                      <button key={row.id} type="button" className="cl-chip" onClick={() => context.openItem('contradiction', row.id, row.code)}>
                        {row.code}
                      </button>
                    ))}
                  </div>
                ),
              },
            ]
          : []),
      ]}
    />
  );
}
