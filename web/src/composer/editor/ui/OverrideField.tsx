// One line of the caption or signature dialog: the entry, and whether it follows the matter.
import { useId } from 'react';
import { CHANGED_FOR_DOCUMENT, FROM_THE_MATTER } from '../overrides';
import './views.css';

export const USE_MATTER_VALUE = 'use the matter’s value';

interface OverrideFieldProps {
  label: string;
  value: string;
  matterValue: string;
  placeholder: string;
  multiline?: boolean;
  onChange: (value: string) => void;
}

export function OverrideField({ label, value, matterValue, placeholder, multiline = false, onChange }: OverrideFieldProps) {
  const id = useId();
  const changed = value.trim() !== matterValue.trim();
  return (
    <div className="form-field wide composer-override-field">
      <label className="form-label" htmlFor={id}>{label}</label>
      {multiline ? (
        <textarea id={id} className="input" rows={3} value={value} placeholder={matterValue.trim() === '' ? placeholder : undefined}
          onChange={(event) => onChange(event.target.value)} />
      ) : (
        <input id={id} className="input" value={value} placeholder={matterValue.trim() === '' ? placeholder : undefined}
          onChange={(event) => onChange(event.target.value)} />
      )}
      <span className="composer-override-source" data-overridden={changed ? 'true' : undefined}>
        {changed ? (
          <>
            {CHANGED_FOR_DOCUMENT}{' '}
            <button type="button" className="composer-link-btn" onClick={() => onChange(matterValue)}>{USE_MATTER_VALUE}</button>
          </>
        ) : FROM_THE_MATTER}
      </span>
    </div>
  );
}
