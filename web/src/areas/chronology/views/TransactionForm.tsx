// The sheet that adds a transaction or edits one.
import { useState } from 'react';

import { DateInput, Field, FieldGrid, FormSheet, Select, TextArea, TextInput } from '../../../shared/formSheet';
import { addTransaction, editTransaction, type TransactionFields } from '../actions';
import { parseAmountEntry } from '../amounts';
import {
  transactionKindChoices,
  parseCodes,
  TRANSACTION_KINDS,
  TRANSACTION_STATUSES,
  type TransactionKindName,
  type TransactionStatusName,
  type TransactionView,
} from '../data';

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
  const kinds = transactionKindChoices(row?.kind).map((value) => ({ value, label: TRANSACTION_KINDS[value] }));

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
