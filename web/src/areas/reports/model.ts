// A report as the views hold it: the service's answer, or the page's own build of it.
import type { ReportAnswer, ReportCell } from '../../service/contract';

export type Report = ReportAnswer;
export type ReportTable = Report['tables'][number];
export type { ReportCell };

/** A report is laid out and saved in landscape when any table has more than 7 columns. */
export const PORTRAIT_MAX_COLUMNS = 7;

export function isLandscape(report: Pick<Report, 'tables'>): boolean {
  return report.tables.some((table) => table.columns.length > PORTRAIT_MAX_COLUMNS);
}

export function cellText(cell: ReportCell | undefined): string {
  return cell === null || cell === undefined ? '' : String(cell);
}

export const EMPTY_TABLE_TEXT = 'No records in this category.';
export const WORK_PRODUCT_LINE = 'Attorney work product — do not produce.';
