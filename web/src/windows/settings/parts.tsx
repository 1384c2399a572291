// The pieces every pane is made of: a section with its heading and buttons, and labelled rows.
import type { ReactNode } from 'react';

import { FieldHint } from '../../shared/fields';

export function Section({ title, pill, actions, children }: { title: string; pill?: ReactNode; actions?: ReactNode; children: ReactNode }) {
  return (
    <section className="settings-section">
      <div className="settings-section-head">
        <h2>{title}</h2>
        {pill}
        <span className="settings-spacer" />
        {actions}
      </div>
      <div className="settings-rows">{children}</div>
    </section>
  );
}

export function Row({ label, hint, children }: { label: string; hint?: string; children: ReactNode }) {
  return (
    <div className="settings-row">
      <span className="settings-row-label">
        {label}
        {hint && <FieldHint hint={hint} />}
      </span>
      <div className="settings-row-value">{children}</div>
    </div>
  );
}

export function PaneState({ children }: { children: ReactNode }) {
  return <div className="settings-state">{children}</div>;
}

export const ADMIN_PILL = <span className="pill slate">Set by an administrator</span>;
