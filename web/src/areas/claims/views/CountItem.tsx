// A count's own view: its head and its sub-tabs.
import { useQuery } from '@tanstack/react-query';
import { PanelRight } from 'lucide-react';
import { useState } from 'react';

import type { AreaContext, ItemViewProps } from '../../../shared/viewContext/context';
import { SubTabs } from '../../../shared/grid';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { readOf } from '../../../shared/readFailed';
import { ASSESSMENTS } from '../../../service/contract/labels';
import { countName, countQuery, type CountDetailView } from '../data';
import { EditCountForm } from './CountForms';
import { LabelPill, Muted, Panel, Pill } from './parts';
import { askAboutCount, canAsk, canEditCount, type CountTab } from './countParts';
import { ElementInspector } from './CountInspector';
import { CountOverview } from './CountOverview';
import { CountElements } from './CountElements';
import { AllegationsTab } from './CountAllegations';
import { EvidenceTab } from './CountEvidence';
import { WitnessesTab } from './CountWitnesses';
import { GapsTab } from './CountGaps';

export function CountItem({ context, itemId, mode }: ItemViewProps) {
  const number = Number(itemId);
  const detail = useQuery({ ...countQuery(context.matterId, number), enabled: Number.isInteger(number) });
  return (
    <ItemState thing="count" read={readOf(detail)} ready={detail.data !== undefined}>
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
    <div className="list-split">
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
