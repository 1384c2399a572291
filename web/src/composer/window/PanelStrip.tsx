// The side panels beside the paper: a tab for each panel the user may see, and the open one.
import { memo } from 'react';

import type { ComposerPanel, PanelHost, PanelKey } from '../panels/host';

export interface PanelStripProps {
  panels: readonly ComposerPanel[];
  open: PanelKey | null;
  onOpen: (key: PanelKey) => void;
  host: PanelHost;
}

// The host stays the same object while what it carries does: the open panel redraws only then.
export const PanelStrip = memo(function PanelStrip({ panels, open, onOpen, host }: PanelStripProps) {
  const shown = panels.find((panel) => panel.key === open) ?? panels[0];
  if (!shown) return null;
  const Panel = shown.component;
  return (
    <aside className="cw-panels" aria-label="Panels">
      <div className="cw-panel-tabs" role="tablist">
        {panels.map((panel) => (
          <button
            key={panel.key}
            type="button"
            role="tab"
            aria-selected={panel.key === shown.key}
            className="cw-panel-tab"
            onClick={() => onOpen(panel.key)}
          >
            {panel.label}
          </button>
        ))}
      </div>
      <div className="cw-panel-body" role="tabpanel" aria-label={shown.label}>
        <Panel host={host} />
      </div>
    </aside>
  );
});
