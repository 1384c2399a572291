import type { ReactNode } from 'react';

import type { FirmChoice, PracticeArea } from '../../service/contract';
import { DateInput, Field, FieldGrid, Select, TextInput } from '../../shared/fields';
import {
  PRACTICE_AREA_LABELS,
  canOpenForm,
  derivedPrefix,
  practiceAreasOf,
  typedPrefix,
  type FormValues,
} from './rules';
import { StepFrame } from './StepFrame';

export interface PlainFormProps {
  firm: FirmChoice;
  values: FormValues;
  busy: boolean;
  problem: string | null;
  firmSelect: ReactNode;
  onValues(values: FormValues): void;
  onBack(): void;
  onOpen(): void;
}

const PREFIX_HINT =
  'Every document of the case is cited with this prefix and a six-digit number. 2 to 12 letters, digits or hyphens. Left blank, it is taken from the client’s name.';

export function PlainForm({ firm, values, busy, problem, firmSelect, onValues, onBack, onOpen }: PlainFormProps) {
  const areas = practiceAreasOf(firm);
  const set = <K extends keyof FormValues>(key: K, value: FormValues[K]) => onValues({ ...values, [key]: value });
  const text = (key: Exclude<keyof FormValues, 'practiceArea'>) => ({
    value: values[key],
    onChange: (event: { target: { value: string } }) => set(key, event.target.value),
  });
  return (
    <StepFrame
      heading="Case Details"
      aside={firmSelect}
      problem={problem}
      actions={
        <>
          <button type="button" className="btn" disabled={busy} onClick={onBack}>
            Back
          </button>
          <button type="button" className="btn primary" disabled={!canOpenForm(values, busy)} onClick={onOpen}>
            {busy ? 'Opening…' : 'Open Case'}
          </button>
        </>
      }
    >
      <FieldGrid>
        {areas.length > 1 && (
          <Field label="Practice Area" wide>
            <Select
              value={values.practiceArea}
              options={areas.map((area) => ({ value: area, label: PRACTICE_AREA_LABELS[area] }))}
              onChange={(event) => set('practiceArea', event.target.value as PracticeArea)}
            />
          </Field>
        )}
        <Field label="Case Name" wide>
          <TextInput autoFocus {...text('name')} />
        </Field>
        <Field label="Client" hint="Who the firm acts for in this case." wide>
          <TextInput {...text('client')} />
        </Field>
        <Field label="Caption" wide>
          <TextInput {...text('caption')} />
        </Field>
        <Field label="Court" wide>
          <TextInput {...text('court')} />
        </Field>
        <Field label="Case Number">
          <TextInput mono {...text('caseNumber')} />
        </Field>
        <Field label="Evidence Prefix" hint={PREFIX_HINT}>
          <TextInput
            mono
            maxLength={12}
            value={values.prefix}
            placeholder={values.client.trim() === '' ? undefined : derivedPrefix(values.client)}
            onChange={(event) => set('prefix', typedPrefix(event.target.value))}
          />
        </Field>
        <Field label="Filed">
          <DateInput {...text('filed')} />
        </Field>
      </FieldGrid>
    </StepFrame>
  );
}
