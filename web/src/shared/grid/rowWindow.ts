// A long list draws only the rows in view, and a margin either side, over a body as tall as all
// of them; every row has one height, which is what places the rows not drawn. The list grid and
// the cases window's list both window their rows this way, each with its own row geometry.

export interface RowGeometry {
  rowHeight: number;
  /** A header that stays at the top while the rows scroll: rows under it are out of view. */
  headHeight: number;
  /** Rows drawn beyond each edge of the view, so a quick scroll does not show blank space. */
  margin: number;
  /** Rows drawn before the list has been measured (a first paint, or a page without layout). */
  unmeasured: number;
}

export interface RowWindow {
  first: number;
  /** One past the last drawn row. */
  end: number;
}

/**
 * The rows to draw for a scroll offset and a view height, each in pixels. Before the list has
 * been measured it draws the first rows, or those ending at `lead` when that lies beyond them.
 */
export function windowOfRows(geometry: RowGeometry, count: number, scrollTop: number, viewHeight: number, lead = -1): RowWindow {
  const { rowHeight, headHeight, margin, unmeasured } = geometry;
  if (viewHeight <= 0) {
    const end = Math.min(count, Math.max(unmeasured, lead + 1));
    return { first: Math.max(0, end - unmeasured), end };
  }
  const top = Math.max(0, scrollTop);
  const first = Math.max(0, Math.floor(top / rowHeight) - margin);
  const end = Math.min(count, Math.ceil((top + Math.max(0, viewHeight - headHeight)) / rowHeight) + margin);
  return { first: Math.min(first, end), end };
}

/** The scroll offset that brings row `index` fully into view with the least movement, or null when it is. */
export function scrollToRow(geometry: RowGeometry, index: number, scrollTop: number, viewHeight: number): number | null {
  const { rowHeight, headHeight } = geometry;
  const top = index * rowHeight;
  const room = Math.max(rowHeight, viewHeight - headHeight);
  if (top < scrollTop) return top;
  if (top + rowHeight > scrollTop + room) return top + rowHeight - room;
  return null;
}
