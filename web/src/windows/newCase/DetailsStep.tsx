import { FileText } from 'lucide-react';

import { Checkbox, Field, FieldGrid, TextInput } from '../../shared/fields';
import { canContinue, detailChips, type CaptionFields, type PleadingFacts } from './rules';
import { StepFrame } from './StepFrame';

export interface DetailsStepProps {
  fileName: string;
  sample: boolean;
  reading: boolean;
  facts: PleadingFacts | null;
  problem: string | null;
  fields: CaptionFields;
  onFields(fields: CaptionFields): void;
  onBack(): void;
  onContinue(): void;
}

const SEVERAL = 'Separate several with semicolons.';

export function DetailsStep({ fileName, sample, reading, facts, problem, fields, onFields, onBack, onContinue }: DetailsStepProps) {
  const set = <K extends keyof CaptionFields>(key: K, value: CaptionFields[K]) => onFields({ ...fields, [key]: value });
  const text = (key: Exclude<keyof CaptionFields, 'juryDemand'>) => ({
    value: fields[key],
    disabled: reading,
    onChange: (event: { target: { value: string } }) => set(key, event.target.value),
  });
  return (
    <StepFrame
      heading="Case Details"
      actions={
        <>
          <button type="button" className="btn" onClick={onBack}>
            Back
          </button>
          <button type="button" className="btn primary" disabled={!canContinue(fields, reading, problem)} onClick={onContinue}>
            Continue
          </button>
        </>
      }
    >
      <div className="nc-card nc-file">
        <FileText size={18} aria-hidden />
        <strong className="nc-file-name">{fileName}</strong>
        <span className="nc-chips">
          {detailChips(facts, reading, sample).map((chip) => (
            <span key={chip} className="nc-chip">
              {chip === 'Reading the caption' && <span className="spinner nc-chip-spin" aria-hidden />}
              {chip}
            </span>
          ))}
        </span>
      </div>
      {problem ? (
        <p className="nc-problem" role="alert">
          {problem}
        </p>
      ) : (
        <FieldGrid>
          <Field label="Court" wide>
            <TextInput {...text('court')} />
          </Field>
          <Field label="Case Number">
            <TextInput mono {...text('caseNumber')} />
          </Field>
          <Field label="Judge">
            <TextInput {...text('judge')} />
          </Field>
          <Field label="Plaintiffs" hint={SEVERAL} wide>
            <TextInput {...text('plaintiffs')} />
          </Field>
          <Field label="Defendants" hint={SEVERAL} wide>
            <TextInput {...text('defendants')} />
          </Field>
          <Field label="Case Name" wide>
            <TextInput {...text('name')} />
          </Field>
          <div className="form-field wide">
            <Checkbox
              label="Jury Demand"
              checked={fields.juryDemand}
              disabled={reading}
              onChange={(event) => set('juryDemand', event.target.checked)}
            />
          </div>
        </FieldGrid>
      )}
    </StepFrame>
  );
}
