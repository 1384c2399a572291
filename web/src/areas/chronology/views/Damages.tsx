// The Damages area: the list with its totals, the inspector (calculation, approval), the item
// view with its computation, and the sheets.
import { useQuery } from '@tanstack/react-query';
import { Gavel } from 'lucide-react';
import { useMemo, useState } from 'react';

import type { AreaContext, AreaListProps, ItemViewProps } from '../../../shared/viewContext/context';
import { copyText } from '../../../shared/clipboard';
import { countOf, NONE } from '../../../shared/format/format';
import { Checkbox } from '../../../shared/formSheet';
import type { MenuEntry } from '../../../shared/grid';
import { Inspector } from '../../../shared/inspector';
import { ListView, useListView } from '../../../shared/listView';
import { readOf } from '../../../shared/readFailed';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { rowKey } from '../../../shared/rowKey';
import { setApproval, applyCalculatedFigure } from '../actions';
import { formatAmount, formatCents, formatInputValue } from '../amounts';
import { DAMAGE_COLUMNS, type DamageRow } from '../columns';
import { baseCents, calculated, damageTotals, differs, lineAmount, lineCents } from '../damages';
import { countName, DAMAGE_CATEGORIES, damageQuery, damagesQuery, type DamageInput, type DamageView } from '../data';
import { AddDamageForm, DeleteDamagesSheet, EditDamageForm, InputsForm } from './DamageForms';
import { EvidenceChips, linkedSections, Panel, Pill } from './parts';

const formatInputValueOf = (input: DamageInput) => formatInputValue(input.value, input.unit);
const canEdit = (context: AreaContext) => context.can('damages.edit') && !context.readOnly;
const canApprove = (context: AreaContext) => context.can('damages.approve') && !context.readOnly;

export function toRows(lines: readonly DamageView[]): DamageRow[] {
  return lines.map((line) => ({ ...line, amount: lineAmount(line, lines), cents: lineCents(line, lines) }));
}

export function damageFilterFields(row: DamageView): Array<string | null> {
  return [row.code, row.theory, row.calculation, row.formula, DAMAGE_CATEGORIES[row.category], ...row.evidence.map((item) => item.label)];
}

/** "<n> selected · <sum of those not computed>", "1 selected", else the number shown. */
export function damageStatus(selected: readonly DamageRow[], shown: number): string {
  if (selected.length > 1) {
    const sum = selected.filter((row) => !row.computed).reduce((total, row) => total + (row.cents ?? 0), 0);
    return `${selected.length} selected · ${formatCents(sum)}`;
  }
  if (selected.length === 1) return '1 selected';
  return countOf(shown, 'item', 'items');
}

function askAbout(context: AreaContext, row: DamageRow): void {
  const count = row.counts[0];
  const focus = count ? { countId: String(count.number), label: row.code } : null;
  context.askAi(`How well supported is ${row.code}, ${row.theory} (${formatAmount(row.amount, row.currency)})? What is missing for disclosure?`, focus);
}

/** Whether the user may delete every one of the lines. */
function mayDelete(context: AreaContext, lines: readonly DamageView[]): boolean {
  if (context.readOnly) return false;
  return lines.every((line) => (line.attorneyApproved ? context.can('damages.approve') : context.can('damages.edit')));
}

type Sheet =
  | { kind: 'add' }
  | { kind: 'edit'; line: DamageView }
  | { kind: 'inputs'; line: DamageView }
  | { kind: 'delete'; lines: DamageView[] };

export function DamagesList({ context }: AreaListProps) {
  const { matterId } = context;
  const list = useQuery(damagesQuery(matterId));
  const lines = useMemo(() => list.data?.items ?? [], [list.data]);
  const all = useMemo(() => toRows(lines), [lines]);
  const view = useListView(all, damageFilterFields, context.inspector);
  const [sheet, setSheet] = useState<Sheet | null>(null);
  const totals = useMemo(() => damageTotals(lines), [lines]);

  const menu = (chosen: DamageRow[]): MenuEntry[] => {
    const entries: MenuEntry[] = [];
    const one = chosen.length === 1 ? chosen[0]! : null;
    if (one) {
      if (canEdit(context)) {
        entries.push({ label: 'Edit Item…', run: () => setSheet({ kind: 'edit', line: one }) });
        if (!one.computed) entries.push({ label: 'Edit Inputs…', run: () => setSheet({ kind: 'inputs', line: one }) });
      }
      if (canApprove(context)) {
        entries.push({
          label: one.attorneyApproved ? 'Withdraw Approval' : 'Approve Figure',
          run: () => void setApproval(matterId, one, !one.attorneyApproved, one.disclosureReady),
        });
      }
      entries.push({ label: 'Ask AI About This', shortcut: '⌘J', run: () => askAbout(context, one) });
      entries.push('separator');
    }
    entries.push({
      label: 'Copy',
      run: () => void copyText(chosen.map((row) => `${row.code}\t${row.theory}\t${formatAmount(row.amount, row.currency)}`).join('\n')),
    });
    if (mayDelete(context, chosen)) {
      entries.push('separator', {
        label: chosen.length === 1 ? 'Delete Item…' : `Delete ${chosen.length} Items…`,
        danger: true,
        run: () => setSheet({ kind: 'delete', lines: chosen }),
      });
    }
    return entries;
  };

  return (
    <ListView
      host={context}
      view={view}
      read={readOf(list)}
      className="chron-view"
      wrapping
      title="Damages"
      total={list.data?.total}
      buttons={
        canEdit(context) && (
          <button type="button" className="btn" onClick={() => setSheet({ kind: 'add' })}>
            Add Item
          </button>
        )
      }
      grid={{
        label: 'Damages',
        rowId: rowKey,
        columns: DAMAGE_COLUMNS,
        defaultSort: CODE_ASC,
        empty: 'No damages yet',
        menuItems: menu,
        minWidth: 820,
      }}
      open={(row) => ({ kind: 'damage', id: row.id, title: row.code, longTitle: `${row.code} · ${row.theory}` })}
      status={damageStatus}
      inspector={(inspected) => (
        <DamageInspector
          context={context}
          line={inspected}
          lines={lines}
          onEdit={() => setSheet({ kind: 'edit', line: inspected })}
          onInputs={() => setSheet({ kind: 'inputs', line: inspected })}
        />
      )}
      footer={
        lines.length > 0 && (
          <div className="chron-totals" aria-label="Totals">
            {totals.map((row, at) => (
              <div key={at} style={{ display: 'contents' }}>
                <span className={row.strong ? 'strong' : undefined}>{row.label}</span>
                <span className={row.strong ? 'amount strong' : 'amount'}>{row.addition ? `+${formatCents(row.cents)}` : formatCents(row.cents)}</span>
              </div>
            ))}
          </div>
        )
      }
    >
      {sheet?.kind === 'add' && <AddDamageForm matterId={matterId} lines={lines} onClose={() => setSheet(null)} />}
      {sheet?.kind === 'edit' && <EditDamageForm matterId={matterId} line={sheet.line} lines={lines} onClose={() => setSheet(null)} />}
      {sheet?.kind === 'inputs' && <InputsForm matterId={matterId} line={sheet.line} onClose={() => setSheet(null)} />}
      {sheet?.kind === 'delete' && <DeleteDamagesSheet matterId={matterId} lines={sheet.lines} all={lines} onClose={() => setSheet(null)} />}
    </ListView>
  );
}

const CODE_ASC = { key: 'code', direction: 'asc' } as const;

function StatusPills({ line }: { line: DamageView }) {
  return (
    <>
      {line.computed && <Pill tone="violet">Computed</Pill>}
      {line.attorneyApproved && <Pill tone="green">Attorney approved</Pill>}
      {line.disclosureReady && <Pill tone="brand">Disclosure ready</Pill>}
      {line.expertNeeded && <Pill tone="amber">Expert</Pill>}
    </>
  );
}

/** "Calculated": the value, or "—" with the reason as tooltip; "Differs" and "Use" when it is not the claim. */
function Calculated({ context, line }: { context: AreaContext; line: DamageView }) {
  const result = calculated(line);
  if (!result) return null;
  if (!result.ok) return <span title={result.reason}>{NONE}</span>;
  return (
    <span className="chron-buttons">
      <span className="chron-num">{formatAmount(result.value, line.currency)}</span>
      {differs(line) && <Pill tone="amber">Differs</Pill>}
      {differs(line) && canEdit(context) && (
        <button type="button" className="btn" onClick={() => void applyCalculatedFigure(context.matterId, line, result.value)}>
          Use
        </button>
      )}
    </span>
  );
}

function rangeText(line: DamageView): string | null {
  if (!line.amountMin && !line.amountMax) return null;
  return `${formatAmount(line.amountMin, line.currency)} – ${formatAmount(line.amountMax, line.currency)}`;
}

function Approval({ context, line }: { context: AreaContext; line: DamageView }) {
  return (
    <div className="chron-checks column">
      <Checkbox
        label="Attorney approved"
        checked={line.attorneyApproved}
        onChange={(e) => void setApproval(context.matterId, line, e.target.checked, line.disclosureReady)}
      />
      <Checkbox
        label="Disclosure ready"
        checked={line.disclosureReady}
        onChange={(e) => void setApproval(context.matterId, line, line.attorneyApproved, e.target.checked)}
      />
    </div>
  );
}

function DamageInspector({
  context,
  line,
  lines,
  onEdit,
  onInputs,
}: {
  context: AreaContext;
  line: DamageRow;
  lines: readonly DamageView[];
  onEdit: () => void;
  onInputs: () => void;
}) {
  const hasCalculation = calculated(line) !== null;
  return (
    <Inspector
      icon={Gavel}
      title={line.theory}
      subtitle={`${line.code} · ${DAMAGE_CATEGORIES[line.category]}`}
      fields={[
        { label: 'Amount', value: formatAmount(lineAmount(line, lines), line.currency) },
        { label: 'Calculated', value: hasCalculation ? <Calculated context={context} line={line} /> : null },
        { label: 'Range', value: rangeText(line) },
        { label: 'Claimant', value: line.claimantText },
        { label: 'Basis', value: line.calculation },
        { label: 'Formula', value: line.formula ? <span className="chron-formula">{line.formula}</span> : null },
        { label: 'Notes', value: line.notes },
      ]}
      sections={[
        {
          title: 'Item',
          content: (
            <div className="chron-buttons">
              <div className="chron-pills">
                <StatusPills line={line} />
              </div>
              <button type="button" className="btn" onClick={() => askAbout(context, line)}>
                Ask AI
              </button>
              {canEdit(context) && !line.computed && (
                <button type="button" className="btn" onClick={onInputs}>
                  Inputs
                </button>
              )}
              {canEdit(context) && (
                <button type="button" className="btn" onClick={onEdit}>
                  Edit
                </button>
              )}
            </div>
          ),
        },
        ...(line.inputs.length > 0
          ? [
              {
                title: 'Inputs',
                count: line.inputs.length,
                content: (
                  <ul className="chron-list">
                    {line.inputs.map((input) => (
                      <li key={input.ordinal}>
                        <span>{input.label}</span>
                        <span className="detail chron-num">{formatInputValueOf(input)}</span>
                      </li>
                    ))}
                  </ul>
                ),
              },
            ]
          : []),
        ...(context.can('damages.approve') && !context.readOnly ? [{ title: 'Approval', content: <Approval context={context} line={line} /> }] : []),
        ...linkedSections(context, { evidence: line.evidence, counts: line.counts, people: line.witnesses, peopleTitle: 'Witnesses' }),
      ]}
    />
  );
}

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

