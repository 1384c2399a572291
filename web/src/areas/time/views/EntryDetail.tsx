// An entry in detail: the inspector beside the day, and the body of the entry's own view.
import type { ReactNode } from 'react';

import type { AreaContext } from '../../../shared/viewContext/context';
import { keepLink } from '../../../shared/viewContext/itemKinds';
import { Inspector, type InspectorField } from '../../../shared/inspector';
import { formatDate } from '../../../shared/format/format';
import { roleLabel } from '../../../shared/format/format';
import { codeLabel } from '../codes';
import {
  clockTime,
  durationAndHours,
  entryAmount,
  formatCents,
  longDay,
  mayApprove,
  mayDelete,
  mayEdit,
  mayUnapprove,
  plainCents,
  sourceLabel,
  statusOf,
  timeSpan,
  type Gate,
  type TimeEntry,
} from '../model';

export interface EntryButtons {
  approve?: () => void;
  unapprove?: () => void;
  edit?: () => void;
  remove?: () => void;
}

export function entryButtons(gate: Gate, entry: TimeEntry, handlers: Required<EntryButtons>): EntryButtons {
  return {
    approve: mayApprove(gate, entry) ? handlers.approve : undefined,
    unapprove: mayUnapprove(gate, entry) ? handlers.unapprove : undefined,
    edit: mayEdit(gate, entry) ? handlers.edit : undefined,
    remove: mayDelete(gate, entry) ? handlers.remove : undefined,
  };
}

export function rateText(entry: TimeEntry): string {
  if (!entry.rateCents) return 'No rate';
  return `$${plainCents(entry.rateCents)}/h${entry.status === 'DRAFT' ? ' (current)' : ''}`;
}

export function entryFields(entry: TimeEntry, minutes: number): InspectorField[] {
  const amount = entryAmount({ ...entry, minutes });
  return [
    { label: 'Time', value: entry.status === 'RUNNING' ? `Since ${clockTime(entry.startedAt)}` : timeSpan(entry) },
    { label: 'Duration', value: `${durationAndHours(minutes)} h` },
    { label: 'Person', value: `${entry.userName} · ${roleLabel(entry.userRole)}` },
    { label: 'Rate', value: rateText(entry) },
    { label: 'Amount', value: entry.billable ? (amount > 0 ? formatCents(amount) : '—') : 'Not billable' },
    { label: 'Task', value: codeLabel(entry.taskCode) },
    { label: 'Activity code', value: codeLabel(entry.activityCode) },
    { label: 'Source', value: sourceLabel(entry) },
    { label: 'Approved', value: entry.approvedAt ? `${formatDate(entry.approvedAt)}${entry.approvedBy ? ` · ${entry.approvedBy}` : ''}` : null },
    { label: 'Billed', value: entry.exportedAt ? formatDate(entry.exportedAt) : null },
  ];
}

export function ButtonRow({ buttons }: { buttons: EntryButtons }) {
  const shown: Array<[string, (() => void) | undefined, string]> = [
    ['Approve', buttons.approve, 'btn primary'],
    ['Unapprove', buttons.unapprove, 'btn'],
    ['Edit', buttons.edit, 'btn'],
    ['Delete', buttons.remove, 'btn'],
  ];
  const present = shown.filter(([, run]) => run);
  if (present.length === 0) return null;
  return (
    <div className="time-buttons">
      {present.map(([label, run, className]) => (
        <button key={label} type="button" className={className} onClick={run}>
          {label}
        </button>
      ))}
    </div>
  );
}

export function EntrySections({ entry, context }: { entry: TimeEntry; context: AreaContext }): Array<{ title: string; content: ReactNode }> {
  const sections: Array<{ title: string; content: ReactNode }> = [];
  const link = keepLink(entry.relatesTo);
  if (link) {
    sections.push({
      title: 'Relates to',
      content: (
        <button type="button" className="time-link" onClick={() => context.openItem(link.kind, link.id, link.label)}>
          {link.label}
        </button>
      ),
    });
  }
  if (entry.basis.length > 0) {
    sections.push({
      title: 'Captured from',
      content: (
        <ul className="time-basis">
          {entry.basis.map((line, index) => (
            <li key={index}>{line}</li>
          ))}
        </ul>
      ),
    });
  }
  return sections;
}

export interface EntryInspectorProps {
  entry: TimeEntry;
  minutes: number;
  context: AreaContext;
  buttons: EntryButtons;
}

export function EntryInspector({ entry, minutes, context, buttons }: EntryInspectorProps) {
  const status = statusOf(entry.status);
  return (
    <div className="time-inspector">
      <Inspector
        title={entry.narrative}
        subtitle={`${entry.userName} · ${longDay(entry.day)}`}
        fields={[
          {
            label: 'Status',
            value: (
              <span className="time-pills">
                <span className={`pill ${status.tone}`}>{status.label}</span>
                {!entry.billable && <span className="pill slate">Not billable</span>}
              </span>
            ),
          },
          ...entryFields(entry, minutes),
        ]}
        sections={[{ title: 'Actions', content: <ButtonRow buttons={buttons} /> }, ...EntrySections({ entry, context })].filter(
          (section) => section.title !== 'Actions' || Object.values(buttons).some(Boolean),
        )}
      />
    </div>
  );
}
