// The Transactions area's list: the transactions with the sum of a selection, the menu, and the
// sheets that add, edit and delete them.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import type { AreaListProps } from '../../../shared/viewContext/context';
import { copyText } from '../../../shared/clipboard';
import { countOf } from '../../../shared/format/format';
import type { MenuEntry } from '../../../shared/grid';
import { ListView, useListView } from '../../../shared/listView';
import { readOf } from '../../../shared/readFailed';
import { rowKey } from '../../../shared/rowKey';
import { formatCents, sumCents } from '../amounts';
import { TRANSACTION_COLUMNS } from '../columns';
import { TRANSACTION_KINDS, transactionsQuery, type TransactionView } from '../data';
import { DeleteTransactionsSheet } from './DeleteTransactionsSheet';
import { TransactionForm } from './TransactionForm';
import { TransactionInspector } from './TransactionInspector';
import { askAbout, canEdit, longTitle } from './transactionParts';

export function transactionFilterFields(row: TransactionView): Array<string | null> {
  return [row.code, row.purpose, row.senderText, row.receiverText, TRANSACTION_KINDS[row.kind], row.amount, ...row.evidence.map((item) => item.label)];
}

/** "<n> selected · <sum>" for several, "1 selected" for one, else the number shown. */
export function transactionStatus(selected: readonly TransactionView[], shown: number): string {
  if (selected.length > 1) return `${selected.length} selected · ${formatCents(sumCents(selected.map((row) => row.amount)))}`;
  if (selected.length === 1) return '1 selected';
  return countOf(shown, 'item', 'items');
}

type Sheet = { kind: 'add' } | { kind: 'edit'; row: TransactionView } | { kind: 'delete'; rows: TransactionView[] };

export function TransactionsList({ context }: AreaListProps) {
  const { matterId } = context;
  const list = useQuery(transactionsQuery(matterId));
  const view = useListView(list.data?.items ?? NO_TRANSACTIONS, transactionFilterFields, context.inspector);
  const [sheet, setSheet] = useState<Sheet | null>(null);

  const menu = (chosen: TransactionView[]): MenuEntry[] => {
    const entries: MenuEntry[] = [];
    const one = chosen.length === 1 ? chosen[0]! : null;
    if (one && canEdit(context)) entries.push({ label: 'Edit Transaction…', run: () => setSheet({ kind: 'edit', row: one }) });
    if (one) entries.push({ label: 'Ask AI About This', shortcut: '⌘J', run: () => askAbout(context, one) });
    if (entries.length > 0) entries.push('separator');
    entries.push({
      label: chosen.length === 1 ? 'Copy Code' : `Copy ${chosen.length} Codes`,
      run: () => void copyText(chosen.map((row) => row.code).join('\n')),
    });
    if (canEdit(context)) {
      entries.push('separator', {
        label: chosen.length === 1 ? 'Delete Transaction…' : `Delete ${chosen.length} Transactions…`,
        danger: true,
        run: () => setSheet({ kind: 'delete', rows: chosen }),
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
      title="Transactions"
      total={list.data?.total}
      buttons={
        canEdit(context) && (
          <button type="button" className="btn" onClick={() => setSheet({ kind: 'add' })}>
            Add Transaction
          </button>
        )
      }
      grid={{
        label: 'Transactions',
        rowId: rowKey,
        columns: TRANSACTION_COLUMNS,
        defaultSort: DATE_ASC,
        empty: 'No transactions yet',
        menuItems: menu,
        minWidth: 860,
      }}
      open={(row) => ({ kind: 'transaction', id: row.id, title: row.code, longTitle: longTitle(row) })}
      status={transactionStatus}
      inspector={(inspected) => <TransactionInspector context={context} row={inspected} onEdit={() => setSheet({ kind: 'edit', row: inspected })} />}
    >
      {sheet?.kind === 'add' && <TransactionForm matterId={matterId} row={null} onClose={() => setSheet(null)} />}
      {sheet?.kind === 'edit' && <TransactionForm matterId={matterId} row={sheet.row} onClose={() => setSheet(null)} />}
      {sheet?.kind === 'delete' && <DeleteTransactionsSheet matterId={matterId} rows={sheet.rows} onClose={() => setSheet(null)} />}
    </ListView>
  );
}

const NO_TRANSACTIONS: TransactionView[] = [];
const DATE_ASC = { key: 'date', direction: 'asc' } as const;
