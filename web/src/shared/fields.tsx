// The building blocks of every sheet and settings pane.
import { Info } from 'lucide-react';
import type { InputHTMLAttributes, ReactNode, SelectHTMLAttributes, TextareaHTMLAttributes } from 'react';

export interface FieldProps {
  label: string;
  hint?: string;
  wide?: boolean;
  /** The field's refusal (as a rule from `useFormDraft`), shown under the control. */
  error?: string;
  children: ReactNode;
}

/** A field's hint, behind an info icon as a tooltip. */
export function FieldHint({ hint }: { hint: string }) {
  return (
    <span className="form-hint" title={hint} aria-label={hint}>
      <Info size={12} aria-hidden />
    </span>
  );
}

/** A label over its control; the hint sits behind an info icon as a tooltip. */
export function Field({ label, hint, wide = false, error, children }: FieldProps) {
  return (
    <label className={wide ? 'form-field wide' : 'form-field'}>
      <span className="form-label">
        {label}
        {hint && <FieldHint hint={hint} />}
      </span>
      {children}
      {error && (
        <span className="form-error" role="alert">
          {error}
        </span>
      )}
    </label>
  );
}

export function FieldGrid({ children }: { children: ReactNode }) {
  return <div className="form-grid">{children}</div>;
}

type InputProps = Omit<InputHTMLAttributes<HTMLInputElement>, 'className'> & { mono?: boolean };

export function TextInput({ mono = false, type = 'text', ...rest }: InputProps) {
  return (
    <input
      className={mono ? 'input mono' : 'input'}
      type={type}
      spellCheck={false}
      autoComplete="off"
      {...rest}
    />
  );
}

export function DateInput(props: Omit<InputProps, 'type'>) {
  return <TextInput {...props} type="date" />;
}

export function TextArea({ rows = 4, ...rest }: Omit<TextareaHTMLAttributes<HTMLTextAreaElement>, 'className'>) {
  return <textarea className="input" rows={rows} {...rest} />;
}

export interface SelectOption {
  value: string;
  label: string;
}

export function Select({
  options,
  ...rest
}: Omit<SelectHTMLAttributes<HTMLSelectElement>, 'className' | 'children'> & { options: readonly SelectOption[] }) {
  return (
    <select className="input" {...rest}>
      {options.map((option) => (
        <option key={option.value} value={option.value}>
          {option.label}
        </option>
      ))}
    </select>
  );
}

export function Checkbox({
  label,
  ...rest
}: Omit<InputHTMLAttributes<HTMLInputElement>, 'type' | 'className'> & { label: string }) {
  return (
    <label className="checkbox">
      <input type="checkbox" {...rest} />
      <span>{label}</span>
    </label>
  );
}
