// A line that says what is not there, or what only qualifies what is, in the quieter colour; a
// warning tone for one that asks for attention.
import type { ReactNode } from 'react';

import './parts.css';

export function Muted({ tone, children }: { tone?: 'amber' | 'red'; children: ReactNode }) {
  return <p className={tone ? `muted ${tone}` : 'muted'}>{children}</p>;
}
