// The people of the sample case, Harlow Foods v. Brightline Logistics: 23 witness records (the
// claims' seven in full, sixteen more in outline), the people register (every witness plus 18
// others: parties, counsel, companies, a court; two still to resolve) and three witness
// statements. Reads answer the areas' own records; writes change the tables in place.
import type {
  AffidavitReviewBody,
  Designation,
  DesignationBody,
  ExpectedTestimonyBody,
  KnowledgeBasis,
  PartyKind,
  PartyRole,
  QuestionCategory,
  Stance,
  TestimonyStatus,
} from '../../service/contract';
import { QUESTION_CATEGORIES } from '../../service/contract/labels';
import { SAMPLE_CAST, type CastMember } from '../../shared/sample/cast';
import { conflict, defineSampleTable, findRow, isSampleCase, notFoundError, removeRow, sampleMe, sampleTable } from '../../shared/sample';
import {
  personInitials,
  type AffidavitDetailView,
  type AffidavitView,
  type Category,
  type ExpectedView,
  type Identity,
  type ListOf,
  type PersonDetailView,
  type PersonView,
  type QuestionView,
  type Section,
  type WitnessDetailView,
  type WitnessView,
} from './records';

export interface PeopleTables {
  witnesses: WitnessDetailView[];
  people: PersonDetailView[];
  affidavits: AffidavitDetailView[];
}

declare module '../../shared/sample/registry' {
  interface SampleTables {
    people: PeopleTables;
  }
}

export const SIGNED_FINAL = 'The witness has signed this statement. It is final.';
export const NOT_SUBMITTED = 'This statement has not been submitted yet.';

// ——— The data at load ———

const COUNT_TITLES: Record<number, string> = { 1: 'Breach of contract', 2: 'Negligence', 3: 'Breach of bailment' };
const FACT_TEXT: Record<number, string> = {
  1: 'Harlow and Brightline signed the Master Logistics Services Agreement.',
  5: 'Harlow paid every Brightline invoice for 2024.',
  6: 'Harlow tendered a full load of dairy on July 18, 2024.',
  7: 'The reefer unit on trailer 2291 stopped cooling at 02:10 on July 19.',
  8: 'The driver was told of the alarm by dispatch at 02:40.',
  9: 'The trailer temperature stayed above 50 °F for six hours.',
  10: 'Brightline first told Harlow of the failure after delivery.',
  11: 'The load was inspected and found spoiled on arrival.',
  12: 'The spoiled goods were invoiced at $184,220.00.',
  14: 'Two customers cancelled standing orders after the loss.',
  15: 'Harlow sent a notice of breach on August 9, 2024.',
  17: 'Brightline owes a duty of reasonable care to shippers of perishables.',
  18: 'The reefer unit had no recorded service in the prior twelve months.',
  19: 'The night dispatcher left a voicemail about the alarm.',
  20: 'The driver says the unit passed its pre-trip check.',
  21: 'Brightline’s account manager promised around-the-clock monitoring.',
  22: 'The load left Dock 4 in good order at 18:30 on July 18.',
  23: 'Brightline had exclusive possession of the load in transit.',
  26: 'The unit’s compressor failure is consistent with missed service.',
  28: 'Harlow’s damages summary totals $248,900.00.',
};
const FACT_STATUS: Record<number, WitnessDetailView['factLinks'][number]['factStatus']> = {
  1: 'ADMITTED', 5: 'CORROBORATED', 6: 'CORROBORATED', 7: 'CORROBORATED', 8: 'DISPUTED', 9: 'CORROBORATED',
  10: 'ALLEGED', 11: 'CORROBORATED', 12: 'ALLEGED', 14: 'ALLEGED', 15: 'ADMITTED', 17: 'ALLEGED',
  18: 'UNRESOLVED', 19: 'CORROBORATED', 20: 'DISPUTED', 21: 'ALLEGED', 22: 'CORROBORATED', 23: 'ADMITTED',
  26: 'ALLEGED', 28: 'ALLEGED',
};
const DOCS: Record<number, [title: string, privilege: WitnessDetailView['documents'][number]['privilege']]> = {
  1: ['Master Logistics Services Agreement', 'NON_PRIVILEGED'],
  2: ['Schedule B rate card', 'NON_PRIVILEGED'],
  3: ['Cold chain temperature log, July 2024', 'NON_PRIVILEGED'],
  4: ['Email: reefer unit failure at Dock 4', 'NON_PRIVILEGED'],
  5: ['Spoilage inspection report', 'NON_PRIVILEGED'],
  6: ['Invoice 44817 for spoiled inventory', 'NON_PRIVILEGED'],
  7: ['Photographs of trailer 2291', 'NON_PRIVILEGED'],
  8: ['Notice of breach letter', 'NON_PRIVILEGED'],
  10: ['Internal memo on claim value', 'WORK_PRODUCT'],
  11: ['Email to outside counsel about the claim', 'PRIVILEGED'],
  12: ['Voicemail from the night dispatcher', 'NON_PRIVILEGED'],
  15: ['Customer cancellation notices', 'NON_PRIVILEGED'],
  16: ['Warehouse receiving records', 'NON_PRIVILEGED'],
};
const code = (n: number) => `HFI-${String(n).padStart(4, '0')}`;
const evidenceId = (n: number) => code(n).toLowerCase();
const ref = (n: number) => ({ id: evidenceId(n), code: code(n) });

type FactSeed = [fact: number, relation: 'SUPPORTS' | 'CONTRADICTS', basis: KnowledgeBasis];
type KnowSeed = [subject: string, basis: KnowledgeBasis, evidence: number[], ai: boolean, byWitness: boolean, byAttorney: boolean];
type ExpectSeed = [subject: string, summary: string, source: string, status: TestimonyStatus];
type QuestionSeed = [category: QuestionCategory, question: string, rationale: string | null, leading: boolean | null, answer?: string];

interface FullSeed {
  id: string;
  deposedOn: string | null;
  disclosure: WitnessDetailView['disclosureStatus'];
  relationship: string;
  email: string;
  phone: string;
  address: string | null;
  contactSource: string;
  designations: Designation[];
  approved: boolean;
  counts: number[];
  facts: FactSeed[];
  docs: Array<[n: number, authenticate: boolean]>;
  knowledge: KnowSeed[];
  expected: ExpectSeed[];
  questions: QuestionSeed[];
  outline: Section[];
  interview: Section[];
}

const FULL: readonly FullSeed[] = [
  {
    id: 'person-marcus-hale', deposedOn: null, disclosure: 'BOTH', relationship: 'Client employee',
    email: 'mhale@harlowfoods.example', phone: '+1 312 555 0140', address: '1200 Harlow Way, Chicago, IL 60607',
    contactSource: 'Client intake form', designations: ['Party witness', 'Fact witness', 'Custodian'], approved: true,
    counts: [1, 2], facts: [[1, 'SUPPORTS', 'DIRECT'], [10, 'SUPPORTS', 'DIRECT'], [14, 'SUPPORTS', 'SECONDHAND'], [15, 'SUPPORTS', 'DIRECT'], [21, 'SUPPORTS', 'DIRECT']],
    docs: [[1, true], [2, true], [8, true], [15, true], [11, false]],
    knowledge: [
      ['Negotiation and signing of the services agreement', 'DIRECT', [1, 2], false, true, true],
      ['Brightline’s promise of around-the-clock monitoring', 'DIRECT', [], false, true, false],
      ['Customer cancellations after the loss', 'SECONDHAND', [15], true, false, false],
    ],
    expected: [
      ['Agreement negotiation', 'Marcus Hale may have information concerning the negotiation of the services agreement and Schedule B.', 'Interview, October 1, notes p. 2', 'ATTORNEY_APPROVED'],
      ['Notice of the failure', 'Marcus Hale may have information concerning when Harlow first learned of the reefer failure.', 'HFI-0004', 'AI_DRAFT_UNCONFIRMED'],
    ],
    questions: [
      ['BACKGROUND', 'Describe your role at Harlow Foods.', 'Foundation for his knowledge of the agreement.', false],
      ['TRANSACTIONS', 'Who negotiated Schedule B for Harlow?', null, false, 'I did, with Dana Whitfield.'],
      ['COMMUNICATIONS', 'When did Brightline first tell you about the failure?', 'Notice is an element of Count I.', false],
    ],
    outline: [{ id: 'sec-1', heading: 'The agreement', items: ['Who negotiated it', 'The temperature covenant'] }],
    interview: [{ id: 'int-1', heading: 'October 1, 2024 · A. Brandt · Harlow offices', items: ['Signed the agreement himself', 'Recalls the monitoring promise at the January meeting'] }],
  },
  {
    id: 'person-priya-anand', deposedOn: null, disclosure: 'POTENTIAL_TRIAL_WITNESS', relationship: 'Client employee',
    email: 'panand@harlowfoods.example', phone: '+1 312 555 0163', address: null,
    contactSource: 'Client intake form', designations: ['Fact witness', 'Custodian'], approved: true,
    counts: [1, 3], facts: [[6, 'SUPPORTS', 'DIRECT'], [7, 'SUPPORTS', 'DOCUMENT_SUPPORTED'], [11, 'SUPPORTS', 'DIRECT'], [22, 'SUPPORTS', 'DIRECT']],
    docs: [[3, true], [4, true], [5, true], [7, true], [12, false], [16, true]],
    knowledge: [
      ['Condition of the load at Dock 4', 'DIRECT', [16], false, true, true],
      ['The temperature log and its export', 'DOCUMENT_SUPPORTED', [3], false, true, false],
    ],
    expected: [
      ['Condition on loading', 'Priya Anand may have information concerning the inspection of the load before it left Dock 4.', 'HFI-0016', 'WITNESS_CONFIRMED'],
      ['Spoilage inspection', 'Priya Anand will testify that the load was spoiled on arrival.', 'HFI-0005', 'AI_DRAFT_UNCONFIRMED'],
    ],
    questions: [
      ['FOUNDATION', 'How is the temperature log exported?', 'Authentication of HFI-0003.', false],
      ['PERSONAL_KNOWLEDGE', 'What did you see when the trailer was opened?', null, false],
    ],
    outline: [],
    interview: [],
  },
  {
    id: 'person-lena-ortiz', deposedOn: null, disclosure: 'DISCOVERABLE_INFORMATION_ONLY', relationship: 'Client employee',
    email: 'lortiz@harlowfoods.example', phone: '+1 312 555 0177', address: null,
    contactSource: 'Client intake form', designations: ['Custodian'], approved: false,
    counts: [1, 3], facts: [[5, 'SUPPORTS', 'DOCUMENT_SUPPORTED'], [12, 'SUPPORTS', 'DOCUMENT_SUPPORTED'], [28, 'SUPPORTS', 'DOCUMENT_SUPPORTED']],
    docs: [[6, true], [10, false]],
    knowledge: [['Invoices, payments and the damages summary', 'DOCUMENT_SUPPORTED', [6], false, false, false]],
    expected: [['Invoice value', 'Lena Ortiz may have information concerning the invoice value of the spoiled goods.', 'HFI-0006', 'AI_DRAFT_UNCONFIRMED']],
    questions: [['DAMAGES', 'How was the damages total computed?', null, false]],
    outline: [],
    interview: [],
  },
  {
    id: 'person-dana-whitfield', deposedOn: '2024-11-04', disclosure: 'POTENTIAL_TRIAL_WITNESS', relationship: 'Counterparty employee',
    email: 'dwhitfield@brightline.example', phone: '+1 773 555 0102', address: null,
    contactSource: 'Brightline initial disclosures', designations: ['Adverse', 'Possible impeachment'], approved: false,
    counts: [2], facts: [[21, 'CONTRADICTS', 'DIRECT']],
    docs: [[2, true]],
    knowledge: [['Sales promises made to Harlow', 'DIRECT', [], false, false, false]],
    expected: [],
    questions: [
      ['CROSS_EXAMINATION', 'You told Mr. Hale the trailers were monitored around the clock, didn’t you?', 'Locks in the representation.', true],
      ['CROSS_EXAMINATION', 'Brightline had no overnight monitoring in July 2024, correct?', null, true],
    ],
    outline: [],
    interview: [],
  },
  {
    id: 'person-tomas-reyes', deposedOn: null, disclosure: 'NOT_EVALUATED', relationship: 'Neutral third party',
    email: 'treyes@brightline.example', phone: '+1 773 555 0119', address: null,
    contactSource: 'Voicemail (HFI-0012)', designations: ['Fact witness'], approved: false,
    counts: [1, 2], facts: [[8, 'SUPPORTS', 'DIRECT'], [19, 'SUPPORTS', 'DIRECT']],
    docs: [[12, true]],
    knowledge: [['The overnight alarm and the voicemail', 'DIRECT', [12], true, false, false]],
    expected: [],
    questions: [],
    outline: [],
    interview: [{ id: 'int-2', heading: 'October 2, 2024 · A. Brandt · Telephone', items: ['Says he called the driver at 02:40'] }],
  },
  {
    id: 'person-greg-novak', deposedOn: null, disclosure: 'NOT_EVALUATED', relationship: 'Counterparty employee',
    email: 'gnovak@brightline.example', phone: '+1 773 555 0131', address: null,
    contactSource: 'Brightline initial disclosures', designations: ['Fact witness'], approved: false,
    counts: [2, 3], facts: [[8, 'CONTRADICTS', 'DIRECT'], [20, 'CONTRADICTS', 'DIRECT'], [23, 'SUPPORTS', 'DIRECT']],
    docs: [[7, false]],
    knowledge: [['The pre-trip check and the night of July 18', 'DIRECT', [], false, false, false]],
    expected: [],
    questions: [],
    outline: [],
    interview: [{ id: 'int-3', heading: 'October 8, 2024 · A. Brandt · Brightline depot', items: ['Nobody contacted him until he reached the dock'] }],
  },
  {
    id: 'person-alan-cho', deposedOn: null, disclosure: 'BOTH', relationship: 'Retained expert',
    email: 'alan@chothermal.example', phone: '+1 414 555 0188', address: '90 Lakeshore Dr, Milwaukee, WI 53202',
    contactSource: 'Engagement letter', designations: ['Expert'], approved: true,
    counts: [1, 2], facts: [[9, 'SUPPORTS', 'INFERENCE'], [17, 'SUPPORTS', 'INFERENCE'], [18, 'SUPPORTS', 'INFERENCE'], [26, 'SUPPORTS', 'INFERENCE']],
    docs: [[3, false], [7, false]],
    knowledge: [['Refrigeration failure analysis', 'INFERENCE', [3, 7], false, true, true]],
    expected: [['Cause of the failure', 'Dr. Cho may have information concerning the cause of the compressor failure.', 'Engagement letter', 'ATTORNEY_APPROVED']],
    questions: [],
    outline: [],
    interview: [],
  },
];

type ShortSeed = [fullName: string, role: string, organization: string, stance: Stance, fact: number | null];
const OTHERS: readonly ShortSeed[] = [
  ['Ruth Castellano', 'Chief executive officer', 'Brightline Logistics, LLC', 'ADVERSE', null],
  ['Owen Park', 'Fleet maintenance supervisor', 'Brightline Logistics, LLC', 'ADVERSE', 18],
  ['Sofia Brennan', 'Dock 4 shift lead', 'Harlow Foods, Inc.', 'CLIENT', 22],
  ['Jamal Idris', 'Receiving clerk', 'Harlow Foods, Inc.', 'CLIENT', 6],
  ['Hannah Lutz', 'Customer account director', 'Fresh Basket Markets', 'NEUTRAL', 14],
  ['Victor Amari', 'Purchasing manager', 'Northside Grocers', 'NEUTRAL', 14],
  ['Elaine Foster', 'Claims adjuster', 'Midlake Insurance Co.', 'NEUTRAL', null],
  ['Kevin Moss', 'Reefer technician', 'ThermoServ Repair', 'NEUTRAL', 26],
  ['Carla Diaz', 'Dispatcher, day shift', 'Brightline Logistics, LLC', 'NEUTRAL', null],
  ['Peter Vance', 'Chief financial officer', 'Harlow Foods, Inc.', 'CLIENT', 28],
  ['Naomi Kerr', 'Quality auditor', 'SafeChain Audits', 'FAVORABLE', 11],
  ['Luis Ferrer', 'Yard manager', 'Brightline Logistics, LLC', 'ADVERSE', 23],
  ['Grace Whitman', 'Paralegal', 'Brightline Logistics, LLC', 'NEUTRAL', null],
  ['Ben Okafor', 'Sales representative', 'Brightline Logistics, LLC', 'ADVERSE', 21],
  ['Irene Novak', 'Safety coordinator', 'Brightline Logistics, LLC', 'NEUTRAL', null],
  ['Dr. Mira Shah', 'Food safety consultant', 'Shah Food Science', 'EXPERT', 11],
];

function sectionsCopy(sections: readonly Section[]): Section[] {
  return sections.map((section) => ({ ...section, items: [...section.items] }));
}

function fullWitness(cast: CastMember, seed: FullSeed, at: number): WitnessDetailView {
  const factLinks = seed.facts.map(([fact, relation, basis]) => ({
    id: `fact-${fact}`, code: `F-${fact}`, statement: FACT_TEXT[fact] ?? '', relation, basis, factStatus: FACT_STATUS[fact] ?? 'ALLEGED',
  }));
  const documents = seed.docs.map(([n, canAuthenticate]) => ({ id: evidenceId(n), code: code(n), title: DOCS[n]![0], privilege: DOCS[n]![1], canAuthenticate }));
  const contradictionRecords: WitnessDetailView['contradictionRecords'] =
    cast.id === 'person-tomas-reyes' || cast.id === 'person-greg-novak'
      ? [{
          id: 'contra-1', code: 'C-1',
          a: { statement: 'Dispatch called the driver about the alarm at 02:40.', source: 'HFI-0012 · Voicemail, 02:41', evidenceId: 'hfi-0012' },
          b: { statement: 'Nobody contacted me about the unit until I reached the dock.', source: 'Greg Novak · Interview, October 8', evidenceId: null },
          whyConflict: 'Both cannot be true: either the driver was told at 02:40 or he first learned of the failure at delivery.',
          status: 'OPEN',
        }]
      : [];
  const testimonyRecords: WitnessDetailView['testimonyRecords'] = seed.facts.slice(0, 2).map(([fact, relation], n) => ({
    id: `t-${at + 1}-${n + 1}`,
    statement: FACT_TEXT[fact] ?? '',
    source: `Interview notes p. ${n + 2}`,
    factId: `fact-${fact}`,
    factCode: `F-${fact}`,
    evidence: seed.docs.slice(0, 1).map(([doc]) => ref(doc)),
    status: relation === 'CONTRADICTS' ? 'CONTRADICTED' : FACT_STATUS[fact] === 'DISPUTED' ? 'DISPUTED' : 'CONSISTENT',
  }));
  return {
    id: cast.id, fullName: cast.fullName, initials: personInitials(cast.fullName), role: cast.role, organization: cast.organization,
    stance: cast.stance, disclosureStatus: seed.disclosure, deposedOn: seed.deposedOn,
    facts: factLinks.length, evidence: documents.length, testimony: testimonyRecords.length, contradictions: contradictionRecords.length,
    version: '1', relationship: seed.relationship, address: seed.address, email: seed.email, phone: seed.phone,
    contactSource: seed.contactSource, designations: [...seed.designations], attorneyApproved: seed.approved,
    knowledge: seed.knowledge.map(([subject, basis, evidence, aiDrafted, confirmedByWitness, confirmedByAttorney], n) => ({
      id: `k-${at + 1}-${n + 1}`, subject, basis, basisText: null, evidence: evidence.map(ref), aiDrafted, confirmedByWitness, confirmedByAttorney,
    })),
    counts: seed.counts.map((number) => ({ id: String(number), number, title: COUNT_TITLES[number]! })),
    factLinks, documents, testimonyRecords, contradictionRecords,
    affidavits: [],
    expected: seed.expected.map(([subject, summary, source, status], n) => ({
      id: `x-${at + 1}-${n + 1}`, subject, summary, source, status, basis: source, sourceType: null, knowledgeType: null,
    })),
    questions: seed.questions.map(([category, question, rationale, leading, answer], n) => ({
      id: `q-${at + 1}-${n + 1}`, ordinal: n + 1, position: n + 1, category, question, rationale, leading, aiDrafted: false, answer: answer ?? null,
    })),
    outline: sectionsCopy(seed.outline),
    interviewNotes: sectionsCopy(seed.interview),
    withheld: { expected: false, interviews: false, questions: false },
  };
}

function idOf(name: string): string {
  return `person-${name.toLowerCase().replace(/^dr\.\s+/, '').replace(/[^a-z]+/g, '-').replace(/^-|-$/g, '')}`;
}

function shortWitness([fullName, role, organization, stance, fact]: ShortSeed): WitnessDetailView {
  const factLinks = fact
    ? [{ id: `fact-${fact}`, code: `F-${fact}`, statement: FACT_TEXT[fact] ?? '', relation: 'SUPPORTS' as const, basis: 'DIRECT' as const, factStatus: FACT_STATUS[fact] ?? 'ALLEGED' }]
    : [];
  return {
    id: idOf(fullName), fullName, initials: personInitials(fullName), role, organization, stance,
    disclosureStatus: 'NOT_EVALUATED', deposedOn: null, facts: factLinks.length, evidence: 0, testimony: 0, contradictions: 0,
    version: '1', relationship: null, address: null, email: null, phone: null, contactSource: null,
    designations: stance === 'EXPERT' ? ['Expert'] : [], attorneyApproved: false,
    knowledge: [], counts: [], factLinks, documents: [], testimonyRecords: [], contradictionRecords: [], affidavits: [],
    expected: [], questions: [], outline: [], interviewNotes: [],
    withheld: { expected: false, interviews: false, questions: false },
  };
}

function witnesses(): WitnessDetailView[] {
  const full = FULL.map((seed, at) => fullWitness(SAMPLE_CAST.find((member) => member.id === seed.id)!, seed, at));
  const rest = OTHERS.map((seed) => shortWitness(seed));
  const castIds = new Set(full.map((row) => row.id));
  // Ruth Castellano is in the cast under her own id; keep it so links from elsewhere hold.
  for (const row of rest) {
    const cast = SAMPLE_CAST.find((member) => member.fullName === row.fullName && !castIds.has(member.id));
    if (cast) row.id = cast.id;
  }
  return [...full, ...rest];
}

type PersonSeed = [fullName: string, kind: PartyKind, category: Category, role: string | null, organization: string | null, partyRole: PartyRole | null, identity: Identity];
const REGISTER: readonly PersonSeed[] = [
  ['Harlow Foods, Inc.', 'ENTITY', 'PARTY', 'Plaintiff', null, 'PLAINTIFF', 'RESOLVED'],
  ['Brightline Logistics, LLC', 'ENTITY', 'PARTY', 'Defendant', null, 'DEFENDANT', 'RESOLVED'],
  ['Avery Brandt', 'INDIVIDUAL', 'COUNSEL', 'Lead counsel for Harlow', 'Brandt & Cole LLP', null, 'RESOLVED'],
  ['Morgan Cole', 'INDIVIDUAL', 'COUNSEL', 'Partner', 'Brandt & Cole LLP', null, 'RESOLVED'],
  ['Julian Pryce', 'INDIVIDUAL', 'COUNSEL', 'Counsel for Brightline', 'Pryce Whitney LLP', null, 'RESOLVED'],
  ['Leah Whitney', 'INDIVIDUAL', 'COUNSEL', 'Associate', 'Pryce Whitney LLP', null, 'RESOLVED'],
  ['United States District Court for the Northern District of Illinois', 'ENTITY', 'COURT', 'Court', null, null, 'RESOLVED'],
  ['Hon. Patricia Lindqvist', 'INDIVIDUAL', 'COURT', 'Presiding judge', 'N.D. Ill.', null, 'RESOLVED'],
  ['Midlake Insurance Co.', 'ENTITY', 'COMPANY', 'Harlow’s cargo insurer', null, 'NON_PARTY', 'RESOLVED'],
  ['ThermoServ Repair', 'ENTITY', 'COMPANY', 'Reefer service vendor', null, 'NON_PARTY', 'UNVERIFIED'],
  ['Fresh Basket Markets', 'ENTITY', 'COMPANY', 'Harlow customer', null, null, 'RESOLVED'],
  ['Northside Grocers', 'ENTITY', 'COMPANY', 'Harlow customer', null, null, 'RESOLVED'],
  ['Cho Thermal Consulting', 'ENTITY', 'COMPANY', 'Expert’s firm', null, null, 'RESOLVED'],
  ['SafeChain Audits', 'ENTITY', 'COMPANY', 'Cold chain auditor', null, null, 'UNVERIFIED'],
  ['Dana Whitfeld', 'INDIVIDUAL', 'WITNESS', 'Account manager', 'Brightline Logistics, LLC', null, 'POSSIBLE_DUPLICATE'],
  ['J. K.', 'INDIVIDUAL', 'OTHER', 'Signed the July 19 delivery receipt', 'Brightline Logistics, LLC', null, 'INITIALS_ONLY'],
  ['Rosa Marquez', 'INDIVIDUAL', 'OTHER', 'Harlow customer service', 'Harlow Foods, Inc.', null, 'UNVERIFIED'],
  ['Ian Thorne', 'INDIVIDUAL', 'OTHER', 'Former Brightline driver', null, null, 'UNVERIFIED'],
];

function witnessPerson(row: WitnessDetailView): PersonDetailView {
  return {
    id: row.id, fullName: row.fullName, kind: 'INDIVIDUAL', category: 'WITNESS', role: row.role, organization: row.organization,
    partyRole: null, identity: 'RESOLVED', witnessId: row.id, facts: row.facts, evidence: row.documents.length,
    version: '1', aliases: [], email: row.email, phone: row.phone, address: row.address, possibleDuplicateOf: null,
    verificationSource: row.contactSource, notes: null,
    mentionedIn: row.documents.slice(0, 4).map((doc) => ({ id: doc.id, code: doc.code, title: doc.title })),
  };
}

function people(rows: readonly WitnessDetailView[]): PersonDetailView[] {
  const listed = rows.map(witnessPerson);
  const others = REGISTER.map(([fullName, kind, category, role, organization, partyRole, identity], at): PersonDetailView => ({
    id: `p-${at + 1}`, fullName, kind, category, role, organization, partyRole, identity, witnessId: null,
    facts: at < 2 ? 12 : 0, evidence: at < 2 ? 20 : 0,
    version: '1', aliases: [], email: null, phone: null, address: null, possibleDuplicateOf: null,
    verificationSource: identity === 'RESOLVED' ? 'Complaint caption' : null, notes: null,
    mentionedIn: identity === 'POSSIBLE_DUPLICATE' ? [{ id: evidenceId(4), code: code(4), title: DOCS[4]![0] }] : [],
  }));
  // The client appears in the register only as a party of the case, with no record of its own.
  const client = others[0]!;
  Object.assign(client, { id: 'party:harlow-foods', identity: null, partyOnly: true, facts: 0, evidence: 0, verificationSource: null, version: null });
  const duplicate = others.find((row) => row.identity === 'POSSIBLE_DUPLICATE')!;
  duplicate.possibleDuplicateOf = { id: 'person-dana-whitfield', fullName: 'Dana Whitfield' };
  duplicate.aliases = ['D. Whitfeld'];
  return [...listed, ...others];
}

const CLAUSE = 'I declare under penalty of perjury that the foregoing is true and correct.';

function affidavits(): AffidavitDetailView[] {
  const base = { authorEmail: '', reviewedBy: null, reviewedAt: null, reviewNote: null, signedName: null, signedPlace: null, signedAt: null, signedHash: null, signedClause: null };
  const body = (paragraphs: string[]) => ({ body: paragraphs, words: paragraphs.join(' ').split(/\s+/).filter(Boolean).length });
  return [
    {
      ...base, id: 'aff-1', title: 'Statement of Priya Anand', witnessId: 'person-priya-anand', witnessName: 'Priya Anand',
      status: 'SUBMITTED', submittedAt: '2024-10-21T15:20:00.000Z', authorEmail: 'panand@harlowfoods.example',
      ...body([
        'I am the quality assurance manager of Harlow Foods, Inc. and have held that role since 2019.',
        'On July 18, 2024 I inspected the dairy load at Dock 4 before it was loaded onto trailer 2291. The product was at 36 °F.',
        'On July 22, 2024 I inspected the load on its return and found it spoiled and unfit for sale.',
      ]),
    },
    {
      ...base, id: 'aff-2', title: 'Statement of Marcus Hale', witnessId: 'person-marcus-hale', witnessName: 'Marcus Hale',
      status: 'SIGNED', submittedAt: '2024-10-10T12:00:00.000Z', authorEmail: 'mhale@harlowfoods.example',
      reviewedBy: sampleMe.name, reviewedAt: '2024-10-12T09:30:00.000Z',
      signedName: 'Marcus Hale', signedPlace: 'Chicago, Illinois', signedAt: '2024-10-14T16:05:00.000Z',
      signedHash: '9f3c2a71b0d4e8c6a1f5b7d9e2c4a6b8d0f1e3c5a7b9d1f3e5c7a9b1d3f5e7a9c2', signedClause: CLAUSE,
      ...body([
        'I am the director of operations of Harlow Foods, Inc.',
        'I negotiated and signed the Master Logistics Services Agreement with Brightline Logistics, LLC on February 14, 2023.',
        'Brightline first told me of the reefer failure on July 19, 2024, after the load had been delivered.',
      ]),
    },
    {
      ...base, id: 'aff-3', title: 'Statement of Lena Ortiz', witnessId: 'person-lena-ortiz', witnessName: 'Lena Ortiz',
      status: 'UNDER_REVIEW', submittedAt: '2024-10-24T10:45:00.000Z', authorEmail: 'lortiz@harlowfoods.example',
      reviewedBy: sampleMe.name, reviewedAt: '2024-10-25T08:00:00.000Z',
      ...body([
        'I am the controller of Harlow Foods, Inc.',
        'Invoice 44817 records the value of the spoiled goods at $184,220.00.',
      ]),
    },
  ];
}

defineSampleTable('people', () => {
  const rows = witnesses();
  const tables: PeopleTables = { witnesses: rows, people: people(rows), affidavits: affidavits() };
  for (const statement of tables.affidavits) {
    const witness = rows.find((row) => row.id === statement.witnessId);
    witness?.affidavits.push({ id: statement.id, title: statement.title, status: statement.status });
  }
  return tables;
});

function tables(matterId: string): PeopleTables {
  if (!isSampleCase(matterId)) return { witnesses: [], people: [], affidavits: [] };
  return sampleTable('people');
}

function list<T>(items: T[]): ListOf<T> {
  return { items, total: items.length };
}

function bump(row: { version: string | null }): void {
  row.version = String(Number(row.version ?? '0') + 1);
}

// ——— Reads ———

function witnessRow(row: WitnessDetailView): WitnessView {
  const { id, fullName, initials, role, organization, stance, disclosureStatus, deposedOn, facts, evidence, testimony, contradictions } = row;
  return { id, fullName, initials, role, organization, stance, disclosureStatus, deposedOn, facts, evidence, testimony, contradictions };
}

export function sampleWitnesses(matterId: string): ListOf<WitnessView> {
  return list(tables(matterId).witnesses.map(witnessRow));
}

export function sampleWitness(matterId: string, id: string): WitnessDetailView | null {
  return tables(matterId).witnesses.find((row) => row.id === id) ?? null;
}

function personRow(row: PersonDetailView): PersonView {
  const { id, fullName, kind, category, role, organization, partyRole, identity, witnessId, facts, evidence, partyOnly } = row;
  return { id, fullName, kind, category, role, organization, partyRole, identity, witnessId, facts, evidence, ...(partyOnly ? { partyOnly } : {}) };
}

export function samplePeople(matterId: string): ListOf<PersonView> {
  return list(tables(matterId).people.map(personRow));
}

export function samplePerson(matterId: string, id: string): PersonDetailView | null {
  return tables(matterId).people.find((row) => row.id === id) ?? null;
}

function affidavitRow(row: AffidavitDetailView): AffidavitView {
  const { id, title, witnessId, witnessName, status, submittedAt, words, reviewedBy } = row;
  return { id, title, witnessId, witnessName, status, submittedAt, words, reviewedBy };
}

export function sampleAffidavits(matterId: string): ListOf<AffidavitView> {
  return list(tables(matterId).affidavits.map(affidavitRow));
}

export function sampleAffidavit(matterId: string, id: string): AffidavitDetailView | null {
  return tables(matterId).affidavits.find((row) => row.id === id) ?? null;
}

// ——— Witness writes ———

function witnessOf(matterId: string, id: string): WitnessDetailView {
  return findRow(tables(matterId).witnesses, id);
}

export interface WitnessCreate {
  id: string;
  fullName: string;
  role: string | null;
  organization: string | null;
  stance: Stance;
}

/** A new witness is listed as a person too, under the same id. */
export function sampleCreateWitness(matterId: string, body: WitnessCreate): WitnessDetailView {
  const all = tables(matterId);
  if (all.witnesses.some((row) => row.id === body.id)) throw conflict('A witness with this id exists already.');
  const row = shortWitness([body.fullName.trim(), body.role ?? '', body.organization ?? '', body.stance, null]);
  row.id = body.id;
  row.role = body.role || null;
  row.organization = body.organization || null;
  row.designations = [];
  all.witnesses.push(row);
  all.people.push(witnessPerson(row));
  return row;
}

/** Removes the witness and the person made with it. */
export function sampleDeleteWitness(matterId: string, id: string): void {
  const all = tables(matterId);
  removeRow(all.witnesses, id);
  const at = all.people.findIndex((row) => row.id === id);
  if (at >= 0) all.people.splice(at, 1);
}

export type WitnessEdit = Partial<Pick<WitnessDetailView, 'fullName' | 'role' | 'organization' | 'relationship' | 'address' | 'email' | 'phone' | 'contactSource'>> & { ifVersion?: string };

export const WITNESS_CHANGED = 'This witness was changed by someone else.';

export function sampleEditWitness(matterId: string, id: string, body: WitnessEdit): WitnessDetailView {
  const row = witnessOf(matterId, id);
  const { ifVersion, ...changes } = body;
  if (ifVersion !== undefined && ifVersion !== row.version) throw conflict(WITNESS_CHANGED);
  Object.assign(row, changes);
  if (changes.fullName) row.initials = personInitials(changes.fullName);
  bump(row);
  return row;
}

export function sampleDesignate(matterId: string, id: string, body: DesignationBody): WitnessDetailView {
  const row = witnessOf(matterId, id);
  if (body.stance) row.stance = body.stance;
  row.disclosureStatus = body.disclosureStatus;
  row.designations = [...(body.designations ?? [])];
  row.attorneyApproved = body.attorneyApproved;
  bump(row);
  return row;
}

export function sampleSaveSections(matterId: string, id: string, part: 'outline' | 'interviewNotes', sections: Section[]): WitnessDetailView {
  const row = witnessOf(matterId, id);
  row[part] = sectionsCopy(sections);
  bump(row);
  return row;
}

export interface QuestionCreate {
  id: string;
  category: QuestionCategory;
  question: string;
  rationale: string | null;
  leading: boolean;
  ordinal: number;
}

function renumber(row: WitnessDetailView): void {
  row.questions.sort((a, b) => (a.position ?? a.ordinal) - (b.position ?? b.ordinal));
  row.questions.forEach((question, at) => (question.ordinal = at + 1));
}

export function sampleAddQuestion(matterId: string, id: string, body: QuestionCreate): QuestionView {
  const row = witnessOf(matterId, id);
  if (!(body.category in QUESTION_CATEGORIES)) throw notFoundError();
  const made: QuestionView = {
    id: body.id, ordinal: 0, position: body.ordinal, category: body.category, question: body.question.trim(),
    rationale: body.rationale || null, leading: body.leading, aiDrafted: false, answer: null,
  };
  row.questions.push(made);
  renumber(row);
  return made;
}

export function sampleRemoveQuestion(matterId: string, id: string, questionId: string): void {
  const row = witnessOf(matterId, id);
  removeRow(row.questions, questionId);
  renumber(row);
}

export function sampleMoveQuestion(matterId: string, id: string, questionId: string, ordinal: number): QuestionView {
  const row = witnessOf(matterId, id);
  const question = findRow(row.questions, questionId);
  question.position = ordinal;
  renumber(row);
  return question;
}

export function sampleAddExpected(matterId: string, id: string, body: ExpectedTestimonyBody): ExpectedView {
  const row = witnessOf(matterId, id);
  const made: ExpectedView = {
    id: body.id ?? `x-${row.expected.length + 1}`, subject: body.subject.trim(), summary: body.summary.trim(), source: body.source ?? '',
    status: body.status ?? 'AI_DRAFT_UNCONFIRMED', basis: body.source ?? null, sourceType: body.sourceType ?? null, knowledgeType: body.knowledgeType ?? null,
  };
  row.expected.push(made);
  return made;
}

export function sampleRemoveExpected(matterId: string, id: string, expectedId: string): void {
  removeRow(witnessOf(matterId, id).expected, expectedId);
}

export function sampleExpectedStatus(matterId: string, id: string, expectedId: string, status: TestimonyStatus): ExpectedView {
  const item = findRow(witnessOf(matterId, id).expected, expectedId);
  item.status = status;
  return item;
}

// ——— People writes ———

export interface PersonCreate {
  id: string;
  fullName: string;
  kind: PartyKind;
  category: Category;
  role: string | null;
  organization: string | null;
  email: string | null;
  phone: string | null;
}

export function sampleCreatePerson(matterId: string, body: PersonCreate): PersonDetailView {
  const all = tables(matterId);
  const row: PersonDetailView = {
    ...body, fullName: body.fullName.trim(), partyRole: null, identity: 'UNVERIFIED', witnessId: null, facts: 0, evidence: 0,
    version: '1', aliases: [], address: null, possibleDuplicateOf: null, verificationSource: null, notes: null, mentionedIn: [],
  };
  all.people.push(row);
  return row;
}

export function sampleDeletePerson(matterId: string, id: string): void {
  removeRow(tables(matterId).people, id);
}

export type PersonEdit = Partial<Pick<PersonDetailView, 'fullName' | 'kind' | 'category' | 'role' | 'organization' | 'aliases' | 'email' | 'phone' | 'address' | 'notes' | 'identity' | 'verificationSource' | 'possibleDuplicateOf'>> & { ifVersion?: string };

export const PERSON_CHANGED = 'This person was changed by someone else.';

export function sampleEditPerson(matterId: string, id: string, body: PersonEdit): PersonDetailView {
  const row = findRow(tables(matterId).people, id);
  const { ifVersion, ...changes } = body;
  if (ifVersion !== undefined && ifVersion !== row.version) throw conflict(PERSON_CHANGED);
  Object.assign(row, changes);
  if (changes.aliases === null) row.aliases = [];
  bump(row);
  return row;
}

export function sampleResolvePerson(matterId: string, id: string, body: { fullName: string; verificationSource: string }): PersonDetailView {
  const row = findRow(tables(matterId).people, id);
  row.fullName = body.fullName.trim();
  row.verificationSource = body.verificationSource.trim();
  row.identity = 'RESOLVED';
  row.possibleDuplicateOf = null;
  bump(row);
  return row;
}

/** The merged record's mentions and aliases join the kept one, its counts add up, and it goes. */
export function sampleMergePerson(matterId: string, id: string, intoId: string): PersonDetailView {
  const all = tables(matterId);
  const gone = findRow(all.people, id);
  const kept = findRow(all.people, intoId);
  for (const mention of gone.mentionedIn) if (!kept.mentionedIn.some((row) => row.id === mention.id)) kept.mentionedIn.push(mention);
  for (const alias of [gone.fullName, ...gone.aliases]) if (alias !== kept.fullName && !kept.aliases.includes(alias)) kept.aliases.push(alias);
  kept.facts += gone.facts;
  kept.evidence += gone.evidence;
  removeRow(all.people, id);
  for (const row of all.people) if (row.possibleDuplicateOf?.id === id) row.possibleDuplicateOf = null;
  bump(kept);
  return kept;
}

// ——— Statements ———

export function sampleReview(matterId: string, id: string, body: AffidavitReviewBody): AffidavitDetailView {
  const all = tables(matterId);
  const row = findRow(all.affidavits, id);
  if (row.status === 'SIGNED') throw conflict(SIGNED_FINAL);
  if (row.status === 'DRAFT') throw conflict(NOT_SUBMITTED);
  row.status = body.decision === 'ACCEPT' ? 'ACCEPTED' : body.decision === 'RETURN' ? 'RETURNED_FOR_REVISION' : 'UNDER_REVIEW';
  row.reviewNote = body.reviewNote ?? null;
  row.reviewedBy = sampleMe.name;
  row.reviewedAt = new Date().toISOString();
  for (const witness of all.witnesses) {
    for (const statement of witness.affidavits) if (statement.id === id) statement.status = row.status;
  }
  return row;
}

