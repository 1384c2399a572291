// The Counts area: the counts and all elements, their inspectors, and a count's own view.
import { useQuery } from '@tanstack/react-query';
import { PanelRight, Scale } from 'lucide-react';
import { useMemo, useState } from 'react';

import type { AreaContext, ItemViewProps, ListViewProps } from '../../registry/context';
import { copyText } from '../../../shared/clipboard';
import { countOf, formatDate, NONE, romanNumeral } from '../../../shared/format/format';
import { filterRows, ListGrid, ListToolbar, SubTabs, type Column, type MenuEntry } from '../../../shared/grid';
import { Inspector, inspectorRow } from '../../../shared/inspector';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { setGapStatus } from '../../../shared/gapStatus';
import { setElementStatus } from '../actions';
import { COUNT_COLUMNS, elementColumns } from '../columns';
import {
  ASSESSMENT_ORDER,
  ASSESSMENTS,
  BASES,
  countName,
  countQuery,
  countsQuery,
  elementName,
  elementsQuery,
  FACT_STATUSES,
  GAP_KINDS,
  RELATIONS,
  SEVERITIES,
  severityRank,
  sourceLabel,
  STANCES,
  WORK_STATUSES,
  type AllegationView,
  type CountDetailView,
  type CountEvidenceView,
  type CountView,
  type CountWitnessView,
  type ElementDetailView,
  type ElementView,
  type GapView,
  type Stance,
} from '../data';
import { AssessForm, EditCountForm } from './forms';
import { EvidenceChip, LabelPill, Meter, Muted, Panel, Pill, rowKey, useSelected } from './parts';
import type { KnowledgeBasis, WorkStatus } from '../../../service/contract';

function askAboutCount(context: AreaContext, count: { number: number; title: string }) {
  context.askAi(`How strong is Count ${romanNumeral(count.number)}, ${count.title}, and what is missing?`, {
    countId: String(count.number),
    label: countName(count.number, count.title),
  });
}

const canAsk = (context: AreaContext) => context.can('assistant.panel');
const canEditCount = (context: AreaContext) => context.can('count.edit') && !context.readOnly;
const canAssess = (context: AreaContext) => context.can('element.edit') && !context.readOnly;
const canEditGaps = (context: AreaContext) => context.can('gap.edit') && !context.readOnly;

function openCount(context: AreaContext, count: { number: number; title: string }, how: 'open' | 'window' | 'look' = 'open') {
  const title = countName(count.number, count.title);
  const id = String(count.number);
  if (how === 'window') context.openWindow('count', id, title);
  else if (how === 'look') context.quickLook('count', id, title);
  else context.openItem('count', id, title);
}

function copyElements(rows: readonly ElementView[]) {
  void copyText(rows.map((row) => `${elementName(row.countNumber, row.ordinal)} ${row.title}: ${row.statement}`).join('\n'));
}

// ——— The list ———

export function CountsList({ context }: ListViewProps) {
  const { matterId } = context;
  const [mode, setMode] = useState<'counts' | 'elements'>('counts');
  const [filter, setFilter] = useState('');
  const counts = useQuery(countsQuery(matterId));
  const elements = useQuery({ ...elementsQuery(matterId), enabled: mode === 'elements' });
  const [selectedCounts, setSelectedCounts] = useSelected<CountView>();
  const [selectedElements, setSelectedElements] = useSelected<ElementView>();
  const [editing, setEditing] = useState<CountView | null>(null);
  const [assessing, setAssessing] = useState<ElementView | null>(null);

  const countRows = useMemo(
    () =>
      filterRows(counts.data?.items ?? [], filter, (row) => [romanNumeral(row.number), row.title, row.assertedAgainst.join('; '), row.claimText]),
    [counts.data, filter],
  );
  const elementRows = useMemo(
    () =>
      filterRows(elements.data?.items ?? [], filter, (row) => [row.title, row.statement, row.countTitle, elementName(row.countNumber, row.ordinal)]),
    [elements.data, filter],
  );

  const countMenu = (rows: CountView[]): MenuEntry[] => {
    const entries: MenuEntry[] = [];
    const one = rows.length === 1 ? rows[0]! : null;
    if (one && canEditCount(context)) entries.push({ label: 'Edit Count…', run: () => setEditing(one) });
    if (one && canAsk(context)) entries.push({ label: 'Ask AI About This', shortcut: '⌘J', run: () => askAboutCount(context, one) });
    if (entries.length > 0) entries.push('separator');
    entries.push({
      label: rows.length === 1 ? 'Copy Claim' : `Copy ${rows.length} Claims`,
      run: () => void copyText(rows.map((row) => `${countName(row.number, row.title)}: ${row.claimText}`).join('\n')),
    });
    return entries;
  };

  const elementMenu = (rows: ElementView[]): MenuEntry[] => {
    const one = rows.length === 1 ? rows[0]! : null;
    const entries: MenuEntry[] = [];
    if (one && canAssess(context)) entries.push({ label: 'Assess Element…', run: () => setAssessing(one) }, 'separator');
    if (one) entries.push({ label: 'Copy Element', run: () => copyElements([one]) });
    return entries;
  };

  const countInspected = inspectorRow(context.inspector, selectedCounts);
  const elementInspected = inspectorRow(context.inspector, selectedElements);
  const total = mode === 'counts' ? counts.data?.total : elements.data?.total;

  return (
    <div className="cl-split">
      <div className="list-view">
        <ListToolbar
          title={mode === 'counts' ? 'Counts' : 'All elements'}
          total={total}
          inspector={{ shown: context.inspector, toggle: context.toggleInspector }}
          filter={{ value: filter, onChange: setFilter }}
        >
          <div className="cl-switch" role="group" aria-label="Show">
            <button type="button" aria-pressed={mode === 'counts'} onClick={() => setMode('counts')}>
              Counts
            </button>
            <button type="button" aria-pressed={mode === 'elements'} onClick={() => setMode('elements')}>
              All elements
            </button>
          </div>
        </ListToolbar>
        {mode === 'counts' ? (
          <ListGrid
            key="counts"
            label="Counts"
            rows={countRows}
            rowId={rowKey}
            columns={COUNT_COLUMNS}
            defaultSort={{ key: 'count', direction: 'asc' }}
            loading={counts.isPending}
            filtered={filter.trim() !== ''}
            empty={filter.trim() ? 'No matches' : 'No counts yet'}
            onOpen={(row) => openCount(context, row)}
            onOpenWindow={(row) => openCount(context, row, 'window')}
            onQuickLook={(row) => openCount(context, row, 'look')}
            menuItems={countMenu}
            onSelectionChange={setSelectedCounts}
            setStatus={context.setStatus}
            noun={['count', 'counts']}
            minWidth={820}
          />
        ) : (
          <ListGrid
            key="elements"
            label="All elements"
            rows={elementRows}
            rowId={rowKey}
            columns={ALL_ELEMENT_COLUMNS}
            defaultSort={{ key: 'count', direction: 'asc' }}
            loading={elements.isPending}
            filtered={filter.trim() !== ''}
            empty={filter.trim() ? 'No matches' : 'No elements yet'}
            onOpen={(row) => openCount(context, { number: row.countNumber, title: row.countTitle })}
            onOpenWindow={(row) => openCount(context, { number: row.countNumber, title: row.countTitle }, 'window')}
            onQuickLook={(row) => openCount(context, { number: row.countNumber, title: row.countTitle }, 'look')}
            menuItems={elementMenu}
            onSelectionChange={setSelectedElements}
            setStatus={context.setStatus}
            noun={['element', 'elements']}
            minWidth={900}
          />
        )}
      </div>
      {mode === 'counts' && countInspected && (
        <CountInspector context={context} count={countInspected} onEdit={() => setEditing(countInspected)} />
      )}
      {mode === 'elements' && elementInspected && <ElementInspectorFor context={context} element={elementInspected} />}
      {editing && <EditCountSheet context={context} number={editing.number} onClose={() => setEditing(null)} />}
      {assessing && <AssessSheet context={context} element={assessing} onClose={() => setAssessing(null)} />}
    </div>
  );
}

const ALL_ELEMENT_COLUMNS = elementColumns(true);
const COUNT_ELEMENT_COLUMNS = elementColumns(false);

function EditCountSheet({ context, number, onClose }: { context: AreaContext; number: number; onClose: () => void }) {
  const detail = useQuery(countQuery(context.matterId, number));
  if (!detail.data) return null;
  return <EditCountForm matterId={context.matterId} number={number} count={detail.data} onClose={onClose} />;
}

function AssessSheet({ context, element, onClose }: { context: AreaContext; element: ElementView; onClose: () => void }) {
  const detail = useQuery(countQuery(context.matterId, element.countNumber));
  const full = detail.data?.elements.find((candidate) => candidate.id === element.id);
  if (!full) return null;
  return <AssessForm matterId={context.matterId} element={full} title={full.title} onClose={onClose} />;
}

// ——— Inspectors ———

function CountInspector({ context, count, onEdit }: { context: AreaContext; count: CountView; onEdit: () => void }) {
  const detail = useQuery(countQuery(context.matterId, count.number));
  const roman = romanNumeral(count.number);
  return (
    <Inspector
        icon={Scale}
        title={count.title}
        subtitle={count.paragraphs ? `Count ${roman} · ${count.paragraphs}` : `Count ${roman}`}
        fields={[
          { label: 'Assessment', value: <LabelPill value={count.assessment ? ASSESSMENTS[count.assessment] : null} /> },
          { label: 'Asserted by', value: count.assertedBy.join('; ') || NONE },
          { label: 'Against', value: count.assertedAgainst.join('; ') || NONE },
          { label: 'Supported', value: `${count.elementsSupported} of ${countOf(count.elementCount, 'element')}` },
          { label: 'Allegations', value: String(count.allegationCount) },
          { label: 'Facts', value: String(count.factCount) },
          { label: 'Evidence', value: String(count.evidenceCount) },
          { label: 'Witnesses', value: String(count.witnessCount) },
          { label: 'Open gaps', value: String(count.openGaps) },
        ]}
        sections={[
          {
            title: 'Actions',
            content: (
              <div className="cl-actions" style={{ justifyContent: 'flex-start' }}>
                {canAsk(context) && (
                  <button type="button" className="btn" onClick={() => askAboutCount(context, count)}>
                    Ask AI
                  </button>
                )}
                {canEditCount(context) && (
                  <button type="button" className="btn" onClick={onEdit}>
                    Edit
                  </button>
                )}
              </div>
            ),
          },
          {
            title: 'Elements',
            count: detail.data?.elements.length,
            content: (
              <ul className="cl-list">
                {(detail.data?.elements ?? []).map((element) => (
                  <li key={element.id}>
                    <span className="grow">
                      {element.ordinal}. {element.title}
                    </span>
                    <Meter level={element.supportLevel} tone={ASSESSMENTS[element.status].tone} />
                  </li>
                ))}
              </ul>
            ),
          },
        ]}
      />
  );
}

function ElementInspectorFor({ context, element }: { context: AreaContext; element: ElementView }) {
  const detail = useQuery(countQuery(context.matterId, element.countNumber));
  const full = detail.data?.elements.find((candidate) => candidate.id === element.id);
  if (!detail.data || !full) return null;
  return <ElementInspector context={context} count={detail.data} element={full} openOnly={false} />;
}

function InlineAssessment({ context, element }: { context: AreaContext; element: ElementDetailView }) {
  return (
    <div className="cl-inline-choice" role="group" aria-label="Assessment">
      {ASSESSMENT_ORDER.map((status) => (
        <button
          key={status}
          type="button"
          aria-pressed={element.status === status}
          onClick={() => {
            if (element.status !== status) void setElementStatus(context.matterId, element, status);
          }}
        >
          {ASSESSMENTS[status].label}
        </button>
      ))}
    </div>
  );
}

export function ElementInspector({
  context,
  count,
  element,
  openOnly,
}: {
  context: AreaContext;
  count: CountDetailView;
  element: ElementDetailView;
  openOnly: boolean;
}) {
  const [assessing, setAssessing] = useState(false);
  const gaps = count.gaps.filter(
    (gap) => gap.elementId === element.id && (!openOnly || gap.status === 'OPEN' || gap.status === 'IN_PROGRESS'),
  );
  const witnesses = new Map<string, { id: string; name: string; basis: KnowledgeBasis }>();
  for (const fact of count.facts) {
    if (!fact.elementIds.includes(element.id)) continue;
    for (const person of fact.witnesses) if (!witnesses.has(person.id)) witnesses.set(person.id, person);
  }
  const hasAi = Boolean(element.aiAnalysis || element.aiSuggestedStatus);
  const editable = canAssess(context);
  return (
    <>
      <Inspector
        icon={PanelRight}
        title={element.title}
        subtitle={`Count ${romanNumeral(element.countNumber)} · Element ${element.ordinal}`}
        fields={[
          { label: 'Must show', value: element.statement },
          {
            label: 'Assessment',
            value: editable ? <InlineAssessment context={context} element={element} /> : <LabelPill value={ASSESSMENTS[element.status]} />,
          },
          { label: 'Support', value: <Meter level={element.supportLevel} tone={ASSESSMENTS[element.status].tone} /> },
          { label: 'Source', value: sourceLabel(element.source) },
          {
            label: 'Confirmed',
            value: element.confirmedBy ? (
              `${element.confirmedBy} · ${formatDate(element.confirmedAt)}`
            ) : (
              <span className="cl-amber">Not confirmed</span>
            ),
          },
          { label: 'Allegations', value: String(element.allegationCount) },
          { label: 'Facts', value: String(element.factCount) },
          { label: 'Evidence', value: String(element.evidenceCount) },
        ]}
        sections={[
          ...(editable
            ? [
                {
                  title: 'Actions',
                  content: (
                    <button type="button" className="btn" onClick={() => setAssessing(true)}>
                      Assess
                    </button>
                  ),
                },
              ]
            : []),
          {
            title: 'Attorney assessment',
            content: element.attorneyAssessment ? (
              <>
                <p className="cl-statement">{element.attorneyAssessment}</p>
                <Muted>
                  {element.assessedBy ?? NONE} · {formatDate(element.assessedAt)}
                </Muted>
              </>
            ) : (
              <Muted>Not assessed</Muted>
            ),
          },
          {
            title: 'Gaps',
            content:
              gaps.length === 0 ? (
                <Muted>None open</Muted>
              ) : (
                <ul className="cl-list">
                  {gaps.map((gap) => (
                    <li key={gap.id}>
                      <span className="grow">{gap.title}</span>
                      <LabelPill value={SEVERITIES[gap.severity]} />
                    </li>
                  ))}
                </ul>
              ),
          },
          ...(hasAi
            ? [
                {
                  title: 'AI suggestion',
                  content: (
                    <>
                      <div className="cl-pills">
                        <Pill tone="violet">Needs review</Pill>
                        <span>{element.aiSuggestedStatus ? `Suggests: ${ASSESSMENTS[element.aiSuggestedStatus].label}` : 'Analysis'}</span>
                      </div>
                      {element.aiAnalysis && <p className="cl-statement">{element.aiAnalysis}</p>}
                    </>
                  ),
                },
              ]
            : []),
          {
            title: 'Witnesses',
            content:
              witnesses.size === 0 ? (
                <Muted>None linked</Muted>
              ) : (
                <ul className="cl-list">
                  {[...witnesses.values()].map((person) => (
                    <li key={person.id}>
                      <button type="button" className="cl-link" onClick={() => context.openItem('witness', person.id, person.name)}>
                        {person.name}
                      </button>
                      <span className="cl-muted">{BASES[person.basis]}</span>
                    </li>
                  ))}
                </ul>
              ),
          },
        ]}
      />
      {assessing && <AssessForm matterId={context.matterId} element={element} title={element.title} onClose={() => setAssessing(false)} />}
    </>
  );
}

// ——— The count's own view ———

type CountTab = 'overview' | 'elements' | 'allegations' | 'evidence' | 'witnesses' | 'damages' | 'gaps' | 'timeline' | 'notes';

export function CountItem({ context, itemId, mode }: ItemViewProps) {
  const number = Number(itemId);
  const detail = useQuery({ ...countQuery(context.matterId, number), enabled: Number.isInteger(number) });
  return (
    <ItemState thing="count" loading={detail.isPending} error={detail.error} ready={detail.data !== undefined}>
      {() => <CountBody context={context} count={detail.data!} mode={mode} />}
    </ItemState>
  );
}

function CountBody({ context, count, mode }: { context: AreaContext; count: CountDetailView; mode: ItemViewProps['mode'] }) {
  const [tab, setTab] = useState<CountTab>('overview');
  const [elementId, setElementId] = useState<string | null>(null);
  const [editing, setEditing] = useState(false);
  const compact = !canEditIn(mode);
  const element = count.elements.find((candidate) => candidate.id === elementId) ?? count.elements[0] ?? null;
  const openGaps = count.gaps.filter((gap) => gap.status === 'OPEN' || gap.status === 'IN_PROGRESS');
  const title = countName(count.number, count.title);
  const shown: CountTab = compact ? 'elements' : tab;

  const tabs = [
    { key: 'overview', label: 'Overview' },
    { key: 'elements', label: 'Elements', count: count.elements.length },
    { key: 'allegations', label: 'Allegations', count: count.allegations.length },
    { key: 'evidence', label: 'Evidence', count: count.evidence.length },
    { key: 'witnesses', label: 'Witnesses', count: count.witnesses.length },
    { key: 'damages', label: 'Damages' },
    { key: 'gaps', label: 'Gaps', count: openGaps.length },
    { key: 'timeline', label: 'Timeline' },
    { key: 'notes', label: 'Notes' },
  ];

  const selectElement = (id: string | null) => {
    if (id) setElementId(id);
  };

  return (
    <div className="cl-split">
      <div className="cl-item">
        <header className="cl-item-head">
          <div className="titles">
            <h1 className="selectable">{title}</h1>
            <div className="cl-pills">
              {count.assessment && <LabelPill value={ASSESSMENTS[count.assessment]} />}
              <Pill>{`${count.elementsSupported} of ${count.elementCount} supported`}</Pill>
              {count.assertedAgainst.length > 0 && <Pill>{`Against ${count.assertedAgainst.join('; ')}`}</Pill>}
              {count.paragraphs && <Pill>{`Complaint ${count.paragraphs}`}</Pill>}
              {count.openGaps > 0 && <Pill tone="amber">{`${count.openGaps} open gaps`}</Pill>}
            </div>
          </div>
          {!compact && (
            <div className="cl-actions">
              {canAsk(context) && (
                <button type="button" className="btn" onClick={() => askAboutCount(context, count)}>
                  Ask AI
                </button>
              )}
              <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('count', String(count.number), title)} />
              <button
                type="button"
                className={context.inspector ? 'icon-btn on' : 'icon-btn'}
                aria-label="Show or hide inspector"
                aria-pressed={context.inspector}
                title="Inspector"
                onClick={context.toggleInspector}
              >
                <PanelRight aria-hidden />
              </button>
              {canEditCount(context) && (
                <button type="button" className="btn" onClick={() => setEditing(true)}>
                  Edit
                </button>
              )}
            </div>
          )}
        </header>
        {!compact && <SubTabs tabs={tabs} active={tab} onChange={(key) => setTab(key as CountTab)} />}
        <div className="cl-item-body">
          {shown === 'overview' && (
            <CountOverview
              count={count}
              openGaps={openGaps.length}
              onTab={setTab}
              onElement={(id) => {
                setElementId(id);
                setTab('elements');
              }}
            />
          )}
          {shown === 'elements' && (
            <CountElements context={context} count={count} element={element} compact={compact} onSelect={selectElement} />
          )}
          {shown === 'allegations' && <AllegationsTab count={count} onSelect={selectElement} />}
          {shown === 'evidence' && <EvidenceTab context={context} count={count} />}
          {shown === 'witnesses' && <WitnessesTab context={context} count={count} />}
          {shown === 'gaps' && <GapsTab context={context} count={count} gaps={openGaps} onSelect={selectElement} />}
          {shown === 'damages' && (
            <Panel title="Damages">
              <Muted>The damages claimed under this count are kept in the Damages area.</Muted>
              <button type="button" className="btn" onClick={() => context.openArea('damages')}>
                Open Damages
              </button>
            </Panel>
          )}
          {shown === 'timeline' && (
            <Panel title="Timeline">
              <Muted>The events behind this count are kept in the Timeline area.</Muted>
              <button type="button" className="btn" onClick={() => context.openArea('timeline')}>
                Open Timeline
              </button>
            </Panel>
          )}
          {shown === 'notes' && (
            <Panel title="Attorney notes">{count.notes ? <p className="cl-statement">{count.notes}</p> : <Muted>No notes</Muted>}</Panel>
          )}
        </div>
      </div>
      {!compact && context.inspector && element && <ElementInspector context={context} count={count} element={element} openOnly />}
      {editing && <EditCountForm matterId={context.matterId} number={count.number} count={count} onClose={() => setEditing(false)} />}
    </div>
  );
}

function CountOverview({
  count,
  openGaps,
  onTab,
  onElement,
}: {
  count: CountDetailView;
  openGaps: number;
  onTab: (tab: CountTab) => void;
  onElement: (id: string) => void;
}) {
  const figures: Array<[string, string, CountTab]> = [
    ['Supported', `${count.elementsSupported} of ${count.elementCount}`, 'elements'],
    ['Allegations', String(count.allegations.length), 'allegations'],
    ['Evidence', String(count.evidence.length), 'evidence'],
    ['Witnesses', String(count.witnesses.length), 'witnesses'],
    ['Open gaps', String(openGaps), 'gaps'],
  ];
  return (
    <>
      <div className="cl-figures">
        {figures.map(([label, value, tab]) => (
          <button key={label} type="button" className="cl-figure" onClick={() => onTab(tab)}>
            <span className="label">{label}</span>
            <span className="value">{value}</span>
          </button>
        ))}
      </div>
      <div className="cl-panels">
        <Panel title="Claim">
          <p className="cl-statement">{count.claimText}</p>
          {count.theory && (
            <>
              <h4 className="cl-muted">Theory</h4>
              <p className="cl-statement">{count.theory}</p>
            </>
          )}
          <Muted>
            Asserted by {count.assertedBy.join('; ') || NONE} · Against {count.assertedAgainst.join('; ') || NONE}
          </Muted>
        </Panel>
        <Panel title="Elements" count={count.elements.length}>
          <ul className="cl-list">
            {count.elements.map((element) => (
              <li key={element.id}>
                <button type="button" className="cl-link" onClick={() => onElement(element.id)}>
                  {elementName(element.countNumber, element.ordinal)}
                </button>
                <span className="grow">{element.title}</span>
                <Meter level={element.supportLevel} tone={ASSESSMENTS[element.status].tone} />
                <LabelPill value={ASSESSMENTS[element.status]} />
              </li>
            ))}
          </ul>
        </Panel>
      </div>
    </>
  );
}

function CountElements({
  context,
  count,
  element,
  compact,
  onSelect,
}: {
  context: AreaContext;
  count: CountDetailView;
  element: ElementDetailView | null;
  compact: boolean;
  onSelect: (id: string | null) => void;
}) {
  const [assessing, setAssessing] = useState<ElementDetailView | null>(null);
  const pleaded = element ? count.allegations.filter((row) => row.elementIds.includes(element.id)) : [];
  const proof = element ? count.facts.filter((fact) => fact.elementIds.includes(element.id)) : [];
  const menu = (rows: ElementDetailView[]): MenuEntry[] => {
    const one = rows.length === 1 ? rows[0]! : null;
    if (!one) return [];
    const entries: MenuEntry[] = [];
    if (canAssess(context)) entries.push({ label: 'Assess Element…', run: () => setAssessing(one) });
    entries.push({ label: 'Copy Element', run: () => copyElements([one]) });
    return entries;
  };
  return (
    <>
      <div className="cl-elements-grid">
        <ListGrid
          label="Elements"
          rows={count.elements}
          rowId={rowKey}
          columns={COUNT_ELEMENT_COLUMNS as ReadonlyArray<Column<ElementDetailView>>}
          defaultSort={{ key: 'ordinal', direction: 'asc' }}
          empty="No elements yet"
          onOpen={(row) => canAssess(context) && setAssessing(row)}
          menuItems={menu}
          onSelectionChange={(rows) => rows[0] && onSelect(rows[0].id)}
          noun={['element', 'elements']}
          minWidth={760}
        />
      </div>
      {element && (
        <div className="cl-element-detail">
          <div>
            <h3 className="cl-bold">
              {elementName(element.countNumber, element.ordinal)} {element.title}
            </h3>
            <p className="cl-statement">{element.statement}</p>
          </div>
          <div className="cl-panels">
            <Panel title="Pleaded" count={pleaded.length}>
              {pleaded.length === 0 ? (
                <Muted>Nothing pleaded</Muted>
              ) : (
                <ul className="cl-list">
                  {pleaded.map((row) => (
                    <li key={row.id}>
                      <span className="cl-bold">¶ {row.paragraph}</span>
                      <span className="grow">{row.text}</span>
                      <Pill>Allegation</Pill>
                      <span className="cl-muted">
                        {row.pleading} · {formatDate(row.filedAt)}
                      </span>
                    </li>
                  ))}
                </ul>
              )}
            </Panel>
            <Panel title="Proof" count={proof.length}>
              {proof.length === 0 ? (
                <Muted>No facts linked</Muted>
              ) : (
                <ul className="cl-list">
                  {proof.map((fact) => (
                    <li key={fact.id} title="Double-click to open" onDoubleClick={() => context.openItem('fact', fact.id, `Fact ${fact.number}`)}>
                      <span className="cl-bold">F{fact.number}</span>
                      <span className="grow">{fact.statement}</span>
                      <LabelPill value={FACT_STATUSES[fact.status]} />
                      <span>
                        {fact.evidence.length === 0 ? (
                          <span className="cl-red">No evidence</span>
                        ) : (
                          fact.evidence.map((link) => (
                            <EvidenceChip key={link.linkId} code={link.code} relation={link.relation} onOpen={() => context.openItem('evidence', link.id, link.code)} />
                          ))
                        )}
                      </span>
                      {!compact &&
                        fact.witnesses.map((person) => (
                          <span key={person.linkId} className="cl-muted">
                            {person.name} ({BASES[person.basis].toLowerCase()})
                          </span>
                        ))}
                    </li>
                  ))}
                </ul>
              )}
            </Panel>
          </div>
        </div>
      )}
      {assessing && <AssessForm matterId={context.matterId} element={assessing} title={assessing.title} onClose={() => setAssessing(null)} />}
    </>
  );
}

function elementNames(count: CountDetailView, ids: readonly string[]): string {
  return (
    count.elements
      .filter((element) => ids.includes(element.id))
      .map((element) => `${elementName(element.countNumber, element.ordinal)} ${element.title}`)
      .join(', ') || NONE
  );
}

function factNumbers(count: CountDetailView, ids: readonly string[]): string {
  return count.facts.filter((fact) => ids.includes(fact.id)).map((fact) => String(fact.number)).join(', ') || NONE;
}

function TabGrid<Row>(props: { rows: readonly Row[]; columns: ReadonlyArray<Column<Row>>; label: string } & Partial<Parameters<typeof ListGrid<Row>>[0]>) {
  return (
    <div className="cl-split" style={{ minHeight: 240 }}>
      <div className="list-view">
        <ListGrid rowId={rowKey as (row: Row) => string} {...props} />
      </div>
    </div>
  );
}

function AllegationsTab({ count, onSelect }: { count: CountDetailView; onSelect: (id: string | null) => void }) {
  const columns: ReadonlyArray<Column<AllegationView>> = [
    { key: 'paragraph', label: '¶', width: '56px', cell: (row) => row.paragraph, sort: (row) => (Number.isFinite(Number(row.paragraph)) ? Number(row.paragraph) : row.paragraph) },
    { key: 'text', label: 'Allegation', width: '1fr', cell: (row) => row.text, sort: (row) => row.text },
    { key: 'elements', label: 'Elements', width: '1fr', cell: (row) => elementNames(count, row.elementIds) },
    { key: 'facts', label: 'Facts', width: '80px', cell: (row) => factNumbers(count, row.factIds) },
    { key: 'kind', label: 'Kind', width: '90px', cell: () => 'Allegation' },
  ];
  return (
    <TabGrid
      label="Allegations"
      rows={count.allegations}
      columns={columns}
      defaultSort={{ key: 'paragraph', direction: 'asc' }}
      empty="Nothing pleaded"
      onSelectionChange={(rows) => rows[0] && onSelect(rows[0].elementIds[0] ?? null)}
      menuItems={(rows) => [{ label: 'Copy Text', run: () => void copyText(rows.map((row) => `¶ ${row.paragraph} ${row.text}`).join('\n')) }]}
    />
  );
}

function EvidenceTab({ context, count }: { context: AreaContext; count: CountDetailView }) {
  const columns: ReadonlyArray<Column<CountEvidenceView>> = [
    { key: 'code', label: 'Code', width: '110px', cell: (row) => row.code, sort: (row) => row.code },
    { key: 'title', label: 'Title', width: '1fr', cell: (row) => row.title, sort: (row) => row.title },
    { key: 'date', label: 'Date', width: '100px', cell: (row) => (row.date ? formatDate(row.date) : NONE), sort: (row) => row.date },
    { key: 'relation', label: 'Relation', width: '110px', cell: (row) => <LabelPill value={row.relation ? RELATIONS[row.relation] : null} /> },
    { key: 'elements', label: 'Elements', width: '1fr', cell: (row) => elementNames(count, row.elementIds) },
    { key: 'facts', label: 'Facts', width: '80px', cell: (row) => factNumbers(count, row.factIds) },
  ];
  return (
    <TabGrid
      label="Evidence"
      rows={count.evidence}
      columns={columns}
      defaultSort={{ key: 'code', direction: 'asc' }}
      empty="No evidence linked"
      onOpen={(row) => context.openItem('evidence', row.id, row.code)}
      onOpenWindow={(row) => context.openWindow('evidence', row.id, row.code)}
      onQuickLook={(row) => context.quickLook('evidence', row.id, row.code)}
      menuItems={(rows) => [
        { label: rows.length === 1 ? 'Copy Code' : `Copy ${rows.length} Codes`, run: () => void copyText(rows.map((row) => row.code).join('\n')) },
      ]}
    />
  );
}

function WitnessesTab({ context, count }: { context: AreaContext; count: CountDetailView }) {
  const columns: ReadonlyArray<Column<CountWitnessView>> = [
    { key: 'name', label: 'Name', width: '1fr', cell: (row) => row.name, sort: (row) => row.name },
    { key: 'role', label: 'Role', width: '1fr', cell: (row) => row.role || NONE, sort: (row) => row.role },
    {
      key: 'stance',
      label: 'Stance',
      width: '100px',
      cell: (row) => <LabelPill value={row.stance in STANCES ? STANCES[row.stance as Stance] : null} />,
      sort: (row) => row.stance,
    },
    { key: 'basis', label: 'Knowledge', width: '130px', cell: (row) => (row.basis in BASES ? BASES[row.basis as KnowledgeBasis] : NONE) },
    { key: 'elements', label: 'Elements', width: '1fr', cell: (row) => elementNames(count, row.elementIds) },
    { key: 'facts', label: 'Facts', width: '80px', cell: (row) => factNumbers(count, row.factIds) },
  ];
  return (
    <TabGrid
      label="Witnesses"
      rows={count.witnesses}
      columns={columns}
      defaultSort={{ key: 'name', direction: 'asc' }}
      empty="No witnesses linked"
      onOpen={(row) => context.openItem('witness', row.id, row.name)}
      onOpenWindow={(row) => context.openWindow('witness', row.id, row.name)}
      onQuickLook={(row) => context.quickLook('witness', row.id, row.name)}
    />
  );
}

const GAP_ACTIONS: ReadonlyArray<[string, WorkStatus]> = [
  ['Mark Resolved', 'RESOLVED'],
  ['Mark In Progress', 'IN_PROGRESS'],
  ['Won’t Fix', 'WONT_FIX'],
  ['Reopen', 'OPEN'],
];

export function gapMenu(matterId: string, rows: readonly GapView[], editable: boolean): MenuEntry[] {
  const entries: MenuEntry[] = [];
  if (editable) {
    for (const [label, status] of GAP_ACTIONS) {
      entries.push({
        label,
        disabled: rows.every((gap) => gap.status === status),
        run: () => void setGapStatus(matterId, rows, status),
      });
    }
    entries.push('separator');
  }
  entries.push({ label: 'Copy Gap', run: () => void copyText(rows.map((gap) => gap.title).join('\n')) });
  return entries;
}

function GapsTab({
  context,
  count,
  gaps,
  onSelect,
}: {
  context: AreaContext;
  count: CountDetailView;
  gaps: readonly GapView[];
  onSelect: (id: string | null) => void;
}) {
  const columns: ReadonlyArray<Column<GapView>> = [
    { key: 'severity', label: 'Severity', width: '90px', cell: (row) => <LabelPill value={SEVERITIES[row.severity]} />, sort: (row) => severityRank(row.severity) },
    { key: 'gap', label: 'Gap', width: '1.6fr', cell: (row) => row.title, sort: (row) => row.title },
    { key: 'kind', label: 'Kind', width: '140px', cell: (row) => GAP_KINDS[row.kind], sort: (row) => GAP_KINDS[row.kind] },
    { key: 'element', label: 'Element', width: '1fr', cell: (row) => (row.elementId ? elementNames(count, [row.elementId]) : NONE) },
    { key: 'next', label: 'Next step', width: '1fr', cell: (row) => row.suggestedAction || NONE },
    { key: 'source', label: 'Source', width: '110px', cell: (row) => (row.aiGenerated ? <Pill tone="violet">Needs review</Pill> : 'Counsel') },
    { key: 'status', label: 'Status', width: '100px', cell: (row) => <LabelPill value={WORK_STATUSES[row.status]} />, sort: (row) => WORK_STATUSES[row.status].label },
  ];
  return (
    <TabGrid
      label="Gaps"
      rows={gaps}
      columns={columns}
      defaultSort={{ key: 'severity', direction: 'asc' }}
      empty="No gaps"
      onSelectionChange={(rows) => rows[0] && onSelect(rows[0].elementId)}
      menuItems={(rows) => gapMenu(context.matterId, rows, canEditGaps(context))}
    />
  );
}
