// Files dragged onto a window from the desktop. The native side reports the drag as four window
// events (files come over the window, move over it, are dropped on it or leave it); browsers
// report none, so there nothing is ever over a window.
import { useEffect, useRef, useState } from 'react';

import { onPageEvent } from '../service/windows';

/** The paths a drop names, in its order; whatever is not a path is passed over. */
export function droppedPaths(payload: unknown): string[] {
  const paths = (payload as { paths?: unknown } | null)?.paths;
  return Array.isArray(paths) ? paths.filter((path): path is string => typeof path === 'string' && path !== '') : [];
}

/**
 * Whether files are over the window while `enabled`; `onDrop` gets the paths of a drop that names
 * any. The latest `onDrop` is the one called, so it may read what the window holds at the drop.
 */
export function useFileDrag(enabled: boolean, onDrop: (paths: string[]) => void): boolean {
  const [over, setOver] = useState(false);
  const latest = useRef(onDrop);
  latest.current = onDrop;
  useEffect(() => {
    if (!enabled) {
      setOver(false);
      return;
    }
    const show = () => setOver(true);
    const hide = () => setOver(false);
    const stops = [
      onPageEvent('window-drag-enter', show),
      onPageEvent('window-drag-over', show),
      onPageEvent('window-drag-leave', hide),
      onPageEvent('window-drag-drop', (payload) => {
        hide();
        const paths = droppedPaths(payload);
        if (paths.length > 0) latest.current(paths);
      }),
    ];
    return () => stops.forEach((stop) => stop());
  }, [enabled]);
  return over;
}
