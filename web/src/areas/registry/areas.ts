// The 22 areas of case work, fixed at build time. Each area folder under areas/ contributes the
// views of its area to the view registry; this table is what the navigator, the palette and the
// tabs know about an area before (and whether or not) its views exist.
import {
  TriangleAlert,
  Banknote,
  BookOpen,
  CalendarRange,
  ClipboardList,
  Clock,
  FileCheck2,
  FileSearch,
  FileSignature,
  FileStack,
  Files,
  Gavel,
  LayoutDashboard,
  ListChecks,
  Network,
  PenLine,
  Scale,
  ScrollText,
  Sparkles,
  Split,
  UserRound,
  Users,
  type LucideIcon,
} from 'lucide-react';

import type { Can, Capability } from '../../shared/viewContext/capabilities';

export const AREA_GROUPS = ['Case', 'Proof', 'Discovery', 'Work'] as const;
export type AreaGroup = (typeof AREA_GROUPS)[number];

/** The keys of the case detail's badge counters. */
export type BadgeKey = 'review' | 'evidence' | 'unresolved' | 'affidavits' | 'gaps' | 'deadlines' | 'tasks';

export type Badges = Partial<Record<BadgeKey, number>>;

export interface AreaRecord {
  id: string;
  label: string;
  group: AreaGroup;
  icon: LucideIcon;
  /** The badge counter shown beside the label. */
  count?: BadgeKey;
  /** When the area's views arrive; shown only on its placeholder. */
  phase: 1 | 2 | 3 | 4;
  /** The area is visible with any one of these. */
  needs?: readonly Capability[];
}

function area(record: AreaRecord): AreaRecord {
  return Object.freeze(record);
}

export const AREAS: readonly AreaRecord[] = Object.freeze([
  area({ id: 'overview', label: 'Overview', group: 'Case', icon: LayoutDashboard, phase: 1 }),
  area({ id: 'counts', label: 'Counts', group: 'Case', icon: Scale, phase: 2 }),
  area({ id: 'facts', label: 'Facts', group: 'Case', icon: ListChecks, phase: 2 }),
  area({ id: 'issues', label: 'Issues', group: 'Case', icon: TriangleAlert, phase: 2 }),
  area({ id: 'contradictions', label: 'Contradictions', group: 'Case', icon: Split, phase: 2 }),
  area({ id: 'review', label: 'Review queue', group: 'Case', icon: Sparkles, count: 'review', phase: 3, needs: ['ai.query'] }),
  area({ id: 'evidence', label: 'Evidence', group: 'Proof', icon: Files, count: 'evidence', phase: 1 }),
  area({ id: 'witnesses', label: 'Witnesses', group: 'Proof', icon: UserRound, phase: 2 }),
  area({ id: 'people', label: 'People', group: 'Proof', icon: Users, count: 'unresolved', phase: 2 }),
  area({ id: 'affidavits', label: 'Affidavits', group: 'Proof', icon: FileSignature, count: 'affidavits', phase: 2 }),
  area({ id: 'timeline', label: 'Timeline', group: 'Proof', icon: CalendarRange, phase: 2 }),
  area({ id: 'transactions', label: 'Transactions', group: 'Proof', icon: Banknote, phase: 2 }),
  area({ id: 'damages', label: 'Damages', group: 'Proof', icon: Gavel, phase: 2 }),
  area({ id: 'graph', label: 'Case graph', group: 'Proof', icon: Network, phase: 2 }),
  area({ id: 'gaps', label: 'Gaps', group: 'Discovery', icon: FileSearch, count: 'gaps', phase: 2 }),
  area({ id: 'requests', label: 'Requests', group: 'Discovery', icon: ClipboardList, phase: 2 }),
  area({ id: 'disclosures', label: 'Disclosures', group: 'Discovery', icon: FileCheck2, phase: 2 }),
  area({ id: 'productions', label: 'Productions', group: 'Discovery', icon: FileStack, phase: 2 }),
  area({ id: 'pleadings', label: 'Pleadings', group: 'Discovery', icon: ScrollText, phase: 2 }),
  area({ id: 'composer', label: 'Composer', group: 'Work', icon: PenLine, phase: 4, needs: ['composer.read', 'composer.review'] }),
  area({ id: 'authority', label: 'Authority', group: 'Work', icon: BookOpen, phase: 2, needs: ['authority.read'] }),
  area({ id: 'time', label: 'Time', group: 'Work', icon: Clock, phase: 3, needs: ['time.record'] }),
]);

const BY_ID: ReadonlyMap<string, AreaRecord> = new Map(AREAS.map((record) => [record.id, record]));

export function findArea(id: string): AreaRecord | undefined {
  return BY_ID.get(id);
}

/** Visible when it needs nothing or the case grants at least one of its needs. */
export function isVisible(record: AreaRecord, can: Can): boolean {
  return !record.needs || record.needs.some((capability) => can(capability));
}

export function visibleAreas(can: Can): AreaRecord[] {
  return AREAS.filter((record) => isVisible(record, can));
}

export interface AreaGroupEntry {
  group: AreaGroup;
  areas: AreaRecord[];
}

/** The groups in their order with their visible areas; a group with none is left out. */
export function visibleGroups(can: Can): AreaGroupEntry[] {
  const shown = visibleAreas(can);
  return AREA_GROUPS.map((group) => ({ group, areas: shown.filter((record) => record.group === group) })).filter(
    (entry) => entry.areas.length > 0,
  );
}

/** The badge number of an area, 0 when it has no counter or the case none for it. */
export function badgeOf(record: AreaRecord, badges: Badges | null | undefined): number {
  if (!record.count) return 0;
  const value = badges?.[record.count];
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
}

/** The areas with their lookups, as the windows use them. */
export const AreaRegistry = Object.freeze({
  areas: AREAS,
  groups: AREA_GROUPS,
  find: findArea,
  isVisible,
  visibleAreas,
  visibleGroups,
  badgeOf,
});
