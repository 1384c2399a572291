// What a screen shows in place of what it could not read: the reason, and a way to read again.
import { RotateCw } from 'lucide-react';
import { useEffect, useRef } from 'react';

import { errorText } from '../../service/errors';
import './readFailed.css';

/** Said when a failure brings no words of its own. */
export const READ_FALLBACK = 'That couldn’t be read.';

export function readErrorText(error: unknown): string {
  return errorText(error, READ_FALLBACK);
}

export interface ReadFailedProps {
  error: unknown;
  /** Reads again; without it nothing is offered (an item that is not there stays not there). */
  onRetry?: () => void;
  /** Said in place of the failure's own words. */
  message?: string;
  /** Said first, where the screen names what could not be read. */
  title?: string;
  /** Within a panel or a section rather than in place of a whole screen. */
  inline?: boolean;
}

export function ReadFailed({ error, onRetry, message, title, inline = false }: ReadFailedProps) {
  const button = useRef<HTMLButtonElement>(null);
  // The list or page it stands in for would have taken the keys; a keyboard user lands here.
  useEffect(() => {
    const active = document.activeElement;
    if (!active || active === document.body) button.current?.focus();
  }, []);
  return (
    <div className={inline ? 'read-failed inline' : 'read-failed'}>
      <div role="alert">
        {title && <p className="read-failed-title">{title}</p>}
        <p className="selectable">{message ?? readErrorText(error)}</p>
      </div>
      {onRetry && (
        <button ref={button} type="button" className="btn" onClick={onRetry}>
          <RotateCw aria-hidden />
          Try again
        </button>
      )}
    </div>
  );
}
