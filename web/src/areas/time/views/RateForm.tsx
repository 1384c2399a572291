// "Set Rate" and "Edit Rate".
import { z } from 'zod';

import { DateInput, Field, FieldGrid, FormSheet, Select, TextInput } from '../../../shared/formSheet';
import { useFormDraft } from '../../../shared/formSheet/useFormDraft';
import { changeRateAction, setRateAction } from '../actions';
import { ratesFixWhoAndWhere } from '../data';
import { dollarsToCents, plainCents, type Rate, type TimePerson } from '../model';
import { today } from './common';

export const MAX_RATE_CENTS = 500_000;

const RateDraft = z.object({
  rate: z.string().refine((value) => {
    const cents = dollarsToCents(value);
    return cents !== null && cents > 0 && cents <= MAX_RATE_CENTS;
  }, 'Above 0 and at most $5,000.00 an hour.'),
  effectiveFrom: z.string().regex(/^\d{4}-\d{2}-\d{2}$/, 'Choose a date.'),
  userId: z.string(),
  applies: z.enum(['case', 'every']),
  note: z.string(),
});
type RateDraft = z.input<typeof RateDraft>;

export interface RateFormProps {
  matterId: string;
  rate?: Rate;
  people: readonly TimePerson[];
  onClose: () => void;
}

export function RateForm({ matterId, rate, people, onClose }: RateFormProps) {
  const draft = useFormDraft(RateDraft, {
    rate: rate ? plainCents(rate.centsPerHour) : '',
    effectiveFrom: rate ? rate.effectiveFrom.slice(0, 10) : today(),
    userId: rate?.userId ?? '',
    applies: rate?.matterId ? 'case' : 'every',
    note: rate?.note ?? '',
  });
  const { values, set, errors } = draft;
  const whoAndWhere = !(rate && ratesFixWhoAndWhere());
  const send = (body: RateDraft) => {
    const fields = {
      userId: body.userId || null,
      matterId: body.applies === 'case' ? matterId : null,
      centsPerHour: dollarsToCents(body.rate)!,
      effectiveFrom: body.effectiveFrom,
      note: body.note.trim() || null,
    };
    return rate ? changeRateAction(matterId, rate, fields) : setRateAction(matterId, fields);
  };
  return (
    <FormSheet title={rate ? 'Edit Rate' : 'Set Rate'} submitLabel={rate ? 'Save' : 'Set rate'} onClose={onClose} onSubmit={() => draft.submit(send)}>
      <FieldGrid>
        <Field label="Hourly rate" error={errors.rate}>
          <TextInput
            inputMode="decimal"
            placeholder="450.00"
            value={values.rate}
            autoFocus
            onChange={(event) => set('rate', event.target.value.replace(/[^0-9.]/g, ''))}
          />
        </Field>
        <Field label="Effective from" hint="Approved time keeps the rate it was approved at." error={errors.effectiveFrom}>
          <DateInput value={values.effectiveFrom} onChange={(event) => set('effectiveFrom', event.target.value)} />
        </Field>
        {whoAndWhere && (
          <Field label="Person">
            <Select
              value={values.userId}
              options={[{ value: '', label: 'Everyone in the firm' }, ...people.map((person) => ({ value: person.id, label: person.name }))]}
              onChange={(event) => set('userId', event.target.value)}
            />
          </Field>
        )}
        {whoAndWhere && (
          <Field label="Applies to">
            <Select
              value={values.applies}
              options={[
                { value: 'case', label: 'This case' },
                { value: 'every', label: 'Every case' },
              ]}
              onChange={(event) => set('applies', event.target.value as 'case' | 'every')}
            />
          </Field>
        )}
        <Field label="Note" wide>
          <TextInput value={values.note} onChange={(event) => set('note', event.target.value)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}
