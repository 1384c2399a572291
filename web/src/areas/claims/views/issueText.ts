// The lines the Issues and Contradictions screens write about their records: the long titles,
// whether an issue is still open, and who found, resolved or decided one, and when.
import { formatDate, NONE } from '../../../shared/format/format';
import type { ContradictionDetailView, ContradictionView } from '../data';

/** An issue still to be worked on; the others are resolved or set aside. */
export const isOpen = (issue: { status: string }): boolean => issue.status === 'OPEN' || issue.status === 'IN_PROGRESS';

/** An issue's title after its code, where it has one: the window's title and the copied line. */
export const issueLongTitle = (issue: { code: string | null; title: string }): string =>
  issue.code ? `${issue.code} · ${issue.title}` : issue.title;

/** The Resolution line of an issue's view: what was written, else whether it is still open. */
export const resolutionText = (issue: { resolution: string | null; status: string }): string =>
  issue.resolution ?? (isOpen(issue) ? 'Open' : NONE);

/** Who resolved an issue or decided a contradiction, and when; null while neither is known. */
export function resolvedLine(record: { resolvedBy: string | null; resolvedAt: string | null } | undefined): string | null {
  if (!record?.resolvedBy && !record?.resolvedAt) return null;
  return `${record.resolvedBy ?? NONE} · ${formatDate(record.resolvedAt)}`;
}

/** A contradiction's window and preview title: its code and the first person it concerns. */
export const contradictionTitle = (row: Pick<ContradictionView, 'code' | 'people'>): string =>
  `${row.code} · ${row.people[0]?.name ?? 'Contradiction'}`;

/** The heading of a contradiction's own view: its code and everyone it concerns. */
export function contradictionHeading(row: Pick<ContradictionView, 'code' | 'people'>): string {
  const names = row.people.map((person) => person.name).join(', ');
  return names ? `${row.code} · ${names}` : row.code;
}

/** Who found a contradiction, the agent or counsel, and when. */
export const foundText = (row: Pick<ContradictionDetailView, 'foundByAgent' | 'createdAt'>): string =>
  `${row.foundByAgent ? 'Contradiction agent' : 'Counsel'} · ${formatDate(row.createdAt)}`;
