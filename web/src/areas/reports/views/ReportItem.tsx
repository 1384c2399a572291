// One report: its toolbar (zoom, print, the saved formats) over the paged preview.
import { useQuery } from '@tanstack/react-query';
import { Minus, Plus, Printer } from 'lucide-react';
import { useState } from 'react';

import { currentBackendKind } from '../../../service/backendChoice';
import { isApiError } from '../../../service/errors';
import { queries } from '../../../service/queryKeys';
import { printPage } from '../../../service/windows';
import { OpenInWindowButton } from '../../../shared/itemView';
import { Pill } from '../../../shared/Pill';
import type { ItemViewProps } from '../../../shared/viewContext/context';
import { ReadFailed, readOf } from '../../../shared/readFailed';
import { formatsOffered, saveReport, type CaseNames } from '../actions';
import { findReport, LIVE_ONLY, type ReportEntry } from '../catalogue';
import { reportsQueries } from '../data';
import type { Report } from '../model';
import type { ReportFormat } from '../names';
import { Preview } from './Preview';
import './reports.css';

export const ZOOM_MIN = 50;
export const ZOOM_MAX = 200;
export const ZOOM_STEP = 10;

const FORMAT_LABELS: Record<ReportFormat, string> = { docx: 'Word', xlsx: 'Excel', csv: 'CSV' };

/** The text shown instead of a report that failed to load. */
export function reportErrorText(error: unknown): string {
  return isApiError(error) && error.status === 404 ? 'Not available for this case' : 'Can’t open this report';
}

export function ReportItem({ context, itemId, mode }: ItemViewProps) {
  const entry = findReport(itemId);
  if (!entry) return <div className="view-state">No such report</div>;
  if (!context.can(entry.capability)) return <div className="view-state">Your role can’t run this report</div>;
  if (currentBackendKind() !== 'live' && LIVE_ONLY.has(entry.slug)) {
    return (
      <div className="view-state rp-live-only">
        <span>{entry.title}</span>
        <Pill tone="slate">Live only</Pill>
      </div>
    );
  }
  return <Loaded context={context} entry={entry} mode={mode} />;
}

function Loaded({ context, entry, mode }: { context: ItemViewProps['context']; entry: ReportEntry; mode: ItemViewProps['mode'] }) {
  const report = useQuery(reportsQueries.report(context.matterId, entry.slug));
  const matter = useQuery(queries.matter(context.matterId));
  if (report.data && matter.data) {
    const names: CaseNames = { id: matter.data.id, name: matter.data.name, caption: matter.data.caption };
    return <ReportView context={context} report={report.data} names={names} mode={mode} />;
  }
  const read = readOf(report, matter);
  if (read.failed) {
    // A report the case does not have stays so; any other failure may pass.
    const missing = read.error === report.error && isApiError(read.error) && read.error.status === 404;
    return <ReadFailed error={read.error} message={missing ? reportErrorText(read.error) : 'Can’t open this report'} onRetry={missing ? undefined : read.retry} />;
  }
  return <div className="view-state">Assembling…</div>;
}

function ReportView({ context, report, names, mode }: { context: ItemViewProps['context']; report: Report; names: CaseNames; mode: ItemViewProps['mode'] }) {
  const compact = mode === 'compact';
  const [zoom, setZoom] = useState(compact ? 70 : 100);
  const [saving, setSaving] = useState<ReportFormat | null>(null);
  const live = currentBackendKind() === 'live';

  const save = async (format: ReportFormat) => {
    setSaving(format);
    try {
      await saveReport(names, report, format);
    } finally {
      setSaving(null);
    }
  };

  return (
    <div className="rp-view">
      {!compact && (
        <div className="list-toolbar rp-toolbar">
          <h2>{report.title}</h2>
          <Pill tone={report.workProduct ? 'violet' : 'green'}>{report.workProduct ? 'Work product' : 'Producible'}</Pill>
          <span className="spacer" />
          <div className="rp-zoom" role="group" aria-label="Zoom">
            <button type="button" className="icon-btn" aria-label="Zoom out" disabled={zoom <= ZOOM_MIN} onClick={() => setZoom((z) => Math.max(ZOOM_MIN, z - ZOOM_STEP))}>
              <Minus aria-hidden />
            </button>
            <output aria-live="polite" className="rp-zoom-value">{`${zoom} %`}</output>
            <button type="button" className="icon-btn" aria-label="Zoom in" disabled={zoom >= ZOOM_MAX} onClick={() => setZoom((z) => Math.min(ZOOM_MAX, z + ZOOM_STEP))}>
              <Plus aria-hidden />
            </button>
          </div>
          <button type="button" className="btn" onClick={() => void printPage()}>
            <Printer aria-hidden />
            Print
          </button>
          {formatsOffered(live).map((format) => (
            <button key={format} type="button" className="btn" disabled={saving !== null} onClick={() => void save(format)}>
              {saving === format ? 'Saving…' : FORMAT_LABELS[format]}
            </button>
          ))}
          <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('report', report.slug, report.title)} />
        </div>
      )}
      <div className="rp-scroll">
        <Preview report={report} caption={names.caption} zoom={zoom / 100} />
      </div>
    </div>
  );
}
