// Where each event of the timeline stands, and which of them to draw for a scroll offset. The
// events are not all of one height (a description, links, a month heading above the first of a
// month), so each is placed by its measured height once it has been drawn, and by an estimate
// until then; the body is as tall as all of them, so the scroll bar stays true to the list.

export interface TimelinePlaces {
  /** Each event's top, from the top of the first month's heading. */
  tops: number[];
  heights: number[];
  /** Whether the event is the first of its month, with the month's heading above it. */
  opens: boolean[];
  total: number;
}

export interface TimelineGeometry {
  /** The height of an event not yet drawn. */
  estimate: number;
  /** The height a month's heading takes, its margins included. */
  heading: number;
  /** Drawn beyond each edge of the view, in pixels, so that a quick scroll does not show blank space. */
  margin: number;
  /** Events drawn before the timeline has been measured (a first paint, or a page without layout). */
  unmeasured: number;
}

export function placeEvents(
  months: readonly string[],
  heightOf: (at: number) => number | undefined,
  geometry: Pick<TimelineGeometry, 'estimate' | 'heading'>,
): TimelinePlaces {
  const tops: number[] = [];
  const heights: number[] = [];
  const opens: boolean[] = [];
  let top = 0;
  months.forEach((month, at) => {
    const opensMonth = at === 0 || months[at - 1] !== month;
    if (opensMonth) top += geometry.heading;
    const height = heightOf(at) ?? geometry.estimate;
    tops.push(top);
    heights.push(height);
    opens.push(opensMonth);
    top += height;
  });
  return { tops, heights, opens, total: top };
}

/** The first event whose bottom lies below `offset`. */
function firstBelow(places: TimelinePlaces, offset: number): number {
  let low = 0;
  let high = places.tops.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (places.tops[middle]! + places.heights[middle]! <= offset) low = middle + 1;
    else high = middle;
  }
  return low;
}

/**
 * The events to draw (`first` up to, not including, `end`) for a scroll offset and a view height.
 * Before the timeline has been measured it draws the first events, or those ending at `lead`.
 */
export function eventWindow(
  places: TimelinePlaces,
  geometry: Pick<TimelineGeometry, 'margin' | 'unmeasured'>,
  scrollTop: number,
  viewHeight: number,
  lead = -1,
): { first: number; end: number } {
  const count = places.tops.length;
  if (viewHeight <= 0) {
    const end = Math.min(count, Math.max(geometry.unmeasured, lead + 1));
    return { first: Math.max(0, end - geometry.unmeasured), end };
  }
  const top = Math.max(0, scrollTop);
  const first = Math.min(count, firstBelow(places, top - geometry.margin));
  const end = Math.max(first, Math.min(count, firstBelow(places, top + viewHeight + geometry.margin) + 1));
  return { first, end };
}

/** The scroll offset that brings event `at` fully into view with the least movement, or null when it is. */
export function scrollToEvent(places: TimelinePlaces, at: number, scrollTop: number, viewHeight: number): number | null {
  const top = places.tops[at]!;
  const bottom = top + places.heights[at]!;
  if (top < scrollTop) return top;
  if (bottom > scrollTop + viewHeight) return bottom - viewHeight;
  return null;
}
