// The building blocks of every sheet and settings pane.
import { Info } from 'lucide-react';
import { useId, useLayoutEffect, useRef, type InputHTMLAttributes, type ReactNode, type SelectHTMLAttributes, type TextareaHTMLAttributes } from 'react';

import './fields.css';

export interface FieldProps {
  label: string;
  hint?: string;
  wide?: boolean;
  /** The field's refusal (as a rule from `useFormDraft`), shown under the control. */
  error?: string;
  children: ReactNode;
}

const CONTROLS = 'input:not([type="hidden"]), select, textarea, button, [role="switch"], [role="listbox"], [tabindex]:not([tabindex="-1"])';

/** Adds `id` to what describes `element`, keeping what described it already. */
function describe(element: Element, id: string): void {
  const own = (element.getAttribute('aria-describedby') ?? '').split(/\s+/).filter(Boolean);
  if (!own.includes(id)) element.setAttribute('aria-describedby', [...own, id].join(' '));
}

function keyboardFocus(element: Element): boolean {
  try {
    return element.matches(':focus-visible');
  } catch {
    // An engine that cannot tell how the focus came shows the hint whichever way it did.
    return true;
  }
}

/**
 * A field's hint: an info icon with the hint as its tooltip, and the hint's text, which describes
 * every control of the field (`aria-describedby`) and shows from the moment the keyboard brings
 * the focus to one of them. A field is what holds the hint's label (the hint sits in its label),
 * or the nearest element marked `data-field`. A field with nothing to focus shows its hint at all
 * times: no key could show it.
 */
export function FieldHint({ hint }: { hint: string }) {
  const id = useId();
  const icon = useRef<HTMLSpanElement>(null);
  useLayoutEffect(() => {
    const field = icon.current?.closest('[data-field]') ?? icon.current?.parentElement?.parentElement;
    if (!field) return;
    const label = icon.current?.parentElement;
    const tie = () => {
      const controls = [...field.querySelectorAll(CONTROLS)];
      for (const control of controls) describe(control, id);
      const focusable = controls.some((control) => !(control as HTMLButtonElement).disabled);
      if (field.hasAttribute('data-hint-always') === focusable) field.toggleAttribute('data-hint-always', !focusable);
    };
    tie();
    label?.setAttribute('data-hint-label', '');
    // Shown once a control of the field takes the keyboard's focus, and kept: a hint that came
    // and went with the focus would move what lies below it as the pointer presses there.
    const show = (event: Event) => {
      if (event.target instanceof Element && keyboardFocus(event.target)) field.setAttribute('data-hint-shown', '');
    };
    field.addEventListener('focusin', show);
    // Controls come and go with the field's own state (a select that waits for its options, a
    // button shown once something is chosen, a switch that becomes disabled).
    const watch = new MutationObserver(tie);
    watch.observe(field, { childList: true, subtree: true, attributes: true, attributeFilter: ['aria-describedby', 'disabled'] });
    return () => {
      watch.disconnect();
      field.removeEventListener('focusin', show);
      field.removeAttribute('data-hint-shown');
      field.removeAttribute('data-hint-always');
      label?.removeAttribute('data-hint-label');
    };
  }, [id]);
  return (
    <>
      <span ref={icon} className="form-hint" title={hint} aria-label={hint} aria-hidden="true">
        <Info size={12} aria-hidden />
      </span>
      {/* Read as the controls' description, left out of the label's name. The text is drawn
          from the attribute, so that it is no part of the label's own text either. */}
      <span id={id} className="form-hint-text" data-hint={hint} aria-label={hint} aria-hidden="true" />
    </>
  );
}

/** Takes `id` back out of what describes `element`. */
function undescribe(element: Element, id: string): void {
  const rest = (element.getAttribute('aria-describedby') ?? '').split(/\s+/).filter((entry) => entry && entry !== id);
  if (rest.length > 0) element.setAttribute('aria-describedby', rest.join(' '));
  else element.removeAttribute('aria-describedby');
}

/**
 * A label over its control; the hint sits behind an info icon and shows once the keyboard reaches
 * the control. A refusal shows under the control and describes it, marked invalid: inside the
 * label its text would be read as part of the control's name, so it is drawn from an attribute
 * there, and announced once from beside the label.
 */
export function Field({ label, hint, wide = false, error, children }: FieldProps) {
  const errorId = useId();
  const field = useRef<HTMLLabelElement>(null);
  useLayoutEffect(() => {
    if (!error || !field.current) return;
    const controls = [...field.current.querySelectorAll(CONTROLS)].map((control) => ({ control, invalid: control.getAttribute('aria-invalid') }));
    for (const { control } of controls) {
      describe(control, errorId);
      control.setAttribute('aria-invalid', 'true');
    }
    return () => {
      for (const { control, invalid } of controls) {
        undescribe(control, errorId);
        if (invalid === null) control.removeAttribute('aria-invalid');
        else control.setAttribute('aria-invalid', invalid);
      }
    };
  }, [error, errorId]);
  return (
    <>
      <label ref={field} className={wide ? 'form-field wide' : 'form-field'}>
        <span className="form-label">
          {label}
          {hint && <FieldHint hint={hint} />}
        </span>
        {children}
        {error && <span id={errorId} className="form-error" data-error={error} aria-label={error} aria-hidden="true" />}
      </label>
      {error && (
        <span className="form-error-announced" role="alert">
          {error}
        </span>
      )}
    </>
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
