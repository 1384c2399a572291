// The panel beside a list that shows the one selected row in detail.
import type { LucideIcon } from 'lucide-react';
import { useRef, type ReactNode } from 'react';

import { formatNumber } from '../format/format';
import { useWrittenOrder } from '../format/writtenOrder';
import { ReadFailed, type ReadState } from '../readFailed';
import './inspector.css';

export interface InspectorField {
  label: string;
  value: ReactNode;
}

export interface InspectorSection {
  title: string;
  count?: number;
  content: ReactNode;
}

export interface InspectorProps {
  /** "Inspector" unless the area names it otherwise. */
  label?: string;
  icon?: LucideIcon;
  title: string;
  subtitle?: string | null;
  fields?: readonly InspectorField[];
  sections?: readonly InspectorSection[];
  /**
   * The read of the row's details, where the sections come from them: while it stands failed the
   * sections give way to the reason and "Try again", rather than showing lists of nothing.
   */
  read?: ReadState;
}

function isEmpty(value: ReactNode): boolean {
  return value === null || value === undefined || value === false || (typeof value === 'string' && value.trim() === '');
}

export interface InspectorPanelProps {
  label: string;
  className?: string;
  children: ReactNode;
}

/**
 * The inspector's panel, for an area that lays out its own details: the service's texts in it
 * keep the order they were written in, whatever controls they carry.
 */
export function InspectorPanel({ label, className, children }: InspectorPanelProps) {
  const panel = useRef<HTMLElement>(null);
  useWrittenOrder(panel);
  return (
    <aside ref={panel} className={className ? `inspector ${className}` : 'inspector'} aria-label={label}>
      {children}
    </aside>
  );
}

export function Inspector({ label = 'Inspector', icon: Icon, title, subtitle, fields = [], sections = [], read }: InspectorProps) {
  const shown = fields.filter((field) => !isEmpty(field.value));
  return (
    <InspectorPanel label={label}>
      <div className="inspector-head">
        {Icon && <Icon aria-hidden />}
        <div className="inspector-titles">
          <h3 className="selectable">{title}</h3>
          {subtitle && <p className="selectable">{subtitle}</p>}
        </div>
      </div>
      {shown.length > 0 && (
        <dl className="inspector-fields">
          {shown.map((field) => (
            <div key={field.label} className="inspector-field">
              <dt>{field.label}</dt>
              <dd className="selectable">{field.value}</dd>
            </div>
          ))}
        </dl>
      )}
      {read?.failed ? (
        <div className="inspector-section">
          <ReadFailed inline error={read.error} onRetry={read.retry} />
        </div>
      ) : (
        sections.map((section) => (
          <section key={section.title} className="inspector-section">
            <h4>
              {section.title}
              {section.count !== undefined && <span className="count">{formatNumber(section.count)}</span>}
            </h4>
            {section.content}
          </section>
        ))
      )}
    </InspectorPanel>
  );
}

/** The inspector is there only for a single selected row, and only while the user shows it. */
export function inspectorRow<Row>(shown: boolean, selected: readonly Row[]): Row | null {
  return shown && selected.length === 1 ? selected[0]! : null;
}
