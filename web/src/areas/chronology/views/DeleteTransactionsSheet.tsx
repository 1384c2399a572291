// The confirmation that deletes the chosen transactions.
import { useState } from 'react';

import { ConfirmSheet } from '../../../shared/formSheet';
import { deleteTransactions } from '../actions';
import { formatAmount } from '../amounts';
import { linkCount, transactionLinks, type TransactionView } from '../data';

export function DeleteTransactionsSheet({ matterId, rows, onClose }: { matterId: string; rows: TransactionView[]; onClose: () => void }) {
  const [busy, setBusy] = useState(false);
  return (
    <ConfirmSheet
      title={rows.length === 1 ? `Delete ${rows[0]!.code}?` : `Delete ${rows.length} transactions?`}
      confirmLabel="Delete"
      busy={busy}
      onCancel={onClose}
      onConfirm={() => {
        setBusy(true);
        void deleteTransactions(matterId, rows).finally(onClose);
      }}
    >
      <div className="chron-confirm">
        <ul className="chron-list">
          {rows.map((row) => (
            <li key={row.id}>
              {row.code} · {formatAmount(row.amount, row.currency)}
            </li>
          ))}
        </ul>
        <p className="chron-muted">{linkCount(transactionLinks(rows))} removed · linked records kept</p>
      </div>
    </ConfirmSheet>
  );
}
