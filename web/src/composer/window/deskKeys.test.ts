// The desk's keys scroll it as a scrolling area's keys do, no further than its edges.
import { describe, expect, it } from 'vitest';
import { deskScroll, LINE_PX, PAGE_PART, type DeskBox } from './deskKeys';

// A desk showing 400 × 300 of a sheet 1000 × 2000, scrolled to (100, 500).
const DESK: DeskBox = { scrollLeft: 100, scrollTop: 500, scrollWidth: 1000, scrollHeight: 2000, clientWidth: 400, clientHeight: 300 };
const PAGE = 300 * PAGE_PART;
const plain = { ctrlKey: false, altKey: false, metaKey: false, shiftKey: false };

describe('the desk’s keys', () => {
  it.each([
    ['ArrowDown', {}, { left: 100, top: 500 + LINE_PX }],
    ['ArrowUp', {}, { left: 100, top: 500 - LINE_PX }],
    ['ArrowRight', {}, { left: 100 + LINE_PX, top: 500 }],
    ['ArrowLeft', {}, { left: 100 - LINE_PX, top: 500 }],
    ['PageDown', {}, { left: 100, top: 500 + PAGE }],
    ['PageUp', {}, { left: 100, top: 500 - PAGE }],
    [' ', {}, { left: 100, top: 500 + PAGE }],
    [' ', { shiftKey: true }, { left: 100, top: 500 - PAGE }],
    ['Home', {}, { left: 100, top: 0 }],
    ['End', {}, { left: 100, top: 1700 }],
  ] as const)('scroll with %j %o', (key, keys, to) => {
    expect(deskScroll({ ...plain, ...keys, key }, DESK)).toEqual(to);
  });

  it.each([
    ['ArrowRight', { scrollLeft: 590 }, { left: 600, top: 500 }],
    ['ArrowLeft', { scrollLeft: 10 }, { left: 0, top: 500 }],
    ['PageDown', { scrollTop: 1650 }, { left: 100, top: 1700 }],
    ['ArrowUp', { scrollTop: 10 }, { left: 100, top: 0 }],
    // A desk as wide as its sheet does not scroll sideways.
    ['ArrowRight', { scrollLeft: 0, scrollWidth: 400 }, { left: 0, top: 500 }],
  ] as const)('stop %j at the edge from %o', (key, place, to) => {
    expect(deskScroll({ ...plain, key }, { ...DESK, ...place })).toEqual(to);
  });

  it.each([
    ['ArrowDown', { ctrlKey: true }],
    ['End', { altKey: true }],
    ['Home', { metaKey: true }],
    ['ArrowRight', { shiftKey: true }],
    ['a', {}],
    ['Tab', {}],
  ] as const)('leave %j %o alone', (key, keys) => {
    expect(deskScroll({ ...plain, ...keys, key }, DESK)).toBeNull();
  });
});
