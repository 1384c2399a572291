// The Reports sheet: the reports this user may run on the case, producible first, one opened
// in its own window.
import { useQuery } from '@tanstack/react-query';
import { useMemo, useState, type KeyboardEvent } from 'react';

import { currentBackendKind } from '../../../service/backendChoice';
import { queries } from '../../../service/queryKeys';
import { openItemWindow } from '../../../service/windows';
import { Sheet } from '../../../shared/Sheet';
import { canFrom } from '../../../shared/viewContext/capabilities';
import type { SheetSlotProps } from '../../registry/caseSlots';
import { groupReports, LIVE_ONLY, offeredReports, type ReportEntry } from '../catalogue';
import './reports.css';

export function ReportsSheet({ matterId, onClose }: SheetSlotProps) {
  const matter = useQuery(queries.matter(matterId));
  const live = currentBackendKind() === 'live';
  const offered = useMemo(
    () => (matter.data ? offeredReports(canFrom(matter.data.capabilities), matter.data.practiceArea === 'LITIGATION') : []),
    [matter.data],
  );
  const groups = groupReports(offered);
  const order = groups.flatMap((group) => group.reports);
  const enabled = (report: ReportEntry) => live || !LIVE_ONLY.has(report.slug);
  const choices = order.filter(enabled);
  const [chosen, setChosen] = useState<string | null>(null);
  const current = choices.find((report) => report.slug === chosen) ?? choices[0] ?? null;

  const open = (report: ReportEntry | null) => {
    if (!report || !enabled(report)) return;
    void openItemWindow(matterId, 'report', report.slug, report.title);
    onClose();
  };

  const onKey = (event: KeyboardEvent) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      open(current);
      return;
    }
    if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
    event.preventDefault();
    if (choices.length === 0) return;
    const at = current ? choices.indexOf(current) : -1;
    const next = event.key === 'ArrowDown' ? Math.min(choices.length - 1, at + 1) : Math.max(0, at - 1);
    setChosen(choices[next]!.slug);
  };

  return (
    <Sheet title="Reports" width={520} submitLabel="Open" canSubmit={current !== null} onCancel={onClose} onSubmit={() => open(current)}>
      {!matter.data ? (
        <p className="rp-muted">{matter.isError ? 'Can’t open this case' : 'Opening…'}</p>
      ) : groups.length === 0 ? (
        <p className="rp-muted">No reports for your role</p>
      ) : (
        <div className="rp-choices" role="listbox" aria-label="Reports" tabIndex={0} autoFocus onKeyDown={onKey}
          aria-activedescendant={current ? `rp-choice-${current.slug}` : undefined}>
          {groups.map((group) => (
            <div key={group.label} role="group" aria-label={group.label}>
              {/* The group is named by its label already; the heading only shows it. */}
              <h3 className="rp-group" aria-hidden="true">
                {group.label}
              </h3>
              {group.reports.map((report) => {
                const on = enabled(report);
                return (
                  <div
                    key={report.slug}
                    id={`rp-choice-${report.slug}`}
                    role="option"
                    aria-selected={current?.slug === report.slug}
                    aria-disabled={!on}
                    className={`rp-choice${current?.slug === report.slug ? ' on' : ''}${on ? '' : ' off'}`}
                    onClick={() => on && setChosen(report.slug)}
                    onDoubleClick={() => open(report)}
                  >
                    <span>{report.title}</span>
                    {!on && <span className="pill slate">Live only</span>}
                  </div>
                );
              })}
            </div>
          ))}
        </div>
      )}
    </Sheet>
  );
}
