// Files dragged onto a case window from the desktop become evidence: the shell reports the drag
// as window events, the window shows its overlay and hands the dropped paths to the add-files
// sheet. Browsers report nothing, so this does nothing there.
import { useEffect, useRef, useState } from 'react';

import { onPageEvent } from '../../service/windows';

function pathsOf(payload: unknown): string[] {
  const paths = (payload as { paths?: unknown } | null)?.paths;
  return Array.isArray(paths) ? paths.filter((path): path is string => typeof path === 'string' && path !== '') : [];
}

/** Whether files are over the window; `onDrop` gets the paths of a drop that carries any. */
export function useDropToAdd(enabled: boolean, onDrop: (paths: string[]) => void): boolean {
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
        const paths = pathsOf(payload);
        if (paths.length > 0) latest.current(paths);
      }),
    ];
    return () => stops.forEach((stop) => stop());
  }, [enabled]);
  return over;
}
