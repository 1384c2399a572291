// Answers held to the service's shapes. Each entry is one line: a name, the answer's schema and
// a sample of it; sample data that stands in for the service's answers gets an entry here.
import { describe, expect, it } from 'vitest';
import { z } from 'zod';
import {
  AuditList,
  CaseGraph,
  CitationCheck,
  CountRow,
  Dashboard,
  DeadlinePage,
  DocumentDetail,
  DuplicateError,
  ErrorEnvelope,
  EthicalScreenList,
  EvidenceDetail,
  EvidenceList,
  FactList,
  FilesSettings,
  FirmList,
  FormatList,
  Gap,
  GapList,
  Ingestion,
  MatterDetail,
  MetaAnswer,
  PeopleList,
  PleadingResponses,
  Proposition,
  ReportAnswer,
  SaveAnswer,
  SearchAnswer,
  SuggestionList,
  TimelineList,
  TimerAnswer,
  TimeEntryList,
  TokenAnswer,
  TransactionList,
  UploadResult,
  WitnessRow,
} from '../../service/contract';
import { AgentJob, Me, MatterList } from '../../service/contract';
import * as sample from './index';

const AT = '2024-03-01T09:30:00.000Z';
const ref = (id: string, label: string) => ({ id, label });

// Account and matters
const meta = { apiVersion: 1, minDesktopVersion: '0.1.0' };
const token = {
  tokenType: 'Bearer',
  accessToken: 'a'.repeat(40),
  accessTokenExpiresAt: AT,
  expiresIn: 900,
  refreshToken: 'r'.repeat(40),
  refreshTokenExpiresAt: '2024-04-01T09:30:00+02:00',
  deviceSessionId: 'ds1',
};
const matter = {
  id: 'm1',
  name: 'Doe v. Roe',
  caption: 'JANE DOE v. RICHARD ROE',
  court: 'District Court',
  caseNumber: '24-cv-001',
  practiceArea: 'LITIGATION',
  role: 'LEAD_ATTORNEY',
  closedAt: null,
  firm: { id: 'f1', name: 'Example Law LLP' },
  description: null,
  filedAt: AT,
  judge: null,
  capabilities: ['evidence.read', 'evidence.edit'],
  standing: { firm: 'ok', readOnlyUntil: null, suspended: false, closed: false, moduleHeld: false },
  badges: { evidence: 3, unresolved: 1, gaps: 2, affidavits: 0, review: 4, tasks: 1, deadlines: 2 },
};

// Evidence
const evidenceRow = {
  id: 'ev1',
  code: 'PX-001',
  title: 'Lease',
  custodian: null,
  evidenceType: 'CONTRACT',
  privilege: 'NON_PRIVILEGED',
  confidentiality: 'CONFIDENTIAL',
  productionStatus: 'REVIEWED',
  significance: null,
  mimeType: 'application/pdf',
  byteSize: 20480,
  pageCount: 4,
  dateCreated: null,
  uploadedAt: AT,
  batesBegin: null,
  batesEnd: null,
  linkCounts: { facts: 1, counts: 0 },
  location: 'FIRM_DRIVE',
  path: 'Leases/lease.pdf',
};
const evidenceDetail = {
  ...evidenceRow,
  description: null,
  originalFilename: 'lease.pdf',
  sha256: 'ab'.repeat(32),
  source: null,
  dateReceived: null,
  dateNote: null,
  notes: null,
  significanceNote: null,
  flagged: { by: null, at: AT },
  uploadedBy: 'Ann Lee',
  integrityOk: true,
  ingestState: 'READY',
  textAvailable: true,
  downloadable: false,
  previewable: true,
  family: { parent: null, members: [] },
  links: {
    counts: [],
    facts: [{ id: 'fa1', code: 'F-1', relation: 'SUPPORTS', confirmed: true }],
    people: [{ id: 'p1', fullName: 'Jane Doe' }],
  },
  version: '3',
  authenticationNote: null,
  annotations: [
    { id: 'an1', layer: 'ATTORNEY', page: 2, text: 'Rent clause.', createdAt: AT, createdBy: null },
  ],
};

const uploadResult = { id: 'ev3', code: 'PX-3', title: 'Lease', duplicateOf: null, reReadAs: null };

// Claims
const countRow = {
  id: 'c1',
  number: 1,
  title: 'Breach of contract',
  claimText: 'Defendant failed to pay rent.',
  assertedBy: ['Jane Doe'],
  assertedAgainst: ['Richard Roe'],
  paragraphs: ['12', '13'],
  alternativeTo: null,
  elementCount: 4,
  elementsSupported: 2,
  statuses: { SUPPORTED: 2, EVIDENCE_NEEDED: 2 },
  band: 'amber',
  allegationCount: 2,
  factCount: 3,
  evidenceCount: 1,
  witnessCount: 1,
  evidenceViaFacts: 1,
  witnessesViaFacts: 1,
  openGaps: 1,
  assessment: null,
};
const gap = {
  id: 'g1',
  kind: 'MISSING_EVIDENCE',
  title: 'No payment records',
  description: 'The rent ledger is missing.',
  suggestedAction: null,
  severity: 'HIGH',
  status: 'OPEN',
  aiGenerated: false,
  countNumber: 1,
  elementId: null,
  factId: null,
  personId: null,
  createdAt: AT,
};
const factList = {
  items: [
    {
      id: 'fa1',
      code: 'F-1',
      statement: 'Rent went unpaid in March.',
      status: 'ALLEGED',
      occurredAt: null,
      dateNote: 'March 2024',
      counts: [1],
      elementIds: [],
      paragraphs: ['12'],
      evidence: [{ id: 'ev1', code: 'PX-001', relation: 'SUPPORTS', linkId: 'l1' }],
      witnesses: [
        { id: 'p1', name: 'Jane Doe', basis: 'DIRECT', relation: 'SUPPORTS', linkId: 'l2' },
      ],
      amount: '1250.00',
      currency: 'USD',
    },
  ],
  nextCursor: null,
  total: 1,
};

// People
const witness = {
  id: 'p1',
  fullName: 'Jane Doe',
  initials: null,
  role: 'Landlord',
  organization: null,
  designations: ['Party witness', 'Potential trial witness'],
  stance: 'CLIENT',
  disclosureStatus: 'POTENTIAL_TRIAL_WITNESS',
  attorneyApproved: true,
  facts: 3,
  evidence: 1,
  testimony: null,
  contradictions: 0,
  affidavitStatus: null,
};
const people = {
  items: [
    {
      id: 'p2',
      fullName: 'R. R.',
      initials: 'RR',
      role: null,
      organization: null,
      partyRoles: ['DEFENDANT'],
      identity: 'INITIALS_ONLY',
      facts: 1,
      evidence: 0,
    },
  ],
  total: 1,
  parties: [
    { id: 'pa1', name: 'Richard Roe', kind: 'INDIVIDUAL', role: 'DEFENDANT', personId: 'p2' },
  ],
};

// Chronology
const timeline = {
  items: [
    {
      id: 'e1',
      occurredAt: AT,
      endAt: null,
      precision: 'DAY',
      displayDate: '1 March 2024',
      title: 'Rent due',
      description: null,
      sourceNote: null,
      aiGenerated: false,
      confirmed: true,
      dateConflicts: [
        { displayDate: '2 March 2024', sources: [{ kind: 'EVIDENCE', ...ref('ev1', 'PX-001') }] },
      ],
      counts: [{ id: 'c1', number: 1 }],
      facts: [ref('fa1', 'F-1')],
      people: [],
      evidence: [ref('ev1', 'PX-001')],
      transactions: [],
    },
  ],
  total: 1,
};
const transactions = {
  items: [
    {
      id: 't1',
      code: 'T-1',
      kind: 'FIAT_WIRE',
      occurredAt: null,
      dateNote: null,
      amount: '-1250.12345678',
      currency: 'USD',
      convertedAmount: null,
      convertedCurrency: null,
      senderId: null,
      senderText: 'Richard Roe',
      receiverId: 'p1',
      receiverText: null,
      senderWallet: null,
      receiverWallet: null,
      txHash: null,
      chain: null,
      exchange: null,
      bank: 'First Bank',
      accountRef: null,
      purpose: 'Rent',
      status: 'DOCUMENTED',
      notes: null,
      evidence: [ref('ev1', 'PX-001')],
      counts: [],
      facts: [],
      people: [],
      version: '1',
    },
  ],
  total: 1,
};
const graph = {
  nodes: [
    { id: 'n1', kind: 'PERSON', label: 'Jane', sublabel: null, ref: { kind: 'witness', id: 'p1' } },
    { id: 'n2', kind: 'FACT', label: 'F-1', sublabel: 'Rent', ref: { kind: 'fact', id: 'fa1' } },
  ],
  edges: [{ from: 'n1', to: 'n2', relation: 'SUPPORTS', label: null }],
};

// Time
const timeEntry = {
  id: 'te1',
  matterId: 'm1',
  userId: 'u1',
  userName: 'Ann Lee',
  userRole: 'ATTORNEY',
  day: '2024-03-01',
  startedAt: AT,
  endedAt: null,
  minutes: 30,
  narrative: 'Reviewed the lease.',
  source: 'MANUAL',
  status: 'DRAFT',
  billable: true,
  rateCents: 45000,
  taskCode: null,
  activityCode: null,
  approvedAt: null,
  exportedAt: null,
  updatedAt: null,
};

// Reports and audit
const report = {
  slug: 'evidence-index',
  title: 'Evidence index',
  blurb: 'Every item of evidence.',
  capability: 'evidence.read',
  workProduct: false,
  tables: [{ columns: ['Code', 'Pages', 'Custodian'], rows: [['PX-001', 4, null]] }],
};
const audit = {
  items: [
    {
      id: 'a1',
      at: AT,
      actorId: null,
      actorLabel: 'System',
      action: 'evidence.update',
      entityType: 'evidence',
      entityId: 'ev1',
      channel: 'desktop',
      ip: null,
      previousValue: { title: 'Lease' },
      newValue: null,
    },
  ],
  nextCursor: 'a1',
  total: 40,
};

// Discovery
const gaps = {
  items: [
    {
      ...gap,
      count: ref('c1', 'Count 1'),
      element: null,
      fact: null,
      person: null,
      assignee: null,
      resolvedAt: null,
    },
  ],
  total: 1,
};
const responses = {
  items: [
    {
      answer: ref('pl2', 'Answer'),
      complaint: ref('pl1', 'Complaint'),
      allegation: { id: 'pp1', number: '12', text: 'Rent went unpaid.' },
      response: null,
      kind: 'NOT_ANSWERED',
      confirmed: false,
      note: null,
    },
  ],
  total: 1,
  defenses: [{ answer: ref('pl2', 'Answer'), id: 'pp9', number: '1', text: 'Waiver.' }],
};

// Authority
const authorityRow = {
  id: 'au1',
  type: 'CASE',
  title: 'Smith v. Jones',
  shortTitle: null,
  courtId: 'colo',
  court: 'Colorado Supreme Court',
  state: 'CO',
  decidedAt: null,
  citation: '1 P.3d 1',
  fullCitation: 'Smith v. Jones, 1 P.3d 1 (Colo. 2000)',
  precedential: 'Published',
  standing: { weight: 'controlling', label: 'Binding', detail: 'Same state, higher court.' },
  citationCount: 12,
};
const search = {
  items: [{ ...authorityRow, relevance: 80, excerpt: null, reasons: ['Party name'], paragraph: 3 }],
  total: 1,
  page: 1,
  pageSize: 20,
  subscribed: true,
};
const proposition = {
  id: 'pr1',
  text: 'A landlord may recover unpaid rent.',
  issue: null,
  place: null,
  standing: 'SUPPORTED',
  source: null,
  links: [
    {
      id: 'lk1',
      authorityId: 'au1',
      title: 'Smith v. Jones',
      citation: null,
      relation: 'SUPPORTS',
      pinCite: null,
      weight: null,
      aiSuggested: false,
      verified: true,
    },
  ],
};

// Composer
const documentMeta = {
  id: 'd1',
  title: 'Motion',
  docType: 'motion',
  status: 'DRAFT',
  formatKey: 'colo-district',
  updatedAt: AT,
  updatedBy: null,
  lock: { userId: 'u1', name: 'Ann Lee', until: AT, mine: true },
  revision: 2,
  words: 120,
  location: 'QUORVANE',
  path: null,
};
const documentDetail = {
  meta: documentMeta,
  content: { type: 'doc', content: [] },
  caseData: {},
  format: { key: 'colo-district' },
  trackChanges: false,
  exhibitStyle: 'number',
  exhibits: [{ evidenceId: 'ev1', label: 'Exhibit 1', description: null, snapshot: null }],
  evidenceNow: { ev1: { title: 'Lease' } },
  restricted: false,
  filedAt: null,
  filedReference: null,
};
const formats = {
  items: [
    {
      key: 'colo-district',
      label: 'Colorado district court',
      system: 'state',
      state: 'CO',
      level: 'trial',
      status: 'active',
      firmId: null,
      margins: { top: 1 },
    },
  ],
  total: 1,
};

// AI and review
const suggestions = {
  items: [
    {
      id: 's1',
      agent: 'contradictions',
      kind: 'CONTRADICTION',
      title: 'Dates disagree',
      rationale: null,
      payload: { statementA: 'March 1', statementB: 'March 2' },
      citations: [{ kind: 'EVIDENCE', id: 'ev1', label: 'PX-001', page: 2 }],
      status: 'PENDING',
      evidenceId: 'ev1',
      tone: 'amber',
      reasons: [],
      held: null,
      reviewedBy: null,
      reviewedAt: null,
      reviewNote: null,
      createdAt: AT,
    },
  ],
  nextCursor: null,
  total: 1,
};

// Read-in and opening cases
const ingestion = {
  ingestionId: 'i1',
  status: 'APPLIED',
  kind: 'COMPLAINT',
  filename: 'complaint.pdf',
  evidenceId: 'ev2',
  createdAt: AT,
  proposal: null,
  notes: [],
  applied: {
    caseDetails: ['court'],
    paragraphs: 40,
    parties: 2,
    counts: 3,
    elements: 9,
    people: 4,
    facts: 20,
    dates: 6,
    referenced: 1,
  },
};
const firms = {
  items: [
    {
      id: 'f1',
      name: 'Example Law LLP',
      role: 'OWNER',
      canOpenCases: true,
      empty: false,
      practiceAreas: ['LITIGATION', 'COMMERCIAL_CONTRACTS'],
      litigation: true,
    },
  ],
  total: 1,
};

// Firm administration
const filesSettings = {
  allowFirmDrive: true,
  defaultFileLocation: 'ASK',
  composerDraftLocation: 'FIRM_DRIVE',
  aiOnLocalFiles: false,
  fingerprintCheck: 'DAILY',
  shareLabel: null,
};
const screens = {
  items: [
    {
      id: 'sc1',
      userId: 'u2',
      userName: 'Bo Chan',
      evidenceId: null,
      documentCode: null,
      documentTitle: null,
      confidentiality: 'AEO',
      reason: 'Conflict.',
      setBy: 'Ann Lee',
      setOn: AT,
    },
  ],
  total: 1,
};

// Dashboard and deadlines
const deadlineItem = {
  id: 'dl1',
  title: 'Answer due',
  dueAt: '2024-03-15',
  confirmed: true,
  overdue: false,
  about: null,
};
const dashboard = {
  matterId: 'm1',
  practiceArea: 'LITIGATION',
  today: '2024-03-01',
  client: 'Jane Doe',
  lead: 'Ann Lee',
  juryDemand: null,
  readiness: null,
  counts: null,
  gaps: { open: 2, bySeverity: { HIGH: 2 }, top: [] },
  money: null,
  deadlines: { open: 1, overdue: 0, thisWeek: 0, next: deadlineItem, upcoming: [deadlineItem] },
  tasks: { open: 0, done: 0, next: [] },
  waiting: { total: 0, flags: 0, privilege: 0, testimony: 0, suggestions: 0 },
  review: { pending: 1, oldest: [{ id: 's1', agent: 'a', kind: 'k', title: 't', createdAt: AT }] },
  evidence: 3,
  people: 2,
  drafting: null,
  activity: { days: [0, 2, 1], total: 3, recent: [] },
};
const deadlines = {
  items: [
    {
      id: 'dl1',
      matterId: 'm1',
      title: 'Answer due',
      dueAt: AT,
      explanation: null,
      kind: 'deadline',
      confirmed: true,
      confirmedBy: { id: 'u1', name: 'Ann Lee' },
      confirmedAt: AT,
      doneAt: null,
    },
  ],
  nextCursor: null,
};
const citationCheck = {
  checkedAt: AT,
  citations: [
    {
      para: 0,
      start: 10,
      end: 18,
      raw: '1 P.3d 1',
      normalized: '1 P.3d 1',
      status: 'verified',
      issues: [],
      authority: { id: 'au1', fullCitation: 'Smith v. Jones', court: null, decidedAt: null },
      source: { provider: 'courtlistener-bulk', dataAsOf: null },
    },
  ],
  coverage: { jurisdictions: ['CO'], note: 'State and federal courts of Colorado.' },
};

// Errors
const failure = { error: { code: 'quota_exceeded', message: 'Try again tomorrow.' } };
const duplicate = {
  error: { code: 'duplicate', message: 'Already in evidence.' },
  duplicateOf: { id: 'ev1', code: 'PX-001' },
};

const entries: [string, z.ZodType, unknown][] = [
  ['meta', MetaAnswer, meta],
  ['token', TokenAnswer, token],
  ['matter detail', MatterDetail, matter],
  ['evidence list', EvidenceList, { items: [evidenceRow], nextCursor: 'ev1', total: 9 }],
  ['evidence detail', EvidenceDetail, evidenceDetail],
  ['upload result', UploadResult, uploadResult],
  ['count row', CountRow, countRow],
  ['gap', Gap, gap],
  ['fact list', FactList, factList],
  ['witness row', WitnessRow, witness],
  ['people list', PeopleList, people],
  ['timeline', TimelineList, timeline],
  ['transactions', TransactionList, transactions],
  ['case graph', CaseGraph, graph],
  ['time entries', TimeEntryList, { items: [timeEntry], total: 1 }],
  ['timer, stopped', TimerAnswer, { entry: null, matterName: null }],
  ['report', ReportAnswer, report],
  ['audit', AuditList, audit],
  ['discovery gaps', GapList, gaps],
  ['pleading responses', PleadingResponses, responses],
  ['authority search', SearchAnswer, search],
  ['proposition', Proposition, proposition],
  ['composer document', DocumentDetail, documentDetail],
  ['court formats', FormatList, formats],
  ['save answer', SaveAnswer, { versionId: '4', savedAt: AT, words: 120 }],
  ['suggestions', SuggestionList, suggestions],
  ['ingestion', Ingestion, ingestion],
  ['firms', FirmList, firms],
  ['files settings', FilesSettings, filesSettings],
  ['ethical walls', EthicalScreenList, screens],
  ['dashboard', Dashboard, dashboard],
  ['deadline page', DeadlinePage, deadlines],
  ['citation check', CitationCheck, citationCheck],
  ['sample user', Me, sample.sampleData.me()],
  ['sample case list', MatterList, { matters: sample.sampleMatters() }],
  ['sample case detail', MatterDetail, sample.sampleMatter(sample.SAMPLE_MATTER_ID)],
  ['sample closed case detail', MatterDetail, sample.sampleMatter('sample-veldt-supply-review')],
  ['sample evidence list', EvidenceList, sample.sampleEvidenceList(sample.SAMPLE_MATTER_ID)],
  ['sample evidence details', z.array(EvidenceDetail), sample.evidenceRows().map((row) => sample.sampleEvidenceItem(sample.SAMPLE_MATTER_ID, row.id))],
  ['sample firms', FirmList, sample.sampleFirms()],
  ['sample agent job', AgentJob, sample.startSampleAgentRun(sample.SAMPLE_MATTER_ID, 'facts')],
  ['sample suggestions', SuggestionList, sample.sampleSuggestions(sample.SAMPLE_MATTER_ID)],
  ['error with a code of its own', ErrorEnvelope, failure],
  ['duplicate', DuplicateError, duplicate],
];

function problems(schema: z.ZodType, sample: unknown): string {
  const result = schema.safeParse(sample);
  return result.success ? '' : z.prettifyError(result.error);
}

describe('answers conform to the contract', () => {
  it.each(entries)('%s', (_name, schema, sample) => {
    expect(problems(schema, sample)).toBe('');
  });

  it('names what a sample gets wrong', () => {
    const { location: _location, ...withoutLocation } = evidenceRow;
    const row = { ...withoutLocation, privilege: 'SECRET' };
    const found = problems(EvidenceList, { items: [row], nextCursor: null, total: 1 });
    expect(found).toContain('items[0].privilege');
    expect(found).toContain('items[0].location');
  });
});
