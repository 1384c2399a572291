import type { ReactNode } from 'react';

export interface StepFrameProps {
  heading: string;
  hint?: string;
  /** Beside the heading: the firm, while it may still be changed. */
  aside?: ReactNode;
  children: ReactNode;
  /** The footer's problem, shown in the step, never as a notice. */
  problem?: string | null;
  lead?: ReactNode;
  actions: ReactNode;
}

export function StepFrame({ heading, hint, aside, children, problem, lead, actions }: StepFrameProps) {
  return (
    <section className="nc-step">
      <header className="nc-head">
        <div className="nc-head-text">
          <h1>{heading}</h1>
          {hint && <p className="nc-hint">{hint}</p>}
        </div>
        {aside}
      </header>
      {/* It scrolls on its own when a step is long, also where nothing in it takes the focus. */}
      <div className="nc-body" tabIndex={0} role="region" aria-label={heading}>
        {children}
      </div>
      <footer className="nc-foot">
        {problem ? (
          <p className="nc-problem" role="alert">
            {problem}
          </p>
        ) : (
          <div className="nc-foot-lead">{lead}</div>
        )}
        {actions}
      </footer>
    </section>
  );
}
