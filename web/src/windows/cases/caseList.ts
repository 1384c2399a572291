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

const collator = new Intl.Collator();

/** Open cases first, closed after; by name within each. */
export function orderCases(matters: readonly MatterSummary[]): MatterSummary[] {
  return [...matters].sort(
    (a, b) => Number(a.closedAt != null) - Number(b.closedAt != null) || collator.compare(a.name, b.name),
  );
}

/** The cases the filter keeps, in the order given. */
export function filterCases(matters: readonly MatterSummary[], filter: string): MatterSummary[] {
  return filter.trim() === '' ? [...matters] : matters.filter((matter) => matchesFilter(matter, filter));
}

export function listCases(matters: readonly MatterSummary[], filter: string): MatterSummary[] {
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
  return new Set(matters.map((matter) => matter.firm.id)).size > 1;
}
