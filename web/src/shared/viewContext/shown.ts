// Whether a view is on screen. A case window keeps the view of every open tab, with its state,
// its place and its reads, and shows one of them: a view whose reads move while it is hidden (a
// list an autosave marks stale) need not draw them until it is shown again.
import { createContext, useContext } from 'react';

export const ShownContext = createContext(true);

export function useShown(): boolean {
  return useContext(ShownContext);
}

/**
 * Options for a view's read: while the view is hidden its answers are still read and kept in
 * the cache, but they redraw nothing; the view draws the latest once it is shown.
 */
export function quietWhileHidden(shown: boolean): { notifyOnChangeProps?: [] } {
  return shown ? {} : { notifyOnChangeProps: [] };
}
