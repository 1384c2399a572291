// An event's pills, in the timeline's rows and its inspector: the kind, the dispute, conflicting
// dates, an unconfirmed or an AI-proposed event.
import { CATEGORIES, type EventView } from '../data';
import { Pill } from './parts';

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
