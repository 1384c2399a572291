// A titled box of an item view or an inspector: its title with a count, the panel's own buttons
// beside the title, and what it holds.
import type { ReactNode } from 'react';

import './parts.css';

export interface PanelProps {
  title: ReactNode;
  count?: number;
  /** Beside the title. */
  actions?: ReactNode;
  /** The area's own look for the panel, beside the common one. */
  className?: string;
  children: ReactNode;
}

export function Panel({ title, count, actions, className, children }: PanelProps) {
  return (
    <section className={className ? `panel ${className}` : 'panel'}>
      <header>
        <h3>
          {title}
          {count !== undefined && <span className="count">{count}</span>}
        </h3>
        {actions}
      </header>
      {children}
    </section>
  );
}
