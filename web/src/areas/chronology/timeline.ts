// The timeline's order and grouping: events by date (undated last) under their months, what the
// filter reads of an event, and the lines "Copy" puts on the clipboard.
import { CATEGORIES, eventDate, monthHeading, type EventView } from './records';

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

/** Events already in date order, run by run of one month; each event's heading is read once. */
export function monthRuns(ordered: readonly EventView[]): MonthGroup[] {
  const groups: MonthGroup[] = [];
  let last: MonthGroup | undefined;
  for (const event of ordered) {
    const heading = monthHeading(event.occurredAt);
    if (last && last.heading === heading) last.events.push(event);
    else groups.push((last = { heading, events: [event] }));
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

export function copyLines(events: readonly EventView[]): string {
  return events.map((event) => `${eventDate(event)}\t${event.title}\t${event.evidence.map((item) => item.label).join(', ')}`).join('\n');
}
