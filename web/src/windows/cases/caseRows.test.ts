import { describe, expect, it } from 'vitest';

import { CASE_ROW_HEIGHT_PX, CASE_ROW_MARGIN, caseRowWindow, scrollToShow } from './caseRows';

const ROW = CASE_ROW_HEIGHT_PX;
// A view of 480 pixels: the header row of 32 leaves room for 448, nine rows and a part.
const VIEW = 480;

describe('the rows the case list draws', () => {
  it.each([
    ['at the top', 100_000, 0, { first: 0, end: 10 + CASE_ROW_MARGIN }],
    ['far down', 100_000, 50_000 * ROW, { first: 50_000 - CASE_ROW_MARGIN, end: 50_010 + CASE_ROW_MARGIN }],
    ['at the end', 100_000, 100_000 * ROW - (VIEW - 32), { first: 99_990 - CASE_ROW_MARGIN, end: 100_000 }],
    ['of a short list', 4, 0, { first: 0, end: 4 }],
  ])('in view and a margin %s', (_, count, scrollTop, drawn) => {
    expect(caseRowWindow(count, scrollTop, VIEW)).toEqual(drawn);
  });

  it('draws the first rows, or those up to the selected one, before the list is measured', () => {
    expect(caseRowWindow(100_000, 0, 0)).toEqual({ first: 0, end: 30 });
    expect(caseRowWindow(100_000, 0, 0, 4_000)).toEqual({ first: 3_971, end: 4_001 });
    expect(caseRowWindow(3, 0, 0, 2)).toEqual({ first: 0, end: 3 });
  });

  it.each([
    ['a row in view stays where it is', 3, 0, null],
    ['a row below scrolls up to the bottom edge', 9, 0, 10 * ROW - (VIEW - 32)],
    ['a row above scrolls down to the top edge', 7, 20 * ROW, 7 * ROW],
    ['a row partly under the header comes out', 7, 7 * ROW + 5, 7 * ROW],
  ])('brings the selected row into view: %s', (_, index, scrollTop, next) => {
    expect(scrollToShow(index, scrollTop, VIEW)).toBe(next);
  });
});
