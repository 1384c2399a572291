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

// What the toolbar's fit depends on: its own size, and what it holds (the controls, their
// labels, their classes, a fit of its own that changed).
const CONTENT: MutationObserverInit = { childList: true, subtree: true, characterData: true, attributes: true, attributeOldValue: true };

/**
 * Whether the records leave the toolbar otherwise than they found it. React writes a field's
 * `type` and `name` again each time it draws the field, to the values they had: that changes
 * nothing that takes room.
 */
function changedBy(records: readonly MutationRecord[]): boolean {
  const before = new Map<Element, Map<string, string | null>>();
  for (const record of records) {
    if (record.type !== 'attributes' || !(record.target instanceof Element) || record.attributeName === null) return true;
    let attributes = before.get(record.target);
    if (!attributes) before.set(record.target, (attributes = new Map()));
    if (!attributes.has(record.attributeName)) attributes.set(record.attributeName, record.oldValue);
  }
  for (const [element, attributes] of before) {
    for (const [name, was] of attributes) if (element.getAttribute(name) !== was) return true;
  }
  return false;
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
  // Measuring the toolbar lays out the whole page first: it is measured only when what it holds
  // changed, not after every render of the list around it (a selection moving, a row's details
  // arriving), which mostly leaves the toolbar as it was.
  const contents = useRef<MutationObserver | null>(null);
  const settle = useRef(() => {});
  settle.current = () => {
    const element = bar.current;
    if (!element) return;
    check.current();
    setTips(element, fit !== 'whole');
    // The tooltips just set are the toolbar's own doing, not a change to measure again.
    contents.current?.takeRecords();
  };
  // After the toolbar's own renders, the changes they made are measured before the page is
  // drawn, as they were made.
  const unmeasured = useRef(true);
  useLayoutEffect(() => {
    const changed = changedBy(contents.current?.takeRecords() ?? []);
    if (!changed && !unmeasured.current) return;
    unmeasured.current = false;
    settle.current();
  });
  useLayoutEffect(() => {
    const element = bar.current;
    if (!element) return;
    // A control that changes without the toolbar rendering (one with a state of its own).
    const observer =
      typeof MutationObserver === 'undefined'
        ? null
        : new MutationObserver((records) => {
            if (changedBy(records)) settle.current();
          });
    observer?.observe(element, CONTENT);
    contents.current = observer;
    const resized = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(() => check.current());
    resized?.observe(element);
    return () => {
      observer?.disconnect();
      resized?.disconnect();
      contents.current = null;
    };
  }, [bar]);
  return fit;
}
