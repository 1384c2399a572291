// The timeline itself: the events in date order under their months, drawn in steps as the list
// is scrolled, one event selected at a time and moved by the keys. It is a list box of events
// grouped by month: the focus stays on the list, which names the selected event, and an event
// holds nothing of its own to focus (its evidence opens from the inspector's links, or with a
// click on its chip).
import { memo, useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent, type MouseEvent } from 'react';

import type { AreaContext } from '../../../shared/viewContext/context';
import { eventDate, isDisputedOrConflicting, monthHeading, type EventView } from '../data';
import { byDate, monthRuns } from '../timeline';
import { EventPills } from './EventPills';
import '../../../shared/listView/listView.css';

/** How many events are drawn at first, and added each time the end of the drawn ones comes into view. */
export const EVENT_STEP = 100;

export interface TimelineBodyProps {
  context: AreaContext;
  loading: boolean;
  events: EventView[];
  empty: string;
  selectedId: string | null;
  onSelect: (id: string | null) => void;
  onOpen: (event: EventView) => void;
  onMenu: (x: number, y: number) => void;
}

export function TimelineBody({ context, loading, events, empty, selectedId, onSelect, onOpen, onMenu }: TimelineBodyProps) {
  const order = useMemo(() => [...events].sort(byDate), [events]);
  const [limit, setLimit] = useState(EVENT_STEP);
  const box = useRef<HTMLDivElement>(null);
  const end = useRef<HTMLDivElement>(null);
  const selectedAt = selectedId ? order.findIndex((event) => event.id === selectedId) : -1;
  // A long chronology is drawn in steps as it is scrolled, so the first view comes at once; a
  // selection beyond the drawn events draws up to it.
  const drawn = Math.max(limit, selectedAt + 1);
  const groups = useMemo(() => monthRuns(order.slice(0, drawn)), [order, drawn]);
  const sizes = useMemo(() => {
    const counts = new Map<string, number>();
    for (const event of order) {
      const heading = monthHeading(event.occurredAt);
      counts.set(heading, (counts.get(heading) ?? 0) + 1);
    }
    return counts;
  }, [order]);

  // The rows are drawn again only when their own event or selection changes: a keystroke in the
  // filter keeps the rows of the events it still shows as they are. Their handlers reach the
  // latest props through one ref, so that they stay the same from one drawing to the next.
  const latest = useRef({ onSelect, onOpen, onMenu });
  useLayoutEffect(() => {
    latest.current = { onSelect, onOpen, onMenu };
  });
  const selectRow = useCallback((id: string) => latest.current.onSelect(id), []);
  const openRow = useCallback((row: EventView) => latest.current.onOpen(row), []);
  const rowMenu = useCallback((event: MouseEvent, row: EventView) => {
    event.preventDefault();
    latest.current.onSelect(row.id);
    latest.current.onMenu(event.clientX, event.clientY);
  }, []);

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
          <div className="chron-month" aria-hidden>
            {group.heading}
            <span className="count">{sizes.get(group.heading) ?? group.events.length}</span>
          </div>
          {group.events.map((row) => (
            <EventRow
              key={row.id}
              context={context}
              event={row}
              selected={row.id === selectedId}
              onSelect={selectRow}
              onOpen={openRow}
              onContext={rowMenu}
            />
          ))}
        </section>
      ))}
      {drawn < order.length && <div ref={end} className="chron-state" aria-hidden>Loading…</div>}
    </div>
  );
}

const EventRow = memo(function EventRow({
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
  onSelect: (id: string) => void;
  onOpen: (event: EventView) => void;
  onContext: (mouse: MouseEvent, event: EventView) => void;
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
      onClick={() => onSelect(event.id)}
      onDoubleClick={() => onOpen(event)}
      onContextMenu={(mouse) => onContext(mouse, event)}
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
                {event.evidence.map((item) => (
                  <span
                    key={item.id}
                    className="chron-chip"
                    title={`Open ${item.label}`}
                    onClick={(mouse) => {
                      mouse.stopPropagation();
                      context.openItem('evidence', item.id, item.label);
                    }}
                    onDoubleClick={(mouse) => mouse.stopPropagation()}
                  >
                    {item.label}
                  </span>
                ))}
              </span>
            )}
            {event.facts.length > 0 && <span>{event.facts.map((fact) => fact.label).join(', ')}</span>}
            {event.people.length > 0 && <span>{event.people.map((person) => person.label).join(', ')}</span>}
          </div>
        )}
      </div>
    </div>
  );
});
