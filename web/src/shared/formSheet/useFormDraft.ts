// A form's draft checked against its contract schema. The draft shows no errors until the
// first submit; from then on the errors follow each change, so a fixed field clears at once.
// While the submit runs a second press or Enter sends nothing; a failed submit keeps the draft.
//
//   const draft = useFormDraft(TimeEntryEditBody, { day, minutes: 30, narrative: '' });
//   <FormSheet onSubmit={() => draft.submit((body) => saveEntry(body))} …>
//     <Field label="Narrative" error={draft.errors.narrative}>
//       <TextArea value={draft.values.narrative} onChange={(e) => draft.set('narrative', e.target.value)} />
import { useCallback, useRef, useState } from 'react';
import type { z } from 'zod';

export type FieldErrors<V> = Partial<Record<keyof V & string, string>>;

export interface FormDraft<V, Out> {
  values: V;
  set<K extends keyof V>(field: K, value: V[K]): void;
  /** The first message of each field the schema refuses (after the first submit). */
  errors: FieldErrors<V>;
  submitting: boolean;
  /** Checks the draft; when it passes, runs `send` with the parsed body. True when sent and saved. */
  submit(send: (body: Out) => Promise<boolean>): Promise<boolean>;
}

export interface FormDraftOptions<V> {
  /** A sentence of the form's own per field, shown in place of the schema's message. */
  messages?: FieldErrors<V>;
}

function errorsOf<V>(issues: readonly z.core.$ZodIssue[], messages: FieldErrors<V>): FieldErrors<V> {
  const errors: FieldErrors<V> = {};
  for (const issue of issues) {
    const field = String(issue.path[0] ?? '') as keyof V & string;
    if (!field || errors[field] !== undefined) continue;
    errors[field] = messages[field] ?? issue.message;
  }
  return errors;
}

export function useFormDraft<S extends z.ZodType<unknown, object>>(
  schema: S,
  initial: z.input<S>,
  options: FormDraftOptions<z.input<S>> = {},
): FormDraft<z.input<S>, z.output<S>> {
  type V = z.input<S>;
  const [values, setValues] = useState<V>(initial);
  const [errors, setErrors] = useState<FieldErrors<V>>({});
  const [submitting, setSubmitting] = useState(false);
  const checked = useRef(false);
  const running = useRef(false);
  const latest = useRef(values);
  const messages = options.messages ?? {};

  const check = useCallback(
    (draft: V) => {
      const result = schema.safeParse(draft);
      setErrors(result.success ? {} : errorsOf(result.error.issues, messages));
      return result;
    },
    // The messages are the form's fixed texts.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [schema],
  );

  const set = useCallback(
    <K extends keyof V>(field: K, value: V[K]) => {
      const next = { ...latest.current, [field]: value } as V;
      latest.current = next;
      setValues(next);
      if (checked.current) check(next);
    },
    [check],
  );

  const submit = useCallback(
    async (send: (body: z.output<S>) => Promise<boolean>) => {
      if (running.current) return false;
      checked.current = true;
      const result = check(latest.current);
      if (!result.success) return false;
      running.current = true;
      setSubmitting(true);
      try {
        return await send(result.data);
      } catch {
        return false;
      } finally {
        running.current = false;
        setSubmitting(false);
      }
    },
    [check],
  );

  return { values, set, errors, submitting, submit };
}
