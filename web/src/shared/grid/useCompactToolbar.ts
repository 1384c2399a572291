// A toolbar that runs out of room shows its buttons' icons without their labels: the label
// stays the button's name and becomes its tooltip. The labels come back once the toolbar has
// the room it needed with them, so it never flips back and forth at one width.
import { useLayoutEffect, useRef, useState, type RefObject } from 'react';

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

export function useCompactToolbar(bar: RefObject<HTMLElement | null>): boolean {
  const [compact, setCompact] = useState(false);
  const needed = useRef(0);
  const check = useRef(() => {});
  check.current = () => {
    const element = bar.current;
    if (!element) return;
    if (!compact && element.scrollWidth > element.clientWidth + 1) {
      needed.current = element.scrollWidth;
      setCompact(true);
    } else if (compact && element.clientWidth >= needed.current) {
      setCompact(false);
    }
  };
  // After every render: the toolbar's buttons may have changed.
  useLayoutEffect(() => {
    check.current();
    if (bar.current) setTips(bar.current, compact);
  });
  useLayoutEffect(() => {
    const element = bar.current;
    if (!element || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(() => check.current());
    observer.observe(element);
    return () => observer.disconnect();
  }, [bar]);
  return compact;
}
