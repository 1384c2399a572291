import { Check } from 'lucide-react';
import { useMemo, useState, type KeyboardEvent } from 'react';

import { roleLabel } from '../../shared/format/format';
import { Dialog } from './Dialog';
import { moveHighlight, switchCaseRows, type PaletteCase } from './palette';

export interface SwitchCaseProps {
  matterId: string;
  cases: readonly PaletteCase[];
  onPick: (matter: PaletteCase) => void;
  onAllCases: () => void;
  onClose: () => void;
}

export function SwitchCase({ matterId, cases, onPick, onAllCases, onClose }: SwitchCaseProps) {
  const [filter, setFilter] = useState('');
  const [highlight, setHighlight] = useState(0);
  const rows = useMemo(() => switchCaseRows(filter, cases), [filter, cases]);
  const picked = rows[highlight];

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      setHighlight((at) => moveHighlight(at, rows.length, event.key === 'ArrowDown' ? 1 : -1));
    } else if (event.key === 'Enter') {
      event.preventDefault();
      if (picked) onPick(picked);
    }
  };

  return (
    <Dialog label="Switch Case" className="switch-case" width={600} onClose={onClose}>
      <div className="dialog-head">
        <h2>Switch Case</h2>
      </div>
      <input
        className="input"
        autoFocus
        placeholder="Filter cases"
        aria-label="Filter cases"
        spellCheck={false}
        autoComplete="off"
        value={filter}
        onChange={(event) => {
          setFilter(event.target.value);
          setHighlight(0);
        }}
        onKeyDown={onKeyDown}
      />
      <div className="palette-list" role="listbox" aria-label="Cases">
        {rows.length === 0 && <div className="palette-empty">No cases</div>}
        {rows.map((matter, at) => {
          const where = [matter.caseNumber, matter.court].filter((part) => part != null && part !== '').join(' · ');
          return (
            <div
              key={matter.id}
              role="option"
              aria-selected={at === highlight}
              className={at === highlight ? 'palette-row case-row active' : 'palette-row case-row'}
              onMouseMove={() => setHighlight(at)}
              onClick={() => onPick(matter)}
            >
              <span className="tick">{matter.id === matterId && <Check aria-label="This case" />}</span>
              <span className="case-row-text">
                <span className="palette-main">
                  {matter.name}
                  {matter.closedAt != null && <span className="pill slate">Closed</span>}
                </span>
                {where && <span className="palette-sub">{where}</span>}
              </span>
              <span className="palette-sub">{roleLabel(matter.role)}</span>
            </div>
          );
        })}
      </div>
      <div className="dialog-foot">
        <button type="button" className="btn" onClick={onAllCases}>
          All Cases
        </button>
        <span className="spacer" />
        <button type="button" className="btn" onClick={onClose}>
          Cancel
        </button>
        <button type="button" className="btn primary" disabled={!picked} onClick={() => picked && onPick(picked)}>
          Open
        </button>
      </div>
    </Dialog>
  );
}
