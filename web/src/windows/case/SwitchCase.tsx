import { Check } from 'lucide-react';
import { useMemo, useState } from 'react';

import { roleLabel } from '../../shared/format/format';
import { Dialog } from './Dialog';
import { PickListInput, usePickList } from './pickList';
import { switchCaseRows, type PaletteCase } from './palette';

export interface SwitchCaseProps {
  matterId: string;
  cases: readonly PaletteCase[];
  onPick: (matter: PaletteCase) => void;
  onAllCases: () => void;
  onClose: () => void;
}

export function SwitchCase({ matterId, cases, onPick, onAllCases, onClose }: SwitchCaseProps) {
  const [filter, setFilter] = useState('');
  const rows = useMemo(() => switchCaseRows(filter, cases), [filter, cases]);
  const { highlight, setHighlight, onKeyDown } = usePickList(rows, onPick);
  const picked = rows[highlight];


  return (
    <Dialog label="Switch Case" className="switch-case" width={600} onClose={onClose}>
      <div className="dialog-head">
        <h2>Switch Case</h2>
      </div>
      <PickListInput
        className="input"
        placeholder="Filter cases"
        label="Filter cases"
        value={filter}
        onChange={(text) => {
          setFilter(text);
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
