// The small coloured label of lists and inspectors, in one of the style sheet's tones.
import type { ReactNode } from 'react';

import { NONE } from './format/format';

/** The tones the style sheet gives a pill (its `.pill.<tone>` rules). */
export type PillTone = 'green' | 'amber' | 'red' | 'violet' | 'brand' | 'slate';

export function Pill({ tone = 'slate', children, title }: { tone?: PillTone; children: ReactNode; title?: string }) {
  return (
    <span className={`pill ${tone}`} title={title}>
      {children}
    </span>
  );
}

/** A value's label in its tone, or the dash for none. */
export function LabelPill({ value }: { value: { label: string; tone: PillTone } | null | undefined }) {
  return value ? <Pill tone={value.tone}>{value.label}</Pill> : <>{NONE}</>;
}
