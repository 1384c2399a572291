// The side panels of the document window, each registered by its own folder as it loads.
import type { Can } from '../../shared/viewContext/capabilities';
import type { ComposerPanel, PanelKey } from './host';

const ORDER: readonly PanelKey[] = ['review', 'evidence', 'authority', 'ai', 'compare'];
const panels = new Map<PanelKey, ComposerPanel>();

export function registerPanel(panel: ComposerPanel): void {
  panels.set(panel.key, panel);
}

/** The panels the user may see, in the strip's order; the first is open at start. */
export function composerPanels(can: Can): ComposerPanel[] {
  return ORDER.flatMap((key) => {
    const panel = panels.get(key);
    return panel && can(panel.capability) ? [panel] : [];
  });
}
