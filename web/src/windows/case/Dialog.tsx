// A dialog over the case window: closed by a press outside it or by Escape, holding the focus
// while it is open and handing it back to what opened it.
import { useRef, type ReactNode } from 'react';

import { useModalScope } from '../../shared/focus/modalScope';

export interface DialogProps {
  label: string;
  width?: number;
  className?: string;
  onClose: () => void;
  children: ReactNode;
}

export function Dialog({ label, width, className, onClose, children }: DialogProps) {
  const dialog = useRef<HTMLDivElement>(null);
  useModalScope(dialog, { onEscape: onClose });
  return (
    <div
      className="dialog-scrim"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        ref={dialog}
        className={className ? `dialog ${className}` : 'dialog'}
        role="dialog"
        aria-modal="true"
        aria-label={label}
        tabIndex={-1}
        style={{ width }}
      >
        {children}
      </div>
    </div>
  );
}
