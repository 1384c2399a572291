// The Damages area's list: the lines with their totals, the menu, and the sheets that add, edit
// and remove a line.
import { useQuery } from '@tanstack/react-query';
import { useMemo, useState } from 'react';

import type { AreaContext, AreaListProps } from '../../../shared/viewContext/context';
import { copyText } from '../../../shared/clipboard';
import { countOf } from '../../../shared/format/format';
import type { MenuEntry } from '../../../shared/grid';
import { ListView, useListView } from '../../../shared/listView';
import { readOf } from '../../../shared/readFailed';
import { rowKey } from '../../../shared/rowKey';
import { setApproval } from '../actions';
import { formatAmount, formatCents } from '../amounts';
import { DAMAGE_COLUMNS, type DamageRow } from '../columns';
import { damageTotals, lineAmount, lineCents } from '../damages';
import { DAMAGE_CATEGORIES, damagesQuery, type DamageView } from '../data';
import { AddDamageForm, DeleteDamagesSheet, EditDamageForm, InputsForm } from './DamageForms';
import { DamageInspector } from './DamageInspector';
import { askAbout, canApprove, canEdit } from './damageParts';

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
