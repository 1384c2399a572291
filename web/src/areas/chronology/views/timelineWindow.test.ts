import { describe, expect, it } from 'vitest';

import { eventWindow, placeEvents, scrollToEvent } from './timelineWindow';

const GEOMETRY = { estimate: 50, heading: 30, margin: 100, unmeasured: 5 };

// 1,000 events, ten to a month; every tenth was drawn and measured at 90.
const months = Array.from({ length: 1_000 }, (_, at) => `Month ${Math.floor(at / 10)}`);
const places = placeEvents(months, (at) => (at % 10 === 0 ? 90 : undefined), GEOMETRY);
// A month: its heading, one measured event and nine estimated.
const MONTH = 30 + 90 + 9 * 50;

describe('the timeline’s places', () => {
  it('puts each month’s heading above its first event and measured heights in place of the estimate', () => {
    expect(places.tops.slice(0, 3)).toEqual([30, 120, 170]);
    expect(places.opens.slice(0, 11)).toEqual([true, ...Array<boolean>(9).fill(false), true]);
    expect(places.tops[10]).toBe(MONTH + 30);
    expect(places.total).toBe(100 * MONTH);
  });

  it.each([
    ['before it is measured', 0, 0, -1, { first: 0, end: 5 }],
    ['before it is measured, up to the selected event', 0, 0, 42, { first: 38, end: 43 }],
    ['at the top', 0, 400, -1, { first: 0, end: 9 }],
    ['in the middle', 50 * MONTH, 400, -1, { first: 498, end: 509 }],
    ['at the end', 100 * MONTH - 400, 400, -1, { first: 990, end: 1_000 }],
    ['scrolled past the end', 200 * MONTH, 400, -1, { first: 1_000, end: 1_000 }],
  ])('draws a window %s', (_name, scrollTop, viewHeight, lead, expected) => {
    expect(eventWindow(places, GEOMETRY, scrollTop, viewHeight, lead)).toEqual(expected);
  });

  it.each([
    ['in view', 1, 0, 400, null],
    ['above the view', 10, 2 * MONTH, 400, MONTH + 30],
    ['below the view', 20, 0, 400, 2 * MONTH + 30 + 90 - 400],
  ])('scrolls to an event %s with the least movement', (_name, at, scrollTop, viewHeight, expected) => {
    expect(scrollToEvent(places, at, scrollTop, viewHeight)).toBe(expected);
  });
});
