// The cases window draws only the rows in view (and a margin either side), so a firm with a
// hundred thousand cases gets its list as quickly as one with ten.
import { scrollToRow, windowOfRows, type RowGeometry, type RowWindow } from '../../shared/grid/rowWindow';

export const CASE_ROW_HEIGHT_PX = 46;
/** The header row stays at the top while the list scrolls; rows under it are out of view. */
export const CASE_HEAD_HEIGHT_PX = 32;
/** Rows drawn beyond each edge of the view, so a quick scroll does not show blank space. */
export const CASE_ROW_MARGIN = 8;
const CASE_ROWS: RowGeometry = { rowHeight: CASE_ROW_HEIGHT_PX, headHeight: CASE_HEAD_HEIGHT_PX, margin: CASE_ROW_MARGIN, unmeasured: 30 };

/** The case rows to draw for a scroll offset and a view height, in pixels (see `windowOfRows`). */
export function caseRowWindow(count: number, scrollTop: number, viewHeight: number, selected = -1): RowWindow {
  return windowOfRows(CASE_ROWS, count, scrollTop, viewHeight, selected);
}

/** The scroll offset that shows row `index` whole with the least movement, or null when it is shown. */
export function scrollToShow(index: number, scrollTop: number, viewHeight: number): number | null {
  return scrollToRow(CASE_ROWS, index, scrollTop, viewHeight);
}
