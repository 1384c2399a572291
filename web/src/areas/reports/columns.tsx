// The audit log's columns.
import type { Column } from '../../shared/grid';
import type { SortState } from '../../shared/grid';
import { formatDateTime, NONE } from '../../shared/format/format';
import { Pill } from '../../shared/Pill';
import { CHANNELS, recordText, type AuditEvent } from './audit';

export const AUDIT_SORT: SortState = { key: 'when', direction: 'desc' };
export const AUDIT_MIN_WIDTH = 860;

export const auditColumns: ReadonlyArray<Column<AuditEvent>> = [
  { key: 'when', label: 'When', width: '150px', cell: (row) => formatDateTime(row.at), sort: (row) => Date.parse(row.at) },
  {
    key: 'who',
    label: 'Who',
    width: '160px',
    text: true,
    cell: (row) => (row.actorId === null ? <Pill tone="violet">{row.actorLabel}</Pill> : row.actorLabel),
    sort: (row) => row.actorLabel,
  },
  { key: 'action', label: 'Action', width: '190px', text: true, cell: (row) => row.action, sort: (row) => row.action },
  { key: 'record', label: 'Record', width: '1fr', cell: (row) => recordText(row), sort: (row) => recordText(row) },
  {
    key: 'channel',
    label: 'Channel',
    width: '150px',
    text: true,
    cell: (row) => <Pill tone={CHANNELS[row.channel].tone}>{CHANNELS[row.channel].label}</Pill>,
    sort: (row) => row.channel,
  },
  { key: 'ip', label: 'IP', width: '130px', cell: (row) => row.ip ?? NONE, sort: (row) => row.ip },
];
