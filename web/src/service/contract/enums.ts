// The service's enumerations, each a zod enum with its values in the service's order
// (`X.options` lists them; views that show them in order rely on it).
import { z } from 'zod';
import { lazily } from './lazily';

/**
 * The error codes the service is known to send. The service may add codes, so `ErrorCode`
 * stays open: the known ones are offered for completion, any other text is accepted.
 */
export const KnownErrorCode = lazily(() => z.enum([
  'bad_request', 'invalid_grant', 'unauthenticated', 'lapsed', 'forbidden', 'mfa_required',
  'operator_account', 'not_a_desktop_role', 'not_found', 'gone', 'unsupported',
  'range_not_satisfiable', 'suspended', 'matter_closed', 'module_ended', 'rate_limited',
  'internal', 'upstream', 'conflict', 'duplicate', 'payload_too_large', 'fingerprint_mismatch',
  'unknown_evidence', 'stale', 'locked', 'invalid_client', 'app_not_permitted',
]));
export type KnownErrorCode = z.infer<typeof KnownErrorCode>;
export type ErrorCode = KnownErrorCode | (string & {});
export const ErrorCode: z.ZodType<ErrorCode> = lazily(() => z.string());

/** A user's role in the firm or on a time entry. */
export const UserRole = lazily(() => z.enum([
  'WITNESS', 'CLIENT', 'PARALEGAL', 'EXPERT', 'ATTORNEY', 'LEAD_ATTORNEY', 'ADMINISTRATOR',
]));
export type UserRole = z.infer<typeof UserRole>;

/** A user's role on one matter; invitations. */
export const MatterRole = lazily(() => z.enum(['ATTORNEY', 'LEAD_ATTORNEY', 'PARALEGAL', 'ADMINISTRATOR']));
export type MatterRole = z.infer<typeof MatterRole>;

/** Matter kind. */
export const PracticeArea = lazily(() => z.enum([
  'LITIGATION', 'CRIMINAL_DEFENSE', 'FAMILY', 'CORPORATE_TRANSACTIONS', 'CORPORATE',
  'COMMERCIAL_CONTRACTS', 'EMPLOYMENT', 'REAL_ESTATE', 'INTELLECTUAL_PROPERTY',
]));
export type PracticeArea = z.infer<typeof PracticeArea>;

/** Kind of an evidence item. */
export const EvidenceType = lazily(() => z.enum([
  'EMAIL', 'TEXT_MESSAGE', 'TELEGRAM', 'SIGNAL', 'SLACK', 'CONTRACT', 'AGREEMENT',
  'BANK_STATEMENT', 'ACCOUNTING_RECORD', 'FINANCIAL_STATEMENT', 'INVOICE', 'BLOCKCHAIN_RECORD',
  'TRANSACTION_RECORD', 'SCREENSHOT', 'PHOTOGRAPH', 'AUDIO', 'VIDEO', 'TRANSCRIPT',
  'CORPORATE_DOCUMENT', 'PLEADING', 'CORRESPONDENCE', 'SPREADSHEET', 'NOTE', 'OTHER',
]));
export type EvidenceType = z.infer<typeof EvidenceType>;

/** Privilege call on an item. */
export const Privilege = lazily(() => z.enum([
  'NON_PRIVILEGED', 'POTENTIALLY_PRIVILEGED', 'ATTORNEY_CLIENT', 'ATTORNEY_WORK_PRODUCT',
  'COMMON_INTEREST', 'ATTORNEY_REVIEW_REQUIRED',
]));
export type Privilege = z.infer<typeof Privilege>;

/** Confidentiality designation. */
export const Confidentiality = lazily(() => z.enum(['PUBLIC', 'CONFIDENTIAL', 'HIGHLY_CONFIDENTIAL', 'AEO']));
export type Confidentiality = z.infer<typeof Confidentiality>;

/** Where an item stands in review and production. */
export const ProductionStatus = lazily(() => z.enum([
  'COLLECTED', 'INGESTED', 'REVIEWED', 'RELEVANT', 'POTENTIALLY_RESPONSIVE', 'PRIVILEGE_REVIEW',
  'ATTORNEY_APPROVED', 'BATES_ASSIGNED', 'PRODUCED', 'WITHHELD', 'LOGGED',
]));
export type ProductionStatus = z.infer<typeof ProductionStatus>;

/** Flag level of an item. */
export const Significance = lazily(() => z.enum(['CRITICAL', 'IMPORTANT', 'SUPPORTING']));
export type Significance = z.infer<typeof Significance>;

/** Who wrote an annotation. */
export const AnnotationLayer = lazily(() => z.enum(['AI', 'ATTORNEY', 'PARALEGAL', 'CLIENT', 'EXPERT']));
export type AnnotationLayer = z.infer<typeof AnnotationLayer>;

/** Device platform. */
export const Platform = lazily(() => z.enum(['mac', 'windows']));
export type Platform = z.infer<typeof Platform>;

/** Support of a claim element; also a count's assessment. */
export const ElementStatus = lazily(() => z.enum([
  'EVIDENCE_NEEDED', 'PARTIALLY_SUPPORTED', 'SUPPORTED', 'CONTRADICTED', 'ATTORNEY_REVIEW',
]));
export type ElementStatus = z.infer<typeof ElementStatus>;

/** Where an element came from. */
export const ElementSource = lazily(() => z.enum(['PLEADING', 'ATTORNEY', 'AI_SUGGESTED']));
export type ElementSource = z.infer<typeof ElementSource>;

/** Standing of a fact. */
export const FactStatus = lazily(() => z.enum(['ALLEGED', 'CORROBORATED', 'DISPUTED', 'ADMITTED', 'UNRESOLVED']));
export type FactStatus = z.infer<typeof FactStatus>;

/** How evidence or a witness bears on a fact. */
export const LinkRelation = lazily(() => z.enum(['SUPPORTS', 'CORROBORATES', 'CONTRADICTS', 'CONTEXT']));
export type LinkRelation = z.infer<typeof LinkRelation>;

/** Basis of a witness's knowledge. */
export const KnowledgeBasis = lazily(() => z.enum([
  'DIRECT', 'DOCUMENT_SUPPORTED', 'SECONDHAND', 'INFERENCE', 'UNKNOWN',
]));
export type KnowledgeBasis = z.infer<typeof KnowledgeBasis>;

/** Severity of gaps, issues and contradictions. */
export const Severity = lazily(() => z.enum(['LOW', 'MEDIUM', 'HIGH', 'CRITICAL']));
export type Severity = z.infer<typeof Severity>;

/** Progress of gaps and issues. */
export const WorkStatus = lazily(() => z.enum(['OPEN', 'IN_PROGRESS', 'RESOLVED', 'WONT_FIX']));
export type WorkStatus = z.infer<typeof WorkStatus>;

/** Kind of a proof gap. */
export const GapKind = lazily(() => z.enum([
  'MISSING_EVIDENCE', 'MISSING_WITNESS_CONFIRMATION', 'MISSING_CONTACT_INFORMATION',
  'UNSUPPORTED_ALLEGATION', 'UNAUTHENTICATED_EVIDENCE', 'MISSING_REFERENCED_DOCUMENT',
  'UNDOCUMENTED_DAMAGES', 'IDENTITY_UNRESOLVED', 'MISSING_TRANSACTION_LINK', 'CONTRADICTION',
  'OTHER',
]));
export type GapKind = z.infer<typeof GapKind>;

/** Kind of an issue. */
export const IssueKind = lazily(() => z.enum([
  'POSSIBLE_PLEADING_ISSUE', 'PRIVILEGE', 'PERSONAL_DATA', 'MEDICAL', 'AUTHENTICATION', 'IDENTITY',
  'DAMAGES', 'PRODUCTION', 'OTHER',
]));
export type IssueKind = z.infer<typeof IssueKind>;

/** State of a contradiction. */
export const ContradictionStatus = lazily(() => z.enum(['OPEN', 'EXPLAINED', 'CONFIRMED', 'DISMISSED']));
export type ContradictionStatus = z.infer<typeof ContradictionStatus>;

/** What a source reference points to. */
export const SourceKind = lazily(() => z.enum([
  'EVIDENCE', 'PLEADING', 'TRANSACTION', 'FACT', 'PERSON', 'EVENT', 'DAMAGE', 'ELEMENT', 'COUNT',
  'CONTRADICTION', 'CHARGE', 'SUPPRESSION', 'MARITAL_ITEM', 'DEAL_ISSUE', 'CLOSING_ITEM',
]));
export type SourceKind = z.infer<typeof SourceKind>;

/** A witness's disclosure designation. */
export const DisclosureStatus = lazily(() => z.enum([
  'NOT_EVALUATED', 'DISCOVERABLE_INFORMATION_ONLY', 'POTENTIAL_TRIAL_WITNESS', 'BOTH', 'EXCLUDED',
]));
export type DisclosureStatus = z.infer<typeof DisclosureStatus>;

/** Life of a witness statement. */
export const AffidavitStatus = lazily(() => z.enum([
  'DRAFT', 'SUBMITTED', 'UNDER_REVIEW', 'RETURNED_FOR_REVISION', 'ACCEPTED', 'SIGNED',
]));
export type AffidavitStatus = z.infer<typeof AffidavitStatus>;

/** Standing of a witness's expected testimony. */
export const TestimonyStatus = lazily(() => z.enum([
  'AI_DRAFT_UNCONFIRMED', 'WITNESS_CONFIRMED', 'ATTORNEY_APPROVED',
]));
export type TestimonyStatus = z.infer<typeof TestimonyStatus>;

/** Role of a party. */
export const PartyRole = lazily(() => z.enum([
  'PLAINTIFF', 'DEFENDANT', 'COUNTERCLAIMANT', 'COUNTERDEFENDANT', 'THIRD_PARTY_PLAINTIFF',
  'THIRD_PARTY_DEFENDANT', 'NOMINAL', 'NON_PARTY',
]));
export type PartyRole = z.infer<typeof PartyRole>;

/** Kind of a party. */
export const PartyKind = lazily(() => z.enum(['INDIVIDUAL', 'ENTITY']));
export type PartyKind = z.infer<typeof PartyKind>;

/** A witness's stance. */
export const Stance = lazily(() => z.enum(['CLIENT', 'FAVORABLE', 'NEUTRAL', 'ADVERSE', 'EXPERT']));
export type Stance = z.infer<typeof Stance>;

/** Witness designations (display texts are the values). */
export const Designation = lazily(() => z.enum([
  'Fact witness', 'Party witness', 'Potential trial witness', 'Adverse', 'Custodian', 'Expert',
  'Possible impeachment',
]));
export type Designation = z.infer<typeof Designation>;

/** Interview question category. */
export const QuestionCategory = lazily(() => z.enum([
  'BACKGROUND', 'FOUNDATION', 'CHRONOLOGY', 'PERSONAL_KNOWLEDGE', 'TRANSACTIONS', 'COMMUNICATIONS',
  'AUTHENTICATION', 'REPRESENTATIONS', 'RELIANCE', 'DAMAGES', 'CONTRADICTIONS', 'FOLLOW_UP',
  'CROSS_EXAMINATION',
]));
export type QuestionCategory = z.infer<typeof QuestionCategory>;

/** Source of expected testimony. */
export const SourceType = lazily(() => z.enum([
  'WITNESS_INTERVIEW', 'EMAIL', 'TEXT', 'TELEGRAM', 'CONTRACT', 'FINANCIAL_RECORD',
  'BLOCKCHAIN_TRANSACTION', 'PLEADING_ALLEGATION', 'THIRD_PARTY_ACCOUNT', 'ATTORNEY_NOTE',
  'INFERENCE',
]));
export type SourceType = z.infer<typeof SourceType>;

/** Precision of a timeline date. */
export const DatePrecision = lazily(() => z.enum(['EXACT', 'DAY', 'MONTH', 'YEAR', 'UNKNOWN']));
export type DatePrecision = z.infer<typeof DatePrecision>;

/** Kind of a money movement. */
export const TransactionKind = lazily(() => z.enum([
  'FIAT_WIRE', 'FIAT_ACH', 'FIAT_CHECK', 'INTERNAL_TRANSFER', 'CRYPTO', 'TOKEN_TRANSFER',
  'NODE_PURCHASE', 'EQUITY', 'LOAN', 'GRANT', 'COMMISSION', 'OTHER',
]));
export type TransactionKind = z.infer<typeof TransactionKind>;

/** Proof of a transaction. */
export const TransactionStatus = lazily(() => z.enum(['DOCUMENTED', 'ASSERTED', 'UNVERIFIED', 'MISSING_LINK']));
export type TransactionStatus = z.infer<typeof TransactionStatus>;

/** Damages item category. */
export const DamageCategory = lazily(() => z.enum([
  'UNPAID_LOANS', 'INTEREST', 'LATE_FEES', 'ASSET_VALUE', 'EQUITY_VALUE', 'LOST_BUSINESS',
  'LOST_REVENUE', 'REPUTATIONAL', 'COMPANY_DERIVATIVE', 'FIDUCIARY_DUTY', 'DEFAMATION',
  'LEGAL_EXPENSES', 'OTHER',
]));
export type DamageCategory = z.infer<typeof DamageCategory>;

/** State of a time entry. */
export const TimeStatus = lazily(() => z.enum(['RUNNING', 'DRAFT', 'APPROVED', 'EXPORTED']));
export type TimeStatus = z.infer<typeof TimeStatus>;

/** How a time entry was made. */
export const TimeSource = lazily(() => z.enum(['AUTOMATIC', 'MANUAL']));
export type TimeSource = z.infer<typeof TimeSource>;

/** Discovery set direction. */
export const Direction = lazily(() => z.enum(['SERVED', 'RECEIVED']));
export type Direction = z.infer<typeof Direction>;

/** Kind of a discovery set. */
export const RequestKind = lazily(() => z.enum(['INTERROGATORIES', 'PRODUCTION', 'ADMISSION']));
export type RequestKind = z.infer<typeof RequestKind>;

/** State of a discovery set. */
export const RequestStatus = lazily(() => z.enum([
  'DRAFT', 'PENDING', 'DUE', 'ANSWERED', 'OBJECTIONS', 'OVERDUE',
]));
export type RequestStatus = z.infer<typeof RequestStatus>;

/** How a set was served. */
export const ServiceMethod = lazily(() => z.enum(['EMAIL', 'MAIL', 'HAND', 'ELECTRONIC_FILING']));
export type ServiceMethod = z.infer<typeof ServiceMethod>;

/** Kind of a pleading. */
export const PleadingKind = lazily(() => z.enum([
  'COMPLAINT', 'ANSWER', 'COUNTERCLAIM', 'THIRD_PARTY_COMPLAINT', 'REPLY', 'AMENDED_PLEADING',
  'MOTION', 'OTHER',
]));
export type PleadingKind = z.infer<typeof PleadingKind>;

/** Answer to an allegation (the matrix adds "NOT_ANSWERED"). */
export const ResponseKind = lazily(() => z.enum([
  'ADMITTED', 'DENIED', 'PARTIAL', 'LACKS_KNOWLEDGE', 'NO_RESPONSE_REQUIRED', 'UNCLEAR',
]));
export type ResponseKind = z.infer<typeof ResponseKind>;

/** Kind of a legal authority. */
export const AuthorityType = lazily(() => z.enum([
  'CASE', 'STATUTE', 'REGULATION', 'COURT_RULE', 'CONSTITUTION', 'ADMINISTRATIVE', 'SECONDARY',
  'OTHER',
]));
export type AuthorityType = z.infer<typeof AuthorityType>;

/** How an authority bears on a proposition. */
export const AuthorityRelation = lazily(() => z.enum([
  'SUPPORTS', 'CONTRADICTS', 'DISTINGUISHES', 'DEFINES_STANDARD', 'PROVIDES_RULE', 'BACKGROUND',
  'OTHER',
]));
export type AuthorityRelation = z.infer<typeof AuthorityRelation>;

/** Who sees a research folder (bodies accept the first three). */
export const Visibility = lazily(() => z.enum(['PRIVATE', 'TEAM', 'ATTORNEYS', 'CLIENT_SHARED']));
export type Visibility = z.infer<typeof Visibility>;

/** Binding weight of an authority. */
export const Weight = lazily(() => z.enum(['controlling', 'potentially', 'persuasive', 'outside', 'unknown']));
export type Weight = z.infer<typeof Weight>;

/** State of a composer document. */
export const DocumentStatus = lazily(() => z.enum([
  'DRAFT', 'ATTORNEY_REVIEW', 'PARTNER_REVIEW', 'CLIENT_REVIEW', 'APPROVED', 'READY_FOR_FILING',
  'FILED',
]));
export type DocumentStatus = z.infer<typeof DocumentStatus>;

/** State of an agent run. */
export const JobStatus = lazily(() => z.enum(['QUEUED', 'RUNNING', 'DONE', 'FAILED']));
export type JobStatus = z.infer<typeof JobStatus>;

/** State of an AI suggestion. */
export const SuggestionStatus = lazily(() => z.enum(['PENDING', 'ACCEPTED', 'REJECTED', 'SUPERSEDED']));
export type SuggestionStatus = z.infer<typeof SuggestionStatus>;

/** Billed seat of a firm member. */
export const Seat = lazily(() => z.enum(['ATTORNEY', 'PARALEGAL']));
export type Seat = z.infer<typeof Seat>;

/** Readiness colour band. */
export const Band = lazily(() => z.enum(['green', 'amber', 'red', 'empty']));
export type Band = z.infer<typeof Band>;

/** Where a file is kept: by the service, or in the case folder on the firm's drive. */
export const FileLocation = lazily(() => z.enum(['QUORVANE', 'FIRM_DRIVE']));
export type FileLocation = z.infer<typeof FileLocation>;
