// What every list and item view is handed by the window that shows it.
import type { ItemViewMode } from '../itemView/ItemViewState';
import type { Can } from './capabilities';
import type { ItemKind } from './itemKinds';

/** What the AI panel is asked about, besides the case. */
export type AiFocus =
  | { evidenceId: string; label: string }
  | { countId: string; label: string }
  | { factId: string; label: string }
  | { personId: string; label: string };

export interface AreaContext {
  matterId: string;
  openArea(areaId: string): void;
  /** Opens the item in a tab (in an item window: in another item window). */
  openItem(kind: ItemKind, id: string, title: string): void;
  openWindow(kind: ItemKind, id: string, title: string): void;
  quickLook(kind: ItemKind, id: string, title: string): void;
  inspector: boolean;
  toggleInspector(): void;
  /** The tab's text in the status bar; null clears it. */
  setStatus(text: string | null): void;
  can: Can;
  readOnly: boolean;
  askAi(question: string, focus?: AiFocus | null): void;
}

/** Where an item view is shown: a case-window tab, an item window, or the Quick Look preview. */
export type { ItemViewMode };

/** What the case window hands an area's list view. */
export interface AreaListProps {
  context: AreaContext;
}

/** What the case window hands an area's item view. */
export interface ItemViewProps {
  context: AreaContext;
  itemId: string;
  mode: ItemViewMode;
}
