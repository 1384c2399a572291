// A witness's own view: its head, its sub-tabs and the lists they show.
import { useQuery } from '@tanstack/react-query';
import { useEffect, useState } from 'react';

import { copyText } from '../../../shared/clipboard';
import { countOf, formatDate } from '../../../shared/format/format';
import { SubTabs, type SubTab } from '../../../shared/grid';
import { SubTabGrid } from '../../../shared/listView';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { readOf } from '../../../shared/readFailed';
import type { AreaContext, ItemViewProps } from '../../../shared/viewContext/context';
import { WITNESS_BASES as BASES, CONTRADICTION_STATUSES, DISCLOSURE_STATUSES as DISCLOSURE, STANCES } from '../../../service/contract/labels';
import { rowKey } from '../../../shared/rowKey';
import { saveWitnessSections } from '../actions';
import { documentColumns, factLinkColumns, testimonyColumns } from '../columns';
import { roleLine, witnessQuery, type WitnessDetailView } from '../data';
import { Badge, CodeChip, LabelPill, LinkText, Muted, Panel, Pill } from './parts';
import { SectionsEditor, SectionsView } from './Sections';
import { askAbout, canDesignate, canEdit, WitnessSheet, type Sheet } from './witnessParts';
import { CountsPanel, Overview } from './WitnessOverview';
import { ExpectedTab } from './WitnessExpected';
import { QuestionsTab } from './WitnessQuestions';

export function WitnessItem({ context, itemId, mode }: ItemViewProps) {
  const detail = useQuery(witnessQuery(context.matterId, itemId));
  return (
    <ItemState thing="item" read={readOf(detail)} ready={detail.data !== undefined}>
      {() => <WitnessBody context={context} witness={detail.data!} mode={mode} />}
    </ItemState>
  );
}

type TabKey =
  | 'overview' | 'knowledge' | 'counts' | 'facts' | 'evidence' | 'testimony' | 'expected'
  | 'contradictions' | 'outline' | 'interview' | 'questions' | 'disclosure' | 'notes';

export function witnessTabs(witness: WitnessDetailView): SubTab[] {
  const live = witness.live === true;
  const tabs: Array<SubTab | null> = [
    { key: 'overview', label: 'Overview' },
    { key: 'knowledge', label: 'Knowledge', count: witness.knowledge.length },
    { key: 'counts', label: 'Counts', count: witness.counts.length },
    { key: 'facts', label: 'Facts', count: witness.factLinks.length },
    { key: 'evidence', label: 'Evidence', count: witness.documents.length },
    live ? null : { key: 'testimony', label: 'Testimony', count: witness.testimonyRecords.length },
    witness.withheld.expected ? null : { key: 'expected', label: 'Expected testimony', count: witness.expected.length },
    { key: 'contradictions', label: 'Contradictions', count: witness.contradictionRecords.length },
    live ? null : { key: 'outline', label: 'Outline', count: witness.outline.length },
    witness.withheld.interviews ? null : { key: 'interview', label: 'Interview', count: witness.interviewNotes.length },
    witness.withheld.questions ? null : { key: 'questions', label: 'Questions', count: witness.questions.length },
    { key: 'disclosure', label: 'Disclosure' },
    { key: 'notes', label: 'Notes' },
  ];
  return tabs.filter((tab): tab is SubTab => tab !== null);
}

const LISTED: ReadonlySet<TabKey> = new Set(['facts', 'evidence', 'testimony', 'expected', 'questions', 'outline', 'interview']);

function WitnessBody({ context, witness, mode }: { context: AreaContext; witness: WitnessDetailView; mode: ItemViewProps['mode'] }) {
  const compact = !canEditIn(mode);
  const [tab, setTab] = useState<TabKey>('overview');
  const [sheet, setSheet] = useState<Sheet | null>(null);
  const tabs = witnessTabs(witness);
  const shown: TabKey = compact || !tabs.some((entry) => entry.key === tab) ? 'overview' : tab;
  const { setStatus } = context;
  useEffect(() => {
    if (!LISTED.has(shown)) setStatus(null);
  }, [shown, setStatus]);
  return (
    <div className="pp-item">
      <header className="pp-item-head">
        <Badge initials={witness.initials} tone={STANCES[witness.stance].tone} large />
        <div className="titles">
          <h1 className="selectable">{witness.fullName}</h1>
          {roleLine(witness.role, witness.organization) && <p>{roleLine(witness.role, witness.organization)}</p>}
          <div className="pp-pills">
            <LabelPill value={STANCES[witness.stance]} />
            <LabelPill value={DISCLOSURE[witness.disclosureStatus]} />
            {!witness.live && <Pill>{witness.deposedOn ? `Deposed ${formatDate(witness.deposedOn)}` : 'Not deposed'}</Pill>}
            {witness.contradictionRecords.length > 0 && <Pill tone="red">{countOf(witness.contradictionRecords.length, 'contradiction')}</Pill>}
          </div>
        </div>
        {!compact && (
          <div className="pp-actions">
            {context.can('assistant.panel') && (
              <button type="button" className="btn" onClick={() => askAbout(context, witness)}>
                Ask AI
              </button>
            )}
            {canDesignate(context) && (
              <button type="button" className="btn" onClick={() => setSheet({ kind: 'designate', id: witness.id })}>
                Designate
              </button>
            )}
            {canEdit(context) && (
              <button type="button" className="btn" onClick={() => setSheet({ kind: 'edit', id: witness.id })}>
                Edit
              </button>
            )}
            <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('witness', witness.id, witness.fullName)} />
          </div>
        )}
      </header>
      {!compact && <SubTabs tabs={tabs} active={shown} onChange={(key) => setTab(key as TabKey)} />}
      <div className="pp-body">
        <WitnessTab context={context} witness={witness} tab={shown} compact={compact} onSheet={setSheet} />
      </div>
      {sheet && <WitnessSheet context={context} sheet={sheet} onClose={() => setSheet(null)} />}
    </div>
  );
}

function WitnessTab({ context, witness, tab, compact, onSheet }: { context: AreaContext; witness: WitnessDetailView; tab: TabKey; compact: boolean; onSheet: (sheet: Sheet) => void }) {
  const open = (kind: 'evidence' | 'fact', id: string, title: string) => context.openItem(kind, id, title);
  switch (tab) {
    case 'overview':
      return <Overview context={context} witness={witness} compact={compact} />;
    case 'knowledge':
      return (
        <Panel title="Subjects of discoverable information" count={witness.knowledge.length || undefined}>
          {witness.knowledge.length === 0 ? (
            <Muted>No subjects recorded</Muted>
          ) : (
            <ul className="pp-list">
              {witness.knowledge.map((item) => (
                <li key={item.id}>
                  <span className="grow">{item.subject}</span>
                  {item.aiDrafted && <Pill tone="violet">AI draft</Pill>}
                  {item.basis ? <LabelPill value={BASES[item.basis]} /> : item.basisText && <Pill>{item.basisText}</Pill>}
                  {item.evidence.map((doc) => (
                    <CodeChip key={doc.id} code={doc.code} onOpen={() => open('evidence', doc.id, doc.code)} />
                  ))}
                  <label className="checkbox">
                    <input type="checkbox" checked={item.confirmedByWitness} readOnly disabled />
                    <span>Witness</span>
                  </label>
                  <label className="checkbox">
                    <input type="checkbox" checked={item.confirmedByAttorney} readOnly disabled />
                    <span>Attorney</span>
                  </label>
                </li>
              ))}
            </ul>
          )}
        </Panel>
      );
    case 'counts':
      return <CountsPanel context={context} witness={witness} />;
    case 'facts':
      return (
        <SubTabGrid
          label="Facts"
          rows={witness.factLinks}
          rowId={rowKey}
          columns={factLinkColumns()}
          defaultSort={{ key: 'fact', direction: 'asc' }}
          empty="No facts linked"
          onOpen={(row) => open('fact', row.id, row.code)}
          setStatus={context.setStatus}
          noun={['fact', 'facts']}
        />
      );
    case 'evidence':
      return (
        <SubTabGrid
          label="Evidence"
          rows={witness.documents}
          rowId={rowKey}
          columns={documentColumns()}
          empty="No evidence linked"
          onOpen={(row) => open('evidence', row.id, row.code)}
          setStatus={context.setStatus}
          noun={['item', 'items']}
        />
      );
    case 'testimony':
      return (
        <SubTabGrid
          label="Testimony"
          rows={witness.testimonyRecords}
          rowId={rowKey}
          columns={testimonyColumns(open)}
          empty="No testimony recorded"
          menuItems={(chosen) => [
            {
              label: chosen.length === 1 ? 'Copy Statement' : `Copy ${chosen.length} Statements`,
              run: () => void copyText(chosen.map((row) => `“${row.statement}” (${row.source})`).join('\n')),
            },
          ]}
          setStatus={context.setStatus}
          noun={['statement', 'statements']}
        />
      );
    case 'expected':
      return <ExpectedTab context={context} witness={witness} onAdd={() => onSheet({ kind: 'expected', id: witness.id })} />;
    case 'contradictions':
      return witness.contradictionRecords.length === 0 ? (
        <Muted>No contradictions</Muted>
      ) : (
        <div className="pp-panels">
          {witness.contradictionRecords.map((record) => (
            <Panel
              key={record.id}
              title={
                <>
                  <LinkText onOpen={() => context.openItem('contradiction', record.id, record.code)}>{record.code}</LinkText>
                  <LabelPill value={CONTRADICTION_STATUSES[record.status]} />
                </>
              }
            >
              <div className="pp-side">
                {[record.a, record.b].map((side, at) => (
                  <div key={at}>
                    <h4>{witness.live ? (at === 0 ? 'Statement A' : 'Statement B') : at === 0 ? 'Testimony' : 'Record'}</h4>
                    <p>{side.statement}</p>
                    {side.evidenceId ? <CodeChip code={side.source} onOpen={() => open('evidence', side.evidenceId!, side.source)} /> : <span className="pp-muted">{side.source}</span>}
                  </div>
                ))}
              </div>
              <p className="pp-muted">{record.whyConflict}</p>
            </Panel>
          ))}
        </div>
      );
    case 'outline':
    case 'interview': {
      const part = tab === 'outline' ? 'outline' : 'interviewNotes';
      const sections = witness[part];
      if (canEdit(context) && !witness.live) {
        return (
          <SectionsEditor
            key={JSON.stringify(sections)}
            sections={sections}
            setStatus={context.setStatus}
            onSave={(next) => saveWitnessSections(context.matterId, witness, part, next)}
          />
        );
      }
      return <SectionsView sections={sections} empty={tab === 'outline' ? 'No outline' : 'No interview notes'} />;
    }
    case 'questions':
      return <QuestionsTab context={context} witness={witness} onAdd={() => onSheet({ kind: 'question', id: witness.id })} />;
    case 'disclosure':
      return <Panel title="Disclosure"><span /></Panel>;
    case 'notes':
      return <Panel title="Attorney notes"><span /></Panel>;
  }
}
