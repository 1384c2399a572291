import { X } from 'lucide-react';
import { useLayoutEffect, useRef, type WheelEvent } from 'react';

import { withoutBidiControls } from '../../service/bidiControls';
import type { Tab } from './tabs';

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
  const tab = strip.querySelector<HTMLElement>('.tab.active');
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

export function TabStrip({ tabs, active, onActivate, onClose, onOpenWindow }: TabStripProps) {
  const strip = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    if (strip.current) revealActive(strip.current);
  }, [active, tabs.length]);
  if (tabs.length === 0) {
    return (
      <div className="tabstrip">
        <span className="tabstrip-empty">No tabs open</span>
      </div>
    );
  }
  return (
    <div className="tabstrip" role="tablist" aria-label="Open tabs" ref={strip} onWheel={scrollAlong}>
      {tabs.map((tab) => {
        // An item's title is the service's text: isolated, and with nothing in it that reorders it.
        const title = withoutBidiControls(tab.title);
        return (
          <div
            key={tab.key}
            role="tab"
            tabIndex={-1}
            aria-selected={tab.key === active}
            className={tab.key === active ? 'tab active' : 'tab'}
            title={title}
            onMouseDown={(event) => {
              if ((event.target as HTMLElement).closest('.tab-close')) return;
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
            <button
              type="button"
              className="tab-close"
              aria-label={`Close ${title}`}
              onClick={(event) => {
                event.stopPropagation();
                onClose(tab.key);
              }}
            >
              <X aria-hidden />
            </button>
          </div>
        );
      })}
    </div>
  );
}
