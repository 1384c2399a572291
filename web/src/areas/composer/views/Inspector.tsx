// The inspector of one selected document: its status, format, place, size, last change and
// lock, the buttons of the row menu, and its first versions.
import { useQuery } from '@tanstack/react-query';
import { PenLine } from 'lucide-react';

import { isUserStatus, statusLabel, statusTone, USER_STATUSES } from '../../../composer/documents/statuses';
import type { DocumentStatus } from '../../../composer/documents/types';
import { formatDate, formatDateTime, formatNumber } from '../../../shared/format/format';
import { Inspector } from '../../../shared/inspector';
import { Pill } from '../../../shared/Pill';
import type { AreaContext } from '../../../shared/viewContext/context';
import { ReadFailed, readOf } from '../../../shared/readFailed';
import { changeStatus, duplicate } from '../actions';
import { composerQueries, draftPath } from '../data';
import { lockedByOther, type DocumentRow } from '../rows';

export const INSPECTOR_VERSIONS = 12;

export interface DocumentInspectorProps {
  context: AreaContext;
  row: DocumentRow;
  mayEdit: boolean;
  onOpen: () => void;
  onDelete: () => void;
}

export function locationText(meta: DocumentRow['meta']): string {
  return meta.location === 'FIRM_DRIVE' ? `Firm drive · ${draftPath(meta)}` : 'Quorvane';
}

export function DocumentInspector({ context, row, mayEdit, onOpen, onDelete }: DocumentInspectorProps) {
  const { meta } = row;
  const versions = useQuery(composerQueries.versions(context.matterId, meta.id));
  const versionsRead = readOf(versions);
  const shown = (versions.data ?? []).slice(0, INSPECTOR_VERSIONS);
  const status =
    mayEdit && isUserStatus(meta.status) ? (
      <select
        className="input cm-inline-select"
        aria-label="Status"
        value={meta.status}
        onChange={(event) => void changeStatus(context.matterId, meta, event.target.value as DocumentStatus)}
      >
        {USER_STATUSES.map((value) => (
          <option key={value} value={value}>
            {statusLabel(value)}
          </option>
        ))}
      </select>
    ) : (
      <Pill tone={statusTone(meta.status)}>{row.statusLabel}</Pill>
    );
  return (
    <Inspector
      icon={PenLine}
      title={meta.title}
      subtitle={row.typeLabel}
      fields={[
        { label: 'Status', value: status },
        { label: 'Court format', value: row.formatLabel },
        { label: 'Location', value: locationText(meta) },
        { label: 'Words', value: formatNumber(meta.words) },
        { label: 'Updated', value: meta.updatedBy ? `${formatDateTime(meta.updatedAt)} · ${meta.updatedBy}` : formatDateTime(meta.updatedAt) },
        { label: 'Locked by', value: row.lockedBy },
      ]}
      sections={[
        {
          title: 'Actions',
          content: (
            <div className="cm-inspector-actions">
              <button type="button" className="btn" onClick={onOpen}>
                Open
              </button>
              {mayEdit && meta.location !== 'FIRM_DRIVE' ? (
                <button type="button" className="btn" onClick={() => void duplicate(context.matterId, meta)}>
                  Duplicate
                </button>
              ) : null}
              {mayEdit ? (
                <button type="button" className="btn" disabled={lockedByOther(meta)} onClick={onDelete}>
                  Delete
                </button>
              ) : null}
            </div>
          ),
        },
        {
          title: 'Versions',
          content:
            versionsRead.failed ? (
              <ReadFailed inline error={versionsRead.error} onRetry={versionsRead.retry} />
            ) : versions.data === undefined ? (
              <p className="cm-muted">Loading…</p>
            ) : shown.length === 0 ? (
              <p className="cm-muted">None</p>
            ) : (
              <ul className="cm-versions">
                {shown.map((version) => (
                  <li key={version.id}>
                    <span>{version.label ?? 'Autosave'}</span>
                    <span className="cm-muted">{formatDate(version.createdAt)}</span>
                  </li>
                ))}
              </ul>
            ),
        },
      ]}
    />
  );
}
