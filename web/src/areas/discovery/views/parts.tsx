// Small pieces every discovery view uses: code chips, choices, texts, panels.
import type { ReactNode } from 'react';

import type { AreaContext } from '../../../shared/viewContext/context';
import { NONE } from '../../../shared/format/format';
import { Panel as SharedPanel } from '../../../shared/Panel';
import '../../../shared/listView/listView.css';
import './discovery.css';

export { LinkText } from '../../../shared/LinkText';
export { Muted } from '../../../shared/Muted';
export { LabelPill, Pill } from '../../../shared/Pill';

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

export function Text({ children }: { children: ReactNode }) {
  return <p className="dv-text selectable">{children}</p>;
}

/** A request's or a response's panel, whose title is the text it is about. */
export function Panel({ title, actions, children }: { title: ReactNode; actions?: ReactNode; children: ReactNode }) {
  return (
    <SharedPanel className="dv-panel" title={title} actions={actions}>
      {children}
    </SharedPanel>
  );
}

export const canDo = (context: AreaContext, capability: Parameters<AreaContext['can']>[0]): boolean =>
  context.can(capability) && !context.readOnly;

export const isFiltered = (text: string): boolean => text.trim() !== '';
