// Grid columns and how they fit a narrow list: middle columns of fixed width go first, from the
// right; the first, the last and the flexible ones always stay.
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
}

/** The least a flexible column is given before columns are dropped for it. */
export const FLEX_MIN_PX = 240;
/** The grid's own padding and scroll bar, not available to columns. */
export const GRID_GUTTER_PX = 24;

export function isFlexible(width: string): boolean {
  return /^\s*\d*\.?\d+fr\s*$/.test(width);
}

/** The width a column needs at least. */
export function minimumWidth(width: string): number {
  const fixed = /^\s*(\d+(?:\.\d+)?)px\s*$/.exec(width);
  if (fixed) return Number(fixed[1]);
  const minmax = /^\s*minmax\(\s*(\d+(?:\.\d+)?)px\s*,/.exec(width);
  if (minmax) return Number(minmax[1]);
  return FLEX_MIN_PX;
}

/**
 * The columns shown in a grid `gridWidth` pixels wide. An unmeasured grid (width 0) shows all;
 * when the kept columns still do not fit, the grid scrolls sideways.
 */
export function fitColumns<C extends { width: string }>(columns: readonly C[], gridWidth: number): C[] {
  const kept = [...columns];
  if (gridWidth <= 0) return kept;
  const room = gridWidth - GRID_GUTTER_PX;
  const total = () => kept.reduce((sum, column) => sum + minimumWidth(column.width), 0);
  for (let at = kept.length - 2; at >= 1 && total() > room; at -= 1) {
    if (!isFlexible(kept[at]!.width)) kept.splice(at, 1);
  }
  return kept;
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
