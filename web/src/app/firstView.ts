// The moment the page's first view is on screen, as a performance mark that start-up
// measurements read from outside. It holds a time and nothing else.
export const FIRST_VIEW_MARK = 'qv-first-view';

function holdsText(element: Element): boolean {
  return (element.textContent ?? '').trim() !== '';
}

function marked(): boolean {
  return performance.getEntriesByName(FIRST_VIEW_MARK).length > 0;
}

/**
 * Called once the first view has committed into `window`: marks after the frame that first shows
 * the view's own text. A screen that starts without any (the cases window's empty strip while it
 * asks whether someone is signed in) is not yet what the user waits for, so the mark waits for
 * its text to come.
 */
export function markFirstView(window: Element | null = document.getElementById('root')): void {
  if (typeof performance === 'undefined' || typeof requestAnimationFrame === 'undefined') return;
  if (window === null || marked()) return;
  // The callback runs before the frame that draws the text; the task after it runs once it has been.
  const markAfterNextFrame = () =>
    requestAnimationFrame(() => {
      setTimeout(() => {
        if (!marked()) performance.mark(FIRST_VIEW_MARK);
      }, 0);
    });
  if (holdsText(window)) {
    markAfterNextFrame();
    return;
  }
  const observer = new MutationObserver(() => {
    if (!holdsText(window)) return;
    observer.disconnect();
    markAfterNextFrame();
  });
  observer.observe(window, { childList: true, characterData: true, subtree: true });
}
