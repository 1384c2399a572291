// The sheets that put a question to the AI: about a decision for this case, and a research question.
import { z } from 'zod';

import { Field, Select, TextArea } from '../../../shared/fields';
import { FormSheet } from '../../../shared/formSheet';
import { useFormDraft } from '../../../shared/formSheet/useFormDraft';
import type { AreaContext } from '../../../shared/viewContext/context';

const AskCaseDraft = z.object({ question: z.string().refine((text) => text.trim().length >= 5, 'At least 5 characters.') });

export function AskCaseForm({ context, decision, onClose }: { context: AreaContext; decision: { title: string }; onClose: () => void }) {
  const draft = useFormDraft(AskCaseDraft, { question: 'What did the court decide, and why?' });
  return (
    <FormSheet
      title="Ask AI About This Case"
      submitLabel="Ask"
      onClose={onClose}
      onSubmit={() =>
        draft.submit(async (values) => {
          context.askAi(`${values.question.trim()} (${decision.title})`);
          return true;
        })
      }
    >
      <Field
        label="Question"
        wide
        hint="Answered only from this decision's own paragraphs. Quorvane does not report how later courts treated it."
        error={draft.errors.question}
      >
        <TextArea value={draft.values.question} onChange={(event) => draft.set('question', event.target.value)} autoFocus />
      </Field>
    </FormSheet>
  );
}

const ResearchDraft = z.object({
  question: z.string().refine((text) => text.trim().length >= 8, 'At least 8 characters.'),
  lookingFor: z.enum(['support', 'contrary']),
});

export function ResearchQuestionForm({ context, onClose }: { context: AreaContext; onClose: () => void }) {
  const draft = useFormDraft(ResearchDraft, { question: '', lookingFor: 'support' });
  return (
    <FormSheet
      title="Ask a Research Question"
      submitLabel="Ask"
      width={600}
      onClose={onClose}
      onSubmit={() =>
        draft.submit(async (values) => {
          const question = values.question.trim();
          context.askAi(values.lookingFor === 'contrary' ? `Find authority against this: ${question}` : question);
          return true;
        })
      }
    >
      <Field label="Question" wide hint="Answers cite only passages from Quorvane's own copy of the law." error={draft.errors.question}>
        <TextArea
          value={draft.values.question}
          placeholder="Is reliance justifiable without inquiry where the parties have a long course of dealing?"
          onChange={(event) => draft.set('question', event.target.value)}
          autoFocus
        />
      </Field>
      <Field label="Looking for" wide>
        <Select
          value={draft.values.lookingFor}
          onChange={(event) => draft.set('lookingFor', event.target.value as 'support' | 'contrary')}
          options={[
            { value: 'support', label: 'Support' },
            { value: 'contrary', label: 'Contrary authority' },
          ]}
        />
      </Field>
    </FormSheet>
  );
}
