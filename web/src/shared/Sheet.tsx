import { X } from 'lucide-react';
import { useId, useRef, type FormEvent, type ReactNode } from 'react';

import { firstField, useModalScope } from './focus/modalScope';

export interface SheetProps {
  title: string;
  children: ReactNode;
  onCancel: () => void;
  onSubmit: () => void;
  submitLabel?: string;
  busy?: boolean;
  danger?: boolean;
  width?: number;
  canSubmit?: boolean;
}

/** The in-page modal form over a scrim. */
export function Sheet({
  title,
  children,
  onCancel,
  onSubmit,
  submitLabel = 'Save',
  busy = false,
  danger = false,
  width = 520,
  canSubmit = true,
}: SheetProps) {
  const titleId = useId();
  const form = useRef<HTMLFormElement>(null);
  // Escape cancels the innermost sheet only, before the window's own shortcuts and the views'
  // handlers see the key. The focus starts in the first field; a sheet without one (a question)
  // starts on its answer, the harmless one when the action cannot be taken back.
  useModalScope(form, {
    onEscape: onCancel,
    initialFocus: (sheet) =>
      firstField(sheet) ?? sheet.querySelector<HTMLElement>(danger ? '.sheet-foot .btn:not([type="submit"])' : '.sheet-foot [type="submit"]'),
  });

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (busy || !canSubmit) return;
    onSubmit();
  };

  return (
    <div
      className="sheet-scrim"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onCancel();
      }}
    >
      <form
        ref={form}
        className="sheet"
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        tabIndex={-1}
        style={{ width }}
        onSubmit={submit}
      >
        <div className="sheet-head">
          <h2 id={titleId}>{title}</h2>
          <button type="button" className="icon-btn" aria-label="Close" onClick={onCancel}>
            <X size={16} aria-hidden />
          </button>
        </div>
        <div className="sheet-body">{children}</div>
        <div className="sheet-foot">
          <button type="button" className="btn" onClick={onCancel}>
            Cancel
          </button>
          <button type="submit" className={danger ? 'btn danger' : 'btn primary'} disabled={busy || !canSubmit}>
            {busy ? 'Saving…' : submitLabel}
          </button>
        </div>
      </form>
    </div>
  );
}
