// The dashboard without the service. It is worked out from the sample world when asked, so it
// follows the sample case as the user changes it: the evidence and its privilege calls, the
// pending suggestions, the claims (counts, gaps, fact completeness, open issues). Deadlines
// and tasks have no area of their own and are kept here. Damages (documentation and money), the
// audit log and drafts join as those areas' sample data is there to read; until then those parts
// read as nothing recorded.
import type { Band, Dashboard, DeadlineItem, ElementStatus, Metric, Severity, TaskItem } from '../../service/contract';
import { evidenceRows, isSampleCase, sampleMatter, sampleMe, sampleTable } from '../../shared/sample';
import { claimCents } from '../../shared/damages/claim';
import { centsText } from '../../shared/money/cents';
import { isOpenGap } from '../../shared/sample/gaps';
import { ACTIVITY_DAYS, auditActivity, emptyActivity, isoDay, windowStart, type Activity } from './activity';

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

function ratioBand(ratio: number | null): Band {
  if (ratio === null) return 'empty';
  if (ratio >= 0.8) return 'green';
  if (ratio >= 0.45) return 'amber';
  return 'red';
}

const SEVERITY_ORDER: readonly Severity[] = ['CRITICAL', 'HIGH', 'MEDIUM', 'LOW'];
const PROVING = new Set(['SUPPORTS', 'CORROBORATES']);
const UNPROVED_KINDS = new Set(['MISSING_EVIDENCE', 'UNSUPPORTED_ALLEGATION']);

type ClaimsParts = Pick<Dashboard, 'counts' | 'gaps' | 'readiness'> & { openIssues: number };

function metric(key: Metric['key'], label: string, numerator: number, denominator: number): Metric {
  return { key, label, numerator, denominator, ratio: denominator === 0 ? null : numerator / denominator };
}

type SampleWitness = ReturnType<typeof sampleTable<'people'>>['witnesses'][number];

/** The people register's witnesses, when the people area is part of the page. */
function sampleWitnesses(): SampleWitness[] | null {
  try {
    return sampleTable('people').witnesses;
  } catch {
    return null;
  }
}

const unconfirmedTestimony = (witness: SampleWitness) => witness.expected.filter((entry) => entry.status === 'AI_DRAFT_UNCONFIRMED').length;

/**
 * Witnesses ready for the initial disclosures, of those not excluded: approved, evaluated,
 * reachable by e-mail or telephone, and with an address.
 */
function disclosureMetric(): Metric[] {
  const witnesses = sampleWitnesses();
  if (!witnesses) return [];
  const listed = witnesses.filter((witness) => witness.disclosureStatus !== 'EXCLUDED');
  const ready = listed.filter(
    (witness) =>
      witness.attorneyApproved &&
      witness.disclosureStatus !== 'NOT_EVALUATED' &&
      Boolean(witness.email || witness.phone) &&
      Boolean(witness.address),
  );
  return [metric('disclosure', 'Initial disclosure completeness', ready.length, listed.length)];
}

/**
 * What the claims give the dashboard: per count the element statuses and band, the open gaps,
 * evidence and witness completeness of the facts, and the open issues. The claims tables come
 * with the claims area, which every page loads; without them these parts read as nothing.
 */
function claimsParts(): ClaimsParts | null {
  let claims: ReturnType<typeof sampleTable<'claims'>>;
  try {
    claims = sampleTable('claims');
  } catch {
    return null;
  }
  const gaps = sampleTable('gaps');
  const open = gaps.filter(isOpenGap);
  const counts = [...claims.counts]
    .sort((a, b) => a.number - b.number)
    .map((count) => {
      const elements = claims.elements.filter((element) => element.countNumber === count.number);
      const ids = new Set(elements.map((element) => element.id));
      const facts = claims.facts.filter((fact) => fact.elementIds.some((id) => ids.has(id)));
      const statuses: Partial<Record<ElementStatus, number>> = {};
      for (const element of elements) statuses[element.status] = (statuses[element.status] ?? 0) + 1;
      const supported = statuses.SUPPORTED ?? 0;
      const band: Band =
        elements.length === 0 ? 'empty' : statuses.CONTRADICTED ? 'red' : ratioBand(supported / elements.length);
      return {
        id: count.id,
        number: count.number,
        title: count.title,
        elementCount: elements.length,
        elementsSupported: supported,
        statuses,
        band,
        factCount: facts.length,
        evidenceCount: new Set(facts.flatMap((fact) => fact.evidence.map((link) => link.evidenceId))).size,
        witnessCount: new Set(facts.flatMap((fact) => fact.witnesses.map((link) => link.personId))).size,
        missingEvidence: open.filter((gap) => gap.countNumber === count.number && UNPROVED_KINDS.has(gap.kind)).length,
        unconfirmedTestimony: (sampleWitnesses() ?? [])
          .filter((witness) => witness.counts.some((linked) => linked.number === count.number))
          .reduce((sum, witness) => sum + unconfirmedTestimony(witness), 0),
      };
    });
  const bySeverity: Partial<Record<Severity, number>> = {};
  for (const gap of open) bySeverity[gap.severity] = (bySeverity[gap.severity] ?? 0) + 1;
  const top = [...open]
    .sort((a, b) => SEVERITY_ORDER.indexOf(a.severity) - SEVERITY_ORDER.indexOf(b.severity) || Date.parse(a.createdAt) - Date.parse(b.createdAt))
    .slice(0, 5)
    .map((gap) => ({ id: gap.id, title: gap.title, severity: gap.severity, countNumber: gap.countNumber, aiGenerated: gap.aiGenerated }));
  const proved = (links: ReadonlyArray<{ relation: string }>) => links.some((link) => PROVING.has(link.relation));
  const metrics = [
    metric('evidence', 'Evidence completeness', claims.facts.filter((fact) => proved(fact.evidence)).length, claims.facts.length),
    metric('witnesses', 'Witness completeness', claims.facts.filter((fact) => proved(fact.witnesses)).length, claims.facts.length),
    ...disclosureMetric(),
    ...damagesMetric(),
  ];
  const ratios = metrics.flatMap((row) => (row.ratio === null ? [] : [row.ratio]));
  const ratio = ratios.length === 0 ? null : ratios.reduce((sum, value) => sum + value, 0) / ratios.length;
  return {
    counts,
    gaps: { open: open.length, bySeverity, top },
    readiness: {
      ratio,
      band: ratioBand(ratio),
      elements: {
        supported: claims.elements.filter((element) => element.status === 'SUPPORTED').length,
        contradicted: claims.elements.filter((element) => element.status === 'CONTRADICTED').length,
        total: claims.elements.length,
      },
      facts: { supported: claims.facts.filter((fact) => proved(fact.evidence)).length, total: claims.facts.length },
      metrics,
    },
    openIssues: claims.issues.filter((issue) => issue.status === 'OPEN' || issue.status === 'IN_PROGRESS').length,
  };
}

/** The sample audit log (the reports area's table, its newest event two hours old) as activity. */
function auditParts(now: Date): Activity {
  try {
    return auditActivity(sampleTable('audit'), windowStart(now, ACTIVITY_DAYS), ACTIVITY_DAYS);
  } catch {
    return emptyActivity();
  }
}

type SampleDamage = ReturnType<typeof sampleTable<'chronology'>>['damages'][number];

/** The chronology's damage lines, when the chronology is part of the page. */
function damageLines(): SampleDamage[] | null {
  try {
    return sampleTable('chronology').damages;
  } catch {
    return null;
  }
}

/** A line is documented when it cites evidence and has inputs that all cite evidence. */
const documented = (line: SampleDamage) => line.evidence.length > 0 && line.inputs.length > 0 && line.inputs.every((input) => input.evidence !== null);

function damagesMetric(): Metric[] {
  const lines = damageLines();
  return lines ? [metric('damages', 'Damages documentation', lines.filter(documented).length, lines.length)] : [];
}

/** Money claimed, as the Damages list totals it, and the part of it the documented lines make. */
function damagesMoney(): Dashboard['money'] {
  const lines = damageLines();
  if (!lines || lines.length === 0) return null;
  return {
    currency: 'USD',
    claimed: centsText(claimCents(lines)),
    documented: centsText(claimCents(lines, documented)),
    items: lines.length,
    documentedItems: lines.filter(documented).length,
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
  const claims = claimsParts();
  const flags = claims?.openIssues ?? 0;
  const testimony = (sampleWitnesses() ?? []).reduce((sum, witness) => sum + unconfirmedTestimony(witness), 0);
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
    ...(claims ? { counts: claims.counts, gaps: claims.gaps, readiness: claims.readiness } : {}),
    waiting: { total: flags + privilege + testimony + pending.length, flags, privilege, testimony, suggestions: pending.length },
    review: {
      pending: pending.length,
      oldest: pending.slice(0, 4).map((row) => ({ id: row.id, agent: row.agent, kind: row.kind, title: row.title, createdAt: row.createdAt })),
    },
    evidence: rows.length,
    money: damagesMoney(),
    activity: auditParts(now),
  };
}
