// @vitest-environment jsdom
import { render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';

import type { AreaContext } from '../../../shared/viewContext/context';
import type { EventView } from '../data';
import { makeEvent } from '../sample';
import { TimelineBody } from './TimelineBody';

const noop = () => undefined;
const CONTEXT = { openItem: noop } as unknown as AreaContext;

/** Events whose titles count how often a drawing reads them. */
function countedEvents(count: number): { events: EventView[]; reads: Map<string, number> } {
  const reads = new Map<string, number>();
  const events = Array.from({ length: count }, (_, at) => {
    const event = makeEvent(`ev-${at}`, { date: `2024-0${1 + (at % 3)}-1${at % 10}`, title: `Event ${at}` });
    return new Proxy(event, {
      get(target, key, receiver) {
        if (key === 'title') reads.set(target.id, (reads.get(target.id) ?? 0) + 1);
        return Reflect.get(target, key, receiver);
      },
    });
  });
  return { events, reads };
}

function Body({ events, selectedId = null }: { events: EventView[]; selectedId?: string | null }) {
  return <TimelineBody context={CONTEXT} loading={false} events={events} empty="No events yet" selectedId={selectedId} onSelect={noop} onOpen={noop} onMenu={noop} />;
}

describe('TimelineBody', () => {
  // jsdom has no CSS.escape, which keeping the selected event in view uses.
  beforeEach(() => {
    if (typeof CSS === 'undefined' || !CSS.escape) vi.stubGlobal('CSS', { escape: (text: string) => text });
  });

  it('draws again only the rows a narrower filter or a new selection changes', () => {
    const { events, reads } = countedEvents(12);
    const view = render(<Body events={events} />);
    const before = new Map(reads);
    // A keystroke in the filter: the same events, fewer of them.
    const kept = events.filter((_, at) => at % 2 === 0);
    view.rerender(<Body events={kept} />);
    expect(screen.getAllByRole('option')).toHaveLength(6);
    expect(reads).toEqual(before);
    // A selection draws the row it leaves and the row it reaches.
    view.rerender(<Body events={kept} selectedId="ev-4" />);
    const drawnAgain = [...reads].filter(([id, times]) => times !== before.get(id)).map(([id]) => id);
    expect(drawnAgain).toEqual(['ev-4']);
    expect(screen.getByRole('option', { selected: true }).textContent).toContain('Event 4');
  });

  it('keeps the month groups, their counts and the date order', () => {
    const { events } = countedEvents(6);
    render(<Body events={[...events].reverse()} />);
    const groups = screen.getAllByRole('group').map((group) => group.querySelector('.chron-month')!.textContent);
    expect(groups).toEqual(['January 20242', 'February 20242', 'March 20242']);
    // Each group is named by its month, which its drawn heading shows beside its count.
    expect(screen.getAllByRole('group').map((group) => group.getAttribute('aria-label'))).toEqual(['January 2024', 'February 2024', 'March 2024']);
    const titles = screen.getAllByRole('option').map((row) => row.querySelector('.title')!.textContent);
    expect(titles).toEqual(['Event 0', 'Event 3', 'Event 1', 'Event 4', 'Event 2', 'Event 5']);
  });
});
