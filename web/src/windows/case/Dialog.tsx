// A dialog over the case window: closed by a press outside it or by Escape.
import { useEffect, useRef, type ReactNode } from 'react';

export interface DialogProps {
  label: string;
  width?: number;
  className?: string;
  onClose: () => void;
  children: ReactNode;
}

export function Dialog({ label, width, className, onClose, children }: DialogProps) {
  const latest = useRef(onClose);
  latest.current = onClose;
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      event.stopPropagation();
      latest.current();
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  }, []);
  return (
    <div
      className="dialog-scrim"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div className={className ? `dialog ${className}` : 'dialog'} role="dialog" aria-modal="true" aria-label={label} style={{ width }}>
        {children}
      </div>
    </div>
  );
}
