import { describe, expect, it } from 'vitest';

import { FALLBACK_FORMAT } from '../formats';
import { currentPage, pageBreaks, pageCount, paperMinHeight, quickLookZoom, stepZoom, writingHeight } from './paper';

const letter = FALLBACK_FORMAT; // 11 in with 1 in margins: 9 in of writing, 864 px

describe('the paper', () => {
  it('writes 9 inches a page on letter paper with inch margins', () => {
    expect(writingHeight(letter)).toBe(864);
  });

  it.each([
    [0, 1],
    [866, 1],
    [867, 2],
    [864 * 30 + 2, 30],
    [864 * 30 + 3, 31],
  ])('counts %d px of text as %d pages', (height, pages) => {
    expect(pageCount(height, letter)).toBe(pages);
  });

  it.each([
    // The desk at 0 and 600 tall reads 180 px down; the paper starts at the desk's top.
    [{ deskTop: 0, deskHeight: 600, paperTop: 0, zoom: 1 }, 1],
    [{ deskTop: 0, deskHeight: 600, paperTop: -(96 + 864 - 180), zoom: 1 }, 2],
    [{ deskTop: 0, deskHeight: 600, paperTop: -(96 + 864 - 181), zoom: 1 }, 1],
    [{ deskTop: 0, deskHeight: 600, paperTop: -((96 + 864 * 10) * 1.25 - 180), zoom: 1.25 }, 11],
    [{ deskTop: 0, deskHeight: 600, paperTop: -1e9, zoom: 1.25 }, 30],
    [{ deskTop: 0, deskHeight: 600, paperTop: 5000, zoom: 1 }, 1],
  ])('finds the page under the reading line of %j: %d', (place, page) => {
    expect(currentPage(place, letter, 30)).toBe(page);
  });

  it('draws a rule at each page’s start, labelled with that page', () => {
    expect(pageBreaks(letter, 3)).toEqual([{ top: 96 + 864, label: 2 }, { top: 96 + 864 * 2, label: 3 }]);
    expect(pageBreaks(letter, 1)).toEqual([]);
    expect(paperMinHeight(letter, 2)).toBe(192 + 1728);
  });

  it.each([
    [1, 1, 1.1],
    [1.9, 1, 2],
    [2, 1, 2],
    [0.5, -1, 0.5],
    [0.6, -1, 0.5],
    [1.2000000000000002, 1, 1.3],
  ] as const)('zooms %d one step %d to %d', (zoom, direction, next) => {
    expect(stepZoom(zoom, direction)).toBe(next);
  });

  it.each([
    [720, (720 - 40) / 816],
    [2000, 1],
    [300, 0.4],
  ])('fits the page to a quick look %d wide at %d', (width, zoom) => {
    expect(quickLookZoom(width, letter)).toBeCloseTo(zoom, 10);
  });
});
