// The timeline's inspector: the selected event's pills, its commands, its fields, the dispute,
// the other dates and the records it links.
import { CalendarRange } from 'lucide-react';

import type { AreaContext } from '../../../shared/viewContext/context';
import { Inspector } from '../../../shared/inspector';
import { PRECISIONS } from '../../../service/contract/labels';
import { clearDispute } from '../actions';
import { CATEGORIES, eventDate, eventsKeepDisputes, type EventView } from '../data';
import { askAboutEvent } from './askAboutEvent';
import { EventPills } from './EventPills';
import { canWrite, linkedSections } from './parts';

export function EventInspector({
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
  const disputable = eventsKeepDisputes();
  const sections = [
    {
      title: 'Event',
      content: (
        <div className="chron-buttons">
          <div className="chron-pills">
            <EventPills event={event} />
          </div>
          <button type="button" className="btn" onClick={() => askAboutEvent(context, event)}>
            Ask AI
          </button>
          {disputable && canWrite(context, 'timeline.edit') && (
            <button
              type="button"
              className="btn"
              onClick={() => (event.disputed ? void clearDispute(context.matterId, event) : onDispute())}
            >
              {event.disputed ? 'Clear Disputed' : 'Mark Disputed'}
            </button>
          )}
          {canWrite(context, 'timeline.edit') && (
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
