// Grid columns and how they fit a narrow list. Text gives way first: a column of free text (a
// name, a description) narrows to its least, its text ending in an ellipsis and shown whole as the
// cell's tooltip, while money, counts, dates and codes keep their width. Then middle columns of
// fixed width go, from the right; the first, the last and the flexible ones always stay. Only what
// still does not fit scrolls sideways, so no amount is ever drawn cut at the list's edge.
import type { ReactNode } from 'react';

export type SortValue = string | number | null | undefined;

export interface Column<Row> {
  key: string;
  label: string;
  /** "120px", "minmax(160px, 1fr)" or a fraction such as "1fr". */
  width: string;
  align?: 'start' | 'end' | 'center';
  cell: (row: Row) => ReactNode;
  sort?: (row: Row) => SortValue;
  /**
   * Free text that may narrow to `TEXT_LEAST_PX` before any column is dropped. A column that
   * reads only whole (an amount, a count, a date, a code, a pill) leaves this out and keeps its
   * width.
   */
  text?: boolean;
}

/** The least a flexible column is given before columns are dropped for it. */
export const FLEX_MIN_PX = 240;
/** The least a flexible column is given once nothing is left to drop; below it the list scrolls sideways. */
export const FLEX_LEAST_PX = 96;
/** The least a column of free text narrows to before columns are dropped. */
export const TEXT_LEAST_PX = 80;
/** The grid's own padding and scroll bar, not available to columns. */
export const GRID_GUTTER_PX = 24;

type Fitted = { width: string; text?: boolean };

export function isFlexible(width: string): boolean {
  return /^\s*\d*\.?\d+fr\s*$/.test(width);
}

function fixedPixels(width: string): number | null {
  const fixed = /^\s*(\d+(?:\.\d+)?)px\s*$/.exec(width);
  return fixed ? Number(fixed[1]) : null;
}

/** The width a column needs at least. */
export function minimumWidth(width: string): number {
  const fixed = fixedPixels(width);
  if (fixed !== null) return fixed;
  const minmax = /^\s*minmax\(\s*(\d+(?:\.\d+)?)px\s*,/.exec(width);
  if (minmax) return Number(minmax[1]);
  return FLEX_MIN_PX;
}

/** What a fixed column of free text can give up. */
function slackOf(column: Fitted): number {
  const fixed = fixedPixels(column.width);
  return column.text && fixed !== null ? Math.max(0, fixed - TEXT_LEAST_PX) : 0;
}

/** The width a column is counted at when deciding which columns stay: its text given way. */
function keptWidth(column: Fitted): number {
  return minimumWidth(column.width) - slackOf(column);
}

/**
 * The columns shown in a grid `gridWidth` pixels wide. An unmeasured grid (width 0) shows all;
 * when the kept columns still do not fit, the grid scrolls sideways.
 */
export function fitColumns<C extends Fitted>(columns: readonly C[], gridWidth: number): C[] {
  const kept = [...columns];
  if (gridWidth <= 0) return kept;
  const room = gridWidth - GRID_GUTTER_PX;
  const total = () => kept.reduce((sum, column) => sum + keptWidth(column), 0);
  for (let at = kept.length - 2; at >= 1 && total() > room; at -= 1) {
    if (!isFlexible(kept[at]!.width)) kept.splice(at, 1);
  }
  return kept;
}

/** The least room the shown columns need: text given way, flexible columns at their least. Narrower, the list scrolls sideways. */
export function leastWidth(columns: ReadonlyArray<Fitted>): number {
  return columns.reduce((sum, column) => sum + (isFlexible(column.width) ? FLEX_LEAST_PX : keptWidth(column)), 0);
}

/**
 * The grid's column template for the shown columns in a grid `gridWidth` pixels wide: each
 * column's own width while they fit, else the columns of free text narrowed, each by its share of
 * what they can give up, as far as the room needs, and then the flexible columns below their
 * usual least.
 */
export function columnTemplate(columns: ReadonlyArray<Fitted>, gridWidth: number): string {
  const room = gridWidth - GRID_GUTTER_PX;
  const over = columns.reduce((sum, column) => sum + minimumWidth(column.width), 0) - room;
  const slack = columns.reduce((sum, column) => sum + slackOf(column), 0);
  if (gridWidth <= 0 || over <= 0 || slack === 0) return gridTemplate(columns);
  const given = Math.min(over, slack);
  return columns
    .map((column) => {
      const own = slackOf(column);
      return own === 0 ? column.width : `${Math.floor(minimumWidth(column.width) - (own * given) / slack)}px`;
    })
    .join(' ');
}

export interface ColumnLayout<C> {
  shown: C[];
  /** The grid's `grid-template-columns`. */
  template: string;
  /** The width the rows are laid out at when the list scrolls sideways, else null: they take the grid's. */
  contentWidth: number | null;
}

/**
 * The columns a grid `gridWidth` pixels wide shows and how wide each is (see `fitColumns` and
 * `columnTemplate`). Only when the columns that always stay do not fit even at their least does
 * the list scroll sideways, laid out at its own minimum width `listMinimum` where that is more.
 * Unmeasured, it shows every column at that minimum.
 */
export function layoutColumns<C extends Fitted>(columns: readonly C[], gridWidth: number, listMinimum = 0): ColumnLayout<C> {
  if (gridWidth <= 0) return { shown: [...columns], template: gridTemplate(columns), contentWidth: listMinimum > 0 ? listMinimum : null };
  const fitted = fitColumns(columns, gridWidth);
  const least = leastWidth(fitted);
  if (least <= gridWidth - GRID_GUTTER_PX) return { shown: fitted, template: columnTemplate(fitted, gridWidth), contentWidth: null };
  const laidOut = Math.max(least, listMinimum) + GRID_GUTTER_PX;
  const shown = fitColumns(columns, laidOut);
  return { shown, template: columnTemplate(shown, laidOut), contentWidth: laidOut - GRID_GUTTER_PX };
}

/** Less of a column than this, at a list's edge, shows nothing worth reading: it stays blank. */
export const SEEN_AT_LEAST_PX = 48;

/** A column a list scrolled sideways shows only in part, and how much of it shows. */
export interface PartShown {
  place: number;
  /** The pixels shown from its start when it runs past the list's far edge; 0 when its start is out of view or too little shows. */
  seen: number;
}

/**
 * The columns that a list scrolled sideways shows only in part, given each column's left and
 * right edge and the edges of what the list shows, all in one frame; so that none is seen cut
 * at the list's edge, its text can end in an ellipsis there, and what cannot be shortened is
 * left blank until scrolled into view. A column wider than the view is never whole, and stays.
 */
export function partlyShown(columns: ReadonlyArray<readonly [left: number, right: number]>, left: number, right: number): PartShown[] {
  const slack = 0.5;
  return columns.flatMap(([start, end], place) => {
    const seen = end > left + slack && start < right - slack;
    const whole = start >= left - slack && end <= right + slack;
    if (!seen || whole || end - start > right - left + slack) return [];
    const shown = start >= left - slack ? Math.floor(right - start) : 0;
    return [{ place, seen: shown >= SEEN_AT_LEAST_PX ? shown : 0 }];
  });
}

export function gridTemplate(columns: ReadonlyArray<{ width: string }>): string {
  return columns.map((column) => column.width).join(' ');
}
