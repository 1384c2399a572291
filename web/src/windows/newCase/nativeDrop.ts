// Files dragged onto the window from the desktop. The shell reports the drag as window events;
// the wizard decides, drop by drop, whether it takes one, so a drop at the wrong moment is only
// ignored. Browsers report nothing.
import { useEffect, useRef, useState } from 'react';

import { onPageEvent } from '../../service/windows';

export function firstPath(payload: unknown): string | null {
  const paths = (payload as { paths?: unknown } | null)?.paths;
  if (!Array.isArray(paths)) return null;
  const first = paths.find((path): path is string => typeof path === 'string' && path !== '');
  return first ?? null;
}

/** Whether a file is over the window while `accepting`; `onDrop` gets an accepted drop's first path. */
export function useNativeDrop(accepting: boolean, onDrop: (path: string) => void): boolean {
  const [over, setOver] = useState(false);
  const latest = useRef({ accepting, onDrop });
  latest.current = { accepting, onDrop };
  useEffect(() => {
    const show = () => setOver(true);
    const hide = () => setOver(false);
    const stops = [
      onPageEvent('window-drag-enter', show),
      onPageEvent('window-drag-over', show),
      onPageEvent('window-drag-leave', hide),
      onPageEvent('window-drag-drop', (payload) => {
        hide();
        const path = firstPath(payload);
        if (path !== null && latest.current.accepting) latest.current.onDrop(path);
      }),
    ];
    return () => stops.forEach((stop) => stop());
  }, []);
  return over && accepting;
}
