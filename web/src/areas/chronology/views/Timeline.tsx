// The Timeline area: the case's events as a month-by-month timeline or as a table, with the
// event menu, the inspector and the event forms.
import { useQuery } from '@tanstack/react-query';
import { CalendarRange } from 'lucide-react';
import { useEffect, useMemo, useRef, useState, type KeyboardEvent, type MouseEvent } from 'react';

import type { AreaContext, ListViewProps } from '../../../shared/viewContext/context';
import { copyText } from '../../../shared/clipboard';
import { countOf } from '../../../shared/format/format';
import { ContextMenu, filterRows, ListGrid, ListToolbar, type MenuEntry } from '../../../shared/grid';
import { Inspector } from '../../../shared/inspector';
import { clearDispute } from '../actions';
import { EVENT_COLUMNS } from '../columns';
import {
  CATEGORIES,
  eventDate,
  isDisputedOrConflicting,
  isSampleBackend,
  monthHeading,
  PRECISIONS,
  readTimelineMode,
  timelineQuery,
  writeTimelineMode,
  type EventView,
  type TimelineMode,
} from '../data';
import { DeleteEventsSheet, DisputeForm, EventForm } from './EventForms';
import { EvidenceChips, linkedSections, Pill, rowKey, useSelected } from './parts';
import '../../../shared/listView/listView.css';

const canEdit = (context: AreaContext) => context.can('timeline.edit') && !context.readOnly;

/** The timeline's order: by date, undated last. */
export function byDate(a: EventView, b: EventView): number {
  if (a.occurredAt === b.occurredAt) return 0;
  if (a.occurredAt === null) return 1;
  if (b.occurredAt === null) return -1;
  return a.occurredAt < b.occurredAt ? -1 : 1;
}

export interface MonthGroup {
  heading: string;
  events: EventView[];
}

export function groupByMonth(events: readonly EventView[]): MonthGroup[] {
  const groups: MonthGroup[] = [];
  for (const event of [...events].sort(byDate)) {
    const heading = monthHeading(event.occurredAt);
    const last = groups.at(-1);
    if (last && last.heading === heading) last.events.push(event);
    else groups.push({ heading, events: [event] });
  }
  return groups;
}

export function eventFilterFields(event: EventView): string[] {
  return [
    event.title,
    event.description ?? '',
    event.displayDate,
    event.category ? CATEGORIES[event.category].label : '',
    ...event.evidence.map((item) => item.label),
    ...event.people.map((person) => person.label),
    ...event.facts.map((fact) => fact.label),
  ];
}

function askAbout(context: AreaContext, event: EventView): void {
  const focus = event.facts[0]
    ? { factId: event.facts[0].id, label: event.title }
    : event.evidence[0]
      ? { evidenceId: event.evidence[0].id, label: event.title }
      : null;
  context.askAi(`What does the record show about “${event.title}” (${eventDate(event)})? Is it disputed anywhere?`, focus);
}

export function copyLines(events: readonly EventView[]): string {
  return events.map((event) => `${eventDate(event)}\t${event.title}\t${event.evidence.map((item) => item.label).join(', ')}`).join('\n');
}

export function EventPills({ event }: { event: EventView }) {
  const kind = event.category ? CATEGORIES[event.category] : null;
  return (
    <>
      {kind?.tone && <Pill tone={kind.tone}>{kind.label}</Pill>}
      {event.disputed && <Pill tone="red">Disputed</Pill>}
      {event.dateConflicts.length > 0 && <Pill tone="red">Dates conflict</Pill>}
      {!event.confirmed && <Pill tone="amber">Unconfirmed</Pill>}
      {event.aiGenerated && <Pill tone="violet">AI proposed</Pill>}
    </>
  );
}

type Sheet =
  | { kind: 'add' }
  | { kind: 'edit'; event: EventView }
  | { kind: 'dispute'; event: EventView }
  | { kind: 'delete'; events: EventView[] };

export function TimelineList({ context }: ListViewProps) {
  const { matterId } = context;
  const timeline = useQuery(timelineQuery(matterId));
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
    if (mode !== 'timeline') return;
    context.setStatus(timelineSelected.length > 0 ? `${timelineSelected.length} selected` : countOf(shown.length, 'event', 'events'));
  }, [mode, context, timelineSelected.length, shown.length]);
  useEffect(() => () => context.setStatus(null), [context]);

  const open = (event: EventView) => {
    if (canEdit(context)) setSheet({ kind: 'edit', event });
  };

  const menuItems = (chosen: EventView[]): MenuEntry[] => {
    const entries: MenuEntry[] = [];
    const one = chosen.length === 1 ? chosen[0]! : null;
    if (one && canEdit(context)) entries.push({ label: 'Edit Event…', run: () => setSheet({ kind: 'edit', event: one }) });
    if (one && sample && canEdit(context)) {
      entries.push(
        one.disputed
          ? { label: 'Clear Disputed', run: () => void clearDispute(matterId, one) }
          : { label: 'Mark Disputed…', run: () => setSheet({ kind: 'dispute', event: one }) },
      );
    }
    if (one) entries.push({ label: 'Ask AI About This', shortcut: '⌘J', run: () => askAbout(context, one) });
    if (entries.length > 0) entries.push('separator');
    entries.push({ label: 'Copy', run: () => void copyText(copyLines(chosen)) });
    if (canEdit(context)) {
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
          total={timeline.data?.total}
          inspector={{ shown: context.inspector, toggle: context.toggleInspector }}
          filter={{ value: filter, onChange: setFilter }}
        >
          {canEdit(context) && (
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
        {mode === 'table' ? (
          <ListGrid
            label="Timeline"
            rows={shown}
            rowId={rowKey}
            columns={EVENT_COLUMNS}
            defaultSort={DATE_ASC}
            loading={timeline.isPending}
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
            loading={timeline.isPending}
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

/** How many events are drawn at first, and added each time the end of the drawn ones comes into view. */
export const EVENT_STEP = 100;

export function TimelineBody({
  context,
  loading,
  events,
  empty,
  selectedId,
  onSelect,
  onOpen,
  onMenu,
}: {
  context: AreaContext;
  loading: boolean;
  events: EventView[];
  empty: string;
  selectedId: string | null;
  onSelect: (id: string | null) => void;
  onOpen: (event: EventView) => void;
  onMenu: (x: number, y: number) => void;
}) {
  const order = useMemo(() => [...events].sort(byDate), [events]);
  const [limit, setLimit] = useState(EVENT_STEP);
  const box = useRef<HTMLDivElement>(null);
  const end = useRef<HTMLDivElement>(null);
  const selectedAt = selectedId ? order.findIndex((event) => event.id === selectedId) : -1;
  // A long chronology is drawn in steps as it is scrolled, so the first view comes at once; a
  // selection beyond the drawn events draws up to it.
  const drawn = Math.max(limit, selectedAt + 1);
  const groups = useMemo(() => groupByMonth(order.slice(0, drawn)), [order, drawn]);
  const sizes = useMemo(() => {
    const counts = new Map<string, number>();
    for (const event of order) counts.set(monthHeading(event.occurredAt), (counts.get(monthHeading(event.occurredAt)) ?? 0) + 1);
    return counts;
  }, [order]);

  useEffect(() => {
    const sentinel = end.current;
    if (!sentinel || typeof IntersectionObserver === 'undefined') return;
    const observer = new IntersectionObserver((entries) => {
      if (entries.some((entry) => entry.isIntersecting)) setLimit((was) => was + EVENT_STEP);
    }, { root: box.current, rootMargin: '400px' });
    observer.observe(sentinel);
    return () => observer.disconnect();
  }, [groups]);

  useEffect(() => {
    if (!selectedId) return;
    const element = box.current?.querySelector<HTMLElement>(`[data-event="${CSS.escape(selectedId)}"]`);
    element?.scrollIntoView?.({ block: 'nearest' });
  }, [selectedId]);

  useEffect(() => {
    const active = document.activeElement;
    if (!active || active === document.body) box.current?.focus();
  }, []);

  if (loading) return <div className="chron-state">Loading…</div>;
  if (order.length === 0) return <div className="chron-state">{empty}</div>;

  const at = selectedAt;
  const onKeyDown = (event: KeyboardEvent) => {
    let next: number | null = null;
    if (event.key === 'ArrowDown') next = at < 0 ? 0 : Math.min(order.length - 1, at + 1);
    else if (event.key === 'ArrowUp') next = at < 0 ? order.length - 1 : Math.max(0, at - 1);
    else if (event.key === 'Home') next = 0;
    else if (event.key === 'End') next = order.length - 1;
    else if (event.key === 'Escape' && selectedId) onSelect(null);
    else if (event.key === 'Enter' && at >= 0) onOpen(order[at]!);
    else return;
    event.preventDefault();
    if (next !== null) onSelect(order[next]!.id);
  };
  const onContext = (event: MouseEvent, row: EventView) => {
    event.preventDefault();
    onSelect(row.id);
    onMenu(event.clientX, event.clientY);
  };

  return (
    <div
      ref={box}
      className="chron-timeline"
      role="listbox"
      aria-label="Timeline"
      tabIndex={0}
      aria-activedescendant={selectedId ? `chron-event-${selectedId}` : undefined}
      onKeyDown={onKeyDown}
      onClick={(event) => {
        if (event.target === event.currentTarget) onSelect(null);
      }}
    >
      {groups.map((group) => (
        <section key={group.heading} role="group" aria-label={group.heading}>
          <h3 className="chron-month">
            {group.heading}
            <span className="count">{sizes.get(group.heading) ?? group.events.length}</span>
          </h3>
          {group.events.map((row) => (
            <EventRow
              key={row.id}
              context={context}
              event={row}
              selected={row.id === selectedId}
              onSelect={() => onSelect(row.id)}
              onOpen={() => onOpen(row)}
              onContext={(event) => onContext(event, row)}
            />
          ))}
        </section>
      ))}
      {drawn < order.length && <div ref={end} className="chron-state" aria-hidden>Loading…</div>}
    </div>
  );
}

function EventRow({
  context,
  event,
  selected,
  onSelect,
  onOpen,
  onContext,
}: {
  context: AreaContext;
  event: EventView;
  selected: boolean;
  onSelect: () => void;
  onOpen: () => void;
  onContext: (event: MouseEvent) => void;
}) {
  const approximate = event.precision === 'MONTH' || event.precision === 'YEAR';
  const dot = isDisputedOrConflicting(event) ? 'disputed' : (event.category ?? 'EVENT');
  return (
    <div
      id={`chron-event-${event.id}`}
      data-event={event.id}
      className="chron-event"
      role="option"
      aria-selected={selected}
      onClick={onSelect}
      onDoubleClick={onOpen}
      onContextMenu={onContext}
    >
      <span className="when">
        {eventDate(event)}
        {approximate && <span className="approx" title="Approximate"> ~</span>}
      </span>
      <span className={`chron-dot ${dot}`} aria-hidden />
      <div className="body">
        <div className="head">
          <span className="title">{event.title}</span>
          <EventPills event={event} />
        </div>
        {event.description && <p className="desc">{event.description}</p>}
        {(event.evidence.length > 0 || event.facts.length > 0 || event.people.length > 0) && (
          <div className="links">
            {event.evidence.length > 0 && (
              <span>
                <EvidenceChips context={context} evidence={event.evidence} />
              </span>
            )}
            {event.facts.length > 0 && <span>{event.facts.map((fact) => fact.label).join(', ')}</span>}
            {event.people.length > 0 && <span>{event.people.map((person) => person.label).join(', ')}</span>}
          </div>
        )}
      </div>
    </div>
  );
}

function EventInspector({
  context,
  event,
  onEdit,
  onDispute,
}: {
  context: AreaContext;
  event: EventView;
  onEdit: () => void;
  onDispute: () => void;
}) {
  const sample = isSampleBackend();
  const sections = [
    {
      title: 'Event',
      content: (
        <div className="chron-buttons">
          <div className="chron-pills">
            <EventPills event={event} />
          </div>
          <button type="button" className="btn" onClick={() => askAbout(context, event)}>
            Ask AI
          </button>
          {sample && canEdit(context) && (
            <button
              type="button"
              className="btn"
              onClick={() => (event.disputed ? void clearDispute(context.matterId, event) : onDispute())}
            >
              {event.disputed ? 'Clear Disputed' : 'Mark Disputed'}
            </button>
          )}
          {canEdit(context) && (
            <button type="button" className="btn" onClick={onEdit}>
              Edit
            </button>
          )}
        </div>
      ),
    },
    ...(event.description ? [{ title: 'Description', content: <p className="chron-text">{event.description}</p> }] : []),
    ...(event.disputed ? [{ title: 'Disputed', content: <p className="chron-text">{event.disputeNote ?? 'Disputed'}</p> }] : []),
    ...(event.dateConflicts.length > 0
      ? [
          {
            title: 'Other dates',
            content: (
              <ul className="chron-list">
                {event.dateConflicts.map((conflict, at) => (
                  <li key={at}>
                    {conflict.displayDate} · {conflict.sources.map((source) => source.label).join(', ')}
                  </li>
                ))}
              </ul>
            ),
          },
        ]
      : []),
    ...linkedSections(context, event),
  ];
  return (
    <Inspector
      icon={CalendarRange}
      title={event.title}
      subtitle={eventDate(event)}
      fields={[
        { label: 'Date', value: event.displayDate },
        { label: 'Precision', value: PRECISIONS[event.precision] },
        { label: 'Kind', value: event.category ? CATEGORIES[event.category].label : null },
        { label: 'Status', value: event.confirmed ? 'Confirmed' : 'Unconfirmed' },
        { label: 'Source note', value: event.sourceNote },
      ]}
      sections={sections}
    />
  );
}
