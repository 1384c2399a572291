// F6 and Shift+F6 move the focus from region to region of the document window (the toolbar, the
// desk with the paper, the panels), as desktop programs do: however long the way by Tab, each
// region is a key or two away.

/** The region keys as a screen reader tells them. */
export const REGION_KEYS = 'F6 moves between the toolbar, the page and the panels.';

/** The regions of a window: its elements marked "data-region", in the page's order. */
export function regionsOf(window: ParentNode): HTMLElement[] {
  return [...window.querySelectorAll<HTMLElement>('[data-region]')];
}

export type RegionStep = 'next' | 'previous';

export function regionKey(event: Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'altKey' | 'metaKey' | 'shiftKey'>): RegionStep | null {
  if (event.key !== 'F6' || event.ctrlKey || event.altKey || event.metaKey) return null;
  return event.shiftKey ? 'previous' : 'next';
}

const CONTROLS = 'button:not(:disabled), select:not(:disabled), input:not(:disabled), textarea:not(:disabled), [tabindex="0"]';

/** Where the focus lands in a region: the region itself when it takes the focus, else its chosen tab, else its first control. */
function entry(region: HTMLElement): HTMLElement | null {
  if (region.tabIndex >= 0) return region;
  return region.querySelector<HTMLElement>('[role="tab"][aria-selected="true"]') ?? region.querySelector<HTMLElement>(CONTROLS);
}

/**
 * The element F6 (or Shift+F6) gives the focus to: the region after (before) the one that holds
 * `focused`, round from the last to the first; from outside every region, the first region after
 * (the last before) the focus in the page.
 */
export function stepRegion(regions: readonly HTMLElement[], focused: Element | null, step: RegionStep): HTMLElement | null {
  const reachable = regions.filter((region) => entry(region) !== null);
  if (reachable.length === 0) return null;
  const holding = focused ? reachable.findIndex((region) => region.contains(focused)) : -1;
  let index: number;
  if (holding >= 0) {
    index = (holding + (step === 'next' ? 1 : reachable.length - 1)) % reachable.length;
  } else {
    const after = (region: HTMLElement) =>
      focused !== null && (focused.compareDocumentPosition(region) & Node.DOCUMENT_POSITION_FOLLOWING) !== 0;
    if (step === 'next') {
      index = reachable.findIndex(after);
      if (index < 0) index = 0;
    } else {
      index = reachable.length - 1;
      while (index >= 0 && after(reachable[index]!)) index -= 1;
      if (index < 0) index = reachable.length - 1;
    }
  }
  return entry(reachable[index]!);
}
