// The side panels beside the paper: a tab for each panel the user may see, and the open one.
import { memo, useId, useRef, type KeyboardEvent } from 'react';

import type { ComposerPanel, PanelHost, PanelKey } from '../panels/host';

export interface PanelStripProps {
  panels: readonly ComposerPanel[];
  open: PanelKey | null;
  onOpen: (key: PanelKey) => void;
  host: PanelHost;
}

/** The tab an arrow, Home or End key goes to from tab `at` of `count`, or null for another key. */
export function tabStep(key: string, at: number, count: number): number | null {
  if (key === 'ArrowRight') return (at + 1) % count;
  if (key === 'ArrowLeft') return (at + count - 1) % count;
  if (key === 'Home') return 0;
  if (key === 'End') return count - 1;
  return null;
}

// The host stays the same object while what it carries does: the open panel redraws only then.
// Each tab is reached by Tab as every control of the window is; the arrows also go from tab to
// tab, opening each, as a screen reader's user expects of a row of tabs. The strip is a region of
// the window, which F6 comes to (on the open tab).
export const PanelStrip = memo(function PanelStrip({ panels, open, onOpen, host }: PanelStripProps) {
  const ids = useId();
  const tabs = useRef<(HTMLButtonElement | null)[]>([]);
  const shown = panels.find((panel) => panel.key === open) ?? panels[0];
  if (!shown) return null;
  const Panel = shown.component;
  const tabId = (key: PanelKey) => `${ids}-tab-${key}`;
  const bodyId = `${ids}-panel`;
  const step = (event: KeyboardEvent, at: number) => {
    if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    const to = tabStep(event.key, at, panels.length);
    if (to === null) return;
    event.preventDefault();
    onOpen(panels[to]!.key);
    tabs.current[to]?.focus();
  };
  return (
    <aside className="cw-panels" aria-label="Panels" data-region>
      <div className="cw-panel-tabs" role="tablist" aria-label="Panels">
        {panels.map((panel, at) => (
          <button
            key={panel.key}
            ref={(element) => {
              tabs.current[at] = element;
            }}
            id={tabId(panel.key)}
            type="button"
            role="tab"
            aria-selected={panel.key === shown.key}
            aria-controls={panel.key === shown.key ? bodyId : undefined}
            className="cw-panel-tab"
            onClick={() => onOpen(panel.key)}
            onKeyDown={(event) => step(event, at)}
          >
            {panel.label}
          </button>
        ))}
      </div>
      <div id={bodyId} className="cw-panel-body" role="tabpanel" aria-label={shown.label}>
        <Panel host={host} />
      </div>
    </aside>
  );
});
