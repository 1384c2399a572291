// The words and tones the views show for the service's enumerations: one table for each, so that
// a value reads and looks the same in every area that shows it. Each table keeps the order in
// which forms and menus offer its values.
import type {
  AffidavitStatus,
  ContradictionStatus,
  DatePrecision,
  DisclosureStatus,
  ElementSource,
  ElementStatus,
  FactStatus,
  GapKind,
  IssueKind,
  KnowledgeBasis,
  LinkRelation,
  PartyKind,
  PartyRole,
  PleadingKind,
  QuestionCategory,
  RequestKind,
  RequestStatus,
  ResponseKind,
  ServiceMethod,
  Severity,
  Stance,
  TestimonyStatus,
  WorkStatus,
} from './enums';
import type { Admission } from './discovery';

/** The tones the style sheet colours pills and dots in (its `.pill.<tone>` rules); slate is the neutral one. */
export type Tone = 'green' | 'amber' | 'red' | 'violet' | 'brand' | 'slate';

export interface Labelled {
  label: string;
  tone: Tone;
}

/** A table's words alone, for where a value is shown as plain text. */
function wordsOf<K extends string>(table: Readonly<Record<K, Labelled>>): Readonly<Record<K, string>> {
  return Object.fromEntries(Object.entries<Labelled>(table).map(([value, { label }]) => [value, label])) as Record<K, string>;
}

// ——— Claims: counts, elements, facts, issues and contradictions ———

/** A count's and an element's assessment. */
export const ASSESSMENTS: Readonly<Record<ElementStatus, Labelled>> = {
  SUPPORTED: { label: 'Supported', tone: 'green' },
  PARTIALLY_SUPPORTED: { label: 'Partially supported', tone: 'amber' },
  EVIDENCE_NEEDED: { label: 'Evidence needed', tone: 'red' },
  CONTRADICTED: { label: 'Contradicted', tone: 'violet' },
  ATTORNEY_REVIEW: { label: 'Attorney review', tone: 'brand' },
};
export const ASSESSMENT_ORDER = Object.keys(ASSESSMENTS) as readonly ElementStatus[];

export const FACT_STATUSES: Readonly<Record<FactStatus, Labelled>> = {
  ALLEGED: { label: 'Alleged', tone: 'slate' },
  CORROBORATED: { label: 'Corroborated', tone: 'green' },
  DISPUTED: { label: 'Disputed', tone: 'amber' },
  ADMITTED: { label: 'Admitted', tone: 'green' },
  UNRESOLVED: { label: 'Unresolved', tone: 'violet' },
};

/** Of gaps, issues and contradictions. */
export const SEVERITIES: Readonly<Record<Severity, Labelled>> = {
  LOW: { label: 'Low', tone: 'slate' },
  MEDIUM: { label: 'Medium', tone: 'amber' },
  HIGH: { label: 'High', tone: 'red' },
  CRITICAL: { label: 'Critical', tone: 'red' },
};
/** Most severe first, the order lists sort by. */
export const SEVERITY_ORDER: readonly Severity[] = ['CRITICAL', 'HIGH', 'MEDIUM', 'LOW'];
/** Critical first. */
export function severityRank(severity: Severity): number {
  return SEVERITY_ORDER.indexOf(severity);
}

/** Of issues, and of the gaps a count shows beside them. */
export const WORK_STATUSES: Readonly<Record<WorkStatus, Labelled>> = {
  OPEN: { label: 'Open', tone: 'amber' },
  IN_PROGRESS: { label: 'In progress', tone: 'brand' },
  RESOLVED: { label: 'Resolved', tone: 'green' },
  WONT_FIX: { label: 'Won’t fix', tone: 'slate' },
};
export const WORK_STATUS_ORDER = Object.keys(WORK_STATUSES) as readonly WorkStatus[];

/** The same statuses as the gaps list shows them, a gap being work still open on the case. */
export const GAP_STATUSES: Readonly<Record<WorkStatus, Labelled>> = {
  OPEN: { label: 'Open', tone: 'brand' },
  IN_PROGRESS: { label: 'In progress', tone: 'violet' },
  RESOLVED: { label: 'Resolved', tone: 'green' },
  WONT_FIX: { label: 'Won’t fix', tone: 'slate' },
};

export const CONTRADICTION_STATUSES: Readonly<Record<ContradictionStatus, Labelled>> = {
  OPEN: { label: 'Open', tone: 'amber' },
  EXPLAINED: { label: 'Explained', tone: 'slate' },
  CONFIRMED: { label: 'Confirmed', tone: 'red' },
  DISMISSED: { label: 'Dismissed', tone: 'slate' },
};

/** How evidence or a witness bears on a fact. */
export const RELATIONS: Readonly<Record<LinkRelation, Labelled>> = {
  SUPPORTS: { label: 'Supports', tone: 'green' },
  CORROBORATES: { label: 'Corroborates', tone: 'green' },
  CONTRADICTS: { label: 'Contradicts', tone: 'red' },
  CONTEXT: { label: 'Context', tone: 'slate' },
};
export const RELATION_WORDS = wordsOf(RELATIONS);

/** A witness's knowledge as the claims views name it, in words alone. */
export const BASES: Readonly<Record<KnowledgeBasis, string>> = {
  DIRECT: 'Direct knowledge',
  DOCUMENT_SUPPORTED: 'From documents',
  SECONDHAND: 'Secondhand',
  INFERENCE: 'Inference',
  UNKNOWN: 'Unknown',
};

/** The same knowledge as a witness's own views show it, with its tone. */
export const WITNESS_BASES: Readonly<Record<KnowledgeBasis, Labelled>> = {
  DIRECT: { label: 'Direct knowledge', tone: 'green' },
  DOCUMENT_SUPPORTED: { label: 'Document-supported', tone: 'brand' },
  SECONDHAND: { label: 'Secondhand', tone: 'amber' },
  INFERENCE: { label: 'Inference', tone: 'violet' },
  UNKNOWN: { label: 'Unknown', tone: 'slate' },
};

export const STANCES: Readonly<Record<Stance, Labelled>> = {
  CLIENT: { label: 'Client', tone: 'brand' },
  FAVORABLE: { label: 'Favorable', tone: 'green' },
  NEUTRAL: { label: 'Neutral', tone: 'slate' },
  ADVERSE: { label: 'Adverse', tone: 'red' },
  EXPERT: { label: 'Expert', tone: 'violet' },
};

export const ISSUE_KINDS: Readonly<Record<IssueKind, string>> = {
  POSSIBLE_PLEADING_ISSUE: 'Pleading',
  PRIVILEGE: 'Privilege',
  PERSONAL_DATA: 'Personal data',
  MEDICAL: 'Medical',
  AUTHENTICATION: 'Authentication',
  IDENTITY: 'Identity',
  DAMAGES: 'Damages',
  PRODUCTION: 'Production',
  OTHER: 'Other',
};

/** A gap's kind in full, as the gaps list and its forms name it. */
export const GAP_KINDS: Readonly<Record<GapKind, string>> = {
  MISSING_EVIDENCE: 'Missing evidence',
  MISSING_WITNESS_CONFIRMATION: 'Witness not confirmed',
  MISSING_CONTACT_INFORMATION: 'Missing contact',
  UNSUPPORTED_ALLEGATION: 'Unsupported allegation',
  UNAUTHENTICATED_EVIDENCE: 'Not authenticated',
  MISSING_REFERENCED_DOCUMENT: 'Missing referenced document',
  UNDOCUMENTED_DAMAGES: 'Undocumented damages',
  IDENTITY_UNRESOLVED: 'Identity unresolved',
  MISSING_TRANSACTION_LINK: 'Missing transaction link',
  CONTRADICTION: 'Contradiction',
  OTHER: 'Other',
};

/** The same kinds in the short words of a count's gaps, beside its elements. */
export const COUNT_GAP_KINDS: Readonly<Record<GapKind, string>> = {
  MISSING_EVIDENCE: 'Missing evidence',
  MISSING_WITNESS_CONFIRMATION: 'Witness needed',
  MISSING_CONTACT_INFORMATION: 'Contact missing',
  UNSUPPORTED_ALLEGATION: 'Unsupported allegation',
  UNAUTHENTICATED_EVIDENCE: 'Unauthenticated',
  MISSING_REFERENCED_DOCUMENT: 'Missing document',
  UNDOCUMENTED_DAMAGES: 'Undocumented damages',
  IDENTITY_UNRESOLVED: 'Identity',
  MISSING_TRANSACTION_LINK: 'Transaction link',
  CONTRADICTION: 'Contradiction',
  OTHER: 'Other',
};

/** Where an element came from; a source the service adds later reads as suggested. */
export function sourceLabel(source: ElementSource | string): string {
  if (source === 'PLEADING') return 'Pleading';
  if (source === 'ATTORNEY') return 'Attorney';
  return 'AI suggested';
}

// ——— People: witnesses, people and statements ———

export const DISCLOSURE_STATUSES: Readonly<Record<DisclosureStatus, Labelled>> = {
  NOT_EVALUATED: { label: 'Not evaluated', tone: 'slate' },
  DISCOVERABLE_INFORMATION_ONLY: { label: 'Discoverable information only', tone: 'brand' },
  POTENTIAL_TRIAL_WITNESS: { label: 'Potential trial witness', tone: 'violet' },
  BOTH: { label: 'Both', tone: 'violet' },
  EXCLUDED: { label: 'Excluded', tone: 'slate' },
};

/** Of a witness's expected testimony. */
export const TESTIMONY_STATUSES: Readonly<Record<TestimonyStatus, Labelled>> = {
  AI_DRAFT_UNCONFIRMED: { label: 'Unconfirmed', tone: 'slate' },
  WITNESS_CONFIRMED: { label: 'Witness confirmed', tone: 'brand' },
  ATTORNEY_APPROVED: { label: 'Attorney approved', tone: 'green' },
};

export const QUESTION_CATEGORIES: Readonly<Record<QuestionCategory, string>> = {
  BACKGROUND: 'Background',
  FOUNDATION: 'Foundation',
  CHRONOLOGY: 'Chronology',
  PERSONAL_KNOWLEDGE: 'Personal knowledge',
  TRANSACTIONS: 'Transactions',
  COMMUNICATIONS: 'Communications',
  AUTHENTICATION: 'Authentication',
  REPRESENTATIONS: 'Representations',
  RELIANCE: 'Reliance',
  DAMAGES: 'Damages',
  CONTRADICTIONS: 'Contradictions',
  FOLLOW_UP: 'Follow-up',
  CROSS_EXAMINATION: 'Cross-examination',
};

export const PARTY_ROLES: Readonly<Record<PartyRole, string>> = {
  PLAINTIFF: 'Plaintiff',
  DEFENDANT: 'Defendant',
  COUNTERCLAIMANT: 'Counterclaimant',
  COUNTERDEFENDANT: 'Counterdefendant',
  THIRD_PARTY_PLAINTIFF: 'Third-party plaintiff',
  THIRD_PARTY_DEFENDANT: 'Third-party defendant',
  NOMINAL: 'Nominal party',
  NON_PARTY: 'Non-party',
};

export const PARTY_KINDS: Readonly<Record<PartyKind, string>> = { INDIVIDUAL: 'Individual', ENTITY: 'Entity' };

/** Of a witness statement. */
export const AFFIDAVIT_STATUSES: Readonly<Record<AffidavitStatus, Labelled>> = {
  DRAFT: { label: 'Draft', tone: 'slate' },
  SUBMITTED: { label: 'Awaiting attorney review', tone: 'amber' },
  UNDER_REVIEW: { label: 'Under review', tone: 'amber' },
  RETURNED_FOR_REVISION: { label: 'Returned', tone: 'violet' },
  ACCEPTED: { label: 'Accepted · awaiting signature', tone: 'brand' },
  SIGNED: { label: 'Signed', tone: 'green' },
};

// ——— Chronology ———

export const PRECISIONS: Readonly<Record<DatePrecision, string>> = {
  EXACT: 'Exact',
  DAY: 'Day',
  MONTH: 'Month (approx.)',
  YEAR: 'Year (approx.)',
  UNKNOWN: 'Unknown',
};

// ——— Discovery: request sets and pleadings ———

/** A set's kind, what one of its requests is called, and the title a new set suggests. */
export const SET_KINDS: Readonly<Record<RequestKind, { label: string; noun: string; placeholder: string }>> = {
  PRODUCTION: { label: 'Production', noun: 'Request for Production', placeholder: 'Plaintiff’s First Requests for Production' },
  INTERROGATORIES: { label: 'Interrogatories', noun: 'Interrogatory', placeholder: 'Plaintiff’s First Interrogatories' },
  ADMISSION: { label: 'Admission', noun: 'Request for Admission', placeholder: 'Plaintiff’s First Requests for Admission' },
};
export const SET_KIND_ORDER = Object.keys(SET_KINDS) as readonly RequestKind[];

export const SET_STATUSES: Readonly<Record<RequestStatus, Labelled>> = {
  DRAFT: { label: 'Draft', tone: 'slate' },
  PENDING: { label: 'Awaiting response', tone: 'brand' },
  DUE: { label: 'Response due', tone: 'violet' },
  ANSWERED: { label: 'Answered', tone: 'green' },
  OBJECTIONS: { label: 'Objections', tone: 'red' },
  OVERDUE: { label: 'Overdue', tone: 'amber' },
};

/** The answer to a request for admission. */
export const ADMISSIONS: Readonly<Record<Admission, Labelled>> = {
  ADMITTED: { label: 'Admitted', tone: 'green' },
  DENIED: { label: 'Denied', tone: 'red' },
  PARTIAL: { label: 'Partial', tone: 'violet' },
  UNABLE: { label: 'Unable to admit or deny', tone: 'amber' },
};
export const ADMISSION_ORDER = Object.keys(ADMISSIONS) as readonly Admission[];

export const SERVICE_METHODS: Readonly<Record<ServiceMethod, string>> = {
  EMAIL: 'Email',
  MAIL: 'Mail',
  HAND: 'Hand',
  ELECTRONIC_FILING: 'E-filing',
};
export const SERVICE_METHOD_ORDER = Object.keys(SERVICE_METHODS) as readonly ServiceMethod[];
export const NOT_RECORDED = 'Not recorded';

export function methodLabel(method: ServiceMethod | null | undefined): string {
  return method ? SERVICE_METHODS[method] : NOT_RECORDED;
}

export const PLEADING_KINDS: Readonly<Record<PleadingKind, string>> = {
  COMPLAINT: 'Complaint',
  ANSWER: 'Answer',
  COUNTERCLAIM: 'Counterclaim',
  THIRD_PARTY_COMPLAINT: 'Third-party complaint',
  REPLY: 'Reply',
  AMENDED_PLEADING: 'Amended pleading',
  MOTION: 'Motion',
  OTHER: 'Other',
};

/** An answer's response to an allegation, in the order a response is chosen. */
export const RESPONSE_KINDS: Readonly<Record<ResponseKind, Labelled>> = {
  ADMITTED: { label: 'Admit', tone: 'green' },
  DENIED: { label: 'Deny', tone: 'red' },
  PARTIAL: { label: 'Partial', tone: 'violet' },
  LACKS_KNOWLEDGE: { label: 'Lack knowledge', tone: 'amber' },
  NO_RESPONSE_REQUIRED: { label: 'No response required', tone: 'slate' },
  UNCLEAR: { label: 'Unclear', tone: 'slate' },
};
export const RESPONSE_ORDER = Object.keys(RESPONSE_KINDS) as readonly ResponseKind[];
