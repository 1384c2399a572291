// "Ask AI About This" for an event, from its menu and its inspector.
import type { AreaContext } from '../../../shared/viewContext/context';
import { eventDate, type EventView } from '../data';

export function askAboutEvent(context: AreaContext, event: EventView): void {
  const focus = event.facts[0]
    ? { factId: event.facts[0].id, label: event.title }
    : event.evidence[0]
      ? { evidenceId: event.evidence[0].id, label: event.title }
      : null;
  context.askAi(`What does the record show about “${event.title}” (${eventDate(event)})? Is it disputed anywhere?`, focus);
}
