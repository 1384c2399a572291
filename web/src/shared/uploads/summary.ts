// What the status bar says about the queue as a whole.
import { isUnfinished, type UploadItem } from './uploadQueue';

export interface UploadSummary {
  label: string;
  /** Some items failed and nothing is left to run. */
  failed: boolean;
  /** Width of the progress bar in percent while anything is unfinished, else null. */
  percent: number | null;
}

/** Progress before any file has reported its size. */
const UNKNOWN_PERCENT = 5;

export function summarize(items: readonly UploadItem[]): UploadSummary {
  const unfinished = items.filter(isUnfinished).length;
  const failed = items.filter((item) => item.state === 'failed').length;
  if (unfinished > 0) {
    return {
      label: `Uploading ${items.length - unfinished + 1} of ${items.length}`,
      failed: false,
      percent: percent(items),
    };
  }
  if (failed > 0) return { label: `${failed} upload${failed === 1 ? '' : 's'} failed`, failed: true, percent: null };
  return { label: `${items.length} added`, failed: false, percent: null };
}

function percent(items: readonly UploadItem[]): number {
  const all = items.reduce((sum, item) => sum + item.total, 0);
  if (all === 0) return UNKNOWN_PERCENT;
  const done = items.reduce(
    (sum, item) => sum + (item.state === 'done' || item.state === 'duplicate' ? item.total : item.sent),
    0,
  );
  return Math.round((100 * done) / all);
}
