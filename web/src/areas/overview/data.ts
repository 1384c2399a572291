// The overview's data: the case dashboard as the service serves it, or, where it does not, a
// partial one built from the other reads.
import { keepPreviousData, queryOptions } from '@tanstack/react-query';

import type { Can } from '../../shared/viewContext/capabilities';
import { keepLink } from '../../shared/viewContext/itemKinds';
import type {
  AuditList,
  Band,
  CountList,
  CountRow,
  Dashboard,
  DamageList,
  FactList,
  GapList,
  MatterDetail,
  SuggestionList,
} from '../../service/contract';
import { isApiError } from '../../service/errors';
import { matterPath } from '../../service/paths';
import { areaKeys } from '../../service/areaKeys';
import { serviceRead } from '../../service/request';
import { ACTIVITY_DAYS, auditActivity, emptyActivity, isoDay, isReadAction, mergeRecent, windowStart, type Activity } from './activity';
import { sampleDashboard } from './sample';

export type DashboardView = Dashboard & { partial: boolean };

export const FALLBACK_MESSAGE = 'dashboard read failed; built from other reads';

/** The band of a ratio: none "empty", from 0.8 "green", from 0.45 "amber", else "red". */
export function bandOf(ratio: number | null | undefined): Band {
  if (ratio === null || ratio === undefined || !Number.isFinite(ratio)) return 'empty';
  if (ratio >= 0.8) return 'green';
  if (ratio >= 0.45) return 'amber';
  return 'red';
}

/** Links of kinds the views cannot open are dropped, so that their rows stay inert. */
function keepLinks(dashboard: Dashboard): Dashboard {
  return {
    ...dashboard,
    deadlines: {
      ...dashboard.deadlines,
      next: dashboard.deadlines.next && { ...dashboard.deadlines.next, about: keepLink(dashboard.deadlines.next.about) },
      upcoming: dashboard.deadlines.upcoming.map((row) => ({ ...row, about: keepLink(row.about) })),
    },
    tasks: { ...dashboard.tasks, next: dashboard.tasks.next.map((row) => ({ ...row, about: keepLink(row.about) })) },
    activity: { ...dashboard.activity, recent: dashboard.activity.recent.map((row) => ({ ...row, link: keepLink(row.link) })) },
  };
}

const emptyList = () => ({ items: [], total: 0 });
const emptyPage = () => ({ items: [], nextCursor: null, total: 0 });

/** A read whose failure counts as absent. */
function optional<T>(read: Promise<T>): Promise<T | null> {
  return read.catch(() => null);
}

/** The audit log's activity over `days` days up to `today`. */
export async function readAuditActivity(matterId: string, today: Date, days = ACTIVITY_DAYS): Promise<Activity> {
  const from = windowStart(today, days);
  // The audit log's sample answers come with the reports; until then there is nothing recorded.
  const list = await serviceRead<AuditList>(matterPath(matterId, `/audit?limit=200&from=${isoDay(from)}`), emptyPage);
  return auditActivity(list.items, from, days);
}

function countHealth(row: CountRow): NonNullable<Dashboard['counts']>[number] {
  return {
    id: row.id,
    number: row.number,
    title: row.title,
    elementCount: row.elementCount,
    elementsSupported: row.elementsSupported,
    statuses: row.statuses,
    band: row.band,
    factCount: row.factCount,
    evidenceCount: row.evidenceViaFacts,
    witnessCount: row.witnessesViaFacts,
    missingEvidence: row.openGaps,
    unconfirmedTestimony: 0,
  };
}

function cents(amount: string | null): number {
  const value = amount === null ? 0 : Number(amount);
  return Number.isFinite(value) ? Math.round(value * 100) : 0;
}

function ratioOf(part: number, whole: number): number | null {
  return whole > 0 ? part / whole : null;
}

/** The partial dashboard, from the reads each area serves; each read that fails is left out. */
export async function fallbackDashboard(matter: MatterDetail, can: Can, now = new Date()): Promise<DashboardView> {
  const id = matter.id;
  const litigation = matter.practiceArea === 'LITIGATION';
  const read = <T>(suffix: string, sample: () => T) => optional(serviceRead<T>(matterPath(id, suffix), sample));
  const [counts, gaps, facts, unsupported, damages, suggestions, audit] = await Promise.all([
    litigation ? read<CountList>('/counts', emptyList) : null,
    litigation ? read<GapList>('/gaps', emptyList) : null,
    litigation ? read<FactList>('/facts?limit=1', emptyPage) : null,
    litigation ? read<FactList>('/facts?limit=1&unsupported=1', emptyPage) : null,
    litigation ? read<DamageList>('/damages', emptyList) : null,
    can('ai.query') ? read<SuggestionList>('/suggestions?status=PENDING&limit=4', emptyPage) : null,
    can('audit.read') ? optional(readAuditActivity(id, now)) : null,
  ]);
  const badges = matter.badges;

  let readiness: Dashboard['readiness'] = null;
  if (counts && counts.items.length > 0) {
    const elements = counts.items.reduce(
      (sum, row) => ({
        supported: sum.supported + row.elementsSupported,
        contradicted: sum.contradicted + (row.statuses.CONTRADICTED ?? 0),
        total: sum.total + row.elementCount,
      }),
      { supported: 0, contradicted: 0, total: 0 },
    );
    const factTotal = facts?.total ?? 0;
    const factSupported = Math.max(0, factTotal - (unsupported?.total ?? 0));
    const parts = [ratioOf(elements.supported, elements.total), ratioOf(factSupported, factTotal)].filter(
      (ratio): ratio is number => ratio !== null,
    );
    const ratio = parts.length > 0 ? parts.reduce((sum, part) => sum + part, 0) / parts.length : null;
    readiness = { ratio, band: bandOf(ratio), elements, facts: { supported: factSupported, total: factTotal }, metrics: [] };
  }

  const bySeverity: Record<string, number> = {};
  for (const gap of gaps?.items ?? []) bySeverity[gap.severity] = (bySeverity[gap.severity] ?? 0) + 1;

  let money: Dashboard['money'] = null;
  if (damages) {
    const documented = damages.items.filter((item) => item.evidence.length > 0 && item.inputs.length > 0);
    const sum = (items: typeof damages.items) => (items.reduce((total, item) => total + cents(item.amountClaimed), 0) / 100).toFixed(2);
    money = {
      currency: damages.items[0]?.currency ?? 'USD',
      claimed: sum(damages.items),
      documented: sum(documented),
      items: damages.items.length,
      documentedItems: documented.length,
    };
  }

  return {
    matterId: id,
    practiceArea: matter.practiceArea,
    today: isoDay(now),
    client: null,
    lead: null,
    juryDemand: null,
    readiness,
    counts: counts ? counts.items.map(countHealth) : null,
    gaps: { open: gaps?.total ?? badges.gaps, bySeverity, top: (gaps?.items ?? []).slice(0, 5).map((gap) => ({
      id: gap.id,
      title: gap.title,
      severity: gap.severity,
      countNumber: gap.countNumber,
      aiGenerated: gap.aiGenerated,
    })) },
    money,
    deadlines: { open: badges.deadlines, overdue: 0, thisWeek: 0, next: null, upcoming: [] },
    tasks: { open: badges.tasks, done: 0, next: [] },
    waiting: { total: badges.review, flags: 0, privilege: 0, testimony: 0, suggestions: badges.review },
    review: {
      pending: suggestions?.total ?? badges.review,
      oldest: (suggestions?.items ?? []).slice(0, 4).map((row) => ({
        id: row.id,
        agent: row.agent,
        kind: row.kind,
        title: row.title,
        createdAt: row.createdAt,
      })),
    },
    evidence: badges.evidence,
    people: 0,
    drafting: null,
    activity: audit ?? emptyActivity(),
    partial: true,
  };
}

/**
 * The dashboard's own recent list without the reads; when reads were dropped and the user may
 * see the audit log, the log fills the list again and gives the days and the total.
 */
async function withActivity(matterId: string, dashboard: Dashboard, can: Can): Promise<Dashboard> {
  const own = dashboard.activity.recent.filter((row) => !isReadAction(row.action));
  const trimmed = { ...dashboard, activity: { ...dashboard.activity, recent: own } };
  if (own.length === dashboard.activity.recent.length || !can('audit.read')) return trimmed;
  const days = dashboard.activity.days.length || ACTIVITY_DAYS;
  const today = Number.isNaN(Date.parse(dashboard.today)) ? new Date() : new Date(dashboard.today + 'T12:00:00Z');
  try {
    const audit = await readAuditActivity(matterId, today, days);
    return { ...dashboard, activity: { days: audit.days, total: audit.total, recent: mergeRecent(own, audit.recent) } };
  } catch {
    return trimmed;
  }
}

export async function loadDashboard(matter: MatterDetail, can: Can): Promise<DashboardView> {
  let served: Dashboard;
  try {
    served = await serviceRead<Dashboard>(matterPath(matter.id, '/dashboard'), () => sampleDashboard(matter.id));
  } catch (error) {
    // A service without the dashboard (404, 405) is expected; any other failure is worth a line.
    const status = isApiError(error) ? error.status : null;
    if (status !== 404 && status !== 405) console.warn(FALLBACK_MESSAGE);
    return keepLinksView(await fallbackDashboard(matter, can));
  }
  return { ...keepLinks(await withActivity(matter.id, served, can)), partial: false };
}

function keepLinksView(view: DashboardView): DashboardView {
  return { ...keepLinks(view), partial: view.partial };
}

export const overviewKeys = areaKeys('overview');

/** The grants that change what the dashboard reads. */
const DASHBOARD_GRANTS = ['ai.query', 'audit.read'] as const;

/**
 * The key holds all that the read uses: the case's practice area and badges (the partial
 * dashboard's fallbacks) and the grants it asks, so a change of any of them reads afresh.
 */
export function dashboardKey(matter: MatterDetail | undefined, can: Can) {
  return overviewKeys.key('dashboard', matter?.id ?? '', {
    practiceArea: matter?.practiceArea ?? null,
    badges: matter?.badges ?? null,
    grants: DASHBOARD_GRANTS.filter((grant) => can(grant)),
  });
}

export function dashboardQuery(matter: MatterDetail | undefined, can: Can) {
  return queryOptions({
    queryKey: dashboardKey(matter, can),
    queryFn: () => loadDashboard(matter!, can),
    enabled: matter !== undefined,
    // A new key (a badge moved) keeps the dashboard on screen while it is read again.
    placeholderData: keepPreviousData,
  });
}
