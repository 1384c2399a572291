// The timeline with 5,000 events, against a plain list of the same dates and titles built in
// the same page: its first draw, and a keystroke in the filter.
import { flushSync } from 'react-dom';
import { createRoot, type Root } from 'react-dom/client';

import '../../src/app/app.css';
import type { AreaContext } from '../../src/shared/viewContext/context';
import { eventDate, type EventView } from '../../src/areas/chronology/records';
import { makeEvent } from '../../src/areas/chronology/sample';
import { eventFilterFields } from '../../src/areas/chronology/timeline';
import { TimelineBody } from '../../src/areas/chronology/views/TimelineBody';
import { filterRows } from '../../src/shared/grid';
import { bench, exposeBenchmarks } from '../bench';
import './bench.css';

const TOPICS = ['Dispatch call', 'Temperature alarm', 'Invoice sent', 'Delivery made', 'Email about the load', 'Inspection', 'Payment'];

const EVENTS: EventView[] = Array.from({ length: 5000 }, (_, i) => {
  const day = new Date(Date.UTC(2019, 0, 1) + i * 36 * 3600_000).toISOString().slice(0, 10);
  return {
    ...makeEvent(`ev-${i}`, {
      date: i % 97 === 0 ? null : day,
      precision: i % 11 === 0 ? 'MONTH' : 'DAY',
      title: `${TOPICS[i % TOPICS.length]} ${i + 1}`,
      description: i % 3 === 0 ? 'What the record says happened on the day, in a sentence or two.' : undefined,
      category: (['EVENT', 'TESTIMONY', 'PLEADING', 'DISCOVERY'] as const)[i % 4],
      confirmed: i % 5 !== 0,
    }),
    evidence: i % 2 === 0 ? [{ id: `e${i}`, label: `HFI-${String(i % 9999).padStart(4, '0')}` }] : [],
    people: i % 4 === 0 ? [{ id: 'p', label: 'Priya Anand' }] : [],
  };
});

const noop = () => undefined;
const CONTEXT = {
  matterId: 'bench',
  openArea: noop,
  openItem: noop,
  openWindow: noop,
  quickLook: noop,
  inspector: false,
  toggleInspector: noop,
  setStatus: noop,
  can: () => true,
  readOnly: false,
  askAi: noop,
} as unknown as AreaContext;

function Timeline({ events }: { events: EventView[] }) {
  return (
    <div className="list-split chron-view" style={{ height: '100%' }}>
      <div className="list-view">
        <TimelineBody context={CONTEXT} loading={false} events={events} empty="No events yet" selectedId={null} onSelect={noop} onOpen={noop} onMenu={noop} />
      </div>
    </div>
  );
}

function plainList(host: HTMLElement, events: readonly EventView[]): void {
  const list = document.createElement('ul');
  list.style.overflow = 'auto';
  list.style.height = '100%';
  for (const event of events) {
    const item = document.createElement('li');
    const when = document.createElement('span');
    when.textContent = eventDate(event);
    const title = document.createElement('span');
    title.textContent = ` ${event.title}`;
    item.append(when, title);
    list.append(item);
  }
  host.append(list);
}

bench('timeline first paint, 5,000 events', {
  run: (host) => {
    const root = createRoot(host);
    flushSync(() => root.render(<Timeline events={EVENTS} />));
    return () => root.unmount();
  },
  reference: (host) => plainList(host, EVENTS),
  referenceLabel: 'a plain list of their dates and titles',
  target: 1.0,
});

// A keystroke in the filter: the drawn timeline takes the events matching one more letter; the
// reference writes the matching events' dates and titles again.
const TYPED = ['d', 'de', 'del', 'deli', 'deliv'];
let mounted: Root | null = null;
let turn = 0;

function mountedTimeline(): Root {
  if (!mounted) {
    const host = document.createElement('div');
    host.className = 'bench-host';
    document.body.append(host);
    mounted = createRoot(host);
    flushSync(() => mounted!.render(<Timeline events={EVENTS} />));
  }
  return mounted;
}

bench('timeline filter keystroke, 5,000 events', {
  run: () => {
    const root = mountedTimeline();
    turn += 1;
    const shown = filterRows(EVENTS, TYPED[turn % TYPED.length]!, eventFilterFields);
    flushSync(() => root.render(<Timeline events={shown} />));
  },
  reference: (host) => plainList(host, filterRows(EVENTS, TYPED[turn % TYPED.length]!, eventFilterFields)),
  referenceLabel: 'a plain list of the matching dates and titles',
  target: 1.0,
  warmup: 1,
});

exposeBenchmarks();
