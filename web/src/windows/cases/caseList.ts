// How the cases window filters, orders and moves through the list.
import type { MatterRole, MatterSummary } from '../../service/contract';

export const ROLE_LABELS: Readonly<Record<MatterRole, string>> = {
  LEAD_ATTORNEY: 'Lead attorney',
  ATTORNEY: 'Attorney',
  PARALEGAL: 'Paralegal',
  ADMINISTRATOR: 'Administrator',
};

export function roleLabel(role: string): string {
  return ROLE_LABELS[role as MatterRole] ?? role;
}

export function matchesFilter(matter: MatterSummary, filter: string): boolean {
  const wanted = filter.trim().toLowerCase();
  if (wanted === '') return true;
  const text = [matter.name, matter.caseNumber ?? '', matter.caption, matter.firm.name].join(' ');
  return text.toLowerCase().includes(wanted);
}

// Names compare in the default collator's order. A comparison with no locale and no options is
// answered from the engine's own cached collator, and Chromium's has a fast path there for
// everyday text that a collator object's compare never takes: several times quicker over a firm's
// whole list, which is ordered before its first paint.
function byName(a: MatterSummary, b: MatterSummary): number {
  return a.name.localeCompare(b.name);
}

/** Open cases first, closed after; by name within each, cases of the same name in the order given. */
export function orderCases(matters: readonly MatterSummary[]): MatterSummary[] {
  const open: MatterSummary[] = [];
  const closed: MatterSummary[] = [];
  for (const matter of matters) (matter.closedAt != null ? closed : open).push(matter);
  open.sort(byName);
  closed.sort(byName);
  for (const matter of closed) open.push(matter);
  return open;
}

/** The cases the filter keeps, in the order given (the list itself when it keeps them all). */
export function filterCases(matters: readonly MatterSummary[], filter: string): readonly MatterSummary[] {
  return filter.trim() === '' ? matters : matters.filter((matter) => matchesFilter(matter, filter));
}

export function listCases(matters: readonly MatterSummary[], filter: string): readonly MatterSummary[] {
  return filterCases(orderCases(matters), filter);
}

/**
 * The case selected after one step up or down, stopping at the ends. A selection the filter
 * hides (or none) steps onto the first listed case.
 */
export function stepSelection(listed: readonly MatterSummary[], selectedId: string | null, step: 1 | -1): string | null {
  if (listed.length === 0) return selectedId;
  const at = listed.findIndex((matter) => matter.id === selectedId);
  if (at < 0) return listed[0]!.id;
  return listed[Math.min(listed.length - 1, Math.max(0, at + step))]!.id;
}

/** The firm names of the cases, each once, in list order. */
export function firmNames(matters: readonly MatterSummary[]): string[] {
  return [...new Set(matters.map((matter) => matter.firm.name))];
}

export function fromSeveralFirms(matters: readonly MatterSummary[]): boolean {
  const firm = matters[0]?.firm.id;
  return matters.some((matter) => matter.firm.id !== firm);
}
