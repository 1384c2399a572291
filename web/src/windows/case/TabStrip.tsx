import { X } from 'lucide-react';
import { useLayoutEffect, useRef, type KeyboardEvent, type WheelEvent } from 'react';

import { withoutBidiControls } from '../../service/bidiControls';
import { isMac } from '../../service/menu';
import { panelId, tabId, type Tab } from './tabs';

export interface TabStripProps {
  tabs: readonly Tab[];
  active: string | null;
  onActivate: (key: string) => void;
  onClose: (key: string) => void;
  onOpenWindow: (tab: Tab & { kind: 'item' }) => void;
}

// Room kept beside the active tab when the strip scrolls to it, so its neighbours show it is not the last.
const EDGE_PX = 24;

/** Scrolls the strip just far enough for its active tab to be in sight. */
function revealActive(strip: HTMLElement) {
  const tab = strip.querySelector<HTMLElement>('.tab-slot.active');
  if (!tab) return;
  const box = strip.getBoundingClientRect();
  const own = tab.getBoundingClientRect();
  const left = own.left - box.left + strip.scrollLeft;
  const right = left + own.width;
  if (left < strip.scrollLeft) strip.scrollLeft = Math.max(0, left - EDGE_PX);
  else if (right > strip.scrollLeft + strip.clientWidth) strip.scrollLeft = right - strip.clientWidth + EDGE_PX;
}

/** A plain mouse wheel moves a strip that has more tabs than room along, as a tab bar does. */
function scrollAlong(event: WheelEvent<HTMLDivElement>) {
  const strip = event.currentTarget;
  if (event.deltaX !== 0 || event.shiftKey || strip.scrollWidth <= strip.clientWidth) return;
  strip.scrollLeft += event.deltaY;
}

// The strip is one stop of the Tab order, on the shown tab; the arrows, Home and End go from tab
// to tab and show each, Delete closes the shown one (as does the menu's Close Tab).
const STEPS: Readonly<Record<string, (at: number, count: number) => number>> = {
  ArrowRight: (at, count) => (at + 1) % count,
  ArrowLeft: (at, count) => (at - 1 + count) % count,
  Home: () => 0,
  End: (_, count) => count - 1,
};

const CLOSE_KEYS = isMac() ? 'Delete Meta+W' : 'Delete Control+W';

export function TabStrip({ tabs, active, onActivate, onClose, onOpenWindow }: TabStripProps) {
  const strip = useRef<HTMLDivElement>(null);
  // Whether a tab of the strip held the focus as this change came: the focus then stays in the
  // strip, on the tab now shown, when the one it was on goes away or another is shown.
  const focusInStrip = useRef(false);
  if (typeof document !== 'undefined') {
    const focused = document.activeElement;
    focusInStrip.current = !!strip.current && !!focused && strip.current.contains(focused);
  }
  const count = useRef(tabs.length);

  useLayoutEffect(() => {
    const element = strip.current;
    if (!element) return;
    revealActive(element);
    const closed = tabs.length < count.current;
    count.current = tabs.length;
    const focused = document.activeElement;
    // A tab closed with the pointer while its view held the focus leaves the focus nowhere.
    const lost = closed && (!focused || focused === document.body);
    if (!focusInStrip.current && !lost) return;
    const target = element.querySelector<HTMLElement>('[role="tab"][aria-selected="true"]') ?? element;
    if (document.activeElement !== target) target.focus();
  }, [active, tabs.length]);

  if (tabs.length === 0) {
    return (
      <div className="tabstrip" ref={strip} tabIndex={-1}>
        <span className="tabstrip-empty">No tabs open</span>
      </div>
    );
  }

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    const at = tabs.findIndex((tab) => tab.key === active);
    const step = STEPS[event.key];
    if (step) {
      event.preventDefault();
      const next = tabs[step(Math.max(0, at), tabs.length)];
      if (next) {
        onActivate(next.key);
        // Shown at once even when it was the shown one already (Home on the first tab).
        strip.current?.querySelector<HTMLElement>(`[id="${CSS.escape(tabId(next.key))}"]`)?.focus();
      }
    } else if (event.key === 'Delete' && at >= 0) {
      event.preventDefault();
      onClose(tabs[at]!.key);
    }
  };

  return (
    <div className="tabstrip" role="tablist" aria-label="Open tabs" ref={strip} onWheel={scrollAlong} onKeyDown={onKeyDown}>
      {tabs.map((tab) => {
        // An item's title is the service's text: isolated, and with nothing in it that reorders it.
        const title = withoutBidiControls(tab.title);
        const shown = tab.key === active;
        return (
          <div key={tab.key} className={shown ? 'tab-slot active' : 'tab-slot'}>
            <div
              id={tabId(tab.key)}
              role="tab"
              tabIndex={shown ? 0 : -1}
              aria-selected={shown}
              aria-controls={panelId(tab.key)}
              aria-keyshortcuts={CLOSE_KEYS}
              className={shown ? 'tab active' : 'tab'}
              title={title}
              onMouseDown={(event) => {
                if (event.button === 1) {
                  event.preventDefault();
                  onClose(tab.key);
                } else {
                  onActivate(tab.key);
                }
              }}
              onDoubleClick={() => {
                if (tab.kind === 'item') onOpenWindow(tab);
              }}
            >
              <bdi className="tab-title">{title}</bdi>
            </div>
            {/* The close mark is the pointer's way to close; the keyboard's is Delete on the tab,
                so the mark stays out of the Tab order and of what a screen reader lists. */}
            <button
              type="button"
              className="tab-close"
              tabIndex={-1}
              aria-hidden="true"
              aria-label={`Close ${title}`}
              title={`Close ${title}`}
              onMouseDown={(event) => event.preventDefault()}
              onClick={() => onClose(tab.key)}
            >
              <X aria-hidden />
            </button>
          </div>
        );
      })}
    </div>
  );
}
