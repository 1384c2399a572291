// A name that opens its record where it stands in a text: a link-styled button, or the plain name
// when there is nothing to open.
import type { ReactNode } from 'react';

import './parts.css';

export function LinkText({ onOpen, children, title }: { onOpen: (() => void) | null; children: ReactNode; title?: string }) {
  if (!onOpen) return <span title={title}>{children}</span>;
  return (
    <button type="button" className="link-text" title={title} onClick={onOpen}>
      {children}
    </button>
  );
}
