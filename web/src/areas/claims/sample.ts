// The claims of the sample case, Harlow Foods v. Brightline Logistics: three counts with four
// elements each, the complaint's 34 paragraphs, 29 facts with their evidence and witness links,
// 12 issues and 2 contradictions. The gaps live in the shared gaps table (the discovery gaps
// list shows them too). Reads answer the claims' own records; writes change the tables in place.
import type {
  ContradictionStatusBody,
  CountEditBody,
  ElementEditBody,
  ElementStatus,
  FactCreateBody,
  FactEditBody,
  FactEvidenceLink,
  FactEvidenceLinkBody,
  FactStatus,
  FactWitnessLink,
  FactWitnessLinkBody,
  IssueCreateBody,
  IssueKind,
  IssueStatusBody,
  KnowledgeBasis,
  LinkRelation,
  Severity,
  Stance,
  WorkStatus,
  ContradictionStatus,
  GapEditBody,
  Gap,
} from '../../service/contract';
import { cutText } from '../../service/contract/notation';
import { castMember, castWitnesses } from '../../shared/sample/cast';
import { isOpenGap } from '../../shared/sample/gaps';
import {
  conflict,
  defineSampleTable,
  evidenceRows,
  findRow,
  insertRow,
  invalid,
  isSampleCase,
  notFoundError,
  removeRow,
  sampleId,
  sampleMe,
  sampleTable,
} from '../../shared/sample';
import {
  entityType,
  factNumber,
  paragraphText,
  readableType,
  type AllegationView,
  type ContradictionDetailView,
  type ContradictionView,
  type CountDetailView,
  type CountView,
  type ElementDetailView,
  type ElementView,
  type FactDetailView,
  type FactView,
  type IssueDetailView,
  type IssueView,
  type ListOf,
  type PersonPick,
} from './records';

// ——— Stored shapes ———

export interface StoredCount {
  id: string;
  number: number;
  title: string;
  claimText: string;
  theory: string | null;
  notes: string | null;
  assertedBy: string[];
  assertedAgainst: string[];
  paragraphs: string[];
  alternativeTo: number | null;
  assessment: ElementStatus | null;
}

export interface StoredElement {
  id: string;
  countNumber: number;
  ordinal: number;
  title: string;
  statement: string;
  source: string;
  status: ElementStatus;
  supportLevel: number | null;
  attorneyAssessment: string | null;
  assessedBy: string | null;
  assessedAt: string | null;
  confirmedBy: string | null;
  confirmedAt: string | null;
  aiAnalysis: string | null;
  aiSuggestedStatus: ElementStatus | null;
}

export interface StoredParagraph {
  id: string;
  paragraph: string;
  text: string;
  elementIds: string[];
}

export interface StoredEvidenceLink {
  linkId: string;
  evidenceId: string;
  code: string;
  relation: LinkRelation;
  pinCite: string | null;
  note: string | null;
  confirmed: boolean;
  aiConfidence: number | null;
}

export interface StoredWitnessLink {
  linkId: string;
  personId: string;
  name: string;
  relation: LinkRelation;
  basis: KnowledgeBasis;
  note: string | null;
}

export interface StoredFact {
  id: string;
  code: string;
  version: string;
  statement: string;
  status: FactStatus;
  occurredAt: string | null;
  dateNote: string | null;
  attorneyNotes: string | null;
  elementIds: string[];
  paragraphs: string[];
  evidence: StoredEvidenceLink[];
  witnesses: StoredWitnessLink[];
  amount: string | null;
  currency: string | null;
  entities: string[];
  createdAt: string;
}

export interface StoredContradiction extends Omit<ContradictionDetailView, 'facts'> {
  factIds: string[];
}

export interface ClaimsTables {
  counts: StoredCount[];
  elements: StoredElement[];
  paragraphs: StoredParagraph[];
  facts: StoredFact[];
  issues: Array<Omit<IssueDetailView, 'entityType'> & { entityTypeName: string; countNumber: number | null }>;
  contradictions: StoredContradiction[];
}

declare module '../../shared/sample/registry' {
  interface SampleTables {
    claims: ClaimsTables;
  }
}

// ——— The data at load ———

const PLAINTIFF = ['Harlow Foods, Inc.'];
const DEFENDANT = ['Brightline Logistics, LLC'];
const COMPLAINT = 'Complaint';
const FILED_AT = '2024-09-16T00:00:00.000Z';

function counts(): StoredCount[] {
  return [
    {
      id: 'count-1', number: 1, title: 'Breach of contract',
      claimText: 'Brightline breached the Master Logistics Services Agreement by failing to keep Harlow’s refrigerated goods between 34 °F and 38 °F in transit and by failing to give prompt notice of the reefer failure.',
      theory: 'The agreement’s temperature covenant is strict; the log shows the excursion and Brightline’s own email admits the unit failed.',
      notes: 'Lead claim. Damages model from the controller is still in draft.',
      assertedBy: PLAINTIFF, assertedAgainst: DEFENDANT, paragraphs: ['12', '13', '14', '20', '21'], alternativeTo: null, assessment: 'PARTIALLY_SUPPORTED',
    },
    {
      id: 'count-2', number: 2, title: 'Negligence',
      claimText: 'Brightline failed to use reasonable care in maintaining and monitoring the refrigeration unit on trailer 2291, causing the loss of Harlow’s goods.',
      theory: null, notes: null,
      assertedBy: PLAINTIFF, assertedAgainst: DEFENDANT, paragraphs: ['22', '23', '24', '25', '26', '27'], alternativeTo: 1, assessment: 'ATTORNEY_REVIEW',
    },
    {
      id: 'count-3', number: 3, title: 'Breach of bailment',
      claimText: 'Harlow delivered its goods to Brightline in good condition, and Brightline returned them spoiled and unfit for sale.',
      theory: 'Bailment shifts the burden: once delivery in good order and return in bad order are shown, Brightline must explain the loss.',
      notes: null,
      assertedBy: PLAINTIFF, assertedAgainst: DEFENDANT, paragraphs: ['28', '29', '30', '31', '32', '33', '34'], alternativeTo: null, assessment: 'SUPPORTED',
    },
  ];
}

type ElementSeed = [ordinal: number, title: string, statement: string, status: ElementStatus, level: number, source: string, assessment: string | null, ai: string | null, aiStatus: ElementStatus | null, confirmed: boolean];

const ELEMENT_SEEDS: Record<number, ElementSeed[]> = {
  1: [
    [1, 'Valid contract', 'A binding agreement between Harlow and Brightline covered the July shipments.', 'SUPPORTED', 5, 'PLEADING', 'The signed agreement and Schedule B settle this.', null, null, true],
    [2, 'Plaintiff’s performance', 'Harlow performed its own obligations, including paying every invoice.', 'SUPPORTED', 4, 'PLEADING', null, null, null, true],
    [3, 'Breach', 'Brightline failed to hold the goods within the agreed temperature range and to give notice.', 'PARTIALLY_SUPPORTED', 3, 'PLEADING', 'Log and email are strong; the carrier’s own download is missing.', 'The temperature log and the Dock 4 email both place the excursion on July 19.', 'SUPPORTED', false],
    [4, 'Damages', 'The breach caused Harlow a loss it can measure.', 'EVIDENCE_NEEDED', 2, 'PLEADING', null, null, null, false],
  ],
  2: [
    [1, 'Duty of care', 'As carrier of perishable goods Brightline owed Harlow reasonable care.', 'SUPPORTED', 4, 'PLEADING', null, null, null, true],
    [2, 'Breach of duty', 'Brightline did not maintain or monitor the reefer unit with reasonable care.', 'CONTRADICTED', 2, 'PLEADING', 'The driver’s account of the pre-trip check cuts against us.', 'The driver says the unit passed its pre-trip check, which conflicts with the maintenance gap.', 'CONTRADICTED', false],
    [3, 'Causation', 'The unit’s failure caused the spoilage.', 'PARTIALLY_SUPPORTED', 3, 'ATTORNEY', null, null, null, false],
    [4, 'Damages', 'Harlow suffered loss as a result.', 'ATTORNEY_REVIEW', 2, 'AI_SUGGESTED', null, 'Damages here overlap with Count I; consider pleading in the alternative.', 'ATTORNEY_REVIEW', false],
  ],
  3: [
    [1, 'Delivery to the bailee', 'Harlow delivered the goods to Brightline in good condition.', 'SUPPORTED', 5, 'PLEADING', 'Receiving records and the bill of lading show good order.', null, null, true],
    [2, 'Acceptance', 'Brightline accepted the goods for carriage.', 'SUPPORTED', 4, 'PLEADING', null, null, null, true],
    [3, 'Return in damaged condition', 'The goods came back spoiled.', 'PARTIALLY_SUPPORTED', 3, 'PLEADING', null, null, null, false],
    [4, 'Amount of loss', 'The value of the spoiled goods.', 'EVIDENCE_NEEDED', 1, 'PLEADING', null, null, null, false],
  ],
};

function elements(): StoredElement[] {
  return Object.entries(ELEMENT_SEEDS).flatMap(([count, seeds]) =>
    seeds.map(([ordinal, title, statement, status, level, source, assessment, ai, aiStatus, confirmed]) => ({
      id: `el-${count}-${ordinal}`,
      countNumber: Number(count),
      ordinal,
      title,
      statement,
      source,
      status,
      supportLevel: level,
      attorneyAssessment: assessment,
      assessedBy: assessment ? sampleMe.name : null,
      assessedAt: assessment ? '2024-10-14T16:00:00.000Z' : null,
      confirmedBy: confirmed ? sampleMe.name : null,
      confirmedAt: confirmed ? '2024-10-15T10:00:00.000Z' : null,
      aiAnalysis: ai,
      aiSuggestedStatus: aiStatus,
    })),
  );
}

const PARAGRAPHS: ReadonlyArray<[text: string, elementIds: string[]]> = [
  ['Harlow Foods, Inc. is a Delaware corporation that distributes fresh and frozen foods.', []],
  ['Brightline Logistics, LLC is a refrigerated freight carrier.', []],
  ['This Court has jurisdiction under 28 U.S.C. § 1332.', []],
  ['Venue is proper in this district.', []],
  ['Harlow and Brightline have done business since 2021.', []],
  ['Harlow relies on carriers to keep goods within a set temperature range.', []],
  ['Harlow ships perishable goods weekly from its Dock 4 warehouse.', ['el-3-1']],
  ['Harlow’s goods are inspected on loading.', ['el-3-1']],
  ['Each load is logged in Harlow’s receiving records.', ['el-3-1']],
  ['Brightline quoted rates for refrigerated carriage in Schedule B.', ['el-1-1']],
  ['Brightline represented that its trailers were monitored around the clock.', ['el-2-1']],
  ['On February 14, 2023 the parties signed the Master Logistics Services Agreement.', ['el-1-1']],
  ['The agreement requires Brightline to keep goods between 34 °F and 38 °F.', ['el-1-1', 'el-1-3']],
  ['The agreement requires notice of any excursion within two hours.', ['el-1-3']],
  ['Harlow paid every Brightline invoice in full and on time.', ['el-1-2']],
  ['On July 18, 2024 Harlow tendered a full load of dairy to Brightline.', ['el-3-1', 'el-3-2']],
  ['Brightline accepted the load on trailer 2291.', ['el-3-2']],
  ['At 02:10 on July 19 the reefer unit on trailer 2291 stopped cooling.', ['el-1-3', 'el-2-3']],
  ['The temperature inside the trailer rose above 50 °F for more than six hours.', ['el-1-3']],
  ['Brightline did not notify Harlow until after delivery.', ['el-1-3']],
  ['The load was unfit for sale on arrival and was destroyed.', ['el-1-4', 'el-3-3']],
  ['As a carrier of perishables Brightline owed Harlow a duty of reasonable care.', ['el-2-1']],
  ['Brightline did not service the reefer unit in the twelve months before July 2024.', ['el-2-2']],
  ['Brightline did not monitor the alarms from trailer 2291 overnight.', ['el-2-2']],
  ['The night dispatcher left a voicemail about the alarm but took no action.', ['el-2-2', 'el-2-3']],
  ['The unit’s failure caused the goods to spoil.', ['el-2-3']],
  ['Harlow lost the value of the goods, disposal costs and customer contracts.', ['el-2-4', 'el-1-4']],
  ['Harlow delivered the goods to Brightline in good order.', ['el-3-1']],
  ['Brightline took exclusive possession of the goods.', ['el-3-2']],
  ['Brightline returned the goods in a spoiled condition.', ['el-3-3']],
  ['The spoilage inspection report confirms the condition on return.', ['el-3-3']],
  ['The invoice value of the spoiled goods is $184,220.00.', ['el-3-4', 'el-1-4']],
  ['Harlow also incurred $12,400.00 in disposal costs.', ['el-3-4']],
  ['Brightline has refused to pay for the loss.', ['el-1-4', 'el-3-4']],
];

function paragraphs(): StoredParagraph[] {
  return PARAGRAPHS.map(([text, elementIds], index) => ({
    id: `para-${index + 1}`,
    paragraph: String(index + 1),
    text,
    elementIds: [...elementIds],
  }));
}

type EvidenceSeed = [code: string, relation: LinkRelation, pin: string | null];
type WitnessSeed = [personId: string, basis: KnowledgeBasis, relation: LinkRelation];
type FactSeed = [statement: string, status: FactStatus, day: string | null, elementIds: string[], paragraphs: string[], evidence: EvidenceSeed[], witnesses: WitnessSeed[], amount?: string];

const HALE = 'person-marcus-hale';
const ANAND = 'person-priya-anand';
const ORTIZ = 'person-lena-ortiz';
const WHITFIELD = 'person-dana-whitfield';
const REYES = 'person-tomas-reyes';
const NOVAK = 'person-greg-novak';
const CHO = 'person-alan-cho';

const FACTS: readonly FactSeed[] = [
  ['Harlow and Brightline signed the Master Logistics Services Agreement.', 'ADMITTED', '2023-02-14', ['el-1-1'], ['12'], [['HFI-0001', 'SUPPORTS', 'p. 1']], [[HALE, 'DIRECT', 'SUPPORTS']]],
  ['The board approved the agreement before signature.', 'CORROBORATED', '2023-01-30', ['el-1-1'], [], [['HFI-0201', 'SUPPORTS', 'p. 2']], []],
  ['Schedule B sets the refrigerated rate and the 34–38 °F range.', 'ADMITTED', '2023-02-14', ['el-1-1'], ['10', '13'], [['HFI-0002', 'SUPPORTS', null], ['HFI-0001', 'CORROBORATES', 'p. 7']], []],
  ['The agreement requires notice of an excursion within two hours.', 'ADMITTED', '2023-02-14', ['el-1-3'], ['14'], [['HFI-0001', 'SUPPORTS', 'p. 9']], []],
  ['Harlow paid every Brightline invoice for 2024.', 'CORROBORATED', '2024-07-01', ['el-1-2'], ['15'], [['HFI-0014', 'SUPPORTS', null]], [[ORTIZ, 'DOCUMENT_SUPPORTED', 'SUPPORTS']]],
  ['Harlow tendered a full load of dairy on July 18, 2024.', 'CORROBORATED', '2024-07-18', ['el-3-1', 'el-3-2'], ['16'], [['HFI-0016', 'SUPPORTS', null]], [[ANAND, 'DIRECT', 'SUPPORTS']]],
  ['The reefer unit on trailer 2291 stopped cooling at 02:10 on July 19.', 'CORROBORATED', '2024-07-19', ['el-1-3', 'el-2-3'], ['18'], [['HFI-0004', 'SUPPORTS', null], ['HFI-0003', 'CORROBORATES', 'row 412']], [[ANAND, 'DOCUMENT_SUPPORTED', 'SUPPORTS']]],
  ['The driver was told of the alarm by dispatch at 02:40.', 'DISPUTED', '2024-07-19', ['el-1-3', 'el-2-2'], ['24'], [['HFI-0012', 'SUPPORTS', null]], [[NOVAK, 'DIRECT', 'CONTRADICTS'], [REYES, 'DIRECT', 'SUPPORTS']]],
  ['The trailer temperature stayed above 50 °F for six hours.', 'CORROBORATED', '2024-07-19', ['el-1-3'], ['19'], [['HFI-0003', 'SUPPORTS', 'rows 412–530']], [[CHO, 'INFERENCE', 'SUPPORTS']]],
  ['Brightline first told Harlow of the failure after delivery.', 'ALLEGED', '2024-07-19', ['el-1-3'], ['20'], [['HFI-0202', 'SUPPORTS', null]], [[HALE, 'DIRECT', 'SUPPORTS']]],
  ['The load was inspected and found spoiled on arrival.', 'CORROBORATED', '2024-07-22', ['el-3-3', 'el-1-4'], ['21', '31'], [['HFI-0005', 'SUPPORTS', 'p. 3'], ['HFI-0007', 'CORROBORATES', null]], [[ANAND, 'DIRECT', 'SUPPORTS']]],
  ['The spoiled goods were invoiced at $184,220.00.', 'ALLEGED', '2024-08-02', ['el-3-4', 'el-1-4'], ['32'], [['HFI-0006', 'SUPPORTS', null]], [[ORTIZ, 'DOCUMENT_SUPPORTED', 'SUPPORTS']], '184220.00'],
  ['Disposal of the load cost $12,400.00.', 'ALLEGED', '2024-08-05', ['el-3-4'], ['33'], [], [], '12400.00'],
  ['Two customers cancelled standing orders after the loss.', 'ALLEGED', '2024-08-05', ['el-1-4'], ['27'], [['HFI-0015', 'SUPPORTS', null]], [[HALE, 'SECONDHAND', 'SUPPORTS']]],
  ['Harlow sent a notice of breach on August 9, 2024.', 'ADMITTED', '2024-08-09', ['el-1-3'], [], [['HFI-0008', 'SUPPORTS', null]], [[HALE, 'DIRECT', 'SUPPORTS']]],
  ['Brightline denied liability in its response.', 'ADMITTED', '2024-08-23', ['el-1-4'], ['34'], [['HFI-0009', 'CONTEXT', null]], []],
  ['Brightline owes a duty of reasonable care to shippers of perishables.', 'ALLEGED', null, ['el-2-1'], ['22'], [['HFI-0001', 'CONTEXT', 'p. 4']], [[CHO, 'INFERENCE', 'SUPPORTS']]],
  ['The reefer unit had no recorded service in the prior twelve months.', 'UNRESOLVED', null, ['el-2-2'], ['23'], [], [[CHO, 'INFERENCE', 'SUPPORTS']]],
  ['The night dispatcher left a voicemail about the alarm.', 'CORROBORATED', '2024-07-19', ['el-2-2', 'el-2-3'], ['25'], [['HFI-0012', 'SUPPORTS', null]], [[REYES, 'DIRECT', 'SUPPORTS']]],
  ['The driver says the unit passed its pre-trip check.', 'DISPUTED', '2024-07-18', ['el-2-2'], [], [['BLG000101', 'CONTRADICTS', null]], [[NOVAK, 'DIRECT', 'CONTRADICTS']]],
  ['Brightline’s account manager promised around-the-clock monitoring.', 'ALLEGED', '2023-01-12', ['el-2-1'], ['11'], [['HFI-0202', 'SUPPORTS', null]], [[HALE, 'DIRECT', 'SUPPORTS'], [WHITFIELD, 'DIRECT', 'CONTRADICTS']]],
  ['The load left Dock 4 in good order at 18:30 on July 18.', 'CORROBORATED', '2024-07-18', ['el-3-1'], ['28'], [['HFI-0016', 'SUPPORTS', null], ['BLG000108', 'CORROBORATES', null]], [[ANAND, 'DIRECT', 'SUPPORTS']]],
  ['Brightline had exclusive possession of the load in transit.', 'ADMITTED', '2024-07-18', ['el-3-2'], ['29'], [['BLG000115', 'SUPPORTS', null]], [[NOVAK, 'DIRECT', 'SUPPORTS']]],
  ['The goods were returned spoiled.', 'CORROBORATED', '2024-07-22', ['el-3-3'], ['30'], [['HFI-0005', 'SUPPORTS', null]], []],
  ['The load was delivered at 09:15 on July 19.', 'DISPUTED', '2024-07-19', ['el-3-3'], [], [['BLG000122', 'SUPPORTS', null], ['HFI-0004', 'CONTRADICTS', null]], []],
  ['The unit’s compressor failure is consistent with missed service.', 'ALLEGED', null, ['el-2-3'], ['26'], [], [[CHO, 'INFERENCE', 'SUPPORTS']]],
  ['Harlow submitted an insurance claim for the loss.', 'ADMITTED', '2024-08-15', ['el-1-4'], [], [['HFI-0013', 'CONTEXT', null]], []],
  ['Harlow’s damages summary totals $248,900.00.', 'ALLEGED', '2024-09-10', ['el-2-4'], [], [['HFI-0203', 'SUPPORTS', null]], [[ORTIZ, 'DOCUMENT_SUPPORTED', 'SUPPORTS']], '248900.00'],
  ['Brightline’s rate card was accepted without change.', 'ADMITTED', '2023-02-14', ['el-1-1'], [], [['HFI-0002', 'CONTEXT', null]], []],
];

let linkCounter = 0;
function linkId(prefix: string): string {
  linkCounter += 1;
  return `${prefix}-${linkCounter}`;
}

function facts(): StoredFact[] {
  return FACTS.map(([statement, status, day, elementIds, paras, evidence, witnesses, amount], index) => ({
    id: `fact-${index + 1}`,
    code: `F-${index + 1}`,
    version: '1',
    statement,
    status,
    occurredAt: day ? `${day}T00:00:00.000Z` : null,
    dateNote: null,
    attorneyNotes: index === 7 ? 'The driver’s version needs the dispatch call log to test it.' : null,
    elementIds: [...elementIds],
    paragraphs: [...paras],
    evidence: evidence.map(([code, relation, pin]) => ({
      linkId: linkId('fel'),
      evidenceId: code.toLowerCase(),
      code,
      relation,
      pinCite: pin,
      note: null,
      confirmed: relation !== 'CONTEXT',
      aiConfidence: null,
    })),
    witnesses: witnesses.map(([personId, basis, relation]) => ({
      linkId: linkId('fwl'),
      personId,
      name: castMember(personId)?.fullName ?? personId,
      relation,
      basis,
      note: null,
    })),
    amount: amount ?? null,
    currency: amount ? 'USD' : null,
    entities: [],
    createdAt: '2024-10-01T12:00:00.000Z',
  }));
}

type IssueSeed = [code: string | null, kind: IssueKind, type: string, entityId: string | null, label: string | null, count: number | null, title: string, severity: Severity, status: WorkStatus, day: string, note: string];

const ISSUES: readonly IssueSeed[] = [
  ['ISS-1', 'PRIVILEGE', 'Evidence', 'hfi-0011', 'HFI-0011', null, 'Email to outside counsel may be privileged', 'HIGH', 'OPEN', '2024-10-03', 'Check before production; the cc list includes a Brightline address.'],
  ['ISS-2', 'AUTHENTICATION', 'evidence', 'hfi-0012', 'HFI-0012', null, 'Voicemail needs a sponsoring witness', 'MEDIUM', 'IN_PROGRESS', '2024-10-04', 'Tomás Reyes may confirm his own voice.'],
  ['ISS-3', 'DAMAGES', 'DamageItem', null, null, 1, 'Lost profits model not yet supported', 'HIGH', 'OPEN', '2024-10-05', ''],
  ['ISS-4', 'POSSIBLE_PLEADING_ISSUE', 'PleadingParagraph', 'para-27', '¶ 27', 2, 'Economic loss rule may bar the negligence count', 'CRITICAL', 'OPEN', '2024-10-06', 'Research the carrier exception.'],
  ['ISS-5', 'PRODUCTION', 'ProductionSet', null, 'First production', null, 'Bates gap between HFI-0017 and HFI-0201', 'LOW', 'RESOLVED', '2024-10-07', ''],
  ['ISS-6', 'IDENTITY', 'person', 'person-greg-novak', 'Greg Novak', null, 'Driver’s employer at the time is unclear', 'MEDIUM', 'OPEN', '2024-10-08', 'He may have been a contractor.'],
  ['ISS-7', 'OTHER', 'DiscoveryItem', 'rfp-12', 'RFP 12', null, 'Brightline’s objection to the maintenance request', 'HIGH', 'OPEN', '2024-10-09', 'Meet and confer before the motion deadline.'],
  [null, 'OTHER', 'matter', null, null, null, 'Confirm the jury demand was filed with the complaint', 'LOW', 'OPEN', '2024-10-10', ''],
  ['ISS-9', 'PERSONAL_DATA', 'fact', 'fact-5', 'F-5', null, 'Bank statement shows account numbers', 'MEDIUM', 'WONT_FIX', '2024-10-11', 'Redacted in the production copy.'],
  ['ISS-10', 'DAMAGES', 'count', null, null, 3, 'Disposal costs lack a receipt', 'MEDIUM', 'OPEN', '2024-10-12', ''],
  ['ISS-11', 'MEDICAL', 'person', 'person-tomas-reyes', 'Tomás Reyes', null, 'Dispatcher was on medical leave in August', 'LOW', 'IN_PROGRESS', '2024-10-13', 'Affects deposition scheduling only.'],
  ['ISS-12', 'AUTHENTICATION', 'Evidence', 'hfi-0003', 'HFI-0003', null, 'Temperature log export lacks its source metadata', 'HIGH', 'RESOLVED', '2024-10-14', ''],
];

function issues(): ClaimsTables['issues'] {
  return ISSUES.map(([code, kind, type, entityId, label, count, title, severity, status, day, note], index) => {
    const done = status === 'RESOLVED' || status === 'WONT_FIX';
    return {
      id: `issue-${index + 1}`,
      code,
      kind,
      entityTypeName: type,
      entityId,
      entityLabel: label,
      countNumber: count,
      title,
      severity,
      status,
      raisedBy: index % 3 === 0 ? 'Issue agent' : sampleMe.name,
      createdAt: `${day}T09:00:00.000Z`,
      note,
      resolution: done ? (status === 'RESOLVED' ? 'Handled in the production review.' : 'Redaction is enough.') : null,
      resolvedBy: done ? sampleMe.name : null,
      resolvedAt: done ? `${day}T17:00:00.000Z` : null,
    };
  });
}

function contradictions(): StoredContradiction[] {
  return [
    {
      id: 'contra-1', code: 'C-1',
      statementA: 'Dispatch called the driver about the alarm at 02:40.',
      statementB: 'Nobody contacted me about the unit until I reached the dock.',
      severity: 'HIGH', status: 'OPEN',
      people: [{ id: REYES, name: 'Tomás Reyes' }, { id: NOVAK, name: 'Greg Novak' }],
      createdAt: '2024-10-16T08:30:00.000Z',
      sourcesA: [{ kind: 'EVIDENCE', id: 'hfi-0012', label: 'HFI-0012', detail: 'Voicemail, 02:41' }, { kind: 'TESTIMONY', id: REYES, label: 'Tomás Reyes', detail: 'Interview, October 2' }],
      sourcesB: [{ kind: 'TESTIMONY', id: NOVAK, label: 'Greg Novak', detail: 'Interview, October 8' }],
      whyConflict: 'Both cannot be true: either the driver was told at 02:40 or he first learned of the failure at delivery.',
      innocentExplanation: 'The call may have gone to the truck’s handset while the driver was asleep in the cab.',
      attorneyNote: null, resolvedBy: null, resolvedAt: null, foundByAgent: true,
      factIds: ['fact-8', 'fact-20'],
    },
    {
      id: 'contra-2', code: 'C-2',
      statementA: 'The load was delivered at 09:15 on July 19.',
      statementB: 'The Dock 4 email reports the trailer still on the road at 10:05.',
      severity: 'LOW', status: 'EXPLAINED',
      people: [],
      createdAt: '2024-10-17T11:00:00.000Z',
      sourcesA: [{ kind: 'EVIDENCE', id: 'blg000122', label: 'BLG000122', detail: 'Route plan' }],
      sourcesB: [{ kind: 'EVIDENCE', id: 'hfi-0004', label: 'HFI-0004', detail: 'Email, 10:05' }],
      whyConflict: 'The delivery time in Brightline’s route plan is earlier than the email allows.',
      innocentExplanation: null,
      attorneyNote: 'The route plan shows the planned time, not the actual arrival.', resolvedBy: sampleMe.name, resolvedAt: '2024-10-18T15:00:00.000Z', foundByAgent: false,
      factIds: ['fact-25'],
    },
  ];
}

defineSampleTable('claims', () => ({
  counts: counts(),
  elements: elements(),
  paragraphs: paragraphs(),
  facts: facts(),
  issues: issues(),
  contradictions: contradictions(),
}));

// ——— Derived records ———

function tables(): ClaimsTables {
  return sampleTable('claims');
}

function gaps(): Gap[] {
  return sampleTable('gaps');
}

function evidenceTitle(evidenceId: string): { title: string; dateCreated: string | null } {
  const row = evidenceRows().find((item) => item.id === evidenceId);
  return { title: row?.title ?? evidenceId.toUpperCase(), dateCreated: row?.dateCreated ?? null };
}

function countOf(number: number): StoredCount | undefined {
  return tables().counts.find((count) => count.number === number);
}

function factsOfElements(ids: ReadonlySet<string>): StoredFact[] {
  return tables().facts.filter((fact) => fact.elementIds.some((id) => ids.has(id)));
}

function paragraphsOfElements(ids: ReadonlySet<string>): StoredParagraph[] {
  return tables().paragraphs.filter((para) => para.elementIds.some((id) => ids.has(id)));
}

function distinct<T>(values: readonly T[]): T[] {
  return [...new Set(values)];
}

function countNumbersOf(fact: StoredFact): number[] {
  const byId = new Map(tables().elements.map((element) => [element.id, element.countNumber]));
  return distinct(fact.elementIds.flatMap((id) => (byId.has(id) ? [byId.get(id)!] : []))).sort((a, b) => a - b);
}

function elementView(element: StoredElement): ElementView {
  const ids = new Set([element.id]);
  const linked = factsOfElements(ids);
  return {
    id: element.id,
    countNumber: element.countNumber,
    countTitle: countOf(element.countNumber)?.title ?? '',
    ordinal: element.ordinal,
    title: element.title,
    statement: element.statement,
    source: element.source,
    status: element.status,
    supportLevel: element.supportLevel,
    allegationCount: paragraphsOfElements(ids).length,
    factCount: linked.length,
    evidenceCount: distinct(linked.flatMap((fact) => fact.evidence.map((link) => link.evidenceId))).length,
    witnessCount: distinct(linked.flatMap((fact) => fact.witnesses.map((link) => link.personId))).length,
    gapCount: gaps().filter((gap) => gap.elementId === element.id && isOpenGap(gap)).length,
  };
}

function elementDetail(element: StoredElement): ElementDetailView {
  const ids = new Set([element.id]);
  const linked = factsOfElements(ids);
  return {
    ...elementView(element),
    attorneyAssessment: element.attorneyAssessment,
    assessedBy: element.assessedBy,
    assessedAt: element.assessedAt,
    confirmedBy: element.confirmedBy,
    confirmedAt: element.confirmedAt,
    aiAnalysis: element.aiAnalysis,
    aiSuggestedStatus: element.aiSuggestedStatus,
    allegationIds: paragraphsOfElements(ids).map((para) => para.id),
    factIds: linked.map((fact) => fact.id),
    witnessIds: distinct(linked.flatMap((fact) => fact.witnesses.map((link) => link.personId))),
    gapIds: gaps().filter((gap) => gap.elementId === element.id).map((gap) => gap.id),
  };
}

function elementsOf(number: number): StoredElement[] {
  return tables().elements.filter((element) => element.countNumber === number).sort((a, b) => a.ordinal - b.ordinal);
}

function countView(count: StoredCount): CountView {
  const own = elementsOf(count.number);
  const ids = new Set(own.map((element) => element.id));
  const linked = factsOfElements(ids);
  return {
    id: count.id,
    number: count.number,
    title: count.title,
    claimText: count.claimText,
    assertedBy: [...count.assertedBy],
    assertedAgainst: [...count.assertedAgainst],
    paragraphs: paragraphText(count.paragraphs),
    alternativeTo: count.alternativeTo,
    assessment: count.assessment,
    elementCount: own.length,
    elementsSupported: own.filter((element) => element.status === 'SUPPORTED').length,
    allegationCount: paragraphsOfElements(ids).length,
    factCount: linked.length,
    evidenceCount: distinct(linked.flatMap((fact) => fact.evidence.map((link) => link.evidenceId))).length,
    witnessCount: distinct(linked.flatMap((fact) => fact.witnesses.map((link) => link.personId))).length,
    openGaps: gaps().filter((gap) => gap.countNumber === count.number && isOpenGap(gap)).length,
  };
}

function list<T>(items: T[]): ListOf<T> {
  return { items, total: items.length };
}

const EMPTY = (): ListOf<never> => ({ items: [], total: 0 });

export function sampleCounts(matterId: string): ListOf<CountView> {
  if (!isSampleCase(matterId)) return EMPTY();
  return list([...tables().counts].sort((a, b) => a.number - b.number).map(countView));
}

export function sampleElements(matterId: string): ListOf<ElementView> {
  if (!isSampleCase(matterId)) return EMPTY();
  return list(tables().elements.map(elementView));
}

export function sampleCount(matterId: string, number: number): CountDetailView | null {
  if (!isSampleCase(matterId)) return null;
  const count = countOf(number);
  if (!count) return null;
  const own = elementsOf(number);
  const ids = new Set(own.map((element) => element.id));
  const linked = factsOfElements(ids);
  const allegations: AllegationView[] = paragraphsOfElements(ids).map((para) => ({
    id: para.id,
    pleading: COMPLAINT,
    filedAt: FILED_AT,
    paragraph: para.paragraph,
    text: para.text,
    elementIds: para.elementIds.filter((id) => ids.has(id)),
    factIds: tables().facts.filter((fact) => fact.paragraphs.includes(para.paragraph)).map((fact) => fact.id),
  }));
  const evidence = new Map<string, CountDetailView['evidence'][number]>();
  const witnesses = new Map<string, CountDetailView['witnesses'][number]>();
  for (const fact of linked) {
    const elementIds = fact.elementIds.filter((id) => ids.has(id));
    for (const link of fact.evidence) {
      const known = evidence.get(link.evidenceId);
      if (known) {
        known.factIds = distinct([...known.factIds, fact.id]);
        known.elementIds = distinct([...known.elementIds, ...elementIds]);
        continue;
      }
      const { title, dateCreated } = evidenceTitle(link.evidenceId);
      evidence.set(link.evidenceId, {
        id: link.evidenceId, code: link.code, title, date: dateCreated ? dateCreated.slice(0, 10) : null,
        relation: link.relation, elementIds: [...elementIds], factIds: [fact.id],
      });
    }
    for (const link of fact.witnesses) {
      const known = witnesses.get(link.personId);
      if (known) {
        known.factIds = distinct([...known.factIds, fact.id]);
        known.elementIds = distinct([...known.elementIds, ...elementIds]);
        continue;
      }
      const person = castMember(link.personId);
      witnesses.set(link.personId, {
        id: link.personId, name: link.name, role: person?.role ?? null, stance: person?.stance ?? '',
        basis: link.basis, elementIds: [...elementIds], factIds: [fact.id],
      });
    }
  }
  return {
    ...countView(count),
    theory: count.theory,
    notes: count.notes,
    elements: own.map(elementDetail),
    allegations,
    facts: linked.map((fact) => ({
      id: fact.id,
      number: factNumber(fact.code),
      statement: fact.statement,
      status: fact.status,
      elementIds: fact.elementIds.filter((id) => ids.has(id)),
      evidence: fact.evidence.map((link) => ({ id: link.evidenceId, code: link.code, relation: link.relation, linkId: link.linkId })),
      witnesses: fact.witnesses.map((link) => ({ id: link.personId, name: link.name, basis: link.basis, linkId: link.linkId })),
    })),
    evidence: [...evidence.values()],
    witnesses: [...witnesses.values()],
    gaps: gaps()
      .filter((gap) => gap.countNumber === number)
      .map((gap) => ({
        id: gap.id, title: gap.title, severity: gap.severity, kind: gap.kind, elementId: gap.elementId,
        suggestedAction: gap.suggestedAction, aiGenerated: gap.aiGenerated, status: gap.status,
      })),
  };
}

function factView(fact: StoredFact): FactView {
  return {
    id: fact.id,
    number: factNumber(fact.code),
    statement: fact.statement,
    status: fact.status,
    occurredAt: fact.occurredAt,
    dateNote: fact.dateNote,
    counts: countNumbersOf(fact),
    elementIds: [...fact.elementIds],
    paragraphs: [...fact.paragraphs],
    evidence: fact.evidence.map((link) => ({ id: link.evidenceId, code: link.code, relation: link.relation, linkId: link.linkId })),
    witnesses: fact.witnesses.map((link) => ({ id: link.personId, name: link.name, basis: link.basis, relation: link.relation, linkId: link.linkId })),
    amount: fact.amount,
    currency: fact.currency,
  };
}

export function sampleFacts(matterId: string): ListOf<FactView> {
  if (!isSampleCase(matterId)) return EMPTY();
  return list(tables().facts.map(factView));
}

function factDetail(fact: StoredFact): FactDetailView {
  const byId = new Map(tables().elements.map((element) => [element.id, element]));
  return {
    ...factView(fact),
    version: fact.version,
    attorneyNotes: fact.attorneyNotes,
    entities: [...fact.entities],
    createdAt: fact.createdAt,
    evidenceLinks: fact.evidence.map((link) => ({
      id: link.linkId, evidenceId: link.evidenceId, code: link.code, title: evidenceTitle(link.evidenceId).title,
      relation: link.relation, pinCite: link.pinCite, note: link.note, confirmed: link.confirmed, aiConfidence: link.aiConfidence,
    })),
    allegations: tables()
      .paragraphs.filter((para) => fact.paragraphs.includes(para.paragraph))
      .map((para) => ({ id: para.id, pleading: COMPLAINT, paragraph: para.paragraph, text: para.text })),
    elements: fact.elementIds.flatMap((id) => {
      const element = byId.get(id);
      return element
        ? [{ id, countNumber: element.countNumber, countTitle: countOf(element.countNumber)?.title ?? '', ordinal: element.ordinal, title: element.title }]
        : [];
    }),
    gaps: gaps()
      .filter((gap) => gap.factId === fact.id)
      .map((gap) => ({ id: gap.id, title: gap.title, severity: gap.severity })),
    contradictions: tables()
      .contradictions.filter((row) => row.factIds.includes(fact.id))
      .map((row) => ({ id: row.id, code: row.code })),
  };
}

export function sampleFact(matterId: string, factId: string): FactDetailView | null {
  if (!isSampleCase(matterId)) return null;
  const fact = tables().facts.find((row) => row.id === factId);
  return fact ? factDetail(fact) : null;
}

function issueView(issue: ClaimsTables['issues'][number]): IssueView {
  const type = entityType(issue.entityTypeName);
  return {
    id: issue.id,
    code: issue.code,
    kind: issue.kind,
    entityType: type,
    entityId: type === 'COUNT' ? (issue.countNumber === null ? null : String(issue.countNumber)) : issue.entityId,
    entityLabel:
      issue.entityLabel ??
      (type === 'COUNT' && issue.countNumber !== null ? `Count ${issue.countNumber}` : readableType(issue.entityTypeName)),
    title: issue.title,
    severity: issue.severity,
    status: issue.status,
    raisedBy: issue.raisedBy,
    createdAt: issue.createdAt,
  };
}

const OPEN_STATUSES: ReadonlySet<WorkStatus> = new Set(['OPEN', 'IN_PROGRESS']);

/** One of the three issue reads: the open ones without a status, else those of the status. */
export function sampleIssues(matterId: string, status?: WorkStatus): ListOf<IssueView> {
  if (!isSampleCase(matterId)) return EMPTY();
  const rows = tables().issues.filter((issue) => (status ? issue.status === status : OPEN_STATUSES.has(issue.status)));
  return list(rows.map(issueView));
}

export function sampleIssue(matterId: string, issueId: string): IssueDetailView | null {
  if (!isSampleCase(matterId)) return null;
  const issue = tables().issues.find((row) => row.id === issueId);
  if (!issue) return null;
  return { ...issueView(issue), note: issue.note, resolution: issue.resolution, resolvedBy: issue.resolvedBy, resolvedAt: issue.resolvedAt };
}

function contradictionView(row: StoredContradiction): ContradictionView {
  return {
    id: row.id, code: row.code, statementA: row.statementA, statementB: row.statementB,
    severity: row.severity, status: row.status, people: row.people.map((person) => ({ ...person })), createdAt: row.createdAt,
  };
}

export function sampleContradictions(matterId: string): ListOf<ContradictionView> {
  if (!isSampleCase(matterId)) return EMPTY();
  return list(tables().contradictions.map(contradictionView));
}

export function sampleContradiction(matterId: string, id: string): ContradictionDetailView | null {
  if (!isSampleCase(matterId)) return null;
  const row = tables().contradictions.find((candidate) => candidate.id === id);
  if (!row) return null;
  const { factIds, ...rest } = row;
  const known = new Map(tables().facts.map((fact) => [fact.id, fact]));
  return {
    ...structuredClone(rest),
    facts: factIds.flatMap((factId) => {
      const fact = known.get(factId);
      return fact ? [{ id: factId, number: factNumber(fact.code) }] : [];
    }),
  };
}

export function samplePeople(matterId: string): ListOf<PersonPick> {
  if (!isSampleCase(matterId)) return EMPTY();
  return list(castWitnesses().map((person) => ({ id: person.id, fullName: person.fullName, role: person.role })));
}

/** The seven witnesses of the claims with their stance. */
export function sampleClaimWitnesses(): Array<{ id: string; name: string; role: string; stance: Stance }> {
  return castWitnesses().map((person) => ({ id: person.id, name: person.fullName, role: person.role, stance: person.stance }));
}

// ——— Writes ———

function refuseOtherCase(matterId: string): void {
  if (!isSampleCase(matterId)) throw notFoundError();
}

function nowIso(): string {
  return new Date().toISOString();
}

export function sampleEditCount(matterId: string, number: number, body: CountEditBody): CountDetailView {
  refuseOtherCase(matterId);
  const count = countOf(number);
  if (!count) throw notFoundError();
  if (body.title !== undefined) count.title = body.title.trim();
  if (body.claimText !== undefined) count.claimText = body.claimText.trim();
  if (body.theory !== undefined) count.theory = body.theory?.trim() || null;
  if (body.notes !== undefined) count.notes = body.notes?.trim() || null;
  return sampleCount(matterId, number)!;
}

export function sampleEditElement(matterId: string, elementId: string, body: ElementEditBody): ElementDetailView {
  refuseOtherCase(matterId);
  const element = findRow(tables().elements, elementId);
  if (body.status !== undefined) element.status = body.status;
  if (body.attorneyAssessment !== undefined) {
    element.attorneyAssessment = body.attorneyAssessment?.trim() || null;
    element.assessedBy = element.attorneyAssessment ? sampleMe.name : null;
    element.assessedAt = element.attorneyAssessment ? nowIso() : null;
  }
  return elementDetail(element);
}

export function sampleEditGap(matterId: string, gapId: string, body: GapEditBody): Gap {
  refuseOtherCase(matterId);
  const gap = findRow(gaps(), gapId);
  if (body.status !== undefined) gap.status = body.status;
  return { ...gap };
}

export function sampleCreateFact(matterId: string, body: FactCreateBody): FactDetailView {
  refuseOtherCase(matterId);
  const statement = (body.statement ?? '').trim();
  if (statement === '') throw invalid('A fact needs a statement.');
  if (body.elementId) findRow(tables().elements, body.elementId);
  const made = insertRow<StoredFact>(
    tables().facts,
    {
      code: '',
      version: '1',
      statement,
      status: body.status ?? 'ALLEGED',
      occurredAt: body.occurredAt ? `${body.occurredAt}T00:00:00.000Z` : null,
      dateNote: null,
      attorneyNotes: body.attorneyNotes?.trim() || null,
      elementIds: body.elementId ? [body.elementId] : [],
      paragraphs: [],
      evidence: [],
      witnesses: [],
      amount: null,
      currency: null,
      entities: [],
      createdAt: nowIso(),
    },
    'fact',
  );
  made.code = `F-${made.id.slice('fact-'.length)}`;
  return factDetail(made);
}

export const FACT_CHANGED = 'This fact was changed by someone else.';

export function sampleEditFact(matterId: string, factId: string, body: FactEditBody): FactDetailView {
  refuseOtherCase(matterId);
  const fact = findRow(tables().facts, factId);
  if (body.ifVersion !== undefined && body.ifVersion !== fact.version) throw conflict(FACT_CHANGED);
  if (body.statement !== undefined) {
    const statement = body.statement.trim();
    if (statement === '') throw invalid('A fact needs a statement.');
    fact.statement = statement;
  }
  if (body.status !== undefined) fact.status = body.status;
  if (body.occurredAt !== undefined) fact.occurredAt = body.occurredAt ? `${body.occurredAt}T00:00:00.000Z` : null;
  if (body.dateNote !== undefined) fact.dateNote = body.dateNote?.trim() || null;
  if (body.attorneyNotes !== undefined) fact.attorneyNotes = body.attorneyNotes?.trim() || null;
  fact.version = String(Number(fact.version) + 1);
  return factDetail(fact);
}

/** Removes the fact, its gaps and its place in every contradiction. */
export function sampleDeleteFact(matterId: string, factId: string): void {
  refuseOtherCase(matterId);
  removeRow(tables().facts, factId);
  const table = gaps();
  for (let at = table.length - 1; at >= 0; at -= 1) if (table[at]!.factId === factId) table.splice(at, 1);
  for (const row of tables().contradictions) row.factIds = row.factIds.filter((id) => id !== factId);
}

export function sampleLinkEvidence(matterId: string, factId: string, body: FactEvidenceLinkBody): FactEvidenceLink {
  refuseOtherCase(matterId);
  const fact = findRow(tables().facts, factId);
  const relation = body.relation ?? 'SUPPORTS';
  const item = evidenceRows().find((row) => row.id === body.evidenceId);
  if (!item) throw notFoundError();
  if (fact.evidence.some((link) => link.evidenceId === item.id && link.relation === relation)) {
    throw conflict(`${item.code} is already linked to this fact that way.`);
  }
  const link: StoredEvidenceLink = {
    linkId: sampleId('fel'), evidenceId: item.id, code: item.code, relation,
    pinCite: body.pinCite?.trim() || null, note: body.note?.trim() || null, confirmed: true, aiConfidence: null,
  };
  fact.evidence.push(link);
  const { aiConfidence: _ai, ...answer } = link;
  return answer;
}

export function sampleUnlinkEvidence(matterId: string, factId: string, id: string): void {
  refuseOtherCase(matterId);
  const fact = findRow(tables().facts, factId);
  const at = fact.evidence.findIndex((link) => link.linkId === id);
  if (at < 0) throw notFoundError();
  fact.evidence.splice(at, 1);
}

export function sampleLinkWitness(matterId: string, factId: string, body: FactWitnessLinkBody): FactWitnessLink {
  refuseOtherCase(matterId);
  const fact = findRow(tables().facts, factId);
  const person = castMember(body.personId);
  if (!person) throw notFoundError();
  const relation = body.relation ?? 'SUPPORTS';
  if (fact.witnesses.some((link) => link.personId === person.id && link.relation === relation)) {
    throw conflict(`${person.fullName} is already linked to this fact that way.`);
  }
  const link: StoredWitnessLink = {
    linkId: sampleId('fwl'), personId: person.id, name: person.fullName, relation,
    basis: body.basis ?? 'UNKNOWN', note: body.note?.trim() || null,
  };
  fact.witnesses.push(link);
  return { ...link, confirmed: false };
}

export function sampleUnlinkWitness(matterId: string, factId: string, id: string): void {
  refuseOtherCase(matterId);
  const fact = findRow(tables().facts, factId);
  const at = fact.witnesses.findIndex((link) => link.linkId === id);
  if (at < 0) throw notFoundError();
  fact.witnesses.splice(at, 1);
}

export function sampleCreateIssue(matterId: string, body: IssueCreateBody): IssueDetailView {
  refuseOtherCase(matterId);
  const title = cutText((body.title ?? '').trim(), 300);
  if (title === '') throw invalid('An issue needs a title.');
  const made = insertRow(
    tables().issues,
    {
      code: null,
      kind: body.kind ?? 'OTHER',
      entityTypeName: 'matter',
      entityId: null,
      entityLabel: null,
      countNumber: null,
      title,
      severity: body.severity ?? 'MEDIUM',
      status: 'OPEN',
      raisedBy: sampleMe.name,
      createdAt: nowIso(),
      note: (body.note ?? '').trim(),
      resolution: null,
      resolvedBy: null,
      resolvedAt: null,
    },
    'issue',
  );
  made.code = `ISS-${made.id.slice('issue-'.length)}`;
  return sampleIssue(matterId, made.id)!;
}

export function sampleSetIssueStatus(matterId: string, issueId: string, body: IssueStatusBody): IssueDetailView {
  refuseOtherCase(matterId);
  const issue = findRow(tables().issues, issueId);
  issue.status = body.status;
  const done = body.status === 'RESOLVED' || body.status === 'WONT_FIX';
  issue.resolution = body.resolution?.trim() || null;
  issue.resolvedBy = done ? sampleMe.name : null;
  issue.resolvedAt = done ? nowIso() : null;
  return sampleIssue(matterId, issueId)!;
}

export function sampleDeleteIssue(matterId: string, issueId: string): void {
  refuseOtherCase(matterId);
  removeRow(tables().issues, issueId);
}

export function sampleDecideContradiction(matterId: string, id: string, body: ContradictionStatusBody): ContradictionDetailView {
  refuseOtherCase(matterId);
  const row = findRow(tables().contradictions, id);
  const note = body.attorneyNote?.trim() || null;
  const status: ContradictionStatus = body.status;
  if (status !== 'OPEN' && !note) throw invalid('A decision needs a note.');
  row.status = status;
  row.attorneyNote = note;
  row.resolvedBy = status === 'OPEN' ? null : sampleMe.name;
  row.resolvedAt = status === 'OPEN' ? null : nowIso();
  return sampleContradiction(matterId, id)!;
}
