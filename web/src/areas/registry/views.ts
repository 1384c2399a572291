// The view registry: which component shows an area's list and which shows an item of a kind.
// Each folder under areas/ registers its contribution when it loads (areas/all.ts loads every
// folder), so adding an area's views never touches the windows that show them.
import type { QueryKey } from '@tanstack/react-query';
import type { ComponentType } from 'react';

import type { AiFocus, AreaListProps, ItemViewProps } from '../../shared/viewContext/context';
import { isItemKind, type ItemKind } from '../../shared/viewContext/itemKinds';

/**
 * The registry's entries in order, with the item kinds each may show. "reports" has no tab of
 * its own. An item kind is shown by the first entry in this order that registered a view for it.
 */
export const VIEW_ENTRIES: ReadonlyArray<{ id: string; kinds: readonly ItemKind[] }> = [
  { id: 'overview', kinds: [] },
  { id: 'timeline', kinds: [] },
  { id: 'graph', kinds: [] },
  { id: 'gaps', kinds: [] },
  { id: 'review', kinds: [] },
  { id: 'evidence', kinds: ['evidence'] },
  { id: 'counts', kinds: ['count'] },
  { id: 'facts', kinds: ['fact'] },
  { id: 'issues', kinds: ['issue'] },
  { id: 'contradictions', kinds: ['contradiction'] },
  { id: 'witnesses', kinds: ['witness'] },
  { id: 'people', kinds: ['person'] },
  { id: 'affidavits', kinds: ['affidavit'] },
  { id: 'transactions', kinds: ['transaction'] },
  { id: 'damages', kinds: ['damage'] },
  { id: 'requests', kinds: ['request'] },
  { id: 'disclosures', kinds: ['disclosure'] },
  { id: 'productions', kinds: ['production'] },
  { id: 'pleadings', kinds: ['pleading'] },
  { id: 'authority', kinds: ['authority', 'folder'] },
  { id: 'time', kinds: ['timeEntry'] },
  { id: 'composer', kinds: ['document'] },
  { id: 'reports', kinds: ['report', 'audit'] },
];

/** One of an area's reads: its query's key and the function that reads it. */
export interface AreaRead {
  queryKey: QueryKey;
  queryFn: () => Promise<unknown>;
}

export interface AreaContribution {
  /** The entry of VIEW_ENTRIES this folder fills. */
  id: string;
  list?: ComponentType<AreaListProps>;
  items?: Partial<Record<ItemKind, ComponentType<ItemViewProps>>>;
  /** What the AI panel is asked about while an item of the area's kinds is the active tab. */
  aiFocus?: (kind: ItemKind, id: string, label: string) => AiFocus | null;
  /**
   * What the navigator lists under the area (the case's counts under "Counts"): the area's own
   * read of them, so that the navigator and the area's list share one cache entry.
   */
  navigatorRead?: (matterId: string) => AreaRead;
}

export class ViewRegistry {
  private readonly contributions = new Map<string, AreaContribution>();

  /** Throws for an id that is not an entry, one registered twice, or an item kind it may not show. */
  register(contribution: AreaContribution): void {
    const entry = VIEW_ENTRIES.find((candidate) => candidate.id === contribution.id);
    if (!entry) throw new Error(`No area "${contribution.id}" to register views for.`);
    if (this.contributions.has(contribution.id)) throw new Error(`Area "${contribution.id}" is registered twice.`);
    for (const kind of Object.keys(contribution.items ?? {})) {
      if (!isItemKind(kind) || !entry.kinds.includes(kind)) {
        throw new Error(`Area "${contribution.id}" cannot show items of kind "${kind}".`);
      }
    }
    this.contributions.set(contribution.id, Object.freeze({ ...contribution }));
  }

  listView(areaId: string): ComponentType<AreaListProps> | undefined {
    return this.contributions.get(areaId)?.list;
  }

  itemView(kind: string): ComponentType<ItemViewProps> | undefined {
    for (const entry of VIEW_ENTRIES) {
      const view = this.contributions.get(entry.id)?.items?.[kind as ItemKind];
      if (view) return view;
    }
    return undefined;
  }

  /** The read behind the navigator's entries under an area; undefined when the area gives none. */
  navigatorRead(areaId: string, matterId: string): AreaRead | undefined {
    return this.contributions.get(areaId)?.navigatorRead?.(matterId);
  }

  /** The AI focus of an item, from the entry that shows its kind; null when none gives one. */
  aiFocusOf(kind: ItemKind, id: string, label: string): AiFocus | null {
    for (const entry of VIEW_ENTRIES) {
      if (!entry.kinds.includes(kind)) continue;
      const focus = this.contributions.get(entry.id)?.aiFocus;
      if (focus) return focus(kind, id, label);
    }
    return null;
  }
}

/** The page's one registry, filled by the area folders. */
export const viewRegistry = new ViewRegistry();

export function registerArea(contribution: AreaContribution): void {
  viewRegistry.register(contribution);
}
