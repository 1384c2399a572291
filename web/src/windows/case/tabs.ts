// The case window's row of tabs: opening, closing and stepping through them.
import { findArea } from '../../areas/registry/areas';
import type { ItemKind } from '../../shared/viewContext/itemKinds';

export type Tab =
  | { key: string; kind: 'area'; area: string; title: string }
  | { key: string; kind: 'item'; item: ItemKind; id: string; title: string };

export interface TabsState {
  tabs: readonly Tab[];
  active: string | null;
}

// The tab and the section it shows name each other by these ids (an id holds no white space).
const idPart = (key: string) => key.replace(/\s/g, '_');
export const tabId = (key: string) => `case-tab-${idPart(key)}`;
export const panelId = (key: string) => `case-panel-${idPart(key)}`;

export function areaTab(area: string): Tab {
  return { key: area, kind: 'area', area, title: findArea(area)?.label ?? area };
}

export function itemTab(item: ItemKind, id: string, title: string): Tab {
  return { key: `${item}:${id}`, kind: 'item', item, id, title };
}

export const INITIAL_TABS: TabsState = { tabs: [areaTab('overview'), areaTab('evidence')], active: 'overview' };

/** Appends the tab unless one with its key is open, and shows it. */
export function openTab(state: TabsState, tab: Tab): TabsState {
  const open = state.tabs.some((candidate) => candidate.key === tab.key);
  return { tabs: open ? state.tabs : [...state.tabs, tab], active: tab.key };
}

/** Closing the shown tab shows the one that moves into its place, or the new last one. */
export function closeTab(state: TabsState, key: string): TabsState {
  const at = state.tabs.findIndex((tab) => tab.key === key);
  if (at < 0) return state;
  const tabs = [...state.tabs.slice(0, at), ...state.tabs.slice(at + 1)];
  if (state.active !== key) return { tabs, active: state.active };
  const next = tabs[Math.min(at, tabs.length - 1)];
  return { tabs, active: next?.key ?? null };
}

/** The next (+1) or previous (-1) tab, from the last back to the first and the other way. */
export function stepTab(state: TabsState, step: 1 | -1): TabsState {
  if (state.tabs.length === 0) return state;
  const at = state.tabs.findIndex((tab) => tab.key === state.active);
  const from = at < 0 ? (step > 0 ? -1 : 0) : at;
  const next = (from + step + state.tabs.length) % state.tabs.length;
  return { tabs: state.tabs, active: state.tabs[next]!.key };
}

export function activeTab(state: TabsState): Tab | undefined {
  return state.tabs.find((tab) => tab.key === state.active);
}
