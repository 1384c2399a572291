// The Expenses tab: what was spent on the case over a period.
import { useQuery } from '@tanstack/react-query';
import { useEffect, useState } from 'react';

import type { AreaContext } from '../../../shared/viewContext/context';
import { ConfirmSheet } from '../../../shared/formSheet';
import { ListGrid, ListToolbar, type MenuEntry } from '../../../shared/grid';
import { Inspector } from '../../../shared/inspector';
import { useListView } from '../../../shared/listView';
import { countOf } from '../../../shared/format/format';
import { isRead, ReadFailed, readOf } from '../../../shared/readFailed';
import { deleteExpenseAction } from '../actions';
import { codeLabel } from '../codes';
import { expenseColumns } from '../columns';
import { timeQueries } from '../data';
import { formatCents, mayEditExpense, mayRecord, shortDay, type Expense, type Gate } from '../model';
import { lastWeek, PeriodPicker, TimerControl, type Period } from './common';
import { ButtonRow } from './EntryDetail';
import { ExpenseForm } from './ExpenseForm';


// One function for the page's life: the grid keys its rows and their order by it.
const NO_EXPENSES: Expense[] = [];
const expenseId = (row: Expense) => row.id;
const expenseFilterFields = (expense: Expense) => [expense.description, expense.code, codeLabel(expense.code), expense.userName];
export function ExpensesTab({ context, gate }: { context: AreaContext; gate: Gate }) {
  const { matterId } = context;
  const [period, setPeriod] = useState<Period>(lastWeek);
  const [form, setForm] = useState<{ expense?: Expense } | null>(null);
  const [deleting, setDeleting] = useState<Expense | null>(null);
  const expenses = useQuery(timeQueries.expenses(matterId, period.from, period.to));
  const read = readOf(expenses);
  const counting = isRead(read);
  const all = expenses.data ?? NO_EXPENSES;
  const view = useListView(all, expenseFilterFields, context.inspector);
  const { rows, selected } = view;
  const billable = rows.filter((expense) => expense.billable).reduce((sum, expense) => sum + expense.amountCents, 0);

  const { setStatus } = context;
  useEffect(() => {
    if (!counting) setStatus(null);
    else setStatus(selected.length > 0 ? `${selected.length} selected` : `${countOf(rows.length, 'expense')} · ${formatCents(billable)}`);
  }, [setStatus, counting, selected.length, rows.length, billable]);

  const menuItems = (list: Expense[]): MenuEntry[] => {
    const one = list.length === 1 ? list[0]! : null;
    if (!one || !mayEditExpense(gate, one)) return [];
    return [
      { label: 'Edit…', run: () => setForm({ expense: one }) },
      { label: 'Delete…', danger: true, run: () => setDeleting(one) },
    ];
  };
  const { inspected } = view;

  return (
    <div className="time-tab">
      <ListToolbar
        wrapping
        title="Expenses"
        total={counting ? all.length : undefined}
        inspector={{ shown: context.inspector, toggle: context.toggleInspector }}
        filter={{ value: view.filter, onChange: view.setFilter }}
      >
        <PeriodPicker period={period} onChange={setPeriod} />
        <TimerControl matterId={matterId} gate={gate} />
        {mayRecord(gate) && (
          <button type="button" className="btn primary" onClick={() => setForm({})}>
            Add expense
          </button>
        )}
      </ListToolbar>
      <div className="time-body">
        <div className="time-main">
          {read.failed ? (
            <ReadFailed error={read.error} onRetry={read.retry} />
          ) : (
            <ListGrid
              label="Expenses"
              rows={rows}
              rowId={expenseId}
              columns={expenseColumns}
              defaultSort={{ key: 'day', direction: 'desc' }}
              loading={read.loading}
              filtered={view.filtered}
              empty="No expenses in this range"
              onOpen={(expense) => mayEditExpense(gate, expense) && setForm({ expense })}
              menuItems={menuItems}
              onSelectionChange={view.setSelected}
              minWidth={760}
            />
          )}
          {counting && (
            <footer className="time-footer">
              <span className="spacer" />
              <span>Billable {formatCents(billable)}</span>
            </footer>
          )}
        </div>
        {inspected && (
          <div className="time-inspector">
            <Inspector
              title={inspected.description}
              subtitle={`${inspected.userName} · ${shortDay(inspected.day)}`}
              fields={[
                { label: 'Amount', value: formatCents(inspected.amountCents) },
                { label: 'Code', value: codeLabel(inspected.code) ?? '—' },
                { label: 'Billable', value: inspected.billable ? 'Yes' : 'No' },
                { label: 'Status', value: inspected.status === 'EXPORTED' ? 'Billed' : 'Recorded' },
              ]}
              sections={
                mayEditExpense(gate, inspected)
                  ? [
                      {
                        title: 'Actions',
                        content: <ButtonRow buttons={{ edit: () => setForm({ expense: inspected }), remove: () => setDeleting(inspected) }} />,
                      },
                    ]
                  : []
              }
            />
          </div>
        )}
      </div>
      {form && <ExpenseForm matterId={matterId} expense={form.expense} onClose={() => setForm(null)} />}
      {deleting && <DeleteExpense matterId={matterId} expense={deleting} onClose={() => setDeleting(null)} />}
    </div>
  );
}

function DeleteExpense({ matterId, expense, onClose }: { matterId: string; expense: Expense; onClose: () => void }) {
  const [busy, setBusy] = useState(false);
  return (
    <ConfirmSheet
      title={`Delete ${formatCents(expense.amountCents)} expense?`}
      confirmLabel="Delete"
      busy={busy}
      onCancel={onClose}
      onConfirm={() => {
        setBusy(true);
        void deleteExpenseAction(matterId, expense).then((done) => (done ? onClose() : setBusy(false)));
      }}
    >
      <p className="time-confirm selectable">{expense.description}</p>
    </ConfirmSheet>
  );
}
