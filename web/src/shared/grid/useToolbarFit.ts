// How a toolbar holds its controls as its room changes. A toolbar that runs out of room shows
// its buttons' icons without their labels: the label stays the button's name and becomes its
// tooltip. Out of room even so, it takes more lines, so that no control runs on under what lies
// beside it. Each step back is taken once the toolbar has the room it measured for that step,
// so it never flips back and forth at one width.
import { useLayoutEffect, useRef, useState, type RefObject } from 'react';

/** One line with whole labels, one line of icons, or icons on as many lines as they need. */
export type ToolbarFit = 'whole' | 'icons' | 'lines';

const TIP = 'data-compact-tip';

function setTips(bar: HTMLElement, compact: boolean) {
  for (const button of bar.querySelectorAll<HTMLButtonElement>(':scope > .btn')) {
    if (compact && !button.title && button.querySelector('svg')) {
      button.title = button.textContent ?? '';
      button.setAttribute(TIP, '');
    } else if (!compact && button.hasAttribute(TIP)) {
      button.removeAttribute('title');
      button.removeAttribute(TIP);
    }
  }
}

export function useToolbarFit(bar: RefObject<HTMLElement | null>): ToolbarFit {
  const [fit, setFit] = useState<ToolbarFit>('whole');
  // The width the toolbar wanted when it left each fit.
  const needed = useRef({ whole: 0, icons: 0 });
  const check = useRef(() => {});
  check.current = () => {
    const element = bar.current;
    if (!element) return;
    const overflows = element.scrollWidth > element.clientWidth + 1;
    if (fit === 'whole' && overflows) {
      needed.current.whole = element.scrollWidth;
      setFit('icons');
    } else if (fit === 'icons' && overflows) {
      needed.current.icons = element.scrollWidth;
      setFit('lines');
    } else if (fit === 'lines' && element.clientWidth >= needed.current.icons) {
      setFit('icons');
    } else if (fit === 'icons' && element.clientWidth >= needed.current.whole) {
      setFit('whole');
    }
  };
  // After every render: the toolbar's buttons may have changed.
  useLayoutEffect(() => {
    check.current();
    if (bar.current) setTips(bar.current, fit !== 'whole');
  });
  useLayoutEffect(() => {
    const element = bar.current;
    if (!element || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(() => check.current());
    observer.observe(element);
    return () => observer.disconnect();
  }, [bar]);
  return fit;
}
