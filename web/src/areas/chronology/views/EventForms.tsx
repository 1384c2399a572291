// The timeline's sheets: add or edit an event, mark one disputed, confirm a delete.
import { useQuery } from '@tanstack/react-query';
import { useMemo, useState } from 'react';

import { Checkbox, ConfirmSheet, DateInput, Field, FieldGrid, FormSheet, Select, TextArea, TextInput } from '../../../shared/formSheet';
import { addEvent, deleteEvents, editEvent, markDisputed, type EventFields } from '../actions';
import {
  CATEGORIES,
  eventLinks,
  eventsKeepCategories,
  labelTitle,
  MONTHS_LONG,
  parseCodes,
  peopleQuery,
  removedLinksText,
  type EventCategory,
  type EventView,
} from '../data';
import { chosenDate, dateDraftOf, type DateDraft, type DateKnown } from '../eventDate';

const KNOWN: ReadonlyArray<{ value: DateKnown; label: string }> = [
  { value: 'DAY', label: 'Day' },
  { value: 'MONTH', label: 'Month only' },
  { value: 'YEAR', label: 'Year only' },
  { value: 'UNKNOWN', label: 'Unknown' },
];

const MONTH_OPTIONS = MONTHS_LONG.map((label, at) => ({ value: String(at + 1), label }));
const KIND_OPTIONS = (Object.keys(CATEGORIES) as EventCategory[]).map((value) => ({ value, label: CATEGORIES[value].label }));

export function EventForm({
  matterId,
  event,
  events,
  onClose,
}: {
  matterId: string;
  event: EventView | null;
  events: readonly EventView[];
  onClose: () => void;
}) {
  const categorised = eventsKeepCategories();
  const people = useQuery(peopleQuery(matterId));
  const [title, setTitle] = useState(event?.title ?? '');
  const [date, setDate] = useState<DateDraft>(() => dateDraftOf(event?.occurredAt ?? null, event ? event.precision : null));
  const [category, setCategory] = useState<EventCategory>(event?.category ?? 'EVENT');
  const [confirmed, setConfirmed] = useState(event?.confirmed ?? true);
  const [description, setDescription] = useState(event?.description ?? '');
  const [sources, setSources] = useState(event ? event.evidence.map((item) => item.label).join(', ') : '');
  const [chosen, setChosen] = useState<string[]>(event ? event.people.map((person) => person.id) : []);
  const [sourceNote, setSourceNote] = useState(event?.sourceNote ?? '');
  const [tried, setTried] = useState(false);

  const choices = useMemo(() => {
    const byId = new Map<string, string>();
    for (const person of people.data ?? []) byId.set(person.id, person.label);
    for (const row of events) for (const person of row.people) if (!byId.has(person.id)) byId.set(person.id, person.label);
    return [...byId].map(([id, label]) => ({ id, label })).sort((a, b) => a.label.localeCompare(b.label));
  }, [people.data, events]);

  const choice = chosenDate(date, event?.precision === 'EXACT');
  const valid = title.trim() !== '' && choice.ok;

  const submit = async () => {
    setTried(true);
    if (!valid || !choice.ok) return false;
    const fields: EventFields = {
      occurredAt: choice.occurredAt,
      precision: choice.precision,
      title,
      description,
      sourceNote,
      confirmed,
      evidenceCodes: parseCodes(sources),
      peopleIds: chosen,
      ...(categorised ? { category } : {}),
    };
    return event ? editEvent(matterId, event, fields) : addEvent(matterId, fields);
  };
  const setDraft = (patch: Partial<DateDraft>) => setDate((was) => ({ ...was, ...patch }));

  return (
    <FormSheet
      title={event ? 'Edit Event' : 'Add Event'}
      submitLabel={event ? 'Save' : 'Add'}
      width={620}
      canSubmit={valid}
      onClose={onClose}
      onSubmit={submit}
    >
      <FieldGrid>
        <Field label="Title" wide error={tried && title.trim() === '' ? 'An entry needs a title.' : undefined}>
          <TextInput value={title} onChange={(e) => setTitle(e.target.value)} autoFocus />
        </Field>
        <Field label="Date known to">
          <Select options={KNOWN} value={date.known} onChange={(e) => setDraft({ known: e.target.value as DateKnown })} />
        </Field>
        {date.known === 'DAY' && (
          <Field label="Date">
            <DateInput value={date.day} onChange={(e) => setDraft({ day: e.target.value })} />
          </Field>
        )}
        {date.known === 'MONTH' && (
          <Field label="Month">
            <Select options={MONTH_OPTIONS} value={String(date.month)} onChange={(e) => setDraft({ month: Number(e.target.value) })} />
          </Field>
        )}
        {(date.known === 'MONTH' || date.known === 'YEAR') && (
          <Field label="Year" error={!choice.ok && choice.field === 'year' && date.year !== '' ? 'Four digits, such as 2024.' : undefined}>
            <TextInput value={date.year} inputMode="numeric" placeholder="2024" maxLength={4} onChange={(e) => setDraft({ year: e.target.value })} />
          </Field>
        )}
        {categorised && (
          <Field label="Kind" hint="Pleadings are allegations, kept apart from evidence and testimony.">
            <Select options={KIND_OPTIONS} value={category} onChange={(e) => setCategory(e.target.value as EventCategory)} />
          </Field>
        )}
        <Field label="Status">
          <Checkbox label="Confirmed" checked={confirmed} onChange={(e) => setConfirmed(e.target.checked)} />
        </Field>
        <Field label="Description" wide>
          <TextArea rows={3} value={description} onChange={(e) => setDescription(e.target.value)} />
        </Field>
        <Field label="Sources" wide hint="Evidence codes, separated by commas.">
          <TextInput mono value={sources} placeholder="HFI-0004, BLG000122" onChange={(e) => setSources(e.target.value)} />
        </Field>
        {choices.length > 0 && (
          <Field label="People" wide>
            <div className="chron-checks">
              {choices.map((person) => (
                <Checkbox
                  key={person.id}
                  label={person.label}
                  checked={chosen.includes(person.id)}
                  onChange={(e) =>
                    setChosen((was) => (e.target.checked ? [...was, person.id] : was.filter((id) => id !== person.id)))
                  }
                />
              ))}
            </div>
          </Field>
        )}
        <Field label="Source note" wide>
          <TextInput value={sourceNote} onChange={(e) => setSourceNote(e.target.value)} />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

export function DisputeForm({ matterId, event, onClose }: { matterId: string; event: EventView; onClose: () => void }) {
  const [note, setNote] = useState(event.disputeNote ?? '');
  return (
    <FormSheet
      title={`Mark “${labelTitle(event.title)}” Disputed`}
      submitLabel="Mark Disputed"
      width={520}
      onClose={onClose}
      onSubmit={() => markDisputed(matterId, event, note)}
    >
      <FieldGrid>
        <Field label="Disputed by" wide hint="The source or testimony that disputes it, such as Whitfield Dep. 41:3–42:9.">
          <TextArea rows={3} value={note} onChange={(e) => setNote(e.target.value)} autoFocus />
        </Field>
      </FieldGrid>
    </FormSheet>
  );
}

export function DeleteEventsSheet({ matterId, events, onClose }: { matterId: string; events: EventView[]; onClose: () => void }) {
  const [busy, setBusy] = useState(false);
  const title = events.length === 1 ? `Delete “${labelTitle(events[0]!.title)}”?` : `Delete ${events.length} events?`;
  return (
    <ConfirmSheet
      title={title}
      confirmLabel="Delete"
      busy={busy}
      onCancel={onClose}
      onConfirm={() => {
        setBusy(true);
        void deleteEvents(matterId, events).finally(onClose);
      }}
    >
      <p className="chron-muted">{removedLinksText(eventLinks(events))}</p>
    </ConfirmSheet>
  );
}
