// The paper's dialogs (footnote, caption, signature): a modal over the window, outside the
// editable paper, that closes on Escape and gives the focus back to the editor.
import { X } from 'lucide-react';
import { useEffect, useId, useRef, type FormEvent, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import './views.css';

export interface EditorDialogProps {
  title: string;
  info?: string;
  children: ReactNode;
  /** The buttons, last the default one (a submit button). */
  actions: ReactNode;
  onClose: () => void;
  onSubmit: () => void;
  width?: number;
}

export function EditorDialog({ title, info, children, actions, onClose, onSubmit, width = 520 }: EditorDialogProps) {
  const titleId = useId();
  const form = useRef<HTMLFormElement>(null);
  useEffect(() => {
    form.current?.querySelector<HTMLElement>('textarea, input, select')?.focus();
  }, []);
  const submit = (event: FormEvent) => {
    event.preventDefault();
    onSubmit();
  };
  return createPortal(
    <div
      className="sheet-scrim"
      // The dialog is drawn from inside a node view: its clicks must not reach that view.
      onClick={(event) => event.stopPropagation()}
      onMouseDown={(event) => {
        event.stopPropagation();
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <form
        ref={form}
        className="sheet composer-dialog"
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        style={{ width }}
        onSubmit={submit}
        onKeyDown={(event) => {
          if (event.key === 'Escape') {
            event.preventDefault();
            event.stopPropagation();
            onClose();
          }
        }}
      >
        <div className="sheet-head">
          <h2 id={titleId}>{title}</h2>
          <button type="button" className="icon-btn" aria-label="Close" onClick={onClose}>
            <X size={16} aria-hidden />
          </button>
        </div>
        <div className="sheet-body">
          {info ? <p className="composer-dialog-info">{info}</p> : null}
          {children}
        </div>
        <div className="sheet-foot">{actions}</div>
      </form>
    </div>,
    document.body,
  );
}
