// The Timeline area: the case's events as a month-by-month timeline or as a table, with the
// event menu, the inspector and the event forms.
import { useQuery } from '@tanstack/react-query';
import { useEffect, useMemo, useState } from 'react';

import type { AreaListProps } from '../../../shared/viewContext/context';
import { copyText } from '../../../shared/clipboard';
import { countOf } from '../../../shared/format/format';
import { ContextMenu, filterRows, ListGrid, ListToolbar, type MenuEntry } from '../../../shared/grid';
import { isRead, ReadFailed, readOf } from '../../../shared/readFailed';
import { rowKey } from '../../../shared/rowKey';
import { useSelected } from '../../../shared/useSelected';
import { clearDispute } from '../actions';
import { EVENT_COLUMNS } from '../columns';
import {
  isDisputedOrConflicting,
  isSampleBackend,
  readTimelineMode,
  timelineQuery,
  writeTimelineMode,
  type EventView,
  type TimelineMode,
} from '../data';
import { copyLines, eventFilterFields } from '../timeline';
import { askAboutEvent } from './askAboutEvent';
import { EventInspector } from './EventInspector';
import { DeleteEventsSheet, DisputeForm, EventForm } from './EventForms';
import { canWrite } from './parts';
import { TimelineBody } from './TimelineBody';
import '../../../shared/listView/listView.css';

type Sheet =
  | { kind: 'add' }
  | { kind: 'edit'; event: EventView }
  | { kind: 'dispute'; event: EventView }
  | { kind: 'delete'; events: EventView[] };

export function TimelineList({ context }: AreaListProps) {
  const { matterId } = context;
  const timeline = useQuery(timelineQuery(matterId));
  const read = readOf(timeline);
  const settled = isRead(read);
  const [mode, setMode] = useState<TimelineMode>(() => readTimelineMode());
  const [disputedOnly, setDisputedOnly] = useState(false);
  const [filter, setFilter] = useState('');
  const [sheet, setSheet] = useState<Sheet | null>(null);
  const [tableSelected, setTableSelected] = useSelected<EventView>();
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [menu, setMenu] = useState<{ x: number; y: number } | null>(null);
  const sample = isSampleBackend();

  const events = useMemo(() => timeline.data?.items ?? [], [timeline.data]);
  const shown = useMemo(
    () => filterRows(disputedOnly ? events.filter(isDisputedOrConflicting) : events, filter, eventFilterFields),
    [events, disputedOnly, filter],
  );
  const narrowed = disputedOnly || filter.trim() !== '';
  // A refresh or a filter that takes the event away takes the selection with it.
  const timelineSelected = useMemo(() => shown.filter((event) => event.id === selectedId), [shown, selectedId]);
  const selected = mode === 'table' ? tableSelected : timelineSelected;

  const choose = (next: TimelineMode) => {
    setMode(next);
    writeTimelineMode(next);
  };

  useEffect(() => {
    if (!settled) context.setStatus(null);
    else if (mode === 'timeline') {
      context.setStatus(timelineSelected.length > 0 ? `${timelineSelected.length} selected` : countOf(shown.length, 'event', 'events'));
    }
  }, [settled, mode, context, timelineSelected.length, shown.length]);
  useEffect(() => () => context.setStatus(null), [context]);

  const open = (event: EventView) => {
    if (canWrite(context, 'timeline.edit')) setSheet({ kind: 'edit', event });
  };

  const menuItems = (chosen: EventView[]): MenuEntry[] => {
    const entries: MenuEntry[] = [];
    const one = chosen.length === 1 ? chosen[0]! : null;
    if (one && canWrite(context, 'timeline.edit')) entries.push({ label: 'Edit Event…', run: () => setSheet({ kind: 'edit', event: one }) });
    if (one && sample && canWrite(context, 'timeline.edit')) {
      entries.push(
        one.disputed
          ? { label: 'Clear Disputed', run: () => void clearDispute(matterId, one) }
          : { label: 'Mark Disputed…', run: () => setSheet({ kind: 'dispute', event: one }) },
      );
    }
    if (one) entries.push({ label: 'Ask AI About This', shortcut: '⌘J', run: () => askAboutEvent(context, one) });
    if (entries.length > 0) entries.push('separator');
    entries.push({ label: 'Copy', run: () => void copyText(copyLines(chosen)) });
    if (canWrite(context, 'timeline.edit')) {
      entries.push('separator', {
        label: chosen.length === 1 ? 'Delete Event…' : `Delete ${chosen.length} Events…`,
        danger: true,
        run: () => setSheet({ kind: 'delete', events: chosen }),
      });
    }
    return entries;
  };

  const inspected = context.inspector && selected.length === 1 ? selected[0]! : null;

  return (
    <div className="list-split chron-view">
      <div className="list-view">
        <ListToolbar
          wrapping
          title="Timeline"
          total={settled ? timeline.data?.total : undefined}
          inspector={{ shown: context.inspector, toggle: context.toggleInspector }}
          filter={{ value: filter, onChange: setFilter }}
        >
          {canWrite(context, 'timeline.edit') && (
            <button type="button" className="btn" onClick={() => setSheet({ kind: 'add' })}>
              Add Event
            </button>
          )}
          <div className="chron-switch" role="group" aria-label="View">
            <button type="button" aria-pressed={mode === 'timeline'} onClick={() => choose('timeline')}>
              Timeline
            </button>
            <button type="button" aria-pressed={mode === 'table'} onClick={() => choose('table')}>
              Table
            </button>
          </div>
          <button type="button" className="chron-toggle" aria-pressed={disputedOnly} onClick={() => setDisputedOnly((was) => !was)}>
            Disputed only
          </button>
        </ListToolbar>
        {read.failed ? (
          <ReadFailed error={read.error} onRetry={read.retry} />
        ) : mode === 'table' ? (
          <ListGrid
            label="Timeline"
            rows={shown}
            rowId={rowKey}
            columns={EVENT_COLUMNS}
            defaultSort={DATE_ASC}
            loading={read.loading}
            filtered={narrowed}
            empty={narrowed ? 'No matches' : 'No events yet'}
            onOpen={open}
            menuItems={menuItems}
            onSelectionChange={setTableSelected}
            setStatus={context.setStatus}
            noun={EVENT_NOUN}
            minWidth={820}
          />
        ) : (
          <TimelineBody
            context={context}
            loading={read.loading}
            events={shown}
            empty={narrowed ? 'No matches' : 'No events yet'}
            selectedId={timelineSelected[0]?.id ?? null}
            onSelect={setSelectedId}
            onOpen={open}
            onMenu={(x, y) => setMenu({ x, y })}
          />
        )}
      </div>
      {inspected && (
        <EventInspector
          context={context}
          event={inspected}
          onEdit={() => setSheet({ kind: 'edit', event: inspected })}
          onDispute={() => setSheet({ kind: 'dispute', event: inspected })}
        />
      )}
      {menu && timelineSelected.length === 1 && (
        <ContextMenu x={menu.x} y={menu.y} entries={menuItems(timelineSelected)} onClose={() => setMenu(null)} />
      )}
      {sheet?.kind === 'add' && <EventForm matterId={matterId} event={null} events={events} onClose={() => setSheet(null)} />}
      {sheet?.kind === 'edit' && <EventForm matterId={matterId} event={sheet.event} events={events} onClose={() => setSheet(null)} />}
      {sheet?.kind === 'dispute' && <DisputeForm matterId={matterId} event={sheet.event} onClose={() => setSheet(null)} />}
      {sheet?.kind === 'delete' && <DeleteEventsSheet matterId={matterId} events={sheet.events} onClose={() => setSheet(null)} />}
    </div>
  );
}

const DATE_ASC = { key: 'date', direction: 'asc' } as const;
const EVENT_NOUN = ['event', 'events'] as const;
