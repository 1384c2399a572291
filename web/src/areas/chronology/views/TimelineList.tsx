// The Timeline area: the case's events as a month-by-month timeline or as a table, with the
// event menu, the inspector and the event forms.
import { useQuery } from '@tanstack/react-query';
import { useMemo, useState } from 'react';

import { copyText } from '../../../shared/clipboard';
import { countOf } from '../../../shared/format/format';
import { ContextMenu, type MenuEntry } from '../../../shared/grid';
import { ListFrame, ListRows, useListStatus, useListView } from '../../../shared/listView';
import { ReadFailed, readOf } from '../../../shared/readFailed';
import { rowKey } from '../../../shared/rowKey';
import type { AreaListProps } from '../../../shared/viewContext/context';
import { clearDispute } from '../actions';
import { EVENT_COLUMNS } from '../columns';
import {
  eventsKeepDisputes,
  isDisputedOrConflicting,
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

type Sheet =
  | { kind: 'add' }
  | { kind: 'edit'; event: EventView }
  | { kind: 'dispute'; event: EventView }
  | { kind: 'delete'; events: EventView[] };

export function TimelineList({ context }: AreaListProps) {
  const { matterId } = context;
  const timeline = useQuery(timelineQuery(matterId));
  const read = readOf(timeline);
  const [mode, setMode] = useState<TimelineMode>(() => readTimelineMode());
  const [disputedOnly, setDisputedOnly] = useState(false);
  const [sheet, setSheet] = useState<Sheet | null>(null);
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [menu, setMenu] = useState<{ x: number; y: number } | null>(null);

  const events = timeline.data?.items ?? NO_EVENTS;
  const candidates = useMemo(() => (disputedOnly ? events.filter(isDisputedOrConflicting) : events), [events, disputedOnly]);
  const view = useListView(candidates, eventFilterFields, context.inspector);
  const shown = view.rows;
  const narrowed = disputedOnly || view.filtered;
  // A refresh or a filter that takes the event away takes the selection with it.
  const timelineSelected = useMemo(() => shown.filter((event) => event.id === selectedId), [shown, selectedId]);
  const selected = mode === 'table' ? view.selected : timelineSelected;
  const empty = narrowed ? 'No matches' : 'No events yet';

  const choose = (next: TimelineMode) => {
    setMode(next);
    writeTimelineMode(next);
  };

  // The table counts in the grid; the timeline counts here.
  useListStatus(
    context,
    read,
    mode === 'timeline' ? (timelineSelected.length > 0 ? `${timelineSelected.length} selected` : countOf(shown.length, 'event', 'events')) : null,
  );

  const open = (event: EventView) => {
    if (canWrite(context, 'timeline.edit')) setSheet({ kind: 'edit', event });
  };

  const menuItems = (chosen: EventView[]): MenuEntry[] => {
    const entries: MenuEntry[] = [];
    const one = chosen.length === 1 ? chosen[0]! : null;
    if (one && canWrite(context, 'timeline.edit')) entries.push({ label: 'Edit Event…', run: () => setSheet({ kind: 'edit', event: one }) });
    if (one && eventsKeepDisputes() && canWrite(context, 'timeline.edit')) {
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
    <ListFrame
      host={context}
      read={read}
      className="chron-view"
      wrapping
      title="Timeline"
      total={timeline.data?.total}
      filter={{ value: view.filter, onChange: view.setFilter }}
      buttons={
        <>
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
        </>
      }
      body={
        mode === 'table' ? (
          <ListRows
            host={context}
            view={{ ...view, filtered: narrowed }}
            read={read}
            grid={{
              label: 'Timeline',
              rowId: rowKey,
              columns: EVENT_COLUMNS,
              defaultSort: DATE_ASC,
              empty,
              onOpen: open,
              menuItems,
              noun: EVENT_NOUN,
              minWidth: 820,
            }}
          />
        ) : read.failed ? (
          <ReadFailed error={read.error} onRetry={read.retry} />
        ) : (
          <TimelineBody
            context={context}
            loading={read.loading}
            events={shown}
            empty={empty}
            selectedId={timelineSelected[0]?.id ?? null}
            onSelect={setSelectedId}
            onOpen={open}
            onMenu={(x, y) => setMenu({ x, y })}
          />
        )
      }
      aside={
        inspected && (
          <EventInspector
            context={context}
            event={inspected}
            onEdit={() => setSheet({ kind: 'edit', event: inspected })}
            onDispute={() => setSheet({ kind: 'dispute', event: inspected })}
          />
        )
      }
    >
      {menu && timelineSelected.length === 1 && (
        <ContextMenu x={menu.x} y={menu.y} entries={menuItems(timelineSelected)} onClose={() => setMenu(null)} />
      )}
      {sheet?.kind === 'add' && <EventForm matterId={matterId} event={null} events={events} onClose={() => setSheet(null)} />}
      {sheet?.kind === 'edit' && <EventForm matterId={matterId} event={sheet.event} events={events} onClose={() => setSheet(null)} />}
      {sheet?.kind === 'dispute' && <DisputeForm matterId={matterId} event={sheet.event} onClose={() => setSheet(null)} />}
      {sheet?.kind === 'delete' && <DeleteEventsSheet matterId={matterId} events={sheet.events} onClose={() => setSheet(null)} />}
    </ListFrame>
  );
}

const NO_EVENTS: EventView[] = [];
const DATE_ASC = { key: 'date', direction: 'asc' } as const;
const EVENT_NOUN = ['event', 'events'] as const;
