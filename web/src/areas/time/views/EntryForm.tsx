// "Add Time Entry" and "Edit Time Entry".
import { z } from 'zod';

import { FormSheet } from '../../../shared/formSheet';
import { useFormDraft } from '../../../shared/formSheet/useFormDraft';
import { Checkbox, DateInput, Field, FieldGrid, Select, TextArea, TextInput } from '../../../shared/fields';
import { addEntryAction, editEntryAction } from '../actions';
import { ACTIVITY_CODES, codeOptions, TASK_CODES } from '../codes';
import { entriesRelateToItems, relatableItems } from '../data';
import { hhmm, hoursToMinutes, type TimeEntry, type TimePerson } from '../model';
import { MINUTE_MS } from '../../../shared/time';

const EntryDraft = z.object({
  narrative: z.string().trim().min(1, 'Say what the time was spent on.'),
  day: z.string().regex(/^\d{4}-\d{2}-\d{2}$/, 'Choose a date.'),
  userId: z.string(),
  start: z.string().regex(/^\d{2}:\d{2}$/, 'Choose a start time.'),
  hours: z.string().refine((value) => hoursToMinutes(value) !== null, 'More than 0 and at most 16 hours.'),
  taskCode: z.string(),
  activityCode: z.string(),
  relatesTo: z.string(),
  billable: z.boolean(),
});
type EntryDraft = z.input<typeof EntryDraft>;

export interface EntryFormProps {
  matterId: string;
  /** The entry being edited; none to add one. */
  entry?: TimeEntry;
  day: string;
  /** The people a manager may add time for (adding only). */
  people: readonly TimePerson[] | null;
  userId: string | null;
  onClose: () => void;
}

function hoursOf(minutes: number): string {
  return String(Math.round((minutes / 60) * 100) / 100);
}

export function EntryForm({ matterId, entry, day, people, userId, onClose }: EntryFormProps) {
  const relates = entriesRelateToItems();
  const related = relates ? relatableItems() : [];
  const draft = useFormDraft(EntryDraft, {
    narrative: entry?.narrative ?? '',
    day: entry?.day ?? day,
    userId: entry?.userId ?? userId ?? '',
    start: entry ? hhmm(entry.startedAt) : '09:00',
    hours: entry ? hoursOf(entry.minutes) : '',
    taskCode: entry?.taskCode ?? '',
    activityCode: entry?.activityCode ?? '',
    relatesTo: entry?.relatesTo?.id ?? '',
    billable: entry?.billable ?? true,
  });
  const { values, set, errors } = draft;

  const send = (body: EntryDraft) => {
    const minutes = hoursToMinutes(body.hours)!;
    const [y, m, d] = body.day.split('-').map(Number);
    const [hh, mm] = body.start.split(':').map(Number);
    const start = new Date(y!, m! - 1, d!, hh!, mm!);
    const fields = {
      day: body.day,
      startedAt: start.toISOString(),
      endedAt: new Date(start.getTime() + minutes * MINUTE_MS).toISOString(),
      minutes,
      narrative: body.narrative.trim(),
      billable: body.billable,
      taskCode: body.taskCode || null,
      activityCode: body.activityCode || null,
    };
    const relatesTo = relates ? (related.find((item) => item.id === body.relatesTo) ?? null) : undefined;
    if (entry) return editEntryAction(matterId, entry, relatesTo === undefined ? fields : { ...fields, relatesTo });
    const forOther = people && body.userId && body.userId !== userId ? { userId: body.userId } : {};
    return addEntryAction(matterId, { ...fields, ...forOther, ...(relatesTo === undefined ? {} : { relatesTo }) });
  };

  return (
    <FormSheet
      title={entry ? 'Edit Time Entry' : 'Add Time Entry'}
      submitLabel={entry ? 'Save' : 'Add'}
      width={600}
      onClose={onClose}
      onSubmit={() => draft.submit(send)}
    >
      <FieldGrid>
        <Field label="Activity" wide error={errors.narrative}>
          <TextArea rows={3} value={values.narrative} autoFocus onChange={(event) => set('narrative', event.target.value)} />
        </Field>
        <Field label="Date" error={errors.day}>
          <DateInput value={values.day} onChange={(event) => set('day', event.target.value)} />
        </Field>
        {!entry && people && people.length > 0 && (
          <Field label="Person">
            <Select
              value={values.userId}
              options={people.map((person) => ({ value: person.id, label: person.name }))}
              onChange={(event) => set('userId', event.target.value)}
            />
          </Field>
        )}
        <Field label="Start" error={errors.start}>
          <TextInput type="time" value={values.start} onChange={(event) => set('start', event.target.value)} />
        </Field>
        <Field label="Hours" hint="Rounded up to six-minute units." error={errors.hours}>
          <TextInput
            inputMode="decimal"
            placeholder="1.5"
            value={values.hours}
            onChange={(event) => set('hours', event.target.value.replace(/[^0-9.]/g, ''))}
          />
        </Field>
        <Field label="Task code">
          <Select value={values.taskCode} options={codeOptions(TASK_CODES)} onChange={(event) => set('taskCode', event.target.value)} />
        </Field>
        <Field label="Activity code">
          <Select
            value={values.activityCode}
            options={codeOptions(ACTIVITY_CODES)}
            onChange={(event) => set('activityCode', event.target.value)}
          />
        </Field>
        {relates && (
          <Field label="Relates to">
            <Select
              value={values.relatesTo}
              options={[{ value: '', label: 'Nothing in particular' }, ...related.map((item) => ({ value: item.id, label: item.label }))]}
              onChange={(event) => set('relatesTo', event.target.value)}
            />
          </Field>
        )}
        <Field label="Billing">
          <Checkbox label="Billable" checked={values.billable} onChange={(event) => set('billable', event.target.checked)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}
