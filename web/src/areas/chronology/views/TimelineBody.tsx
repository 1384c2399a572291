// The timeline itself: the events in date order under their months, of which only those in view
// (and a margin) are in the page, one event selected at a time and moved by the keys. It is a
// list box of events grouped by month: the focus stays on the list, which names the selected
// event, and an event holds nothing of its own to focus (its evidence opens from the
// inspector's links, or with a click on its chip).
import {
  memo,
  useCallback,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type CSSProperties,
  type KeyboardEvent,
  type MouseEvent,
} from 'react';

import { useViewport } from '../../../shared/grid/useViewport';
import type { AreaContext } from '../../../shared/viewContext/context';
import { eventDate, isDisputedOrConflicting, monthHeading, type EventView } from '../data';
import { byDate, monthRuns } from '../timeline';
import { EventPills } from './EventPills';
import { eventWindow, placeEvents, scrollToEvent, type TimelineGeometry } from './timelineWindow';
import '../../../shared/listView/listView.css';

const GEOMETRY: TimelineGeometry = { estimate: 64, heading: 40, margin: 480, unmeasured: 40 };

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
  const months = useMemo(() => order.map((event) => monthHeading(event.occurredAt)), [order]);
  const box = useRef<HTMLDivElement>(null);
  const rowsBox = useRef<HTMLDivElement>(null);
  const [viewport, measure] = useViewport(box);
  // Each event's height once drawn, by id, so that a filter keeps what is known; and the
  // heading's, read from the first drawn.
  const heights = useRef(new Map<string, number>());
  const heading = useRef(GEOMETRY.heading);
  const [measured, setMeasured] = useState(0);
  const places = useMemo(
    () => placeEvents(months, (at) => heights.current.get(order[at]!.id), { estimate: GEOMETRY.estimate, heading: heading.current }),
    // `measured` counts the heights read since: the places follow them.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [months, order, measured],
  );
  const selectedAt = selectedId ? order.findIndex((event) => event.id === selectedId) : -1;
  // The list's own padding stands above the first heading.
  const inset = useRef(0);
  const { first, end } = eventWindow(places, GEOMETRY, viewport.scrollTop - inset.current, viewport.height, selectedAt);
  const groups = useMemo(() => monthRuns(order.slice(first, end)), [order, first, end]);
  const sizes = useMemo(() => {
    const counts = new Map<string, number>();
    for (const month of months) counts.set(month, (counts.get(month) ?? 0) + 1);
    return counts;
  }, [months]);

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

  // What was drawn is measured before it is painted; a height that differs from the one the
  // events were placed by places them again. It runs after every drawing: it sets state only when a
  // drawn height changed, so it settles once every drawn row is measured.
  // eslint-disable-next-line react-hooks/exhaustive-deps -- after every drawing, on purpose
  useLayoutEffect(() => {
    const rows = rowsBox.current;
    if (!rows || !box.current) return;
    let changed = false;
    for (const element of rows.querySelectorAll<HTMLElement>('[data-event]')) {
      const height = element.offsetHeight;
      const id = element.dataset.event!;
      if (height > 0 && heights.current.get(id) !== height) {
        heights.current.set(id, height);
        changed = true;
      }
    }
    const title = rows.querySelector<HTMLElement>('.chron-month');
    if (title && title.offsetHeight > 0) {
      const style = getComputedStyle(title);
      const taken = title.offsetHeight + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
      if (taken !== heading.current) {
        heading.current = taken;
        changed = true;
      }
    }
    inset.current = rows.getBoundingClientRect().top - box.current.getBoundingClientRect().top + box.current.scrollTop;
    if (changed) setMeasured((was) => was + 1);
  });

  // A filter that shortens the list moves the scroll offset back within it.
  useLayoutEffect(() => measure(), [order, measure]);

  // The selected event is brought into view: placed by its estimate first when it is not drawn,
  // then, once drawn, by where it truly stands.
  const reveal = useRef<string | null>(null);
  useLayoutEffect(() => {
    reveal.current = selectedId;
  }, [selectedId]);
  useLayoutEffect(() => {
    const target = box.current;
    const id = reveal.current;
    if (!target || !id || selectedAt < 0) return;
    const element = target.querySelector<HTMLElement>(`[data-event="${CSS.escape(id)}"]`);
    if (element && selectedAt >= first && selectedAt < end) {
      element.scrollIntoView?.({ block: 'nearest' });
      reveal.current = null;
      measure();
      return;
    }
    if (viewport.height <= 0) return;
    const next = scrollToEvent(places, selectedAt, target.scrollTop - inset.current, target.clientHeight - inset.current);
    if (next !== null) {
      target.scrollTop = next + inset.current;
      measure();
    }
  });

  useLayoutEffect(() => {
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

  // The drawn events start where the first of them stands, under its month's heading when it
  // opens the month; a month entered part way shows no heading, which stands above, out of view.
  const start = places.tops[first] === undefined ? 0 : places.tops[first]! - (places.opens[first] ? heading.current : 0);
  // The selected event scrolled out of the window stays in the page, in its own place, so that
  // the list still names it.
  const away = at >= 0 && (at < first || at >= end) && viewport.height > 0;
  const row = (event: EventView, style?: CSSProperties) => (
    <EventRow
      key={event.id}
      context={context}
      event={event}
      selected={event.id === selectedId}
      style={style}
      onSelect={selectRow}
      onOpen={openRow}
      onContext={rowMenu}
    />
  );
  let index = first;
  return (
    <div
      ref={box}
      className="chron-timeline"
      role="listbox"
      aria-label="Timeline"
      tabIndex={0}
      aria-activedescendant={selectedId ? `chron-event-${selectedId}` : undefined}
      onKeyDown={onKeyDown}
      onScroll={measure}
      onClick={(event) => {
        if (event.target === event.currentTarget) onSelect(null);
      }}
    >
      <div ref={rowsBox} className="chron-rows" style={{ height: viewport.height > 0 ? places.total : undefined }}>
        <div style={{ transform: `translateY(${viewport.height > 0 ? start : 0}px)` }}>
          {groups.map((group) => {
            const opens = places.opens[index]!;
            index += group.events.length;
            return (
              <section key={group.heading} role="group" aria-label={group.heading}>
                {opens && (
                  <div className="chron-month" aria-hidden>
                    {group.heading}
                    <span className="count">{sizes.get(group.heading) ?? group.events.length}</span>
                  </div>
                )}
                {group.events.map((event) => row(event))}
              </section>
            );
          })}
        </div>
        {away && row(order[at]!, { position: 'absolute', top: places.tops[at], left: 0, right: 0 })}
      </div>
    </div>
  );
}

const EventRow = memo(function EventRow({
  context,
  event,
  selected,
  style,
  onSelect,
  onOpen,
  onContext,
}: {
  context: AreaContext;
  event: EventView;
  selected: boolean;
  style?: CSSProperties;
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
      style={style}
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
