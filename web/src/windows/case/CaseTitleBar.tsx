import { ChevronDown, Search, Sparkles } from 'lucide-react';

import { withoutBidiControls } from '../../service/bidiControls';
import { shortcutLabel } from '../../service/menu';
import { TitleBarFrame } from './TitleBarFrame';

export interface CaseTitleBarProps {
  name: string;
  onSwitch: () => void;
  onFind: () => void;
  /** Absent when the user may not use the assistant. */
  askAi?: { open: boolean; toggle: () => void };
}

export function CaseTitleBar({ name, onSwitch, onFind, askAi }: CaseTitleBarProps) {
  // The case's name titles the window here as on the desktop's title bar: in its written order.
  const shown = withoutBidiControls(name);
  return (
    <TitleBarFrame>
      <button type="button" className="case-switch" title="Switch case" onClick={onSwitch}>
        <bdi className="case-switch-name" title={shown}>
          {shown}
        </bdi>
        <ChevronDown aria-hidden />
      </button>
      <span className="spacer" />
      <button type="button" className="case-search" onClick={onFind}>
        <Search aria-hidden />
        <span className="case-search-text">Search this case</span>
        <kbd>{shortcutLabel('K')}</kbd>
      </button>
      <span className="spacer" />
      {askAi && (
        <button type="button" className={askAi.open ? 'btn' : 'btn primary'} aria-pressed={askAi.open} onClick={askAi.toggle}>
          <Sparkles aria-hidden />
          Ask AI
        </button>
      )}
    </TitleBarFrame>
  );
}
