import type { ReactNode } from 'react';

import { Sheet } from './Sheet';

export interface ConfirmSheetProps {
  title: string;
  children: ReactNode;
  confirmLabel: string;
  onCancel: () => void;
  onConfirm: () => void;
  danger?: boolean;
  busy?: boolean;
}

/** A question before an action, most often one that cannot be taken back. */
export function ConfirmSheet({ title, children, confirmLabel, onCancel, onConfirm, danger = true, busy }: ConfirmSheetProps) {
  return (
    <Sheet
      title={title}
      onCancel={onCancel}
      onSubmit={onConfirm}
      submitLabel={confirmLabel}
      danger={danger}
      busy={busy}
      width={440}
    >
      {children}
    </Sheet>
  );
}
