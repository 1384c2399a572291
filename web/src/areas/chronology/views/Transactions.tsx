// The Transactions area: the list with the sum of a selection, the inspector, the item view,
// the form and the delete confirmation.
import { useQuery } from '@tanstack/react-query';
import { Banknote } from 'lucide-react';
import { useState } from 'react';

import type { AreaContext, AreaListProps, ItemViewProps } from '../../../shared/viewContext/context';
import { copyText } from '../../../shared/clipboard';
import { countOf, NONE } from '../../../shared/format/format';
import { ConfirmSheet, DateInput, Field, FieldGrid, FormSheet, Select, TextArea, TextInput } from '../../../shared/formSheet';
import type { MenuEntry } from '../../../shared/grid';
import { Inspector } from '../../../shared/inspector';
import { ListView, useListView } from '../../../shared/listView';
import { readOf } from '../../../shared/readFailed';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { rowKey } from '../../../shared/rowKey';
import { addTransaction, deleteTransactions, editTransaction, type TransactionFields } from '../actions';
import { formatAmount, formatCents, parseAmountEntry, sumCents } from '../amounts';
import { TRANSACTION_COLUMNS } from '../columns';
import {
  dayText,
  isSampleBackend,
  LIVE_TRANSACTION_KINDS,
  linkCount,
  parseCodes,
  TRANSACTION_KINDS,
  TRANSACTION_STATUSES,
  transactionLinks,
  transactionQuery,
  transactionsQuery,
  type TransactionKindName,
  type TransactionStatusName,
  type TransactionView,
} from '../data';
import { EvidenceChips, LabelPill, linkedSections, Panel, Pill } from './parts';


const canEdit = (context: AreaContext) => context.can('transaction.edit') && !context.readOnly;
const typeOrPurpose = (row: TransactionView) => row.purpose ?? TRANSACTION_KINDS[row.kind];
const longTitle = (row: TransactionView) => `${row.code} · ${typeOrPurpose(row)}`;

export function transactionFilterFields(row: TransactionView): Array<string | null> {
  return [row.code, row.purpose, row.senderText, row.receiverText, TRANSACTION_KINDS[row.kind], row.amount, ...row.evidence.map((item) => item.label)];
}

/** "<n> selected · <sum>" for several, "1 selected" for one, else the number shown. */
export function transactionStatus(selected: readonly TransactionView[], shown: number): string {
  if (selected.length > 1) return `${selected.length} selected · ${formatCents(sumCents(selected.map((row) => row.amount)))}`;
  if (selected.length === 1) return '1 selected';
  return countOf(shown, 'item', 'items');
}

function askAbout(context: AreaContext, row: TransactionView): void {
  const focus = row.evidence[0] ? { evidenceId: row.evidence[0].id, label: row.code } : null;
  context.askAi(`What does the record show about ${row.code}, ${typeOrPurpose(row)} (${formatAmount(row.amount, row.currency)})?`, focus);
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

function dateLine(row: TransactionView): string | null {
  const day = dayText(row.occurredAt);
  if (!day && !row.dateNote) return null;
  return [day ?? NONE, row.dateNote].filter(Boolean).join(' · ');
}

function TransactionInspector({ context, row, onEdit }: { context: AreaContext; row: TransactionView; onEdit: () => void }) {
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

interface Draft {
  purpose: string;
  amount: string;
  currency: string;
  kind: TransactionKindName;
  status: TransactionStatusName;
  occurredAt: string;
  dateNote: string;
  senderText: string;
  receiverText: string;
  bank: string;
  accountRef: string;
  evidence: string;
  notes: string;
}

function draftOf(row: TransactionView | null): Draft {
  return {
    purpose: row?.purpose ?? '',
    amount: row?.amount ?? '',
    currency: row?.currency ?? 'USD',
    kind: row?.kind ?? 'FIAT_WIRE',
    status: row?.status ?? 'UNVERIFIED',
    occurredAt: row?.occurredAt ?? '',
    dateNote: row?.dateNote ?? '',
    senderText: row?.senderText ?? '',
    receiverText: row?.receiverText ?? '',
    bank: row?.bank ?? '',
    accountRef: row?.accountRef ?? '',
    evidence: row ? row.evidence.map((item) => item.label).join(', ') : '',
    notes: row?.notes ?? '',
  };
}

const STATUS_OPTIONS = (Object.keys(TRANSACTION_STATUSES) as TransactionStatusName[]).map((value) => ({
  value,
  label: TRANSACTION_STATUSES[value].label,
}));

export function TransactionForm({ matterId, row, onClose }: { matterId: string; row: TransactionView | null; onClose: () => void }) {
  const [draft, setDraft] = useState<Draft>(() => draftOf(row));
  const set = <K extends keyof Draft>(field: K) => (event: { target: { value: string } }) =>
    setDraft((was) => ({ ...was, [field]: event.target.value as Draft[K] }));
  const amount = parseAmountEntry(draft.amount);
  const canSave = amount.ok && (amount.value !== null || draft.purpose.trim() !== '');
  const kinds = (isSampleBackend() ? (Object.keys(TRANSACTION_KINDS) as TransactionKindName[]) : LIVE_TRANSACTION_KINDS)
    .concat(row && !LIVE_TRANSACTION_KINDS.includes(row.kind) && !isSampleBackend() ? [row.kind] : [])
    .map((value) => ({ value, label: TRANSACTION_KINDS[value] }));

  const submit = () => {
    if (!amount.ok) return Promise.resolve(false);
    const fields: TransactionFields = {
      kind: draft.kind,
      status: draft.status,
      occurredAt: draft.occurredAt || null,
      dateNote: draft.dateNote,
      amount: amount.value,
      currency: draft.currency.trim().toUpperCase() || null,
      senderText: draft.senderText,
      receiverText: draft.receiverText,
      bank: draft.bank,
      accountRef: draft.accountRef,
      purpose: draft.purpose,
      notes: draft.notes,
      evidenceCodes: parseCodes(draft.evidence),
    };
    return row ? editTransaction(matterId, row, fields) : addTransaction(matterId, fields);
  };

  return (
    <FormSheet
      title={row ? `Edit ${row.code}` : 'Add Transaction'}
      submitLabel={row ? 'Save' : 'Add'}
      width={620}
      canSubmit={canSave}
      onClose={onClose}
      onSubmit={submit}
    >
      <FieldGrid>
        <Field label="Description" wide>
          <TextInput value={draft.purpose} onChange={set('purpose')} autoFocus />
        </Field>
        <Field label="Amount" hint="Exact to the cent." error={amount.ok ? undefined : 'Not an amount to the cent.'}>
          <TextInput mono value={draft.amount} placeholder="0.00" aria-invalid={!amount.ok} onChange={set('amount')} />
        </Field>
        <Field label="Currency">
          <TextInput value={draft.currency} maxLength={20} onChange={set('currency')} />
        </Field>
        <Field label="Type">
          <Select options={kinds} value={draft.kind} onChange={set('kind')} />
        </Field>
        <Field label="Status">
          <Select options={STATUS_OPTIONS} value={draft.status} onChange={set('status')} />
        </Field>
        <Field label="Date">
          <DateInput value={draft.occurredAt} onChange={set('occurredAt')} />
        </Field>
        <Field label="Date note">
          <TextInput value={draft.dateNote} placeholder="Due date" onChange={set('dateNote')} />
        </Field>
        <Field label="From">
          <TextInput value={draft.senderText} onChange={set('senderText')} />
        </Field>
        <Field label="To">
          <TextInput value={draft.receiverText} onChange={set('receiverText')} />
        </Field>
        <Field label="Bank">
          <TextInput value={draft.bank} onChange={set('bank')} />
        </Field>
        <Field label="Account">
          <TextInput value={draft.accountRef} onChange={set('accountRef')} />
        </Field>
        <Field label="Evidence" wide hint="Evidence codes, separated by commas.">
          <TextInput mono value={draft.evidence} onChange={set('evidence')} />
        </Field>
        <Field label="Notes" wide>
          <TextArea rows={3} value={draft.notes} onChange={set('notes')} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

function DeleteTransactionsSheet({ matterId, rows, onClose }: { matterId: string; rows: TransactionView[]; onClose: () => void }) {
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
