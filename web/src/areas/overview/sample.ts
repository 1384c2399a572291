// The dashboard without the service. It is worked out from the sample world when asked, so it
// follows the sample case as the user changes it: the evidence and its privilege calls, the
// pending suggestions. Deadlines and tasks have no area of their own and are kept here. The
// record of counts, gaps, damages, the audit log and drafts joins as those areas' sample data
// is there to read; until then those parts read as nothing recorded.
import type { Dashboard, DeadlineItem, TaskItem } from '../../service/contract';
import { evidenceRows, isSampleCase, sampleMatter, sampleMe, sampleTable } from '../../shared/sample';
import { emptyActivity, isoDay } from './activity';

import { DAY_MS } from '../../shared/time';

function utcMidnight(now: Date): number {
  return Date.UTC(now.getUTCFullYear(), now.getUTCMonth(), now.getUTCDate());
}

const DEADLINES: ReadonlyArray<{ id: string; title: string; offset: number; confirmed: boolean }> = [
  { id: 'dl-initial-disclosures', title: 'Serve initial disclosures', offset: -2, confirmed: true },
  { id: 'dl-counterclaim-reply', title: 'Reply to the counterclaim', offset: 4, confirmed: true },
  { id: 'dl-fact-discovery', title: 'Close of fact discovery', offset: 26, confirmed: false },
  { id: 'dl-expert-reports', title: 'Expert reports due', offset: 54, confirmed: true },
];

const PARALEGAL = 'Marcus Bell';

const TASKS: ReadonlyArray<{ id: string; title: string; paralegal: boolean; offset: number; deadline: string | null }> = [
  { id: 'task-disclosure-list', title: 'Finish the witness list for disclosures', paralegal: true, offset: -3, deadline: 'dl-initial-disclosures' },
  { id: 'task-reply-draft', title: 'Draft the reply to the counterclaim', paralegal: false, offset: 2, deadline: 'dl-counterclaim-reply' },
  { id: 'task-carrier-logs', title: 'Chase the carrier’s temperature logs', paralegal: true, offset: 9, deadline: 'dl-fact-discovery' },
  { id: 'task-expert-brief', title: 'Brief the refrigeration expert', paralegal: false, offset: 20, deadline: 'dl-expert-reports' },
];

const DONE_TASKS = 11;

function deadlines(today: number): DeadlineItem[] {
  return DEADLINES.map((row) => {
    const due = today + row.offset * DAY_MS;
    return {
      id: row.id,
      title: row.title,
      dueAt: isoDay(new Date(due)),
      confirmed: row.confirmed,
      overdue: due < today,
      about: null,
    };
  });
}

function tasks(today: number): TaskItem[] {
  return TASKS.map((row) => ({
    id: row.id,
    title: row.title,
    assignee: row.paralegal ? PARALEGAL : sampleMe.name,
    dueAt: isoDay(new Date(today + row.offset * DAY_MS)),
    deadline: DEADLINES.find((deadline) => deadline.id === row.deadline)?.title ?? null,
    about: null,
  }));
}

function emptyDashboard(matterId: string, now: Date): Dashboard {
  const detail = sampleMatter(matterId);
  return {
    matterId,
    practiceArea: detail.practiceArea,
    today: isoDay(now),
    client: null,
    lead: null,
    juryDemand: null,
    readiness: null,
    counts: [],
    // The navigator's badge and this figure read the one sample record of the case.
    gaps: { open: detail.badges.gaps, bySeverity: {}, top: [] },
    money: null,
    deadlines: { open: 0, overdue: 0, thisWeek: 0, next: null, upcoming: [] },
    tasks: { open: 0, done: 0, next: [] },
    waiting: { total: 0, flags: 0, privilege: 0, testimony: 0, suggestions: 0 },
    review: { pending: 0, oldest: [] },
    evidence: 0,
    people: 0,
    drafting: [],
    activity: emptyActivity(),
  };
}

const PRIVILEGE_REVIEW = new Set(['POTENTIALLY_PRIVILEGED', 'ATTORNEY_REVIEW_REQUIRED']);

export function sampleDashboard(matterId: string, now = new Date()): Dashboard {
  const empty = emptyDashboard(matterId, now);
  if (!isSampleCase(matterId)) return empty;
  const today = utcMidnight(now);
  const upcoming = deadlines(today);
  const overdue = upcoming.filter((row) => row.overdue).length;
  const thisWeek = upcoming.filter((row) => !row.overdue && Date.parse(row.dueAt) - today <= 7 * DAY_MS).length;
  const pending = sampleTable('suggestions')
    .filter((row) => row.status === 'PENDING')
    .sort((a, b) => Date.parse(a.createdAt) - Date.parse(b.createdAt));
  const rows = evidenceRows();
  const privilege = rows.filter((row) => PRIVILEGE_REVIEW.has(row.privilege)).length;
  return {
    ...empty,
    lead: sampleMe.name,
    juryDemand: true,
    deadlines: {
      open: upcoming.length,
      overdue,
      thisWeek,
      next: upcoming.find((row) => !row.overdue) ?? null,
      upcoming,
    },
    tasks: { open: TASKS.length, done: DONE_TASKS, next: tasks(today) },
    waiting: { total: privilege + pending.length, flags: 0, privilege, testimony: 0, suggestions: pending.length },
    review: {
      pending: pending.length,
      oldest: pending.slice(0, 4).map((row) => ({ id: row.id, agent: row.agent, kind: row.kind, title: row.title, createdAt: row.createdAt })),
    },
    evidence: rows.length,
  };
}
