import { useMemo, useState } from 'react';

import type { AreaRecord } from '../../areas/registry/areas';
import { Dialog } from './Dialog';
import { PickListInput, usePickList } from './pickList';
import { paletteGroups, type PaletteCase, type PaletteEvidence, type PaletteRow } from './palette';

export interface FindPaletteProps {
  matterId: string;
  areas: readonly AreaRecord[];
  evidence: readonly PaletteEvidence[];
  cases: readonly PaletteCase[];
  onPick: (row: PaletteRow) => void;
  onClose: () => void;
}

function rowText(row: PaletteRow): { main: string; side: string | null } {
  switch (row.kind) {
    case 'area':
      return { main: row.area.label, side: null };
    case 'evidence':
      return { main: row.evidence.title, side: row.evidence.code };
    case 'case':
      return { main: row.matter.name, side: row.matter.caseNumber };
  }
}

/** "Search this case": go to an area, an evidence item or another case. */
export function FindPalette({ matterId, areas, evidence, cases, onPick, onClose }: FindPaletteProps) {
  const [query, setQuery] = useState('');
  const groups = useMemo(() => paletteGroups(query, areas, evidence, cases, matterId), [query, areas, evidence, cases, matterId]);
  const rows = groups.flatMap((group) => group.rows);
  const { highlight, setHighlight, onKeyDown } = usePickList(rows, onPick);


  let index = 0;
  return (
    <Dialog label="Search this case" className="palette" width={560} onClose={onClose}>
      <PickListInput
        className="input palette-input"
        placeholder="Go to, evidence code or title, another case"
        label="Search this case"
        value={query}
        onChange={(text) => {
          setQuery(text);
          setHighlight(0);
        }}
        onKeyDown={onKeyDown}
      />
      <div className="palette-list" role="listbox" aria-label="Matches">
        {rows.length === 0 && <div className="palette-empty">No matches</div>}
        {groups.map((group) => (
          <div key={group.title} className="palette-group" role="group" aria-label={group.title}>
            <div className="palette-heading">{group.title}</div>
            {group.rows.map((row) => {
              const at = index++;
              const { main, side } = rowText(row);
              const Icon = row.kind === 'area' ? row.area.icon : null;
              return (
                <div
                  key={row.key}
                  role="option"
                  aria-selected={at === highlight}
                  className={at === highlight ? 'palette-row active' : 'palette-row'}
                  onMouseMove={() => setHighlight(at)}
                  onClick={() => onPick(row)}
                >
                  {Icon && <Icon aria-hidden />}
                  {side && <span className="palette-side mono">{side}</span>}
                  <span className="palette-main">{main}</span>
                </div>
              );
            })}
          </div>
        ))}
      </div>
    </Dialog>
  );
}
