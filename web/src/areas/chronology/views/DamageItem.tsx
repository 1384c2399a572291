// A damage line's item view: its computation, its inputs and its approval.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import type { AreaContext, ItemViewProps } from '../../../shared/viewContext/context';
import { NONE } from '../../../shared/format/format';
import { readOf } from '../../../shared/readFailed';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { formatAmount, formatCents } from '../amounts';
import { baseCents, calculated, lineAmount, lineCents } from '../damages';
import { countName, DAMAGE_CATEGORIES, damageQuery, damagesQuery, type DamageView } from '../data';
import { EditDamageForm, InputsForm } from './DamageForms';
import { EvidenceChips, linkedSections, Panel, Pill } from './parts';
import { askAbout, Calculated, canEdit, formatInputValueOf, rangeText, StatusPills } from './damageParts';

export function DamageItem({ context, itemId, mode }: ItemViewProps) {
  const detail = useQuery(damageQuery(context.matterId, itemId));
  const list = useQuery(damagesQuery(context.matterId));
  return (
    <ItemState thing="item" read={readOf(detail)} ready={detail.data !== undefined}>
      {() => <DamageBody context={context} line={detail.data!} lines={list.data?.items ?? [detail.data!]} mode={mode} />}
    </ItemState>
  );
}

function DamageBody({ context, line, lines, mode }: { context: AreaContext; line: DamageView; lines: readonly DamageView[]; mode: ItemViewProps['mode'] }) {
  const [sheet, setSheet] = useState<'edit' | 'inputs' | null>(null);
  const compact = !canEditIn(mode);
  const hasCalculation = calculated(line) !== null;
  const applied = line.computed ? lines.filter((other) => line.computed!.of.includes(other.id) && !other.computed) : [];
  const links = linkedSections(context, { evidence: line.evidence, people: line.witnesses, peopleTitle: 'Witnesses' });
  return (
    <div className="chron-item">
      <header className="chron-item-head">
        <div className="titles">
          <h1 className="selectable">{line.theory}</h1>
          <div className="chron-pills">
            <Pill>{line.code}</Pill>
            <Pill>{DAMAGE_CATEGORIES[line.category]}</Pill>
            {line.counts.map((count) => (
              <Pill key={count.number} tone="violet">
                {countName(count.number)}
              </Pill>
            ))}
            <StatusPills line={line} />
          </div>
        </div>
        <div className="chron-buttons">
          {!compact && (
            <button type="button" className="btn" onClick={() => askAbout(context, { ...line, amount: lineAmount(line, lines), cents: lineCents(line, lines) })}>
              Ask AI
            </button>
          )}
          {!compact && canEdit(context) && !line.computed && (
            <button type="button" className="btn" onClick={() => setSheet('inputs')}>
              Inputs
            </button>
          )}
          {!compact && canEdit(context) && (
            <button type="button" className="btn" onClick={() => setSheet('edit')}>
              Edit
            </button>
          )}
          <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('damage', line.id, `${line.code} · ${line.theory}`)} />
        </div>
      </header>
      <div className="chron-item-body">
        <Panel title="Amount">
          <p className="chron-big">{formatAmount(lineAmount(line, lines), line.currency)}</p>
          {rangeText(line) && <p className="chron-muted">Range {rangeText(line)}</p>}
          {hasCalculation && (
            <p className="chron-muted">
              Calculated <Calculated context={context} line={line} />
            </p>
          )}
          {line.calculation && <p className="chron-text">{line.calculation}</p>}
          {line.formula && <p className="chron-formula">{line.formula}</p>}
        </Panel>
        {line.computed && (
          <Panel title="Computation">
            <table className="chron-table">
              <tbody>
                {applied.map((other) => (
                  <tr key={other.id}>
                    <td>{other.code}</td>
                    <td>{other.theory}</td>
                    <td className="amount">{formatAmount(other.amountClaimed, other.currency)}</td>
                  </tr>
                ))}
              </tbody>
              <tfoot>
                <tr>
                  <td colSpan={2}>
                    {line.computed.multiplier} × {formatCents(baseCents(line, lines))}
                  </td>
                  <td className="amount">{formatAmount(lineAmount(line, lines), line.currency)}</td>
                </tr>
              </tfoot>
            </table>
          </Panel>
        )}
        <Panel title="Inputs" count={line.inputs.length}>
          {line.inputs.length === 0 ? (
            <p className="chron-muted">{NONE}</p>
          ) : (
            <table className="chron-table">
              <thead>
                <tr>
                  <th>Input</th>
                  <th>Value</th>
                  {!compact && <th>Source</th>}
                </tr>
              </thead>
              <tbody>
                {line.inputs.map((input) => (
                  <tr key={input.ordinal}>
                    <td>
                      {input.label}
                      {input.note ? ` · ${input.note}` : ''}
                    </td>
                    <td className="chron-num">{formatInputValueOf(input)}</td>
                    {!compact && <td>{input.evidence ? <EvidenceChips context={context} evidence={[input.evidence]} /> : NONE}</td>}
                  </tr>
                ))}
              </tbody>
            </table>
          )}
        </Panel>
        {!compact && line.assumptions && (
          <Panel title="Assumptions">
            <p className="chron-text">{line.assumptions}</p>
          </Panel>
        )}
        {!compact && line.notes && (
          <Panel title="Notes">
            <p className="chron-text">{line.notes}</p>
          </Panel>
        )}
        {!compact && links.length > 0 && (
          <Panel title="Linked to">
            {links.map((section) => (
              <div key={section.title}>
                <p className="chron-muted">{section.title}</p>
                {section.content}
              </div>
            ))}
          </Panel>
        )}
      </div>
      {sheet === 'edit' && <EditDamageForm matterId={context.matterId} line={line} lines={lines} onClose={() => setSheet(null)} />}
      {sheet === 'inputs' && <InputsForm matterId={context.matterId} line={line} onClose={() => setSheet(null)} />}
    </div>
  );
}
