// The inspector beside the Transactions list: the transaction's figures, its parties and what it
// is linked to.
import { Banknote } from 'lucide-react';

import type { AreaContext } from '../../../shared/viewContext/context';
import { Inspector } from '../../../shared/inspector';
import { formatAmount } from '../amounts';
import { TRANSACTION_KINDS, TRANSACTION_STATUSES, type TransactionView } from '../data';
import { LabelPill, linkedSections } from './parts';
import { canEdit, dateLine } from './transactionParts';

export function TransactionInspector({ context, row, onEdit }: { context: AreaContext; row: TransactionView; onEdit: () => void }) {
  return (
    <Inspector
      icon={Banknote}
      title={row.purpose ?? row.code}
      subtitle={`${row.code} · ${TRANSACTION_KINDS[row.kind]}`}
      fields={[
        { label: 'Amount', value: formatAmount(row.amount, row.currency) },
        { label: 'Date', value: dateLine(row) },
        { label: 'From', value: row.senderText },
        { label: 'To', value: row.receiverText },
        { label: 'Bank', value: row.bank },
        { label: 'Account', value: row.accountRef },
        { label: 'Status', value: <LabelPill value={TRANSACTION_STATUSES[row.status]} /> },
      ]}
      sections={[
        ...(canEdit(context)
          ? [{ title: 'Actions', content: <div className="chron-buttons"><button type="button" className="btn" onClick={onEdit}>Edit</button></div> }]
          : []),
        ...(row.notes ? [{ title: 'Notes', content: <p className="chron-text">{row.notes}</p> }] : []),
        ...linkedSections(context, { evidence: row.evidence, facts: row.facts, counts: row.counts, people: row.people }),
      ]}
    />
  );
}
