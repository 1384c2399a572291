import type { Side } from './rules';
import { StepFrame } from './StepFrame';

export interface SideStepProps {
  plaintiffs: string;
  defendants: string;
  side: Side | null;
  busy: boolean;
  problem: string | null;
  onSide(side: Side): void;
  onBack(): void;
  onRead(): void;
}

const names = (text: string) =>
  text
    .split(';')
    .map((name) => name.trim())
    .filter((name) => name !== '');

interface SideCardProps {
  label: string;
  people: string;
  proves: string;
  chosen: boolean;
  disabled: boolean;
  onChoose(): void;
}

function SideCard({ label, people, proves, chosen, disabled, onChoose }: SideCardProps) {
  return (
    <button
      type="button"
      className={chosen ? 'nc-card nc-side chosen' : 'nc-card nc-side'}
      aria-pressed={chosen}
      disabled={disabled}
      onClick={onChoose}
    >
      <strong>{label}</strong>
      <ul className="nc-names">
        {names(people).map((name, at) => (
          <li key={at}>{name}</li>
        ))}
      </ul>
      <span className="nc-muted">{proves}</span>
    </button>
  );
}

export function SideStep({ plaintiffs, defendants, side, busy, problem, onSide, onBack, onRead }: SideStepProps) {
  return (
    <StepFrame
      heading="Which Side Does the Firm Act For?"
      hint="The client is the side the firm acts for. The case's proof board is set from it."
      problem={problem}
      actions={
        <>
          <button type="button" className="btn" disabled={busy} onClick={onBack}>
            Back
          </button>
          <button type="button" className="btn primary" disabled={side === null || busy} onClick={onRead}>
            {busy ? 'Opening…' : 'Read the Pleading'}
          </button>
        </>
      }
    >
      <div className="nc-sides">
        <SideCard label="Plaintiff" people={plaintiffs} proves="What you must prove" chosen={side === 'PLAINTIFF'} disabled={busy} onChoose={() => onSide('PLAINTIFF')} />
        <SideCard label="Defendant" people={defendants} proves="What they must prove" chosen={side === 'DEFENDANT'} disabled={busy} onChoose={() => onSide('DEFENDANT')} />
      </div>
    </StepFrame>
  );
}
