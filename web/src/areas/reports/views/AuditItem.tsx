// The case's audit log: who did what, filtered by person, action and dates, with one event's
// change in the inspector and the shown events saved as CSV.
import { useQuery } from '@tanstack/react-query';
import { Download } from 'lucide-react';
import { useMemo, useState } from 'react';

import { formatDateTime, NONE } from '../../../shared/format/format';
import { filterRows, ListGrid, ListToolbar } from '../../../shared/grid';
import { Inspector, inspectorRow } from '../../../shared/inspector';
import { Pill } from '../../../shared/Pill';
import type { ItemViewProps } from '../../../shared/viewContext/context';
import { exportAuditCsv } from '../actions';
import {
  actionChoices,
  actorChoices,
  auditFilterFields,
  cappedLine,
  changeRows,
  CHANNELS,
  hasFilters,
  NO_FILTERS,
  type AuditEvent,
  type AuditFilters,
} from '../audit';
import { AUDIT_MIN_WIDTH, AUDIT_SORT, auditColumns } from '../columns';
import { reportsQueries } from '../data';
import '../../../shared/grid/grid.css';
import { isRead, ReadFailed, readOf } from '../../../shared/readFailed';
import './reports.css';

const NOUN = ['event', 'events'] as const;
const rowId = (row: AuditEvent) => row.id;

export function AuditItem({ context }: ItemViewProps) {
  if (!context.can('audit.read')) return <div className="view-state">Your role can’t see the audit log</div>;
  return <AuditLogView context={context} />;
}

function AuditLogView({ context }: { context: ItemViewProps['context'] }) {
  const { matterId } = context;
  const [filters, setFilters] = useState<AuditFilters>(NO_FILTERS);
  const [text, setText] = useState('');
  const [selected, setSelected] = useState<AuditEvent[]>([]);
  const log = useQuery(reportsQueries.audit(matterId, filters));
  const read = readOf(log);
  const everyone = useQuery(reportsQueries.audit(matterId, NO_FILTERS));
  const [exporting, setExporting] = useState(false);

  const actors = useMemo(() => actorChoices(everyone.data?.events ?? []), [everyone.data]);
  const actions = useMemo(() => actionChoices(everyone.data?.events ?? []), [everyone.data]);
  const shown = useMemo(() => filterRows(log.data?.events ?? [], text, auditFilterFields), [log.data, text]);
  const set = (change: Partial<AuditFilters>) => setFilters((current) => ({ ...current, ...change }));
  const row = inspectorRow(context.inspector, selected);

  const exportCsv = async () => {
    if (!log.data) return;
    setExporting(true);
    try {
      await exportAuditCsv(matterId, log.data, shown);
    } finally {
      setExporting(false);
    }
  };

  return (
    <div className="list-view rp-audit">
      <ListToolbar
        title="Audit Log"
        total={isRead(read) ? log.data?.events.length : undefined}
        inspector={{ shown: context.inspector, toggle: context.toggleInspector }}
        filter={{ value: text, onChange: setText }}
      >
        <button type="button" className="btn" disabled={shown.length === 0 || exporting} onClick={() => void exportCsv()}>
          <Download aria-hidden />
          {exporting ? 'Saving…' : 'Export CSV'}
        </button>
      </ListToolbar>
      <div className="rp-audit-filters">
        <label>
          <span>Who</span>
          <select className="input" value={filters.user} onChange={(event) => set({ user: event.target.value })}>
            <option value="">Everyone</option>
            {actors.map((actor) => (
              <option key={actor.value} value={actor.value}>{actor.label}</option>
            ))}
          </select>
        </label>
        <label>
          <span>Action</span>
          <select className="input" value={filters.action} onChange={(event) => set({ action: event.target.value })}>
            <option value="">All actions</option>
            {actions.map((action) => (
              <option key={action} value={action}>{action}</option>
            ))}
          </select>
        </label>
        <label>
          <span>From</span>
          <input className="input" type="date" value={filters.from} onChange={(event) => set({ from: event.target.value })} />
        </label>
        <label>
          <span>To</span>
          <input className="input" type="date" value={filters.to} onChange={(event) => set({ to: event.target.value })} />
        </label>
        {hasFilters(filters) && (
          <button type="button" className="btn" onClick={() => setFilters(NO_FILTERS)}>
            Clear
          </button>
        )}
      </div>
      {log.data?.capped && <p className="rp-capped" role="status">{cappedLine(log.data.events.length, log.data.total)}</p>}
      {read.failed ? (
        <ReadFailed error={read.error} message="Can’t open the audit log" onRetry={read.retry} />
      ) : (
        <div className="rp-audit-body">
          <ListGrid
            rows={shown}
            rowId={rowId}
            columns={auditColumns}
            defaultSort={AUDIT_SORT}
            label="Audit log"
            loading={read.loading}
            filtered={text.trim() !== '' || hasFilters(filters)}
            empty="No events match"
            onSelectionChange={setSelected}
            setStatus={context.setStatus}
            noun={NOUN}
            minWidth={AUDIT_MIN_WIDTH}
          />
          {row && <EventInspector event={row} />}
        </div>
      )}
    </div>
  );
}

function EventInspector({ event }: { event: AuditEvent }) {
  const changes = changeRows(event);
  return (
    <Inspector
      title={event.action}
      fields={[
        { label: 'When', value: formatDateTime(event.at) },
        { label: 'Who', value: event.actorId === null ? <Pill tone="violet">{event.actorLabel}</Pill> : event.actorLabel },
        { label: 'Record', value: `${event.entityType} · ${event.entityId ?? NONE}` },
        { label: 'Channel', value: <Pill tone={CHANNELS[event.channel].tone}>{CHANNELS[event.channel].label}</Pill> },
        { label: 'IP', value: event.ip ?? NONE },
      ]}
      sections={[
        {
          title: 'Change',
          content:
            changes.length === 0 ? (
              <p className="rp-muted">No values</p>
            ) : (
              <table className="rp-change">
                <thead>
                  <tr>
                    <th>Field</th>
                    <th>Before</th>
                    <th>After</th>
                  </tr>
                </thead>
                <tbody>
                  {changes.map((change) => (
                    <tr key={change.field}>
                      <td>{change.field}</td>
                      <td className="selectable">{change.before}</td>
                      <td className="selectable">{change.after}</td>
                    </tr>
                  ))}
                </tbody>
              </table>
            ),
        },
      ]}
    />
  );
}
