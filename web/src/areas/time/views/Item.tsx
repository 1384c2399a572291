// One time entry in a tab, its own window or a quick look.
import { useQuery } from '@tanstack/react-query';
import { useState } from 'react';

import type { ItemViewProps } from '../../../shared/viewContext/context';
import { canEditIn, ItemState, OpenInWindowButton } from '../../../shared/itemView';
import { readOf } from '../../../shared/readFailed';
import { approveAction, unapproveAction } from '../actions';
import { timeQueries } from '../data';
import { durationAndHours, entryAmount, formatCents, longDay, statusOf, type TimeEntry } from '../model';
import { useGate } from './common';
import { DeleteEntry, entryTitle } from './DayTab';
import { ButtonRow, entryButtons, entryFields, EntrySections, rateText } from './EntryDetail';
import { EntryForm } from './EntryForm';
import './time.css';

export function TimeEntryItem({ context, itemId, mode }: ItemViewProps) {
  const entry = useQuery(timeQueries.entry(context.matterId, itemId));
  return (
    <ItemState thing="entry" read={readOf(entry)} ready={entry.data !== undefined}>
      {() => <EntryView entry={entry.data!} context={context} mode={mode} />}
    </ItemState>
  );
}

function EntryView({ entry, context, mode }: { entry: TimeEntry; context: ItemViewProps['context']; mode: ItemViewProps['mode'] }) {
  const gate = useGate(context);
  const [editing, setEditing] = useState(false);
  const [deleting, setDeleting] = useState(false);
  const status = statusOf(entry.status);
  const amount = entryAmount(entry);

  const head = (
    <header className="time-item-head">
      <h1 className="selectable">{entry.narrative}</h1>
      <div className="time-pills">
        <span className={`pill ${status.tone}`}>{status.label}</span>
        <span className="pill slate">{durationAndHours(entry.minutes)} h</span>
        {amount > 0 && <span className="pill slate">{formatCents(amount)}</span>}
      </div>
    </header>
  );

  if (mode === 'compact') {
    const rows: Array<[string, string]> = [
      ['Day', longDay(entry.day)],
      ['Person', entry.userName],
      ['Rate', rateText(entry)],
      ['Relates to', entry.relatesTo?.label ?? '—'],
    ];
    return (
      <article className="time-item compact">
        {head}
        <dl className="time-item-fields">
          {rows.map(([label, value]) => (
            <div key={label}>
              <dt>{label}</dt>
              <dd>{value}</dd>
            </div>
          ))}
        </dl>
      </article>
    );
  }

  const buttons = canEditIn(mode)
    ? entryButtons(gate, entry, {
        approve: () => void approveAction(context.matterId, entry.day, [entry]),
        unapprove: () => void unapproveAction(context.matterId, entry.day, [entry]),
        edit: () => setEditing(true),
        remove: () => setDeleting(true),
      })
    : {};

  return (
    <article className="time-item">
      {head}
      <p className="time-muted">{`${entry.userName} · ${longDay(entry.day)}`}</p>
      <div className="time-item-actions">
        <ButtonRow buttons={buttons} />
        <OpenInWindowButton mode={mode} onOpen={() => context.openWindow('timeEntry', entry.id, entryTitle(entry))} />
      </div>
      <dl className="time-item-fields">
        {entryFields(entry, entry.minutes)
          .filter((field) => field.value !== null && field.value !== undefined && field.value !== '')
          .map((field) => (
            <div key={field.label}>
              <dt>{field.label}</dt>
              <dd className="selectable">{field.value}</dd>
            </div>
          ))}
      </dl>
      {EntrySections({ entry, context }).map((section) => (
        <section key={section.title} className="time-item-section">
          <h2>{section.title}</h2>
          {section.content}
        </section>
      ))}
      {editing && (
        <EntryForm matterId={context.matterId} entry={entry} day={entry.day} people={null} userId={gate.userId} onClose={() => setEditing(false)} />
      )}
      {deleting && <DeleteEntry matterId={context.matterId} entry={entry} onClose={() => setDeleting(false)} />}
    </article>
  );
}
