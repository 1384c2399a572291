// Selection in a list: a set of row ids with an anchor (where Shift ranges start) and a lead
// (the row selected last, which the keys move from, Enter opens and the list keeps in view).

export interface Selection {
  selected: ReadonlySet<string>;
  anchor: string | null;
  lead: string | null;
}

export const NO_SELECTION: Selection = { selected: new Set(), anchor: null, lead: null };

// Each row's place in a display order, found in one pass the first time any selection asks and
// then kept for as long as that order lives (an order is never changed once made: a sort or a
// filter makes a new one). With nothing selected, nothing here looks at the order, so the cost
// of a sort click follows the selection, not the list.
const placesOf = new WeakMap<readonly string[], ReadonlyMap<string, number>>();

/** Where `id` stands in `order`, or -1 when it is not listed. */
export function placeOf(order: readonly string[], id: string): number {
  let places = placesOf.get(order);
  if (!places) {
    const built = new Map<string, number>();
    order.forEach((listed, index) => built.has(listed) || built.set(listed, index));
    placesOf.set(order, built);
    places = built;
  }
  return places.get(id) ?? -1;
}

function listed(order: readonly string[], id: string): boolean {
  return placeOf(order, id) >= 0;
}

export interface Modifiers {
  /** Ctrl, or Command on a Mac. */
  toggle?: boolean;
  extend?: boolean;
}

function only(id: string): Selection {
  return { selected: new Set([id]), anchor: id, lead: id };
}

function range(order: readonly string[], from: string, to: string): Set<string> {
  const a = placeOf(order, from);
  const b = placeOf(order, to);
  if (a < 0 || b < 0) return new Set([to]);
  return new Set(order.slice(Math.min(a, b), Math.max(a, b) + 1));
}

function extendTo(state: Selection, order: readonly string[], id: string): Selection {
  if (state.anchor === null || !listed(order, state.anchor)) return only(id);
  return { selected: range(order, state.anchor, id), anchor: state.anchor, lead: id };
}

/** The selected ids in display order. */
export function selectedInOrder(state: Selection, order: readonly string[]): string[] {
  if (state.selected.size === 0) return [];
  return [...state.selected]
    .map((id) => ({ id, place: placeOf(order, id) }))
    .filter((entry) => entry.place >= 0)
    .sort((a, b) => a.place - b.place)
    .map((entry) => entry.id);
}

/** The row selected last: the lead while it is selected, else the last selected in display order. */
export function lastSelected(state: Selection, order: readonly string[]): string | null {
  if (state.selected.size === 0) return null;
  if (state.lead !== null && state.selected.has(state.lead) && listed(order, state.lead)) return state.lead;
  return selectedInOrder(state, order).at(-1) ?? null;
}

export function click(state: Selection, order: readonly string[], id: string, modifiers: Modifiers = {}): Selection {
  if (modifiers.extend) return extendTo(state, order, id);
  if (modifiers.toggle) {
    const selected = new Set(state.selected);
    if (selected.has(id)) selected.delete(id);
    else selected.add(id);
    return { selected, anchor: id, lead: id };
  }
  return only(id);
}

/** A right click keeps a selection it falls in, so the menu acts on all of it. */
export function contextClick(state: Selection, id: string): Selection {
  return state.selected.has(id) ? state : only(id);
}

export type MoveKey = 'up' | 'down' | 'home' | 'end' | 'pageUp' | 'pageDown';

/** The row a key moves to from the row selected last; a page is `page` rows. */
export function move(state: Selection, order: readonly string[], key: MoveKey, extend = false, page = 1): Selection {
  if (order.length === 0) return state;
  const last = lastSelected(state, order);
  let target: string;
  if (key === 'home') target = order[0]!;
  else if (key === 'end') target = order.at(-1)!;
  else if (last === null) target = order[0]!;
  else {
    const step = key === 'down' ? 1 : key === 'up' ? -1 : key === 'pageDown' ? Math.max(1, page) : -Math.max(1, page);
    const at = placeOf(order, last) + step;
    target = order[Math.min(order.length - 1, Math.max(0, at))]!;
  }
  return extend ? extendTo(state, order, target) : only(target);
}

export function selectAll(order: readonly string[]): Selection {
  return { selected: new Set(order), anchor: order[0] ?? null, lead: order.at(-1) ?? null };
}

/** Drops ids that are no longer listed (a filter or a refresh took them away). */
export function prune(state: Selection, order: readonly string[]): Selection {
  if ([...state.selected].every((id) => listed(order, id))) return state;
  const kept = (id: string | null) => (id !== null && listed(order, id) ? id : null);
  return {
    selected: new Set([...state.selected].filter((id) => listed(order, id))),
    anchor: kept(state.anchor),
    lead: kept(state.lead),
  };
}
