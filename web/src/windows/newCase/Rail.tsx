import { Check } from 'lucide-react';

import { STEPS, type StepId } from './rules';

type Mark = 'done' | 'current' | 'off';

/** The steps down the side; the plain form counts as the details step with nothing after it. */
export function Rail({ step }: { step: StepId | 'form' }) {
  const at = step === 'form' ? 1 : STEPS.findIndex((entry) => entry.id === step);
  const markOf = (index: number): Mark => {
    if (index < at) return 'done';
    if (index === at) return 'current';
    return 'off';
  };
  return (
    <nav className="nc-rail" aria-label="Steps">
      <ol>
        {STEPS.map((entry, index) => {
          const mark = markOf(index);
          return (
            <li key={entry.id} className={`nc-rail-step ${mark}`} aria-current={mark === 'current' ? 'step' : undefined}>
              <span className="nc-rail-dot" aria-hidden>
                {mark === 'done' ? <Check size={12} /> : index + 1}
              </span>
              <span>{entry.label}</span>
            </li>
          );
        })}
      </ol>
    </nav>
  );
}
