// The Witnesses area: the list, its inspector and a witness's own view with its sub-tabs.
import { useQuery } from '@tanstack/react-query';
import { UserRound } from 'lucide-react';
import { useEffect, useMemo, useRef, useState } from 'react';

import { copyText } from '../../../shared/clipboard';
import { ConfirmSheet } from '../../../shared/formSheet';
import { countOf, formatDate, romanNumeral } from '../../../shared/format/format';
import { filterRows, ListGrid, ListToolbar, SubTabs, type MenuEntry, type SubTab } from '../../../shared/grid';
import { Inspector, inspectorRow } from '../../../shared/inspector';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import type { AreaContext, ItemViewProps, ListViewProps } from '../../registry/context';
import { changeExpectedStatus, moveWitnessQuestion, removeWitnessExpected, removeWitnessQuestion, saveWitnessSections } from '../actions';
import { documentColumns, EXPECTED_COLUMNS, factLinkColumns, QUESTION_COLUMNS, testimonyColumns, WITNESS_COLUMNS } from '../columns';
import {
  AFFIDAVIT_STATUSES,
  BASES,
  CONTRADICTION_STATUSES,
  DISCLOSURE,
  isLive,
  planMove,
  roleLine,
  STANCES,
  witnessesQuery,
  witnessQuery,
  type ExpectedView,
  type QuestionView,
  type WitnessDetailView,
  type WitnessView,
} from '../data';
import { AddExpectedForm, AddQuestionForm, AddWitnessForm, DesignateForm, EditWitnessForm } from './forms';
import { Badge, CodeChip, Details, LabelPill, LinkButton, Muted, Panel, Pill, rowKey, useSelected } from './parts';
import { SectionsEditor, SectionsView } from './Sections';

const canEdit = (context: AreaContext) => context.can('person.edit') && !context.readOnly;
const canDesignate = (context: AreaContext) => context.can('witness.designate') && !context.readOnly;

function askAbout(context: AreaContext, witness: { id: string; fullName: string }) {
  context.askAi(`What does ${witness.fullName} know?`, { personId: witness.id, label: witness.fullName });
}

type Sheet = { kind: 'add' } | { kind: 'edit' | 'designate' | 'question' | 'expected'; id: string };

function WitnessSheet({ context, sheet, onClose, onAdded }: { context: AreaContext; sheet: Sheet; onClose: () => void; onAdded?: (id: string) => void }) {
  const id = sheet.kind === 'add' ? '' : sheet.id;
  const detail = useQuery({ ...witnessQuery(context.matterId, id), enabled: sheet.kind !== 'add' });
  if (sheet.kind === 'add') return <AddWitnessForm matterId={context.matterId} onClose={onClose} onAdded={(made) => onAdded?.(made)} />;
  const witness = detail.data;
  if (!witness) return null;
  switch (sheet.kind) {
    case 'edit':
      return <EditWitnessForm matterId={context.matterId} witness={witness} onClose={onClose} />;
    case 'designate':
      return <DesignateForm matterId={context.matterId} witness={witness} can={context.can} onClose={onClose} />;
    case 'question':
      return <AddQuestionForm matterId={context.matterId} witness={witness} onClose={onClose} />;
    case 'expected':
      return <AddExpectedForm matterId={context.matterId} witness={witness} onClose={onClose} />;
  }
}

export function WitnessesList({ context }: ListViewProps) {
  const { matterId } = context;
  const witnesses = useQuery(witnessesQuery(matterId));
  const [filter, setFilter] = useState('');
  const [selected, setSelected] = useSelected<WitnessView>();
  const [sheet, setSheet] = useState<Sheet | null>(null);
  const [added, setAdded] = useState<{ id: string } | null>(null);
  const rows = useMemo(
    () => filterRows(witnesses.data?.items ?? [], filter, (row) => [row.fullName, row.role, row.organization, STANCES[row.stance].label]),
    [witnesses.data, filter],
  );
  const menu = (chosen: WitnessView[]): MenuEntry[] => {
    const one = chosen.length === 1 ? chosen[0]! : null;
    const entries: MenuEntry[] = [];
    if (one && canEdit(context)) entries.push({ label: 'Edit Profile…', run: () => setSheet({ kind: 'edit', id: one.id }) });
    if (one && canDesignate(context)) entries.push({ label: 'Designate…', run: () => setSheet({ kind: 'designate', id: one.id }) });
    if (one && context.can('assistant.panel')) entries.push({ label: 'Ask AI About This', shortcut: '⌘J', run: () => askAbout(context, one) });
    if (entries.length > 0) entries.push('separator');
    entries.push({
      label: chosen.length === 1 ? 'Copy Name' : `Copy ${chosen.length} Names`,
      run: () => void copyText(chosen.map((row) => row.fullName).join('\n')),
    });
    return entries;
  };
  const open = (row: WitnessView, how: 'open' | 'window' | 'look') => {
    if (how === 'window') context.openWindow('witness', row.id, row.fullName);
    else if (how === 'look') context.quickLook('witness', row.id, row.fullName);
    else context.openItem('witness', row.id, row.fullName);
  };
  const inspected = inspectorRow(context.inspector, selected);
  return (
    <div className="pp-split">
      <div className="list-view">
        <ListToolbar
          title="Witnesses"
          total={witnesses.data?.total}
          inspector={{ shown: context.inspector, toggle: context.toggleInspector }}
          filter={{ value: filter, onChange: setFilter }}
        >
          {canEdit(context) && (
            <button type="button" className="btn" onClick={() => setSheet({ kind: 'add' })}>
              Add Witness
            </button>
          )}
        </ListToolbar>
        <ListGrid
          label="Witnesses"
          rows={rows}
          rowId={rowKey}
          columns={WITNESS_COLUMNS}
          defaultSort={{ key: 'name', direction: 'asc' }}
          loading={witnesses.isPending}
          filtered={filter.trim() !== ''}
          empty={filter.trim() ? 'No matches' : 'No witnesses yet'}
          onOpen={(row) => open(row, 'open')}
          onOpenWindow={(row) => open(row, 'window')}
          onQuickLook={(row) => open(row, 'look')}
          menuItems={menu}
          onSelectionChange={setSelected}
          setStatus={context.setStatus}
          noun={['witness', 'witnesses']}
          minWidth={820}
          select={added}
        />
      </div>
      {inspected && <WitnessInspector context={context} witness={inspected} onSheet={setSheet} />}
      {sheet && <WitnessSheet context={context} sheet={sheet} onClose={() => setSheet(null)} onAdded={(id) => setAdded({ id })} />}
    </div>
  );
}

function WitnessInspector({ context, witness, onSheet }: { context: AreaContext; witness: WitnessView; onSheet: (sheet: Sheet) => void }) {
  const detail = useQuery(witnessQuery(context.matterId, witness.id));
  const full = detail.data;
  const none = <Muted>None linked</Muted>;
  return (
    <Inspector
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
            !full || full.counts.length === 0 ? none : (
              <ul className="pp-list">
                {full.counts.map((count) => (
                  <li key={count.id}>
                    <LinkButton onClick={() => context.openItem('count', count.id, `Count ${romanNumeral(count.number)}`)}>
                      Count {romanNumeral(count.number)} · {count.title}
                    </LinkButton>
                  </li>
                ))}
              </ul>
            ),
        },
        {
          title: 'Facts',
          content:
            !full || full.factLinks.length === 0 ? none : (
              <ul className="pp-list">
                {full.factLinks.slice(0, 6).map((link) => (
                  <li key={link.id}>
                    <LinkButton onClick={() => context.openItem('fact', link.id, link.code)}>{link.code}</LinkButton>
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
              <ul className="pp-list">
                {full.documents.slice(0, 6).map((doc) => (
                  <li key={doc.id}>
                    <LinkButton onClick={() => context.openItem('evidence', doc.id, doc.code)}>
                      {doc.code} · {doc.title}
                    </LinkButton>
                  </li>
                ))}
              </ul>
            ),
        },
        ...(full && full.contradictionRecords.length > 0
          ? [{
              title: 'Contradictions',
              content: (
                <ul className="pp-list">
                  {full.contradictionRecords.map((record) => (
                    <li key={record.id}>
                      <LinkButton onClick={() => context.openArea('contradictions')}>{record.code}</LinkButton>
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
                      <LinkButton onClick={() => context.openItem('affidavit', statement.id, statement.title)}>{statement.title}</LinkButton>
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

export function WitnessItem({ context, itemId, mode }: ItemViewProps) {
  const detail = useQuery(witnessQuery(context.matterId, itemId));
  return (
    <ItemState thing="item" loading={detail.isPending} error={detail.error} ready={detail.data !== undefined}>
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
        <Panel title="Subjects of discoverable information" count={witness.knowledge.length}>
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
        <div className="pp-split">
          <div className="list-view">
            <ListGrid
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
          </div>
        </div>
      );
    case 'evidence':
      return (
        <div className="pp-split">
          <div className="list-view">
            <ListGrid
              label="Evidence"
              rows={witness.documents}
              rowId={rowKey}
              columns={documentColumns()}
              empty="No evidence linked"
              onOpen={(row) => open('evidence', row.id, row.code)}
              setStatus={context.setStatus}
              noun={['item', 'items']}
            />
          </div>
        </div>
      );
    case 'testimony':
      return (
        <div className="pp-split">
          <div className="list-view">
            <ListGrid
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
          </div>
        </div>
      );
    case 'expected':
      return <ExpectedTab context={context} witness={witness} onAdd={() => onSheet({ kind: 'expected', id: witness.id })} />;
    case 'contradictions':
      return witness.contradictionRecords.length === 0 ? (
        <Muted>No contradictions</Muted>
      ) : (
        <div className="pp-panels">
          {witness.contradictionRecords.map((record) => (
            <section key={record.id} className="pp-panel">
              <h3>
                <LinkButton onClick={() => context.openItem('contradiction', record.id, record.code)}>{record.code}</LinkButton>
                <LabelPill value={CONTRADICTION_STATUSES[record.status]} />
              </h3>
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
            </section>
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

function CountsPanel({ context, witness }: { context: AreaContext; witness: WitnessDetailView }) {
  return (
    <Panel title="Counts this witness bears on" count={witness.counts.length}>
      {witness.counts.length === 0 ? (
        <Muted>No counts linked</Muted>
      ) : (
        <ul className="pp-list">
          {witness.counts.map((count) => (
            <li key={count.id}>
              <LinkButton onClick={() => context.openItem('count', count.id, `Count ${romanNumeral(count.number)}`)}>
                Count {romanNumeral(count.number)} · {count.title}
              </LinkButton>
            </li>
          ))}
        </ul>
      )}
    </Panel>
  );
}

function Overview({ context, witness, compact }: { context: AreaContext; witness: WitnessDetailView; compact: boolean }) {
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
                <LinkButton onClick={() => context.openItem('affidavit', statement.id, statement.title)}>{statement.title}</LinkButton>
                <LabelPill value={AFFIDAVIT_STATUSES[statement.status]} />
              </li>
            ))}
          </ul>
        </Panel>
      )}
    </div>
  );
}

function ExpectedTab({ context, witness, onAdd }: { context: AreaContext; witness: WitnessDetailView; onAdd: () => void }) {
  const [selected, setSelected] = useSelected<ExpectedView>();
  const one = selected.length === 1 ? selected[0]! : null;
  const edit = canEdit(context);
  const approve = context.can('testimony.approve') && !context.readOnly;
  const actions = (item: ExpectedView) => {
    const entries: Array<{ label: string; run: () => void }> = [];
    const status = (next: ExpectedView['status']) => () => void changeExpectedStatus(context.matterId, witness, item, next);
    if (edit && item.status === 'AI_DRAFT_UNCONFIRMED') entries.push({ label: 'Record Witness Confirmation', run: status('WITNESS_CONFIRMED') });
    if (approve && item.status === 'WITNESS_CONFIRMED') entries.push({ label: 'Approve', run: status('ATTORNEY_APPROVED') });
    if (approve && item.status !== 'AI_DRAFT_UNCONFIRMED') entries.push({ label: 'Withdraw Approval', run: status('AI_DRAFT_UNCONFIRMED') });
    if (edit && (item.status !== 'ATTORNEY_APPROVED' || approve)) {
      entries.push({ label: 'Remove', run: () => void removeWitnessExpected(context.matterId, witness, item) });
    }
    return entries;
  };
  const copy = (chosen: ExpectedView[]) => ({ label: 'Copy Summary', run: () => void copyText(chosen.map((row) => `${row.summary} (${row.source})`).join('\n')) });
  return (
    <>
      <div className="pp-bar">
        {edit && (
          <button type="button" className="btn" onClick={onAdd}>
            Add Expected Testimony
          </button>
        )}
        {one &&
          actions(one).map((entry) => (
            <button key={entry.label} type="button" className="btn" onClick={entry.run}>
              {entry.label}
            </button>
          ))}
      </div>
      <div className="pp-split">
        <div className="list-view">
          <ListGrid
            label="Expected testimony"
            rows={witness.expected}
            rowId={rowKey}
            columns={EXPECTED_COLUMNS}
            empty="No expected testimony"
            onSelectionChange={setSelected}
            menuItems={(chosen) => [...(chosen.length === 1 ? actions(chosen[0]!) : []), copy(chosen)]}
            setStatus={context.setStatus}
            noun={['expected', 'expected']}
          />
        </div>
      </div>
    </>
  );
}

function QuestionsTab({ context, witness, onAdd }: { context: AreaContext; witness: WitnessDetailView; onAdd: () => void }) {
  const [selected, setSelected] = useSelected<QuestionView>();
  const [asking, setAsking] = useState<QuestionView | null>(null);
  const one = selected.length === 1 ? selected[0]! : null;
  const edit = canEdit(context);
  const live = isLive();
  const ordered = useMemo(() => [...witness.questions].sort((a, b) => a.ordinal - b.ordinal), [witness.questions]);
  const latest = useRef(witness);
  latest.current = witness;
  const can = (question: QuestionView, direction: -1 | 1) => planMove(witness.questions, question.id, direction, live) !== null;
  const moveBy = (question: QuestionView, direction: -1 | 1) => void moveWitnessQuestion(context.matterId, latest.current, question.id, direction);
  const remove = (question: QuestionView) => {
    if (question.answer) setAsking(question);
    else void removeWitnessQuestion(context.matterId, witness, question);
  };
  const menu = (chosen: QuestionView[]): MenuEntry[] => {
    const entries: MenuEntry[] = [];
    const single = chosen.length === 1 ? chosen[0]! : null;
    if (single && edit) {
      entries.push(
        { label: 'Move Up', disabled: !can(single, -1), run: () => moveBy(single, -1) },
        { label: 'Move Down', disabled: !can(single, 1), run: () => moveBy(single, 1) },
        { label: 'Remove Question', run: () => remove(single) },
        'separator',
      );
    }
    entries.push({
      label: chosen.length === 1 ? 'Copy Question' : `Copy ${chosen.length} Questions`,
      run: () => void copyText(chosen.map((row) => row.question).join('\n')),
    });
    return entries;
  };
  return (
    <>
      {edit && (
        <div className="pp-bar">
          <button type="button" className="btn" onClick={onAdd}>
            Add Question
          </button>
          {one && (
            <>
              <button type="button" className="btn" disabled={!can(one, -1)} onClick={() => moveBy(one, -1)}>
                Move Up
              </button>
              <button type="button" className="btn" disabled={!can(one, 1)} onClick={() => moveBy(one, 1)}>
                Move Down
              </button>
              <button type="button" className="btn" onClick={() => remove(one)}>
                Remove
              </button>
            </>
          )}
        </div>
      )}
      <div className="pp-split">
        <div className="list-view">
          <ListGrid
            label="Questions"
            rows={ordered}
            rowId={rowKey}
            columns={QUESTION_COLUMNS}
            empty="No questions yet"
            onSelectionChange={setSelected}
            menuItems={menu}
            setStatus={context.setStatus}
            noun={['question', 'questions']}
          />
        </div>
      </div>
      {asking && (
        <ConfirmSheet
          title="Remove Answered Question"
          confirmLabel="Remove"
          onCancel={() => setAsking(null)}
          onConfirm={() => {
            const question = asking;
            setAsking(null);
            void removeWitnessQuestion(context.matterId, witness, question);
          }}
        >
          <dl className="pp-dl">
            <dt>Question</dt>
            <dd>{asking.question}</dd>
            <dt>Answer</dt>
            <dd>{asking.answer}</dd>
          </dl>
        </ConfirmSheet>
      )}
    </>
  );
}
