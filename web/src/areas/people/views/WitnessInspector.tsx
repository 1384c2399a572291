// The inspector beside the Witnesses list.
import { useQuery } from '@tanstack/react-query';
import { UserRound } from 'lucide-react';

import { formatDate } from '../../../shared/format/format';
import { Inspector } from '../../../shared/inspector';
import type { AreaContext } from '../../../shared/viewContext/context';
import { readOf } from '../../../shared/readFailed';
import { AFFIDAVIT_STATUSES, DISCLOSURE_STATUSES as DISCLOSURE, STANCES } from '../../../service/contract/labels';
import { roleLine, witnessQuery, type WitnessView } from '../data';
import { DocumentLinks, LabelPill, LinkText, Muted } from './parts';
import { CountLinks } from './WitnessOverview';
import { askAbout, canDesignate, canEdit, type Sheet } from './witnessParts';

export function WitnessInspector({ context, witness, onSheet }: { context: AreaContext; witness: WitnessView; onSheet: (sheet: Sheet) => void }) {
  const detail = useQuery(witnessQuery(context.matterId, witness.id));
  const full = detail.data;
  const none = <Muted>None linked</Muted>;
  return (
    <Inspector
      read={readOf(detail)}
      icon={UserRound}
      title={witness.fullName}
      subtitle={roleLine(witness.role, witness.organization)}
      fields={[
        { label: 'Stance', value: <LabelPill value={STANCES[witness.stance]} /> },
        { label: 'Disclosure', value: DISCLOSURE[witness.disclosureStatus].label },
        { label: 'Deposed', value: witness.live ? null : witness.deposedOn ? formatDate(witness.deposedOn) : 'Not deposed' },
        { label: 'Relationship', value: full?.relationship ?? null },
        { label: 'Email', value: full?.email ?? null },
        { label: 'Telephone', value: full?.phone ?? null },
        { label: 'Designations', value: full?.designations.join(', ') ?? null },
      ]}
      sections={[
        {
          title: 'Actions',
          content: (
            <div className="pp-actions">
              {context.can('assistant.panel') && (
                <button type="button" className="btn" title="Ask AI about this witness" onClick={() => askAbout(context, witness)}>
                  Ask AI
                </button>
              )}
              {canDesignate(context) && (
                <button type="button" className="btn" onClick={() => onSheet({ kind: 'designate', id: witness.id })}>
                  Designate
                </button>
              )}
              {canEdit(context) && (
                <button type="button" className="btn" onClick={() => onSheet({ kind: 'edit', id: witness.id })}>
                  Edit
                </button>
              )}
            </div>
          ),
        },
        {
          title: 'Counts',
          content:
            !full || full.counts.length === 0 ? none : <CountLinks context={context} counts={full.counts} />,
        },
        {
          title: 'Facts',
          content:
            !full || full.factLinks.length === 0 ? none : (
              <ul className="pp-list">
                {full.factLinks.slice(0, 6).map((link) => (
                  <li key={link.id}>
                    <LinkText onOpen={() => context.openItem('fact', link.id, link.code)}>{link.code}</LinkText>
                    {link.relation === 'CONTRADICTS' && <span className="pp-muted">Contradicts</span>}
                  </li>
                ))}
              </ul>
            ),
        },
        {
          title: 'Evidence',
          content:
            !full || full.documents.length === 0 ? none : (
              <DocumentLinks documents={full.documents.slice(0, 6)} onOpen={(id, code) => context.openItem('evidence', id, code)} />
            ),
        },
        ...(full && full.contradictionRecords.length > 0
          ? [{
              title: 'Contradictions',
              content: (
                <ul className="pp-list">
                  {full.contradictionRecords.map((record) => (
                    <li key={record.id}>
                      <LinkText onOpen={() => context.openArea('contradictions')}>{record.code}</LinkText>
                      <span className="grow pp-muted">{record.a.source}</span>
                    </li>
                  ))}
                </ul>
              ),
            }]
          : []),
        ...(full && full.affidavits.length > 0
          ? [{
              title: 'Statements',
              content: (
                <ul className="pp-list">
                  {full.affidavits.map((statement) => (
                    <li key={statement.id}>
                      <LinkText onOpen={() => context.openItem('affidavit', statement.id, statement.title)}>{statement.title}</LinkText>
                      <LabelPill value={AFFIDAVIT_STATUSES[statement.status]} />
                    </li>
                  ))}
                </ul>
              ),
            }]
          : []),
        ...(full && full.knowledge.length > 0
          ? [{
              title: 'Knowledge',
              content: (
                <ul className="pp-list">
                  {full.knowledge.slice(0, 4).map((item) => (
                    <li key={item.id}>{item.subject}</li>
                  ))}
                </ul>
              ),
            }]
          : []),
      ]}
    />
  );
}
