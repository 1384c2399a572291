// A contradiction's own view: the two statements with their sources, why they conflict, the other
// reading, and counsel's decision with its buttons.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import type { ContradictionStatus } from '../../../service/contract';
import { CONTRADICTION_STATUSES, SEVERITIES } from '../../../service/contract/labels';
import { NONE } from '../../../shared/format/format';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { readOf } from '../../../shared/readFailed';
import type { AreaContext, ItemViewProps } from '../../../shared/viewContext/context';
import { decideContradiction } from '../actions';
import { contradictionQuery, type ContradictionDetailView } from '../data';
import { DecideForm } from './IssueForms';
import { canResolve, Sources } from './issueParts';
import { contradictionHeading, contradictionTitle, resolvedLine } from './issueText';
import { LabelPill, Muted, Panel, Pill } from './parts';

export function ContradictionItem({ context, itemId, mode }: ItemViewProps) {
  const detail = useQuery(contradictionQuery(context.matterId, itemId));
  return (
    <ItemState thing="contradiction" read={readOf(detail)} ready={detail.data !== undefined}>
      {() => <ContradictionBody context={context} row={detail.data!} mode={mode} />}
    </ItemState>
  );
}

const DECISIONS: ReadonlyArray<[string, ContradictionStatus]> = [
  ['Mark Explained…', 'EXPLAINED'],
  ['Mark Confirmed…', 'CONFIRMED'],
  ['Dismiss…', 'DISMISSED'],
];

function ContradictionBody({ context, row, mode }: { context: AreaContext; row: ContradictionDetailView; mode: ItemViewProps['mode'] }) {
  const [preset, setPreset] = useState<ContradictionStatus | null>(null);
  const compact = !canEditIn(mode);
  return (
    <div className="cl-item">
      <header className="cl-item-head">
        <div className="titles">
          <h1 className="selectable">{contradictionHeading(row)}</h1>
          <div className="cl-pills">
            <LabelPill value={CONTRADICTION_STATUSES[row.status]} />
            <LabelPill value={SEVERITIES[row.severity]} />
            {row.foundByAgent && <Pill tone="violet">Found by agent</Pill>}
            {row.facts.map((fact) => (
              <button key={fact.id} type="button" className="cl-chip" onClick={() => context.openItem('fact', fact.id, `Fact ${fact.number}`)}>
                Fact {fact.number}
              </button>
            ))}
          </div>
        </div>
        <div className="cl-actions">
          <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('contradiction', row.id, contradictionTitle(row))} />
        </div>
      </header>
      <div className="cl-item-body">
        <div className="cl-panels">
          <Panel title="Statement A">
            <p className="cl-quote">“{row.statementA}”</p>
            <Sources context={context} sources={row.sourcesA} />
          </Panel>
          <Panel title="Statement B">
            <p className="cl-quote">“{row.statementB}”</p>
            <Sources context={context} sources={row.sourcesB} />
          </Panel>
          <Panel title="Why they conflict">
            <p className="cl-statement">{row.whyConflict}</p>
          </Panel>
          <Panel title="Another reading">
            {row.innocentExplanation ? <p className="cl-statement">{row.innocentExplanation}</p> : <Muted>None offered</Muted>}
          </Panel>
          <Panel title="Counsel">
            {row.status === 'OPEN' ? (
              <Muted>Not decided</Muted>
            ) : (
              <>
                <LabelPill value={CONTRADICTION_STATUSES[row.status]} />
                <Muted>{resolvedLine(row) ?? NONE}</Muted>
                {row.attorneyNote && <p className="cl-statement">{row.attorneyNote}</p>}
              </>
            )}
            {!compact && canResolve(context) && (
              <div className="cl-actions" style={{ justifyContent: 'flex-start', marginTop: 8 }}>
                {DECISIONS.map(([label, status]) => (
                  <button key={status} type="button" className="btn" disabled={row.status === status} onClick={() => setPreset(status)}>
                    {label}
                  </button>
                ))}
                {row.status !== 'OPEN' && (
                  <button type="button" className="btn" onClick={() => void decideContradiction(context.matterId, row, 'OPEN', null)}>
                    Reopen
                  </button>
                )}
              </div>
            )}
          </Panel>
        </div>
      </div>
      {preset && <DecideForm matterId={context.matterId} contradiction={row} preset={preset} onClose={() => setPreset(null)} />}
    </div>
  );
}
