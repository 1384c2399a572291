// The small coloured label of lists and inspectors, in one of the style sheet's tones.
import type { ReactNode } from 'react';

import type { Labelled, Tone } from '../service/contract/labels';
import { NONE } from './format/format';

/** The tones the style sheet gives a pill (its `.pill.<tone>` rules): those of the enumerations' labels. */
export type PillTone = Tone;

export function Pill({ tone = 'slate', children, title }: { tone?: PillTone; children: ReactNode; title?: string }) {
  return (
    <span className={`pill ${tone}`} title={title}>
      {children}
    </span>
  );
}

/** A value's label in its tone, or the dash for none. */
export function LabelPill({ value }: { value: Labelled | null | undefined }) {
  return value ? <Pill tone={value.tone}>{value.label}</Pill> : <>{NONE}</>;
}
