// An add or edit form of an area: the sheet stays open, busy, while its action runs, and closes
// only when the action reports success, so that a failed save keeps what the user typed.
import { useRef, useState, type ReactNode } from 'react';

import { Sheet } from '../Sheet';

export interface FormSheetProps {
  title: string;
  children: ReactNode;
  onClose: () => void;
  /** Runs the form's action (as a rule `performUndoable` or `performOnce`); true on success. */
  onSubmit: () => Promise<boolean>;
  submitLabel?: string;
  danger?: boolean;
  width?: number;
  canSubmit?: boolean;
}

export function FormSheet({ title, children, onClose, onSubmit, submitLabel, danger, width, canSubmit }: FormSheetProps) {
  const [busy, setBusy] = useState(false);
  const running = useRef(false);

  const submit = async () => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    let done = false;
    try {
      done = await onSubmit();
    } catch {
      done = false;
    } finally {
      running.current = false;
      setBusy(false);
    }
    if (done) onClose();
  };

  return (
    <Sheet
      title={title}
      onCancel={onClose}
      onSubmit={() => void submit()}
      submitLabel={submitLabel}
      busy={busy}
      danger={danger}
      width={width}
      canSubmit={canSubmit}
    >
      {children}
    </Sheet>
  );
}
