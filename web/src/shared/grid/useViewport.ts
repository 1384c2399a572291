// A scrolling box's size and scroll offsets, read again when it is resized and whenever its
// owner calls `measure` (from its scroll handler): what a windowed list needs to place its rows.
import { useCallback, useEffect, useState, type RefObject } from 'react';

export interface Viewport {
  width: number;
  height: number;
  scrollTop: number;
  scrollLeft: number;
}

export function useViewport(element: RefObject<HTMLElement | null>): [Viewport, () => void] {
  const [viewport, setViewport] = useState<Viewport>({ width: 0, height: 0, scrollTop: 0, scrollLeft: 0 });
  const measure = useCallback(() => {
    const target = element.current;
    if (!target) return;
    const next = { width: target.clientWidth, height: target.clientHeight, scrollTop: target.scrollTop, scrollLeft: target.scrollLeft };
    setViewport((was) =>
      was.width === next.width && was.height === next.height && was.scrollTop === next.scrollTop && was.scrollLeft === next.scrollLeft
        ? was
        : next,
    );
  }, [element]);
  useEffect(() => {
    const target = element.current;
    if (!target) return;
    measure();
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(measure);
    observer.observe(target);
    return () => observer.disconnect();
  }, [element, measure]);
  return [viewport, measure];
}
