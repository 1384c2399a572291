// What the find palette and the Switch Case dialog list for a query.
import type { AreaRecord } from '../../areas/registry/areas';

export interface PaletteEvidence {
  id: string;
  code: string;
  title: string;
}

export interface PaletteCase {
  id: string;
  name: string;
  caption?: string | null;
  caseNumber: string | null;
  court?: string | null;
  closedAt?: string | null;
  role?: string | null;
}

export type PaletteRow =
  | { kind: 'area'; key: string; area: AreaRecord }
  | { kind: 'evidence'; key: string; evidence: PaletteEvidence }
  | { kind: 'case'; key: string; matter: PaletteCase };

export interface PaletteGroup {
  title: 'Go to' | 'Evidence' | 'Cases';
  rows: PaletteRow[];
}

const contains = (text: string, query: string) => query === '' || text.toLowerCase().includes(query);

export function paletteGroups(
  input: string,
  areas: readonly AreaRecord[],
  evidence: readonly PaletteEvidence[],
  cases: readonly PaletteCase[],
  thisCase: string,
): PaletteGroup[] {
  const query = input.trim().toLowerCase();
  const groups: PaletteGroup[] = [
    {
      title: 'Go to',
      rows: areas
        .filter((area) => contains(area.label, query))
        .slice(0, query === '' ? 8 : 6)
        .map((area) => ({ kind: 'area', key: `area:${area.id}`, area })),
    },
  ];
  if (query !== '') {
    groups.push({
      title: 'Evidence',
      rows: evidence
        .filter((item) => contains(`${item.code} ${item.title}`, query))
        .slice(0, 8)
        .map((item) => ({ kind: 'evidence', key: `evidence:${item.id}`, evidence: item })),
    });
    groups.push({
      title: 'Cases',
      rows: cases
        .filter((matter) => matter.id !== thisCase && contains(`${matter.name} ${matter.caseNumber ?? ''}`, query))
        .slice(0, 5)
        .map((matter) => ({ kind: 'case', key: `case:${matter.id}`, matter })),
    });
  }
  return groups.filter((group) => group.rows.length > 0);
}

/** Cases for the Switch Case dialog: matching the filter, open before closed, then by name. */
export function switchCaseRows(filter: string, cases: readonly PaletteCase[]): PaletteCase[] {
  const query = filter.trim().toLowerCase();
  return cases
    .filter((matter) =>
      [matter.name, matter.caption, matter.caseNumber, matter.court].some((field) => field != null && contains(field, query)),
    )
    .sort((a, b) => Number(a.closedAt != null) - Number(b.closedAt != null) || a.name.localeCompare(b.name));
}

/** The highlight moves within the rows and stops at either end. */
export function moveHighlight(at: number, count: number, step: 1 | -1): number {
  if (count === 0) return 0;
  return Math.max(0, Math.min(count - 1, at + step));
}
