import { X } from 'lucide-react';
import { useEffect, useId, useRef, type FormEvent, type ReactNode } from 'react';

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

// Open sheets, innermost last. One window listener serves them all so that Escape closes only
// the innermost sheet and reaches nothing else: it runs in the capture phase, before the
// window's own shortcuts and the views' handlers, and stops the key there.
const openSheets: Array<{ cancel: () => void }> = [];

function onEscape(event: KeyboardEvent): void {
  if (event.key !== 'Escape') return;
  const top = openSheets[openSheets.length - 1];
  if (!top) return;
  event.preventDefault();
  event.stopImmediatePropagation();
  top.cancel();
}

function useEscapeCancels(onCancel: () => void): void {
  const latest = useRef(onCancel);
  useEffect(() => {
    latest.current = onCancel;
  });
  useEffect(() => {
    const entry = { cancel: () => latest.current() };
    if (openSheets.length === 0) window.addEventListener('keydown', onEscape, true);
    openSheets.push(entry);
    return () => {
      openSheets.splice(openSheets.indexOf(entry), 1);
      if (openSheets.length === 0) window.removeEventListener('keydown', onEscape, true);
    };
  }, []);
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
  useEscapeCancels(onCancel);

  useEffect(() => {
    form.current?.querySelector<HTMLElement>('input, textarea, select')?.focus();
  }, []);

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
