// The report preview's paper: letter pages at 96 pixels an inch, column widths from the text,
// and the pieces of a report laid out over pages from their measured heights.
import { cellText, type Report, type ReportTable } from './model';

export const PX_PER_INCH = 96;
const MARGIN_PX = 0.75 * PX_PER_INCH;

export interface PageBox {
  landscape: boolean;
  width: number;
  height: number;
  margin: number;
  contentWidth: number;
  contentHeight: number;
}

export function pageBox(landscape: boolean): PageBox {
  const width = (landscape ? 11 : 8.5) * PX_PER_INCH;
  const height = (landscape ? 8.5 : 11) * PX_PER_INCH;
  return {
    landscape,
    width,
    height,
    margin: MARGIN_PX,
    contentWidth: width - 2 * MARGIN_PX,
    contentHeight: height - 2 * MARGIN_PX,
  };
}

function longestWord(text: string): number {
  return text.split(/\s+/).reduce((most, word) => Math.max(most, word.length), 0);
}

/** Each column's share of the table's width, in percent. */
export function columnWidths(table: Pick<ReportTable, 'columns' | 'rows'>): number[] {
  const widths = table.columns.map((heading, at) => {
    const cells = table.rows.map((row) => cellText(row[at]));
    const cellWord = cells.reduce((most, text) => Math.max(most, longestWord(text)), 0);
    const longest = cells.reduce((most, text) => Math.max(most, text.length), heading.length);
    const c = Math.max(longestWord(heading), Math.min(cellWord, 14)) + 2;
    return Math.max(c, 5, Math.min(longest, 46));
  });
  const sum = widths.reduce((total, width) => total + width, 0);
  return widths.map((width) => (sum === 0 ? 0 : (width / sum) * 100));
}

/** One measured piece of a report; rows and headers belong to a table by its index. */
export type Piece =
  | { kind: 'head' }
  | { kind: 'caption'; table: number }
  | { kind: 'header'; table: number }
  | { kind: 'row'; table: number; row: number }
  | { kind: 'empty'; table: number }
  | { kind: 'note'; table: number };

/** The heights of a report's pieces, in pixels at the content width. */
export interface Heights {
  head: number;
  tables: Array<{ caption: number; header: number; rows: number[]; empty: number; note: number }>;
}

/**
 * The pages of a report. A table's caption, header and first row go to a new page together when
 * they do not fit; rows continue under a repeated header. Anything taller than a page starts a
 * fresh page and runs over it, so that every layout ends.
 */
export function layoutPages(report: Pick<Report, 'tables'>, heights: Heights, contentHeight: number): Piece[][] {
  const pages: Piece[][] = [[]];
  let used = 0;
  const page = () => pages[pages.length - 1]!;
  const fresh = () => {
    if (page().length === 0) return;
    pages.push([]);
    used = 0;
  };
  /** Places pieces that stay together, moving them to a new page when they do not fit. */
  const together = (pieces: Piece[], height: number) => {
    if (used + height > contentHeight) fresh();
    page().push(...pieces);
    used += height;
  };

  together([{ kind: 'head' }], heights.head);
  report.tables.forEach((table, at) => {
    const size = heights.tables[at]!;
    const caption: Piece[] = table.caption ? [{ kind: 'caption', table: at }] : [];
    const captionHeight = table.caption ? size.caption : 0;
    if (table.rows.length === 0) {
      together([...caption, { kind: 'empty', table: at }], captionHeight + size.empty);
    } else {
      together(
        [...caption, { kind: 'header', table: at }, { kind: 'row', table: at, row: 0 }],
        captionHeight + size.header + size.rows[0]!,
      );
      for (let row = 1; row < table.rows.length; row += 1) {
        const height = size.rows[row]!;
        if (used + height > contentHeight) {
          fresh();
          together([{ kind: 'header', table: at }], size.header);
        }
        page().push({ kind: 'row', table: at, row });
        used += height;
      }
    }
    if (table.note) together([{ kind: 'note', table: at }], size.note);
  });
  return pages;
}
