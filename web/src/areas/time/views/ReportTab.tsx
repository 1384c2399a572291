// The Report tab: a period's hours and fees, and the billing files.
import { useQuery } from '@tanstack/react-query';
import { useEffect, useMemo, useState } from 'react';

import type { AreaContext } from '../../../shared/viewContext/context';
import type { MatterDetail } from '../../../service/contract';
import { queries } from '../../../service/queryKeys';
import { roleLabel } from '../../../shared/format/format';
import { ListToolbar } from '../../../shared/grid';
import { isRead, ReadFailed, readOf } from '../../../shared/readFailed';
import { exportCsvAction, exportLedesAction } from '../actions';
import { timeQueries } from '../data';
import { formatCents, formatHours, mayManage, type Gate } from '../model';
import { timeReport, type ReportLine } from '../report';
import { lastWeek, PeriodPicker, TimerControl, type Period } from './common';

const plural = (n: number) => (n === 1 ? '1 entry' : `${n} entries`);

function Figure({ label, value }: { label: string; value: string }) {
  return (
    <div className="time-figure">
      <span className="time-figure-label">{label}</span>
      <span className="time-figure-value">{value}</span>
    </div>
  );
}

function Breakdown({ title, first, lines, role }: { title: string; first: string; lines: ReportLine[]; role: boolean }) {
  return (
    <section className="time-breakdown" aria-label={title}>
      <h3>{title}</h3>
      {lines.length === 0 ? (
        <p className="time-muted">No time in this range</p>
      ) : (
        <table>
          <thead>
            <tr>
              <th>{first}</th>
              {role && <th className="time-role" aria-label="Role" />}
              <th className="num">Hours</th>
              <th className="num">Billable</th>
              <th className="num">Amount</th>
            </tr>
          </thead>
          <tbody>
            {lines.map((line) => (
              <tr key={line.key}>
                <td>{line.label}</td>
                {role && <td className="time-role">{roleLabel(line.role)}</td>}
                <td className="num">{formatHours(line.minutes)}</td>
                <td className="num">{formatHours(line.billableMinutes)}</td>
                <td className="num">{formatCents(line.amountCents)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </section>
  );
}

export function ReportTab({ context, gate }: { context: AreaContext; gate: Gate }) {
  const { matterId } = context;
  const [period, setPeriod] = useState<Period>(lastWeek);
  const [exporting, setExporting] = useState(false);
  const entries = useQuery(timeQueries.entries(matterId, period.from, period.to));
  const expenses = useQuery(timeQueries.expenses(matterId, period.from, period.to));
  const people = useQuery(timeQueries.people(matterId));
  const matter = useQuery(queries.matter(matterId));
  const report = useMemo(() => timeReport(entries.data ?? [], expenses.data ?? []), [entries.data, expenses.data]);
  const loading = entries.isFetching || expenses.isFetching || !entries.data || !expenses.data || !matter.data;
  // Figures made of reads that failed would be noughts, not the case's time.
  const read = readOf(entries, expenses);
  const counting = isRead(read);

  const { setStatus } = context;
  useEffect(() => {
    setStatus(counting ? `${plural(report.entries)} · ${formatHours(report.minutes)} h` : null);
  }, [setStatus, counting, report.entries, report.minutes]);

  const input = () => {
    const detail = matter.data as MatterDetail;
    return {
      matter: { id: matterId, name: detail.name, caseNumber: detail.caseNumber ?? null },
      from: period.from,
      to: period.to,
      entries: entries.data ?? [],
      expenses: expenses.data ?? [],
      people: people.data ?? [],
    };
  };
  const run = (save: typeof exportCsvAction) => {
    setExporting(true);
    void save(input()).finally(() => setExporting(false));
  };

  return (
    <div className="time-tab">
      <ListToolbar wrapping title="Report">
        <PeriodPicker period={period} onChange={setPeriod} />
        <TimerControl matterId={matterId} gate={gate} />
        {mayManage(gate) && (
          <>
            <button type="button" className="btn" disabled={loading || exporting} onClick={() => run(exportCsvAction)}>
              Export CSV
            </button>
            <button type="button" className="btn" disabled={loading || exporting} onClick={() => run(exportLedesAction)}>
              Export LEDES
            </button>
          </>
        )}
      </ListToolbar>
      {read.failed ? (
        <ReadFailed error={read.error} onRetry={read.retry} />
      ) : read.loading ? (
        <div className="view-state">Loading…</div>
      ) : (
        // The report scrolls on its own and holds nothing that takes the focus: it takes the
        // focus itself, so that the arrow and page keys can scroll it.
        <div className="time-report" role="region" aria-label="Report" tabIndex={0}>
          <div className="time-figures">
            <Figure label="Hours" value={formatHours(report.minutes)} />
            <Figure label="Billable hours" value={formatHours(report.billableMinutes)} />
            <Figure label="Fees" value={formatCents(report.feesCents)} />
            <Figure label="Expenses" value={formatCents(report.expensesCents)} />
            <Figure label="Awaiting approval" value={`${formatHours(report.awaitingMinutes)} h`} />
          </div>
          <div className="time-breakdowns">
            <Breakdown title="By person" first="Person" lines={report.byPerson} role />
            <Breakdown title="By activity" first="Activity" lines={report.byActivity} role={false} />
          </div>
        </div>
      )}
    </div>
  );
}
