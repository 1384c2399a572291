// Small pieces every discovery view uses: links, code chips, choices, panels, selection.
import { useCallback, useState, type ReactNode } from 'react';

import type { AreaContext } from '../../../shared/viewContext/context';
import { NONE } from '../../../shared/format/format';
import '../../../shared/listView/listView.css';
import './discovery.css';

export { LabelPill, Pill } from '../../../shared/Pill';

export function LinkText({ onOpen, children, title }: { onOpen: (() => void) | null; children: ReactNode; title?: string }) {
  if (!onOpen) return <span title={title}>{children}</span>;
  return (
    <button type="button" className="dv-link" title={title} onClick={onOpen}>
      {children}
    </button>
  );
}

/** Evidence codes as chips that open the item; the dash for none. */
export function CodeChips({ context, codes }: { context: AreaContext; codes: readonly string[] }) {
  if (codes.length === 0) return <>{NONE}</>;
  return (
    <>
      {codes.map((code) => (
        <button
          key={code}
          type="button"
          className="dv-chip"
          onMouseDown={(event) => event.stopPropagation()}
          onDoubleClick={(event) => event.stopPropagation()}
          onClick={(event) => {
            event.stopPropagation();
            context.openItem('evidence', code.toLowerCase(), code);
          }}
        >
          {code}
        </button>
      ))}
    </>
  );
}

export interface ChoiceOption<K extends string> {
  value: K;
  label: string;
}

/** A row of buttons of which one is pressed; a press saves at once. */
export function Choice<K extends string>({
  options,
  value,
  onChoose,
  label,
}: {
  options: readonly ChoiceOption<K>[];
  value: K | null;
  onChoose: (value: K) => void;
  label: string;
}) {
  return (
    <div className="dv-choice" role="group" aria-label={label}>
      {options.map((option) => (
        <button key={option.value} type="button" aria-pressed={option.value === value} onClick={() => option.value !== value && onChoose(option.value)}>
          {option.label}
        </button>
      ))}
    </div>
  );
}

export function Muted({ children }: { children: ReactNode }) {
  return <p className="dv-muted">{children}</p>;
}

export function Text({ children }: { children: ReactNode }) {
  return <p className="dv-text selectable">{children}</p>;
}

export function Panel({ title, actions, children }: { title: ReactNode; actions?: ReactNode; children: ReactNode }) {
  return (
    <section className="dv-panel">
      <header>
        <h3 className="selectable">{title}</h3>
        {actions}
      </header>
      {children}
    </section>
  );
}

/** Every list's row id. */
export const rowKey = (row: { id: string }): string => row.id;

/** The grid's selection, kept only when the rows chosen change. */
export function useSelected<T extends { id: string }>(): [T[], (rows: T[]) => void] {
  const [selected, setSelected] = useState<T[]>([]);
  const update = useCallback((rows: T[]) => {
    setSelected((current) => (current.length === rows.length && current.every((row, at) => row === rows[at]) ? current : rows));
  }, []);
  return [selected, update];
}

export const canDo = (context: AreaContext, capability: Parameters<AreaContext['can']>[0]): boolean =>
  context.can(capability) && !context.readOnly;

export const isFiltered = (text: string): boolean => text.trim() !== '';
