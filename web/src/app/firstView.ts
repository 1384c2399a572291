// The moment the page's first view is on screen, as a performance mark that start-up
// measurements read from outside. It holds a time and nothing else.
export const FIRST_VIEW_MARK = 'qv-first-view';

/** Called once the first view has committed: marks after the frame that shows it. */
export function markFirstView(): void {
  if (typeof performance === 'undefined' || typeof requestAnimationFrame === 'undefined') return;
  if (performance.getEntriesByName(FIRST_VIEW_MARK).length > 0) return;
  // The callback runs before that frame is drawn; the task after it runs once it has been.
  requestAnimationFrame(() => {
    setTimeout(() => {
      if (performance.getEntriesByName(FIRST_VIEW_MARK).length === 0) performance.mark(FIRST_VIEW_MARK);
    }, 0);
  });
}
