// What the Transactions list, its inspector and a transaction's item view share: who may edit,
// a transaction's names, the AI question about it and its date line.
import type { AreaContext } from '../../../shared/viewContext/context';
import { NONE } from '../../../shared/format/format';
import { formatAmount } from '../amounts';
import { dayText, TRANSACTION_KINDS, type TransactionView } from '../data';

export const canEdit = (context: AreaContext) => context.can('transaction.edit') && !context.readOnly;
const typeOrPurpose = (row: TransactionView) => row.purpose ?? TRANSACTION_KINDS[row.kind];
export const longTitle = (row: TransactionView) => `${row.code} · ${typeOrPurpose(row)}`;

export function askAbout(context: AreaContext, row: TransactionView): void {
  const focus = row.evidence[0] ? { evidenceId: row.evidence[0].id, label: row.code } : null;
  context.askAi(`What does the record show about ${row.code}, ${typeOrPurpose(row)} (${formatAmount(row.amount, row.currency)})?`, focus);
}

export function dateLine(row: TransactionView): string | null {
  const day = dayText(row.occurredAt);
  if (!day && !row.dateNote) return null;
  return [day ?? NONE, row.dateNote].filter(Boolean).join(' · ');
}
