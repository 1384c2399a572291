// A transaction's item view.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import type { AreaContext, ItemViewProps } from '../../../shared/viewContext/context';
import { NONE } from '../../../shared/format/format';
import { readOf } from '../../../shared/readFailed';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { formatAmount } from '../amounts';
import { TRANSACTION_KINDS, TRANSACTION_STATUSES, transactionQuery, type TransactionView } from '../data';
import { EvidenceChips, LabelPill, linkedSections, Panel, Pill } from './parts';
import { TransactionForm } from './TransactionForm';
import { canEdit, dateLine, longTitle } from './transactionParts';

export function TransactionItem({ context, itemId, mode }: ItemViewProps) {
  const detail = useQuery(transactionQuery(context.matterId, itemId));
  return (
    <ItemState thing="item" read={readOf(detail)} ready={detail.data !== undefined}>
      {() => <TransactionBody context={context} row={detail.data!} mode={mode} />}
    </ItemState>
  );
}

function TransactionBody({ context, row, mode }: { context: AreaContext; row: TransactionView; mode: ItemViewProps['mode'] }) {
  const [editing, setEditing] = useState(false);
  const compact = !canEditIn(mode);
  const links = linkedSections(context, { facts: row.facts, counts: row.counts, people: row.people });
  return (
    <div className="chron-item">
      <header className="chron-item-head">
        <div className="titles">
          <h1 className="selectable">{row.purpose ?? row.code}</h1>
          <div className="chron-pills">
            <Pill>{row.code}</Pill>
            <Pill>{TRANSACTION_KINDS[row.kind]}</Pill>
            <LabelPill value={TRANSACTION_STATUSES[row.status]} />
          </div>
        </div>
        <div className="chron-buttons">
          {!compact && canEdit(context) && (
            <button type="button" className="btn" onClick={() => setEditing(true)}>
              Edit
            </button>
          )}
          <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('transaction', row.id, longTitle(row))} />
        </div>
      </header>
      <div className="chron-item-body">
        <Panel title="Amount">
          <p className="chron-big">{formatAmount(row.amount, row.currency)}</p>
          {dateLine(row) && <p className="chron-muted">{dateLine(row)}</p>}
          <p className="chron-text">
            {row.senderText ?? NONE} → {row.receiverText ?? NONE}
          </p>
          {!compact && (row.bank || row.accountRef) && (
            <p className="chron-muted">
              Bank {row.bank ?? NONE} · {row.accountRef ?? NONE}
            </p>
          )}
          {row.notes && <p className="chron-text">{row.notes}</p>}
        </Panel>
        <Panel title="Evidence" count={row.evidence.length}>
          {row.evidence.length > 0 ? <EvidenceChips context={context} evidence={row.evidence} /> : <p className="chron-muted">None</p>}
        </Panel>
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
      {editing && <TransactionForm matterId={context.matterId} row={row} onClose={() => setEditing(false)} />}
    </div>
  );
}
