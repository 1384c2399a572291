// A case on the live service, answered by a stand-in behind the stand-in shell: one record or
// list for each read the areas make, in the service's shapes. A test names the reads that fail
// (or that run on without an end, as a list whose pages never stop), and releases them when the
// service is to answer again.
import type { Page } from 'playwright-core';

export const MATTER_ID = 'm1';

const AT = '2024-10-28T15:00:00.000Z';
const ref = (id: string, label: string) => ({ id, label });

/** The day a time entry of today's list falls on, as the page reckons days (local time). */
function localDay(): string {
  const now = new Date();
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
}

const matter = {
  id: MATTER_ID,
  name: 'Abara v. Lund',
  caption: 'ABARA v. LUND',
  court: 'District Court',
  caseNumber: '24-cv-001',
  practiceArea: 'LITIGATION',
  role: 'LEAD_ATTORNEY',
  closedAt: null,
  firm: { id: 'f1', name: 'Lindqvist Partners' },
  description: null,
  filedAt: AT,
  judge: null,
  capabilities: ['matter.read', 'ai.query', 'assistant.panel', 'composer.read', 'authority.read', 'time.record', 'audit.read'],
  standing: { firm: 'ok', readOnlyUntil: null, suspended: false, closed: false, moduleHeld: true },
  badges: { evidence: 5, unresolved: 0, gaps: 1, affidavits: 1, review: 1, tasks: 0, deadlines: 0 },
};

const me = {
  id: 'u1',
  name: 'Ann Lee',
  email: 'ann@lindqvist.example',
  role: 'LEAD_ATTORNEY',
  firm: { id: 'f1', name: 'Lindqvist Partners' },
};

const evidence = (n: number) => ({
  id: `ev-${n}`,
  code: `ABL-000${n}`,
  title: n === 1 ? 'Lease agreement' : `Document ${n}`,
  custodian: null,
  evidenceType: 'CORRESPONDENCE',
  privilege: 'NON_PRIVILEGED',
  confidentiality: 'CONFIDENTIAL',
  productionStatus: 'INGESTED',
  significance: null,
  mimeType: 'application/pdf',
  byteSize: 1000,
  pageCount: 2,
  dateCreated: AT,
  uploadedAt: AT,
  batesBegin: null,
  batesEnd: null,
  linkCounts: { facts: 0, counts: 0 },
  location: 'QUORVANE',
  path: null,
});

const count = {
  id: 'c1', number: 1, title: 'Breach of contract', claimText: 'Defendant failed to pay rent.',
  assertedBy: ['Abara'], assertedAgainst: ['Lund'], paragraphs: ['12', '13'], alternativeTo: null,
  elementCount: 2, elementsSupported: 1, statuses: { SUPPORTED: 1, EVIDENCE_NEEDED: 1 }, band: 'amber',
  allegationCount: 2, factCount: 1, evidenceCount: 1, witnessCount: 1, evidenceViaFacts: 1, witnessesViaFacts: 1,
  openGaps: 1, assessment: null,
};

const gap = {
  id: 'g1', kind: 'MISSING_EVIDENCE', title: 'No payment records', description: 'The rent ledger is missing.',
  suggestedAction: null, severity: 'HIGH', status: 'OPEN', aiGenerated: false, countNumber: 1, elementId: null,
  factId: null, personId: null, createdAt: AT,
  count: ref('c1', 'Count I'), element: null, fact: null, person: null, assignee: null, resolvedAt: null,
};

const fact = {
  id: 'fa1', code: 'F-1', statement: 'Rent went unpaid in March.', status: 'ALLEGED', occurredAt: null,
  dateNote: 'March 2024', counts: [1], elementIds: [], paragraphs: ['12'],
  evidence: [{ id: 'ev-1', code: 'ABL-0001', relation: 'SUPPORTS', linkId: 'l1' }],
  witnesses: [{ id: 'p1', name: 'Jane Doe', basis: 'DIRECT', relation: 'SUPPORTS', linkId: 'l2' }],
  amount: null, currency: null,
};

const witness = {
  id: 'p1', fullName: 'Jane Doe', initials: null, role: 'Landlord', organization: null,
  designations: ['Party witness'], stance: 'CLIENT', disclosureStatus: 'POTENTIAL_TRIAL_WITNESS',
  attorneyApproved: true, facts: 1, evidence: 1, testimony: null, contradictions: 0, affidavitStatus: null,
};

const decision = {
  id: 'au1', type: 'CASE', title: 'Smith v. Jones', shortTitle: null, courtId: 'colo', court: 'Colorado Supreme Court',
  state: 'CO', decidedAt: AT, citation: '1 P.3d 1', fullCitation: 'Smith v. Jones, 1 P.3d 1 (Colo. 2000)',
  precedential: 'Published', standing: { weight: 'controlling', label: 'Binding', detail: 'Same state, higher court.' },
  citationCount: 12,
};

const list = <T>(items: T[]) => ({ items, total: items.length });
const page = <T>(items: T[]) => ({ items, nextCursor: null, total: items.length });
const path = (suffix: string) => `/api/v1/matters/${MATTER_ID}${suffix}`;

/** The case's answers by path (the query left out): every read that the areas' first screens make. */
export function caseAnswers(): Record<string, unknown> {
  const today = localDay();
  return {
    '/api/v1/me': me,
    '/api/v1/matters': { matters: [matter] },
    [path('')]: matter,
    [path('/evidence')]: { items: [1, 2, 3, 4, 5].map(evidence), nextCursor: null, total: 5 },
    [path('/counts')]: list([count]),
    [path('/elements')]: list([
      { id: 'el1', countNumber: 1, countTitle: 'Breach of contract', ordinal: 1, title: 'A contract existed',
        statement: 'The parties signed a lease.', source: 'PLEADING', status: 'SUPPORTED', allegationCount: 1,
        factCount: 1, evidenceCount: 1, witnessCount: 1, gapCount: 0, supportLevel: 4 },
    ]),
    [path('/facts')]: page([fact]),
    [path('/issues')]: list([
      { id: 'is1', code: 'IS-1', kind: 'AUTHENTICATION', entityType: 'Evidence', entityId: 'ev-1', entityLabel: 'ABL-0001',
        countNumber: null, title: 'The lease is unsigned', severity: 'MEDIUM', status: 'OPEN', raisedBy: 'Ann Lee', createdAt: AT },
    ]),
    [path('/contradictions')]: list([
      { id: 'cx1', code: 'CX-1', statementA: 'Rent was paid in March.', statementB: 'Rent went unpaid in March.',
        severity: 'HIGH', status: 'OPEN', people: [{ id: 'p1', name: 'Jane Doe' }], createdAt: AT },
    ]),
    [path('/suggestions')]: page([
      { id: 's1', agent: 'LINKER', kind: 'FACT_EVIDENCE_LINK', title: 'Link the lease to Fact 1', rationale: 'The lease names the rent.',
        payload: {}, citations: [], status: 'PENDING', evidenceId: 'ev-1', tone: 'green', reasons: [], held: null,
        reviewedBy: null, reviewedAt: null, reviewNote: null, createdAt: AT },
    ]),
    [path('/witnesses')]: list([witness]),
    [path('/people')]: {
      ...list([
        { id: 'p2', fullName: 'Richard Roe', initials: 'RR', role: null, organization: null, partyRoles: ['DEFENDANT'],
          identity: 'VERIFIED', facts: 1, evidence: 0 },
      ]),
      parties: [],
    },
    [path('/affidavits')]: list([
      { id: 'af1', title: 'Statement of Jane Doe', witnessId: 'p1', witnessName: 'Jane Doe', status: 'SUBMITTED',
        submittedAt: AT, words: 1200, reviewedBy: null, updatedAt: AT },
    ]),
    [path('/timeline')]: list([
      { id: 'e1', occurredAt: AT, endAt: null, precision: 'DAY', displayDate: '28 October 2024', title: 'Rent due',
        description: null, sourceNote: null, aiGenerated: false, confirmed: true, dateConflicts: [], counts: [],
        facts: [], people: [], evidence: [], transactions: [] },
    ]),
    [path('/transactions')]: list([
      { id: 't1', code: 'T-1', kind: 'FIAT_WIRE', occurredAt: AT, dateNote: null, amount: '1250.00', currency: 'USD',
        convertedAmount: null, convertedCurrency: null, senderId: null, senderText: 'Richard Roe', receiverId: null,
        receiverText: 'Abara', senderWallet: null, receiverWallet: null, txHash: null, chain: null, exchange: null,
        bank: 'First Bank', accountRef: null, purpose: 'March rent', status: 'DOCUMENTED', notes: null,
        evidence: [], counts: [], facts: [], people: [], version: '1' },
    ]),
    [path('/damages')]: list([
      { id: 'd1', code: 'D-1', category: 'LOST_REVENUE', claimantId: null, claimantText: 'Abara', theory: 'Unpaid rent',
        calculation: null, formula: null, amountClaimed: '1250.00', amountMin: null, amountMax: null, currency: 'USD',
        calculatedAt: null, assumptions: null, expertNeeded: false, attorneyApproved: false, disclosureReady: false,
        notes: null, counts: [], evidence: [], witnesses: [], inputs: [], version: '1' },
    ]),
    [path('/graph')]: {
      nodes: [
        { id: 'n1', kind: 'PERSON', label: 'Jane Doe', sublabel: null, ref: { kind: 'witness', id: 'p1' } },
        { id: 'n2', kind: 'FACT', label: 'F-1', sublabel: 'Rent', ref: { kind: 'fact', id: 'fa1' } },
      ],
      edges: [{ from: 'n1', to: 'n2', relation: 'SUPPORTS', label: null }],
    },
    [path('/gaps')]: list([gap]),
    [path('/requests')]: list([
      { id: 'rq1', direction: 'SERVED', kind: 'PRODUCTION', title: 'First requests for production', otherParty: 'Lund',
        servedAt: AT, servedBy: 'EMAIL', dueAt: null, respondedAt: null, status: 'PENDING', statusLabel: 'Pending',
        itemCount: 3, answeredCount: 0, objectedCount: 0, documentId: null },
    ]),
    [path('/disclosures')]: {
      rule: 'Rule 26(a)(1)',
      readiness: {
        a: { peopleTotal: 1, peopleWithContact: 1, peopleWithSubjects: 1, peopleApproved: 1, trialWitnesses: 0, trialWitnessesWithTestimony: 0 },
        b: { evidenceTotal: 5, evidenceProductionReady: 0 },
        c: { damagesTotal: 1, damagesDisclosureReady: 0 },
        d: { indemnityTotal: 0, indemnityResolved: 0 },
        e: { referencedTotal: 0, referencedResolved: 0 },
      },
      draft: {
        people: [{ name: 'Jane Doe', contact: 'Via counsel', subjects: 'The lease' }],
        peopleAwaiting: 0,
        documents: [{ category: 'Correspondence', count: 5, bates: null }],
        damages: [],
        damagesAwaiting: 0,
        insurance: [],
      },
    },
    [path('/productions')]: list([
      { id: 'pr1', name: 'PROD001', recipient: 'Lund', producedAt: null, batesBegin: null, batesEnd: null,
        documents: 2, pages: 4, withheld: 0 },
    ]),
    [path('/pleadings')]: list([
      { id: 'pl1', title: 'Complaint for breach of lease', kind: 'COMPLAINT', filedAt: AT, court: 'District Court',
        docketNo: '24-cv-001', paragraphs: 40, respondsTo: null, evidenceId: null },
    ]),
    [path('/composer')]: list([
      { id: 'doc1', title: 'Motion to compel', docType: 'motion', status: 'DRAFT', formatKey: 'generic', updatedAt: AT,
        updatedBy: 'Ann Lee', lock: null, revision: 3, words: 900, location: 'QUORVANE', path: null },
    ]),
    [path('/composer/formats')]: list([]),
    [path('/authority')]: list([decision]),
    [path('/authority/folders')]: list([]),
    [path('/authority/propositions')]: list([]),
    [path('/time/entries')]: list([
      { id: 'te1', matterId: MATTER_ID, userId: 'u1', userName: 'Ann Lee', userRole: 'LEAD_ATTORNEY', day: today,
        startedAt: `${today}T09:00:00.000Z`, endedAt: null, minutes: 30, narrative: 'Reviewed the lease.', source: 'MANUAL',
        status: 'DRAFT', billable: true, rateCents: 45000, taskCode: null, activityCode: null, approvedAt: null,
        exportedAt: null, updatedAt: null },
    ]),
    [path('/time/people')]: list([{ id: 'u1', name: 'Ann Lee', role: 'LEAD_ATTORNEY' }]),
    [path('/time/timer')]: { entry: null, matterName: null },
    [path('/dashboard')]: dashboard(),
  };
}

/** The case dashboard as the service serves it. */
function dashboard() {
  return {
    matterId: MATTER_ID, practiceArea: 'LITIGATION', today: '2024-10-28', client: 'Abara Holdings', lead: 'Ann Lee', juryDemand: true,
    readiness: {
      ratio: 0.5, band: 'amber', elements: { supported: 1, contradicted: 0, total: 2 }, facts: { supported: 1, total: 2 },
      metrics: [],
    },
    counts: [
      { id: 'c1', number: 1, title: 'Breach of contract', elementCount: 2, elementsSupported: 1, statuses: { SUPPORTED: 1 },
        band: 'amber', factCount: 1, evidenceCount: 1, witnessCount: 1, missingEvidence: 1, unconfirmedTestimony: 0 },
    ],
    gaps: { open: 1, bySeverity: { HIGH: 1 }, top: [] },
    money: null,
    deadlines: { open: 0, overdue: 0, thisWeek: 0, next: null, upcoming: [] },
    tasks: { open: 0, done: 0, next: [] },
    waiting: { total: 0, flags: 0, privilege: 0, testimony: 0, suggestions: 0 },
    review: { pending: 0, oldest: [] },
    evidence: 5, people: 2, drafting: null,
    activity: { days: [], total: 0, recent: [] },
  };
}

export interface LiveCase {
  answers: Record<string, unknown>;
  /** Paths whose reads fail with `failure` until released. */
  failing: string[];
  failure: unknown;
  /** Paths whose lists hand out one cursor again and again until released. */
  endless: string[];
  /** Paths answered with these values, which are not what the page asked for, until released. */
  unusable: Record<string, unknown>;
}

export interface LiveCaseControl {
  /** The service answers every read from now on. */
  release(): void;
  /** How many reads of each failing, endless or unusable path were not answered as asked. */
  refused: Record<string, number>;
}

declare global {
  interface Window {
    __liveCase?: LiveCaseControl;
  }
}

// Serialised into the page after the stand-in shell: it must use nothing from outside.
function answerAsTheService(setup: LiveCase): void {
  localStorage.setItem('qv.backend', 'live');
  const shell = window.__fakeShell!;
  const failing = new Set(setup.failing);
  const endless = new Set(setup.endless);
  const unusable = new Map(Object.entries(setup.unusable));
  const refused: Record<string, number> = {};
  const control = {
    refused,
    release() {
      failing.clear();
      endless.clear();
      unusable.clear();
    },
  };
  Object.defineProperty(window, '__liveCase', { value: control });
  const notFound = { status: 404, code: 'not_found', message: 'Not found.' };
  const answers: Record<string, (args: unknown) => unknown> = {
    'plugin:app|version': () => '0.1.29',
    api_meta: () => ({ apiVersion: 1, minDesktopVersion: '0.1.0' }),
    auth_restore: () => true,
    'plugin:window|title': () => 'Abara v. Lund',
    'plugin:updater|check': () => null,
    api_request: (args) => {
      const { method, path } = args as { method: string; path: string };
      const at = new URL(path, 'http://service.invalid').pathname;
      if (method !== 'GET') return Promise.reject(notFound);
      if (failing.has(at)) {
        refused[at] = (refused[at] ?? 0) + 1;
        return Promise.reject(setup.failure);
      }
      if (unusable.has(at)) {
        refused[at] = (refused[at] ?? 0) + 1;
        return unusable.get(at);
      }
      const answer = setup.answers[at];
      if (answer === undefined) return Promise.reject(notFound);
      if (endless.has(at)) {
        refused[at] = (refused[at] ?? 0) + 1;
        const items = (answer as { items: unknown[] }).items;
        return { items: items.slice(0, 1), nextCursor: 'again', total: items.length };
      }
      return structuredClone(answer);
    },
  };
  for (const [cmd, give] of Object.entries(answers)) shell.answer(cmd, give);
}

/** Puts the stand-in service into `page`, before its scripts run. */
export async function serveLiveCase(page: Page, setup: Partial<LiveCase> = {}): Promise<void> {
  await page.addInitScript(answerAsTheService, {
    answers: setup.answers ?? caseAnswers(),
    failing: setup.failing ?? [],
    failure: setup.failure ?? null,
    endless: setup.endless ?? [],
    unusable: setup.unusable ?? {},
  });
}

export const casePath = path;
