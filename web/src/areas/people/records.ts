// The people areas' own records (witnesses, people, statements), their labels and the rules that
// turn the service's answers into them. No React and no service calls here.
import {
  KnowledgeBasis,
  type AffidavitStatus,
  type ContradictionStatus,
  type Designation as DesignationName,
  type DesignationBody,
  type DisclosureStatus,
  type FactStatus,
  type LinkRelation,
  type PartyKind,
  type PartyRole,
  type PeopleList,
  type PersonDetail,
  type QuestionCategory,
  type SourceRef,
  type Stance,
  type TestimonyStatus,
  type WitnessDetail,
  type WitnessRow,
} from '../../service/contract';
import { PARTY_ROLES, QUESTION_CATEGORIES, type Labelled } from '../../service/contract/labels';

export interface ListOf<T> {
  items: T[];
  total: number;
}

/** The stances the live service takes; the sample backend takes all five. */
export const LIVE_STANCES: readonly Stance[] = ['NEUTRAL', 'ADVERSE', 'EXPERT'];

/** The disclosures that need the right to designate a trial witness. */
export const TRIAL_DISCLOSURES: readonly DisclosureStatus[] = ['POTENTIAL_TRIAL_WITNESS', 'BOTH'];

export type FoldedPrivilege = 'NON_PRIVILEGED' | 'POTENTIALLY_PRIVILEGED' | 'PRIVILEGED' | 'WORK_PRODUCT';
export const PRIVILEGES: Record<FoldedPrivilege, Labelled> = {
  NON_PRIVILEGED: { label: 'Not privileged', tone: 'green' },
  POTENTIALLY_PRIVILEGED: { label: 'Potentially privileged', tone: 'amber' },
  PRIVILEGED: { label: 'Privileged', tone: 'red' },
  WORK_PRODUCT: { label: 'Work product', tone: 'red' },
};

export type TestimonyRecordStatus = 'CONSISTENT' | 'DISPUTED' | 'CONTRADICTED';
export const TESTIMONY: Record<TestimonyRecordStatus, Labelled> = {
  CONSISTENT: { label: 'Consistent', tone: 'green' },
  DISPUTED: { label: 'Disputed', tone: 'amber' },
  CONTRADICTED: { label: 'Contradicted', tone: 'red' },
};

export const STANDARD_DESIGNATIONS = ['Party witness', 'Fact witness', 'Adverse', 'Custodian', 'Expert', 'Possible impeachment'] as const;

export type Identity = 'RESOLVED' | 'POSSIBLE_DUPLICATE' | 'INITIALS_ONLY' | 'UNVERIFIED';
export const IDENTITIES: Record<Identity, Labelled> = {
  RESOLVED: { label: 'Resolved', tone: 'green' },
  POSSIBLE_DUPLICATE: { label: 'Possible duplicate', tone: 'amber' },
  INITIALS_ONLY: { label: 'Initials only', tone: 'red' },
  UNVERIFIED: { label: 'Unverified', tone: 'slate' },
};
export type Category = 'PARTY' | 'WITNESS' | 'COUNSEL' | 'COMPANY' | 'COURT' | 'OTHER';
/** Lists call an uncategorised record unresolved; forms call it other. */
export const CATEGORY_LIST: Record<Category, string> = {
  PARTY: 'Party',
  WITNESS: 'Witness',
  COUNSEL: 'Counsel',
  COMPANY: 'Company',
  COURT: 'Court',
  OTHER: 'Unresolved',
};
export const CATEGORY_FORM: Record<Category, string> = { ...CATEGORY_LIST, OTHER: 'Other' };

// ——— Records ———

export interface Section {
  id: string;
  heading: string;
  items: string[];
}

export interface WitnessView {
  id: string;
  fullName: string;
  initials: string;
  role: string | null;
  organization: string | null;
  stance: Stance;
  disclosureStatus: DisclosureStatus;
  deposedOn: string | null;
  facts: number;
  evidence: number;
  testimony: number;
  contradictions: number;
  live?: boolean;
}

export interface SideView {
  statement: string;
  source: string;
  evidenceId: string | null;
}

export interface WitnessDetailView extends WitnessView {
  version: string | null;
  relationship: string | null;
  address: string | null;
  email: string | null;
  phone: string | null;
  contactSource: string | null;
  designations: DesignationName[];
  attorneyApproved: boolean;
  knowledge: Array<{
    id: string;
    subject: string;
    basis: KnowledgeBasis | null;
    basisText: string | null;
    evidence: Array<{ id: string; code: string }>;
    aiDrafted: boolean;
    confirmedByWitness: boolean;
    confirmedByAttorney: boolean;
  }>;
  counts: Array<{ id: string; number: number; title: string }>;
  factLinks: Array<{ id: string; code: string; statement: string; relation: LinkRelation; basis: KnowledgeBasis; factStatus: FactStatus }>;
  documents: Array<{ id: string; code: string; title: string; privilege: FoldedPrivilege; canAuthenticate: boolean }>;
  testimonyRecords: Array<{ id: string; statement: string; source: string; factId: string | null; factCode: string | null; evidence: Array<{ id: string; code: string }>; status: TestimonyRecordStatus }>;
  contradictionRecords: Array<{ id: string; code: string; a: SideView; b: SideView; whyConflict: string; status: ContradictionStatus }>;
  affidavits: Array<{ id: string; title: string; status: AffidavitStatus }>;
  expected: ExpectedView[];
  questions: QuestionView[];
  outline: Section[];
  interviewNotes: Section[];
  /** The parts the service held back from this reader. */
  withheld: { expected: boolean; interviews: boolean; questions: boolean };
}

export interface ExpectedView {
  id: string;
  subject: string;
  summary: string;
  source: string;
  status: TestimonyStatus;
  basis: string | null;
  sourceType: string | null;
  knowledgeType: KnowledgeBasis | null;
}

export interface QuestionView {
  id: string;
  ordinal: number;
  position: number | null;
  category: QuestionCategory;
  question: string;
  rationale: string | null;
  leading: boolean | null;
  aiDrafted: boolean;
  answer: string | null;
}

export interface PersonView {
  id: string;
  fullName: string;
  kind: PartyKind;
  category: Category | null;
  role: string | null;
  organization: string | null;
  partyRole: PartyRole | null;
  identity: Identity | null;
  witnessId: string | null;
  facts: number;
  evidence: number;
  partyOnly?: boolean;
}

export interface PersonDetailView extends PersonView {
  version: string | null;
  aliases: string[];
  email: string | null;
  phone: string | null;
  address: string | null;
  possibleDuplicateOf: { id: string; fullName: string } | null;
  verificationSource: string | null;
  notes: string | null;
  mentionedIn: Array<{ id: string; code: string; title: string }>;
}

export interface AffidavitView {
  id: string;
  title: string;
  witnessId: string | null;
  witnessName: string;
  status: AffidavitStatus;
  submittedAt: string | null;
  words: number;
  reviewedBy: string | null;
}

export interface AffidavitDetailView extends AffidavitView {
  reviewedAt: string | null;
  authorEmail: string;
  reviewNote: string | null;
  body: string[];
  signedName: string | null;
  signedPlace: string | null;
  signedAt: string | null;
  signedHash: string | null;
  signedClause: string | null;
}

// ——— Rules ———

function words(name: string): string[] {
  return name
    .replace(/^Hon\.\s+/, '')
    .split(/[\s,]+/)
    .filter((word) => /^\p{Lu}/u.test(word));
}

/** The first letters of the first two capitalised words, "Hon. " dropped; "?" when none. */
export function personInitials(name: string): string {
  const kept = words(name).slice(0, 2);
  return kept.length === 0 ? '?' : kept.map((word) => word[0]).join('').toUpperCase();
}

/** "<last word> <first word>" of the name before any comma. */
export function nameSortKey(name: string): string {
  const head = (name.split(',')[0] ?? '').trim().split(/\s+/).filter(Boolean);
  if (head.length === 0) return '';
  return `${head[head.length - 1]} ${head[0]}`.toLocaleLowerCase();
}

const KNOWN_BASES = new Set<string>(KnowledgeBasis.options);

/** A service basis: one of the five when it names one, else free text. */
export function foldBasis(basis: string | null | undefined): { basis: KnowledgeBasis | null; basisText: string | null } {
  const trimmed = (basis ?? '').trim();
  const upper = trimmed.toUpperCase();
  if (KNOWN_BASES.has(upper)) return { basis: upper as KnowledgeBasis, basisText: null };
  return { basis: null, basisText: trimmed || null };
}

export function foldPrivilege(privilege: string): FoldedPrivilege {
  switch (privilege) {
    case 'NON_PRIVILEGED':
      return 'NON_PRIVILEGED';
    case 'ATTORNEY_CLIENT':
    case 'COMMON_INTEREST':
      return 'PRIVILEGED';
    case 'ATTORNEY_WORK_PRODUCT':
      return 'WORK_PRODUCT';
    default:
      return 'POTENTIALLY_PRIVILEGED';
  }
}

/** Each source as "<label> p. <page> ¶ <paragraph>", absent parts left out; "—" for none. */
export function sourceText(sources: readonly SourceRef[]): string {
  if (sources.length === 0) return '—';
  return sources
    .map((source) => {
      const parts = [source.label];
      if (source.page !== null && source.page !== undefined) parts.push(`p. ${source.page}`);
      if (source.paragraph) parts.push(`¶ ${source.paragraph}`);
      return parts.join(' ');
    })
    .join('; ');
}

function side(value: { statement: string; sources: SourceRef[] }): SideView {
  return {
    statement: value.statement,
    source: sourceText(value.sources),
    evidenceId: value.sources.find((source) => source.kind === 'EVIDENCE')?.id ?? null,
  };
}

/** The notes as points: one per line, bullets dropped, blank lines left out. */
export function notePoints(notes: string | null | undefined): string[] {
  return (notes ?? '')
    .split(/\r?\n/)
    .map((line) => line.replace(/^\s*[-•*]\s*/, '').trim())
    .filter((line) => line !== '');
}

export function interviewSections(
  interviews: ReadonlyArray<{ id: string; occurredAt: string | null; interviewer: string | null; location: string | null; notes: string | null }>,
  formatDay: (value: string) => string,
): Section[] {
  return interviews.map((interview) => ({
    id: interview.id,
    heading: [interview.occurredAt ? formatDay(interview.occurredAt) : 'Undated', interview.interviewer, interview.location]
      .filter((part): part is string => Boolean(part))
      .join(' · '),
    items: notePoints(interview.notes),
  }));
}

const OFFENDING = /\b(will testify|will state|testified that|will confirm)\b/i;

/** The first sentence that promises testimony, or null when the wording is sound. */
export function offendingSentence(summary: string): string | null {
  const sentences = summary.split(/(?<=[.!?])\s+|\r?\n/);
  for (const sentence of sentences) {
    if (OFFENDING.test(sentence)) return sentence.trim();
  }
  return null;
}

export interface MovePlan {
  id: string;
  neighbourId: string;
  /** The new ordinals of the question and its neighbour, then their former ones. */
  ordinal: number;
  neighbourOrdinal: number;
  formerOrdinal: number;
  formerNeighbourOrdinal: number;
}

/** Where a question goes one place up (-1) or down (+1); null when it cannot move. */
export function planMove(questions: readonly QuestionView[], id: string, direction: -1 | 1, live: boolean): MovePlan | null {
  const ordered = [...questions].sort((a, b) => a.ordinal - b.ordinal);
  const at = ordered.findIndex((question) => question.id === id);
  if (at < 0) return null;
  const question = ordered[at]!;
  const neighbour = ordered[at + direction];
  if (!neighbour) return null;
  if (live && neighbour.category !== question.category) return null;
  const p = question.position ?? question.ordinal;
  const n = neighbour.position ?? neighbour.ordinal;
  const [ordinal, neighbourOrdinal] = p === n ? [n + direction, n] : [n, p];
  return { id: question.id, neighbourId: neighbour.id, ordinal, neighbourOrdinal, formerOrdinal: p, formerNeighbourOrdinal: n };
}

/** The next question's ordinal: one past the largest position (or place). */
export function nextOrdinal(questions: readonly QuestionView[]): number {
  return questions.reduce((most, question) => Math.max(most, question.position ?? question.ordinal), 0) + 1;
}

export interface Designation {
  stance: Stance;
  disclosureStatus: DisclosureStatus;
  designations: DesignationName[];
  attorneyApproved: boolean;
}

/** The designate body; the live service takes only its three stances. */
export function designationBody(value: Designation, live: boolean): DesignationBody {
  const body: DesignationBody = {
    disclosureStatus: value.disclosureStatus,
    designations: [...value.designations],
    attorneyApproved: value.attorneyApproved,
  };
  if (!live || LIVE_STANCES.includes(value.stance)) body.stance = value.stance;
  return body;
}

/** The designations in the form's order: the standard six, then the witness's others. */
export function orderedDesignations(chosen: readonly DesignationName[], others: readonly DesignationName[]): DesignationName[] {
  const all = [...STANDARD_DESIGNATIONS, ...others.filter((name) => !(STANDARD_DESIGNATIONS as readonly string[]).includes(name))];
  return all.filter((name) => chosen.includes(name));
}

/** A client-made id: the prefix, the time in base 36 and four random base-36 characters. */
export function clientId(prefix: 'w-' | 'q-' | 'x-' | 'p-'): string {
  let tail = '';
  for (let at = 0; at < 4; at += 1) tail += Math.floor(Math.random() * 36).toString(36);
  return `${prefix}${Date.now().toString(36)}${tail}`;
}

export function reviewable(status: AffidavitStatus): boolean {
  return status !== 'DRAFT' && status !== 'SIGNED';
}

export function toResolve(rows: readonly PersonView[]): number {
  return rows.filter((row) => row.identity === 'POSSIBLE_DUPLICATE' || row.identity === 'INITIALS_ONLY').length;
}

export function roleLine(role: string | null | undefined, organization: string | null | undefined): string | null {
  const parts = [role, organization].filter((part): part is string => Boolean(part));
  return parts.length > 0 ? parts.join(' · ') : null;
}

/** "ab12…yz89" for a hash; short ones as they are. */
export function fingerprint(hash: string): string {
  return hash.length <= 8 ? hash : `${hash.slice(0, 4)}…${hash.slice(-4)}`;
}

// ——— Mapping the service's answers ———

export function mapWitness(row: WitnessRow): WitnessView {
  return {
    id: row.id,
    fullName: row.fullName,
    initials: row.initials || personInitials(row.fullName),
    role: row.role,
    organization: row.organization,
    stance: row.stance,
    disclosureStatus: row.disclosureStatus,
    deposedOn: null,
    facts: row.facts,
    evidence: row.evidence,
    testimony: 0,
    contradictions: row.contradictions,
    live: true,
  };
}

export function mapWitnessDetail(row: WitnessDetail, formatDay: (value: string) => string): WitnessDetailView {
  return {
    ...mapWitness({ ...row, contradictions: row.contradictions.length }),
    version: row.version,
    relationship: row.relationship,
    address: row.address,
    email: row.email,
    phone: row.phone,
    contactSource: row.contactSource,
    designations: [...row.designations],
    attorneyApproved: row.attorneyApproved,
    knowledge: row.knowledge.map((item) => ({
      id: item.id,
      subject: item.subject,
      ...foldBasis(item.basis),
      evidence: item.evidence.map((link) => ({ id: link.id, code: link.code })),
      aiDrafted: item.aiDrafted,
      confirmedByWitness: item.confirmedByWitness,
      confirmedByAttorney: item.confirmedByAttorney,
    })),
    counts: row.counts.map((count) => ({ id: String(count.number), number: count.number, title: count.title })),
    factLinks: row.factLinks.map((link) => ({ ...link })),
    documents: row.documents.map((doc) => ({ id: doc.id, code: doc.code, title: doc.title, privilege: foldPrivilege(doc.privilege), canAuthenticate: doc.canAuthenticate })),
    testimonyRecords: [],
    contradictionRecords: row.contradictions.map((record) => ({
      id: record.id,
      code: record.code,
      a: side(record.a),
      b: side(record.b),
      whyConflict: record.whyConflict,
      status: record.status,
    })),
    affidavits: row.affidavits.map((statement) => ({ id: statement.id, title: statement.title, status: statement.status })),
    expected: (row.expectedTestimony ?? []).map((item) => ({
      id: item.id,
      subject: item.subject,
      summary: item.summary,
      source: `${item.basis} · ${item.sourceType}`,
      status: item.status,
      basis: item.basis,
      sourceType: item.sourceType,
      knowledgeType: item.knowledgeType,
    })),
    questions: (row.questions ?? []).map((question, at) => ({
      id: question.id,
      ordinal: at + 1,
      position: question.ordinal,
      category: (question.category in QUESTION_CATEGORIES ? question.category : 'FOLLOW_UP') as QuestionCategory,
      question: question.question,
      rationale: question.rationale,
      leading: question.leading,
      aiDrafted: question.aiDrafted,
      answer: question.answer,
    })),
    outline: [],
    interviewNotes: interviewSections(row.interviews ?? [], formatDay),
    withheld: { expected: row.expectedTestimony === null, interviews: row.interviews === null, questions: row.questions === null },
  };
}

function partyRoleOf(roles: readonly PartyRole[]): PartyRole | null {
  return roles.find((role) => role !== 'NON_PARTY') ?? roles[0] ?? null;
}

function personRow(row: PeopleList['items'][number], parties: PeopleList['parties'], witnessIds: ReadonlySet<string> | null): PersonView {
  const partyRole = partyRoleOf(row.partyRoles);
  const party = parties.find((entry) => entry.personId === row.id);
  return {
    id: row.id,
    fullName: row.fullName,
    kind: party?.kind === 'ENTITY' ? 'ENTITY' : 'INDIVIDUAL',
    category: partyRole && partyRole !== 'NON_PARTY' ? 'PARTY' : null,
    role: row.role,
    organization: row.organization,
    partyRole,
    identity: row.identity === 'VERIFIED' ? 'RESOLVED' : row.identity,
    witnessId: witnessIds?.has(row.id) ? row.id : null,
    facts: row.facts,
    evidence: row.evidence,
  };
}

export const PARTY_PREFIX = 'party:';

/** The service's people, then each party it lists without a person record. */
export function mapPeople(answer: PeopleList, witnessIds: ReadonlySet<string> | null): ListOf<PersonView> {
  const items = answer.items.map((row) => personRow(row, answer.parties, witnessIds));
  for (const party of answer.parties) {
    if (party.personId) continue;
    items.push({
      id: `${PARTY_PREFIX}${party.id}`,
      fullName: party.name,
      kind: party.kind,
      category: 'PARTY',
      role: PARTY_ROLES[party.role],
      organization: null,
      partyRole: party.role,
      identity: null,
      witnessId: null,
      facts: 0,
      evidence: 0,
      partyOnly: true,
    });
  }
  return { items, total: items.length };
}

/** A party-only row as a detail: nothing beyond what the list says. */
export function partyDetail(row: PersonView): PersonDetailView {
  return { ...row, version: null, aliases: [], email: null, phone: null, address: null, possibleDuplicateOf: null, verificationSource: null, notes: null, mentionedIn: [] };
}

export function mapPersonDetail(row: PersonDetail, parties: PeopleList['parties'], witnessIds: ReadonlySet<string> | null): PersonDetailView {
  return {
    ...personRow(row, parties, witnessIds),
    version: row.version,
    aliases: [...row.aliases],
    email: row.email,
    phone: row.phone,
    address: row.address,
    possibleDuplicateOf: null,
    verificationSource: row.verificationSource,
    notes: row.notes,
    mentionedIn: row.mentionedIn.map((doc) => ({ ...doc })),
  };
}
