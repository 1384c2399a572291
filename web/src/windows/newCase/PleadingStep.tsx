import { FileText } from 'lucide-react';
import type { ReactNode } from 'react';

import { StepFrame } from './StepFrame';

export interface PleadingStepProps {
  litigation: boolean;
  /** A file is being dragged over the window. */
  over: boolean;
  problem: string | null;
  firmSelect: ReactNode;
  onChoose(): void;
  onSample(): void;
  onByHand(): void;
  onCancel(): void;
}

export function PleadingStep({ litigation, over, problem, firmSelect, onChoose, onSample, onByHand, onCancel }: PleadingStepProps) {
  return (
    <StepFrame
      heading="Open a Case from a Pleading"
      hint="A complaint, petition, counterclaim or amended pleading: PDF, Word or a scan. Quorvane reads the caption, every claim and what each must prove, every person, date and sum, each tied to its paragraph."
      aside={firmSelect}
      problem={problem}
      actions={
        <>
          <button type="button" className="btn" onClick={onCancel}>
            Cancel
          </button>
          <button type="button" className="btn primary" disabled>
            Continue
          </button>
        </>
      }
    >
      {litigation ? (
        <>
          <div className={over ? 'nc-drop over' : 'nc-drop'} onDoubleClick={onChoose}>
            <FileText size={28} aria-hidden />
            <strong>Drop the Pleading Here</strong>
            <span className="nc-muted">PDF, Word or Scan</span>
            <button type="button" className="btn" onClick={onChoose}>
              Choose File…
            </button>
          </div>
          <div className="nc-alternatives">
            <button type="button" className="btn" onClick={onSample}>
              Try the Sample Complaint
            </button>
            <button type="button" className="btn" onClick={onByHand}>
              Fill In by Hand
            </button>
          </div>
        </>
      ) : (
        <div className="nc-drop off">
          <FileText size={28} aria-hidden />
          <strong>Reading a pleading needs the Litigation module</strong>
          <button type="button" className="btn" onClick={onByHand}>
            Fill In by Hand
          </button>
        </div>
      )}
    </StepFrame>
  );
}
