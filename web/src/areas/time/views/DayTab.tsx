// The Day tab: one day's time, approved a day at a time.
import { useQuery } from '@tanstack/react-query';
import { useCallback, useEffect, useMemo, useState } from 'react';

import type { AreaContext } from '../../../shared/viewContext/context';
import { copyText } from '../../../shared/clipboard';
import { ConfirmSheet } from '../../../shared/formSheet';
import { DateInput, Select } from '../../../shared/fields';
import { ListGrid, ListToolbar, type MenuEntry } from '../../../shared/grid';
import { openWays, useListView } from '../../../shared/listView';
import { showNotice } from '../../../shared/notices';
import { MINUTE_MS } from '../../../shared/time';
import { isRead, ReadFailed, readOf } from '../../../shared/readFailed';
import { approveAction, deleteEntryAction, toggleBillableAction, unapproveAction } from '../actions';
import { dayColumns } from '../columns';
import { timeQueries } from '../data';
import {
  addDays,
  durationAndHours,
  entryAmount,
  formatCents,
  formatHours,
  longDay,
  mayApprove,
  mayDelete,
  mayEdit,
  mayRecord,
  mayUnapprove,
  type Gate,
  type TimeEntry,
} from '../model';
import { today, TimerControl, useNow } from './common';
import { EntryForm } from './EntryForm';
import { entryButtons, EntryInspector } from './EntryDetail';

const GROW_MS = 15_000;

export const entryTitle = (entry: TimeEntry) => `${formatHours(entry.minutes)} h · ${entry.userName}`;

const plural = (n: number) => (n === 1 ? '1 entry' : `${n} entries`);

export const UNSAVED_DOES_NOT_OPEN = 'Captured time isn’t kept until it’s edited or approved, so it can’t be opened yet.';
const isSaved = (entry: TimeEntry) => !entry.unsaved;

// One function for the page's life: the grid keys its rows and their order by it.
const entryId = (row: TimeEntry) => row.id;
const entryFilterFields = (entry: TimeEntry) => [entry.narrative, entry.userName, entry.relatesTo?.label, entry.activityCode, entry.taskCode];
export function DayTab({ context, gate }: { context: AreaContext; gate: Gate }) {
  const { matterId } = context;
  const [day, setDay] = useState(today);
  const [person, setPerson] = useState('');
  const [form, setForm] = useState<{ entry?: TimeEntry } | null>(null);
  const [deleting, setDeleting] = useState<TimeEntry | null>(null);
  const [gridKey, setGridKey] = useState(0);
  const now = useNow(GROW_MS);

  const entries = useQuery(timeQueries.entries(matterId, day, day));
  const read = readOf(entries);
  const counting = isRead(read);
  const people = useQuery(timeQueries.people(matterId));
  const everyone = people.data ?? [];
  const several = everyone.length > 1;

  const minutesOf = useCallback(
    (entry: TimeEntry) =>
      entry.status === 'RUNNING' ? Math.max(0, Math.floor((now - Date.parse(entry.startedAt)) / MINUTE_MS)) : entry.minutes,
    [now],
  );

  const changeDay = (next: string) => {
    if (!next) return;
    setDay(next);
    // A new day starts with nothing selected.
    setGridKey((key) => key + 1);
  };

  const shown = useMemo(
    () => (entries.data ?? []).filter((entry) => !person || entry.userId === person),
    [entries.data, person],
  );
  const view = useListView(shown, entryFilterFields, context.inspector);
  const { rows, selected } = view;

  const columns = useMemo(
    () =>
      dayColumns({
        minutesOf,
        showPerson: several && !person,
        billableCell: (entry) => (
          <input
            type="checkbox"
            aria-label="Billable"
            checked={entry.billable}
            disabled={!mayEdit(gate, entry)}
            onMouseDown={(event) => event.stopPropagation()}
            onChange={() => void toggleBillableAction(matterId, entry)}
          />
        ),
      }),
    [minutesOf, several, person, gate, matterId],
  );

  const counted = rows.filter((entry) => entry.status !== 'RUNNING');
  const totalMinutes = counted.reduce((sum, entry) => sum + entry.minutes, 0);
  const billableMinutes = counted.filter((entry) => entry.billable).reduce((sum, entry) => sum + entry.minutes, 0);
  const fees = counted.reduce((sum, entry) => sum + entryAmount(entry), 0);
  const approvable = rows.filter((entry) => mayApprove(gate, entry));

  const { setStatus } = context;
  useEffect(() => {
    if (!counting) setStatus(null);
    else setStatus(selected.length > 0 ? `${selected.length} selected` : `${plural(counted.length)} · ${formatHours(totalMinutes)} h`);
  }, [setStatus, counting, selected.length, counted.length, totalMinutes]);

  // Captured time the service proposes is no item until it is kept, so it has nothing to open:
  // the menu offers the ways disabled, and a key or double-click says why.
  const ways = openWays(context, (entry: TimeEntry) => ({ kind: 'timeEntry' as const, id: entry.id, title: entryTitle(entry) }));
  const unlessUnsaved = (way: (entry: TimeEntry) => void) => (entry: TimeEntry) =>
    entry.unsaved ? showNotice(UNSAVED_DOES_NOT_OPEN) : way(entry);
  const open = {
    onOpen: unlessUnsaved(ways.onOpen),
    onOpenWindow: unlessUnsaved(ways.onOpenWindow),
    onQuickLook: unlessUnsaved(ways.onQuickLook),
    opens: isSaved,
  };
  const approve = (list: TimeEntry[]) => list.length > 0 && void approveAction(matterId, list[0]!.day, list);
  const unapprove = (list: TimeEntry[]) => list.length > 0 && void unapproveAction(matterId, list[0]!.day, list);

  const menuItems = (list: TimeEntry[]): MenuEntry[] => {
    const toApprove = list.filter((entry) => mayApprove(gate, entry));
    const toUnapprove = list.filter((entry) => mayUnapprove(gate, entry));
    const one = list.length === 1 ? list[0]! : null;
    const items: MenuEntry[] = [];
    if (toApprove.length > 0) items.push({ label: toApprove.length === 1 ? 'Approve' : `Approve ${toApprove.length}`, run: () => approve(toApprove) });
    if (toUnapprove.length > 0) {
      items.push({ label: toUnapprove.length === 1 ? 'Unapprove' : `Unapprove ${toUnapprove.length}`, run: () => unapprove(toUnapprove) });
    }
    if (one && mayEdit(gate, one)) items.push({ label: 'Edit…', run: () => setForm({ entry: one }) });
    if (one && mayDelete(gate, one)) items.push({ label: 'Delete…', danger: true, run: () => setDeleting(one) });
    if (items.length > 0) items.push('separator');
    items.push({
      label: 'Copy Activity',
      disabled: list.length === 0,
      run: () => void copyText(list.map((entry) => entry.narrative).join('\n')).then((done) => done || showNotice('Couldn’t copy that.', { tone: 'error' })),
    });
    return items;
  };

  const { inspected } = view;
  const isToday = day === today();

  return (
    <div className="time-tab">
      <ListToolbar wrapping title="Time" inspector={{ shown: context.inspector, toggle: context.toggleInspector }} filter={{ value: view.filter, onChange: view.setFilter }}>
        <span className="time-daypick">
          <button type="button" className="btn" onClick={() => changeDay(addDays(day, -1))}>
            Previous day
          </button>
          <DateInput aria-label="Day" value={day} onChange={(event) => changeDay(event.target.value)} />
          <button type="button" className="btn" onClick={() => changeDay(addDays(day, 1))}>
            Next day
          </button>
          {!isToday && (
            <button type="button" className="btn" onClick={() => changeDay(today())}>
              Today
            </button>
          )}
        </span>
        {several && (
          <Select
            aria-label="Person"
            value={person}
            options={[{ value: '', label: 'Everyone' }, ...everyone.map((entry) => ({ value: entry.id, label: entry.name }))]}
            onChange={(event) => setPerson(event.target.value)}
          />
        )}
        <TimerControl matterId={matterId} gate={gate} />
        {mayRecord(gate) && (
          <button type="button" className="btn primary" onClick={() => setForm({})}>
            Add entry
          </button>
        )}
      </ListToolbar>
      <div className="time-body">
        <div className="time-main">
          {read.failed ? (
            <ReadFailed error={read.error} onRetry={read.retry} />
          ) : (
            <ListGrid
              key={gridKey}
              label={`Time for ${longDay(day)}`}
              rows={rows}
              rowId={entryId}
              columns={columns}
              defaultSort={{ key: 'time', direction: 'asc' }}
              loading={read.loading}
              filtered={view.filtered}
              empty="No time for this day"
              {...open}
              menuItems={menuItems}
              onSelectionChange={view.setSelected}
              minWidth={880}
            />
          )}
          {counting && (
          <footer className="time-footer">
            <span className="time-footer-day">{longDay(day)}</span>
            <span>{durationAndHours(totalMinutes)} h</span>
            <span>Billable {formatHours(billableMinutes)} h</span>
            <span>{formatCents(fees)}</span>
            <span className="spacer" />
            {mayRecord(gate) && (
              <button type="button" className="btn primary" disabled={approvable.length === 0} onClick={() => approve(approvable)}>
                {approvable.length > 0 ? `Approve day (${approvable.length})` : 'Approve day'}
              </button>
            )}
          </footer>
          )}
        </div>
        {inspected && (
          <EntryInspector
            entry={inspected}
            minutes={minutesOf(inspected)}
            context={context}
            buttons={entryButtons(gate, inspected, {
              approve: () => approve([inspected]),
              unapprove: () => unapprove([inspected]),
              edit: () => setForm({ entry: inspected }),
              remove: () => setDeleting(inspected),
            })}
          />
        )}
      </div>
      {form && (
        <EntryForm
          matterId={matterId}
          entry={form.entry}
          day={day}
          people={gate.can('time.manage') ? everyone : null}
          userId={gate.userId}
          onClose={() => setForm(null)}
        />
      )}
      {deleting && (
        <DeleteEntry matterId={matterId} entry={deleting} onClose={() => setDeleting(null)} />
      )}
    </div>
  );
}

export function DeleteEntry({ matterId, entry, onClose }: { matterId: string; entry: TimeEntry; onClose: () => void }) {
  const [busy, setBusy] = useState(false);
  return (
    <ConfirmSheet
      title={`Delete ${formatHours(entry.minutes)} h on ${longDay(entry.day)}?`}
      confirmLabel="Delete"
      busy={busy}
      onCancel={onClose}
      onConfirm={() => {
        setBusy(true);
        void deleteEntryAction(matterId, entry).then((done) => (done ? onClose() : setBusy(false)));
      }}
    >
      <p className="time-confirm selectable">{entry.narrative}</p>
    </ConfirmSheet>
  );
}
