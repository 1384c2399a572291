// "Add Expense" and "Edit Expense".
import { z } from 'zod';

import { Checkbox, DateInput, Field, FieldGrid, FormSheet, Select, TextInput } from '../../../shared/formSheet';
import { useFormDraft } from '../../../shared/formSheet/useFormDraft';
import { addExpenseAction, editExpenseAction } from '../actions';
import { codeOptions, EXPENSE_CODES } from '../codes';
import { dollarsToCents, plainCents, type Expense } from '../model';
import { today } from './common';

const ExpenseDraft = z.object({
  description: z.string().trim().min(1, 'Describe the expense.'),
  day: z.string().regex(/^\d{4}-\d{2}-\d{2}$/, 'Choose a date.'),
  amount: z.string().refine((value) => (dollarsToCents(value) ?? 0) > 0, 'Enter an amount above 0.'),
  code: z.string(),
  billable: z.boolean(),
});
type ExpenseDraft = z.input<typeof ExpenseDraft>;

export function ExpenseForm({ matterId, expense, onClose }: { matterId: string; expense?: Expense; onClose: () => void }) {
  const draft = useFormDraft(ExpenseDraft, {
    description: expense?.description ?? '',
    day: expense?.day ?? today(),
    amount: expense ? plainCents(expense.amountCents) : '',
    code: expense?.code ?? '',
    billable: expense?.billable ?? true,
  });
  const { values, set, errors } = draft;
  const send = (body: ExpenseDraft) => {
    const fields = {
      day: body.day,
      amountCents: dollarsToCents(body.amount)!,
      description: body.description.trim(),
      code: body.code || null,
      billable: body.billable,
    };
    return expense ? editExpenseAction(matterId, expense, fields) : addExpenseAction(matterId, fields);
  };
  return (
    <FormSheet
      title={expense ? 'Edit Expense' : 'Add Expense'}
      submitLabel={expense ? 'Save' : 'Add'}
      onClose={onClose}
      onSubmit={() => draft.submit(send)}
    >
      <FieldGrid>
        <Field label="Description" wide error={errors.description}>
          <TextInput value={values.description} autoFocus onChange={(event) => set('description', event.target.value)} />
        </Field>
        <Field label="Date" error={errors.day}>
          <DateInput value={values.day} onChange={(event) => set('day', event.target.value)} />
        </Field>
        <Field label="Amount" error={errors.amount}>
          <TextInput
            inputMode="decimal"
            placeholder="0.00"
            value={values.amount}
            onChange={(event) => set('amount', event.target.value.replace(/[^0-9.]/g, ''))}
          />
        </Field>
        <Field label="Expense code">
          <Select value={values.code} options={codeOptions(EXPENSE_CODES)} onChange={(event) => set('code', event.target.value)} />
        </Field>
        <Field label="Billing">
          <Checkbox label="Billable" checked={values.billable} onChange={(event) => set('billable', event.target.checked)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}
