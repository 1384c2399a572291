// Selection in a list: a set of row ids with an anchor (where Shift ranges start) and a lead
// (the row selected last, which the keys move from, Enter opens and the list keeps in view).

export interface Selection {
  selected: ReadonlySet<string>;
  anchor: string | null;
  lead: string | null;
}

export const NO_SELECTION: Selection = { selected: new Set(), anchor: null, lead: null };

export interface Modifiers {
  /** Ctrl, or Command on a Mac. */
  toggle?: boolean;
  extend?: boolean;
}

function only(id: string): Selection {
  return { selected: new Set([id]), anchor: id, lead: id };
}

function range(order: readonly string[], from: string, to: string): Set<string> {
  const a = order.indexOf(from);
  const b = order.indexOf(to);
  if (a < 0 || b < 0) return new Set([to]);
  return new Set(order.slice(Math.min(a, b), Math.max(a, b) + 1));
}

function extendTo(state: Selection, order: readonly string[], id: string): Selection {
  if (state.anchor === null || !order.includes(state.anchor)) return only(id);
  return { selected: range(order, state.anchor, id), anchor: state.anchor, lead: id };
}

/** The selected ids in display order. */
export function selectedInOrder(state: Selection, order: readonly string[]): string[] {
  return order.filter((id) => state.selected.has(id));
}

/** The row selected last: the lead while it is selected, else the last selected in display order. */
export function lastSelected(state: Selection, order: readonly string[]): string | null {
  if (state.lead !== null && state.selected.has(state.lead) && order.includes(state.lead)) return state.lead;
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

export type MoveKey = 'up' | 'down' | 'home' | 'end';

export function move(state: Selection, order: readonly string[], key: MoveKey, extend = false): Selection {
  if (order.length === 0) return state;
  const last = lastSelected(state, order);
  let target: string;
  if (key === 'home') target = order[0]!;
  else if (key === 'end') target = order.at(-1)!;
  else if (last === null) target = order[0]!;
  else {
    const at = order.indexOf(last) + (key === 'down' ? 1 : -1);
    target = order[Math.min(order.length - 1, Math.max(0, at))]!;
  }
  return extend ? extendTo(state, order, target) : only(target);
}

export function selectAll(order: readonly string[]): Selection {
  return { selected: new Set(order), anchor: order[0] ?? null, lead: order.at(-1) ?? null };
}

/** Drops ids that are no longer listed (a filter or a refresh took them away). */
export function prune(state: Selection, order: readonly string[]): Selection {
  const listed = new Set(order);
  if ([...state.selected].every((id) => listed.has(id))) return state;
  return {
    selected: new Set([...state.selected].filter((id) => listed.has(id))),
    anchor: state.anchor !== null && listed.has(state.anchor) ? state.anchor : null,
    lead: state.lead !== null && listed.has(state.lead) ? state.lead : null,
  };
}
