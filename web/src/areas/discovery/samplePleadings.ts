// The sample case's pleadings: the complaint of 88 paragraphs (its allegations numbered as the
// claims' facts name them), Brightline's answer and counterclaim with its responses and defenses,
// Harlow's reply to the counterclaim, and the first amended complaint; the matrix and the
// responses are read from them. Recorded responses and paragraph links change them in place.
import type { PleadingKind, ResponseKind } from '../../service/contract';
import { defineSampleTable, findRow, isSampleCase, notFoundError, sampleTable } from '../../shared/sample';
import type {
  ListOf,
  MatrixRowView,
  MatrixView,
  ParagraphType,
  ParagraphView,
  PleadingDetailView,
  PleadingView,
  Ref,
  ResponseRowView,
} from './records';

interface StoredParagraph {
  id: string;
  number: string;
  heading: string | null;
  type: ParagraphType;
  text: string;
  counts: number[];
  facts: string[];
  /** The paragraph of another pleading this one answers. */
  answers: { pleadingId: string; paragraphId: string } | null;
}

interface StoredPleading {
  id: string;
  title: string;
  kind: PleadingKind;
  filedAt: string;
  filedBy: string;
  respondsTo: string | null;
  paragraphs: StoredParagraph[];
}

interface StoredResponse {
  kind: ResponseKind;
  note: string | null;
  confirmed: boolean;
}

interface PleadingTables {
  pleadings: StoredPleading[];
  /** By "<answer id>:<paragraph id>". */
  responses: Map<string, StoredResponse>;
}

declare module '../../shared/sample/registry' {
  interface SampleTables {
    pleadings: PleadingTables;
  }
}

const COURT = 'Superior Court of Example County';
const DOCKET = '2024-CV-03117';
const HARLOW = 'Harlow Foods, Inc.';
const BRIGHTLINE = 'Brightline Logistics, LLC';

type Section = [heading: string, type: ParagraphType, count: number | null, texts: readonly string[]];

// Paragraphs 1 to 34 are the allegations the claims' facts cite by number.
const COMPLAINT: readonly Section[] = [
  ['Parties', 'ALLEGATION', null, [
    'Harlow Foods, Inc. is a Delaware corporation that distributes fresh and frozen foods.',
    'Brightline Logistics, LLC is a carrier of refrigerated freight.',
  ]],
  ['Jurisdiction and venue', 'ALLEGATION', null, [
    'This Court has jurisdiction over this action.',
    'Venue is proper in this county.',
  ]],
  ['Background', 'ALLEGATION', null, [
    'Harlow and Brightline have done business with each other since 2021.',
    'Harlow depends on its carriers to hold goods within a set temperature range.',
    'Harlow ships perishable goods every week from its Dock 4 warehouse.',
    'Harlow inspects its goods when they are loaded.',
    'Harlow logs every load in its receiving records.',
    'Brightline quoted its rates for refrigerated carriage in Schedule B.',
    'Brightline represented that its trailers were monitored around the clock.',
  ]],
  ['The agreement', 'ALLEGATION', null, [
    'On February 14, 2023 the parties signed the Master Logistics Services Agreement.',
    'The agreement requires Brightline to hold goods between 34 °F and 38 °F.',
    'The agreement requires Brightline to give notice of any excursion within two hours.',
    'Harlow has paid every Brightline invoice in full and on time.',
  ]],
  ['The July 2024 shipment', 'ALLEGATION', null, [
    'On July 18, 2024 Harlow tendered a full load of dairy goods to Brightline.',
    'Brightline accepted the load on trailer 2291.',
    'At 02:10 on July 19, 2024 the reefer unit on trailer 2291 stopped cooling.',
    'The temperature inside the trailer stayed above 50 °F for more than six hours.',
    'Brightline did not tell Harlow of the failure until after delivery.',
    'The load was unfit for sale when it arrived and was destroyed.',
  ]],
  ['Brightline’s care of the unit', 'ALLEGATION', null, [
    'As a carrier of perishable goods Brightline owed Harlow a duty of reasonable care.',
    'Brightline did not service the reefer unit in the twelve months before July 2024.',
    'Brightline did not monitor the alarms of trailer 2291 overnight.',
    'The night dispatcher left a voicemail about the alarm but took no action.',
    'The failure of the unit caused the goods to spoil.',
    'Harlow lost the value of the goods, the cost of disposal and customer contracts.',
  ]],
  ['Delivery and loss', 'ALLEGATION', null, [
    'Harlow delivered the goods to Brightline in good order.',
    'Brightline took exclusive possession of the goods.',
    'Brightline returned the goods spoiled.',
    'The spoilage inspection report confirms their condition on return.',
    'The invoice value of the spoiled goods is $184,220.00.',
    'Harlow also paid $12,400.00 to dispose of the goods.',
    'Brightline has refused to pay for the loss.',
  ]],
  ['Count I — Breach of contract', 'INCORPORATION', 1, ['Harlow repeats paragraphs 1 through 34.']],
  ['Count I — Breach of contract', 'ALLEGATION', 1, [
    'The agreement is a valid and binding contract.',
    'Harlow performed every obligation the agreement placed on it.',
    'The agreement governed the shipment of July 18, 2024.',
    'Brightline promised to keep the goods between 34 °F and 38 °F.',
    'Brightline promised to give notice of an excursion within two hours.',
    'Brightline did not inspect the reefer unit at pickup.',
    'Brightline let the temperature rise above the agreed range.',
    'Brightline gave no notice within two hours of the excursion.',
    'Each of these failures is a breach of the agreement.',
    'The breaches caused the loss of the goods.',
    'Harlow has been damaged in an amount to be proved at trial.',
    'The agreement allows Harlow to recover its costs of enforcement.',
    'Harlow gave Brightline written notice of the breach on August 9, 2024.',
  ]],
  ['Count II — Negligence', 'INCORPORATION', 2, ['Harlow repeats paragraphs 1 through 48.']],
  ['Count II — Negligence', 'ALLEGATION', 2, [
    'Brightline owed Harlow a duty to use reasonable care in carrying its goods.',
    'That duty included maintaining the reefer unit.',
    'That duty included monitoring the unit’s alarms in transit.',
    'Brightline did not maintain the reefer unit.',
    'Brightline did not monitor the alarms overnight.',
    'Brightline’s dispatcher heard the alarm and did nothing.',
    'A reasonable carrier would have stopped the trailer and saved the load.',
    'Brightline’s failures were a cause of the spoilage.',
    'The spoilage was a foreseeable result of those failures.',
    'Harlow suffered loss as a result.',
    'Brightline’s negligence was not excused by any act of Harlow.',
    'This count is pleaded in the alternative to Count I.',
    'Harlow has been damaged in an amount to be proved at trial.',
  ]],
  ['Count III — Breach of bailment', 'INCORPORATION', 3, ['Harlow repeats paragraphs 1 through 62.']],
  ['Count III — Breach of bailment', 'ALLEGATION', 3, [
    'Harlow delivered the goods to Brightline for carriage.',
    'The goods were in good condition when delivered.',
    'Brightline accepted the goods and held them for carriage.',
    'Brightline had exclusive control of the goods in transit.',
    'Brightline was bound to return the goods in the condition received.',
    'Brightline returned the goods spoiled and unfit for sale.',
    'Brightline has not explained the loss.',
    'Brightline’s failure to return the goods in good order is a breach of the bailment.',
    'The value of the goods when delivered was $184,220.00.',
    'Harlow paid $12,400.00 to dispose of the spoiled goods.',
    'Harlow lost two customers’ standing orders as a result.',
    'Harlow demanded payment and Brightline refused.',
    'Harlow has been damaged in an amount to be proved at trial.',
  ]],
  ['Jury demand', 'ALLEGATION', null, ['Harlow demands a trial by jury on every issue so triable.']],
  ['Prayer for relief', 'PRAYER', null, [
    'Harlow asks the Court to enter judgment for Harlow on each count.',
    'Harlow asks for damages of not less than $196,620.00.',
    'Harlow asks for damages for its lost customer contracts.',
    'Harlow asks for pre-judgment interest.',
    'Harlow asks for post-judgment interest.',
    'Harlow asks for its costs of suit.',
    'Harlow asks for its attorneys’ fees under the agreement.',
    'Harlow asks for leave to amend as discovery proceeds.',
    'Harlow asks for a trial by jury.',
    'Harlow asks for such other relief as the Court finds just.',
    'Harlow reserves every right not stated here.',
  ]],
];

// The complaint's allegations that each of the claims' counts rests on.
const COUNT_PARAGRAPHS: Record<number, readonly number[]> = {
  1: [12, 13, 14, 20, 21],
  2: [22, 23, 24, 25, 26, 27],
  3: [28, 29, 30, 31, 32, 33, 34],
};

// The claims' facts by the complaint paragraph each names.
const FACT_PARAGRAPHS: Record<number, readonly number[]> = {
  1: [12], 3: [10, 13], 4: [14], 5: [15], 6: [16], 7: [18], 8: [24], 9: [19], 10: [20], 11: [21, 31],
  12: [32], 13: [33], 14: [27], 16: [34], 17: [22], 18: [23], 19: [25], 21: [11], 22: [28], 23: [29],
  24: [30], 26: [26],
};

function complaintParagraphs(): StoredParagraph[] {
  const out: StoredParagraph[] = [];
  for (const [heading, type, count, texts] of COMPLAINT) {
    for (const text of texts) {
      const n = out.length + 1;
      const counts = Object.entries(COUNT_PARAGRAPHS)
        .filter(([, numbers]) => numbers.includes(n))
        .map(([number]) => Number(number));
      if (count !== null) counts.push(count);
      const facts = Object.entries(FACT_PARAGRAPHS)
        .filter(([, numbers]) => numbers.includes(n))
        .map(([fact]) => `fact-${fact}`);
      out.push({ id: `cp-${n}`, number: String(n), heading, type, text, counts, facts, answers: null });
    }
  }
  return out;
}

/** How the answer meets each complaint paragraph; those past 73 are left unanswered. */
function answerKind(n: number): ResponseKind | null {
  if (n > 73) return null;
  if ([4, 22, 35, 49, 63].includes(n)) return 'NO_RESPONSE_REQUIRED';
  if ([1, 2, 5, 6, 10, 11, 12, 14, 16, 17, 29, 36, 38, 50, 64, 66, 67].includes(n)) return 'ADMITTED';
  if ([7, 8, 9, 15, 21, 57, 72].includes(n)) return 'LACKS_KNOWLEDGE';
  if ([13, 28, 39, 52].includes(n)) return 'PARTIAL';
  if ([45, 60].includes(n)) return 'UNCLEAR';
  return 'DENIED';
}

const ANSWER_TEXT: Record<ResponseKind, (n: number) => string> = {
  ADMITTED: (n) => `Brightline admits the allegations of paragraph ${n}.`,
  DENIED: (n) => `Brightline denies the allegations of paragraph ${n}.`,
  PARTIAL: (n) => `Brightline admits only that the agreement says what it says and otherwise denies paragraph ${n}.`,
  LACKS_KNOWLEDGE: (n) => `Brightline lacks knowledge sufficient to form a belief about paragraph ${n} and so denies it.`,
  NO_RESPONSE_REQUIRED: (n) => `Paragraph ${n} states a legal conclusion to which no response is required.`,
  UNCLEAR: (n) => `Brightline states that paragraph ${n} speaks for itself.`,
};

const DEFENSES = [
  'The complaint fails to state a claim for negligence, which the economic loss rule bars.',
  'Any loss was caused by Harlow’s own loading of the goods at a temperature above the agreed range.',
  'Brightline’s liability is limited by Section 9 of the agreement to the declared value per load.',
  'Harlow failed to mitigate its damages by salvaging part of the load.',
  'Harlow’s claims are subject to setoff for unpaid freight charges.',
];

const COUNTERCLAIM = [
  'Brightline carried Harlow’s goods under the agreement through August 2024.',
  'Brightline invoiced Harlow for the carriage of June and July 2024.',
  'Harlow has not paid the invoices of July 2024.',
  'The unpaid freight charges total $38,460.00.',
  'The agreement requires payment within thirty days of invoice.',
  'More than thirty days have passed since each invoice.',
  'Brightline demanded payment on September 3, 2024.',
  'Harlow has refused to pay.',
];

const REPLY: ReadonlyArray<[ResponseKind, string]> = [
  ['ADMITTED', 'Harlow admits paragraph 1 of the counterclaim.'],
  ['ADMITTED', 'Harlow admits that Brightline sent invoices for that period.'],
  ['PARTIAL', 'Harlow admits it withheld payment of the July invoices and otherwise denies the paragraph.'],
  ['DENIED', 'Harlow denies that any amount is owed.'],
  ['NO_RESPONSE_REQUIRED', 'The agreement speaks for itself.'],
  ['ADMITTED', 'Harlow admits the passage of time.'],
  ['LACKS_KNOWLEDGE', 'Harlow lacks knowledge of the date of the demand and so denies it.'],
  ['DENIED', 'Harlow denies that it refused to pay any sum owed.'],
];

const AMENDED: readonly string[] = [
  'Harlow repeats the allegations of the complaint except as stated here.',
  'Brightline’s dispatcher heard the alarm at 02:41 on July 19, 2024.',
  'Brightline did not call the driver until after 09:00 that morning.',
  'Brightline’s own route plan records a delivery time the trailer could not have met.',
  'Brightline knew before July 2024 that the unit had failed twice before.',
  'Two of Harlow’s customers ended their standing orders after the loss.',
  'The lost margin on those orders for twelve months is $52,280.00.',
  'Harlow asks for that sum in addition to the damages already claimed.',
  'Harlow asks for the other relief prayed for in the complaint.',
];

function buildPleadings(): PleadingTables {
  const complaint = complaintParagraphs();
  const responses = new Map<string, StoredResponse>();
  const answer: StoredParagraph[] = [];
  for (const paragraph of complaint) {
    const n = Number(paragraph.number);
    const kind = answerKind(n);
    if (!kind) continue;
    const number = String(answer.length + 1);
    answer.push({
      id: `ap-${number}`, number, heading: 'Responses to the allegations', type: 'RESPONSE', text: ANSWER_TEXT[kind](n),
      counts: [], facts: [], answers: { pleadingId: 'pl-complaint', paragraphId: paragraph.id },
    });
    // Responses the read-in took from the answer; counsel has not yet checked the later ones.
    responses.set(`pl-answer:${paragraph.id}`, { kind, note: null, confirmed: n <= 40 });
  }
  DEFENSES.forEach((text, at) => {
    const number = String(answer.length + 1);
    answer.push({ id: `ad-${at + 1}`, number, heading: 'Affirmative defenses', type: 'DEFENSE', text, counts: [], facts: [], answers: null });
  });
  const counterclaim = COUNTERCLAIM.map((text, at) => ({
    id: `cc-${at + 1}`, number: `Counterclaim ${at + 1}`, heading: 'Counterclaim for unpaid freight', type: 'ALLEGATION' as const,
    text, counts: [], facts: [], answers: null,
  }));
  answer.push(...counterclaim);
  const reply = REPLY.map(([kind, text], at) => {
    responses.set(`pl-reply:cc-${at + 1}`, { kind, note: null, confirmed: true });
    return {
      id: `rp-${at + 1}`, number: String(at + 1), heading: 'Reply to the counterclaim', type: 'RESPONSE' as const,
      text, counts: [], facts: [], answers: { pleadingId: 'pl-answer', paragraphId: `cc-${at + 1}` },
    };
  });
  const amended = AMENDED.map((text, at) => ({
    id: `am-${at + 1}`, number: String(at + 1), heading: at === 0 ? 'Incorporation' : 'Further allegations',
    type: (at === 0 ? 'INCORPORATION' : 'ALLEGATION') as ParagraphType, text, counts: [], facts: [], answers: null,
  }));
  return {
    pleadings: [
      { id: 'pl-complaint', title: 'Complaint', kind: 'COMPLAINT', filedAt: '2024-09-16', filedBy: HARLOW, respondsTo: null, paragraphs: complaint },
      { id: 'pl-answer', title: 'Answer and Counterclaim', kind: 'ANSWER', filedAt: '2024-10-11', filedBy: BRIGHTLINE, respondsTo: 'pl-complaint', paragraphs: answer },
      { id: 'pl-reply', title: 'Reply to Counterclaim', kind: 'REPLY', filedAt: '2024-10-31', filedBy: HARLOW, respondsTo: 'pl-answer', paragraphs: reply },
      { id: 'pl-amended', title: 'First Amended Complaint', kind: 'AMENDED_PLEADING', filedAt: '2024-12-02', filedBy: HARLOW, respondsTo: null, paragraphs: amended },
    ],
    responses,
  };
}

defineSampleTable('pleadings', buildPleadings);

function tables(): PleadingTables {
  return sampleTable('pleadings');
}

const refOf = (pleading: StoredPleading): Ref => ({ id: pleading.id, label: pleading.title });

function pleadingOf(id: string): StoredPleading | undefined {
  return tables().pleadings.find((row) => row.id === id);
}

function factsTable(): Array<{ id: string; code: string; witnesses: Array<{ personId: string; name: string }> }> {
  try {
    return sampleTable('claims').facts;
  } catch {
    return [];
  }
}

function factRef(factId: string): Ref {
  const code = factsTable().find((fact) => fact.id === factId)?.code ?? factId;
  const digits = /\d+/.exec(code)?.[0];
  return { id: factId, label: digits ? `Fact ${digits}` : factId };
}

const countRef = (number: number): Ref => ({ id: String(number), label: `Count ${number}` });

function pleadingView(pleading: StoredPleading): PleadingView {
  const respondsTo = pleading.respondsTo ? pleadingOf(pleading.respondsTo) : undefined;
  return {
    id: pleading.id,
    title: pleading.title,
    kind: pleading.kind,
    filedAt: pleading.filedAt,
    filedBy: pleading.filedBy,
    court: COURT,
    docketNo: DOCKET,
    paragraphs: pleading.paragraphs.length,
    respondsTo: respondsTo ? refOf(respondsTo) : null,
    evidenceId: null,
  };
}

/** The answers that respond to a pleading, first filed first. */
function answersTo(pleadingId: string): StoredPleading[] {
  return tables().pleadings.filter((row) => row.respondsTo === pleadingId && (row.kind === 'ANSWER' || row.kind === 'REPLY'));
}

function answeringParagraph(answer: StoredPleading, paragraphId: string): StoredParagraph | undefined {
  return answer.paragraphs.find((row) => row.answers?.paragraphId === paragraphId);
}

function responseOf(pleading: StoredPleading, paragraph: StoredParagraph) {
  for (const answer of answersTo(pleading.id)) {
    const stored = tables().responses.get(`${answer.id}:${paragraph.id}`);
    if (!stored) continue;
    const answering = answeringParagraph(answer, paragraph.id);
    return {
      ...stored,
      pleading: refOf(answer),
      number: answering?.number ?? null,
      text: answering?.text ?? null,
    };
  }
  return null;
}

function paragraphView(pleading: StoredPleading, paragraph: StoredParagraph, ordinal: number): ParagraphView {
  const answered = paragraph.answers ? pleadingOf(paragraph.answers.pleadingId) : undefined;
  const answeredParagraph = answered?.paragraphs.find((row) => row.id === paragraph.answers?.paragraphId);
  return {
    id: paragraph.id,
    number: paragraph.number,
    ordinal,
    page: 1 + Math.floor((ordinal - 1) / 6),
    heading: paragraph.heading,
    type: paragraph.type,
    text: paragraph.text,
    counts: paragraph.counts.map(countRef),
    facts: paragraph.facts.map(factRef),
    response: responseOf(pleading, paragraph),
    answers: answered && answeredParagraph ? { pleading: refOf(answered), number: answeredParagraph.number } : null,
  };
}

export function samplePleadings(matterId: string): ListOf<PleadingView> {
  const items = isSampleCase(matterId) ? tables().pleadings.map(pleadingView) : [];
  return { items, total: items.length };
}

export function samplePleading(matterId: string, id: string): PleadingDetailView | null {
  if (!isSampleCase(matterId)) return null;
  const pleading = pleadingOf(id);
  if (!pleading) return null;
  return { ...pleadingView(pleading), paragraphList: pleading.paragraphs.map((row, at) => paragraphView(pleading, row, at + 1)) };
}

function matrixParts(): { complaint: StoredPleading; answer: StoredPleading } | null {
  for (const complaint of tables().pleadings.filter((row) => row.kind === 'COMPLAINT')) {
    const answer = tables().pleadings.find((row) => row.kind === 'ANSWER' && row.respondsTo === complaint.id);
    if (answer) return { complaint, answer };
  }
  return null;
}

export function sampleMatrix(matterId: string): MatrixView {
  const parts = isSampleCase(matterId) ? matrixParts() : null;
  if (!parts) return { complaint: null, answer: null, rows: [] };
  const { complaint, answer } = parts;
  const facts = factsTable();
  const rows = complaint.paragraphs.map((paragraph): MatrixRowView => {
    const stored = tables().responses.get(`${answer.id}:${paragraph.id}`);
    const witnesses = new Map<string, Ref>();
    for (const factId of paragraph.facts) {
      for (const link of facts.find((fact) => fact.id === factId)?.witnesses ?? []) {
        if (!witnesses.has(link.personId)) witnesses.set(link.personId, { id: link.personId, label: link.name });
      }
    }
    return {
      id: paragraph.id,
      number: paragraph.number,
      text: paragraph.text,
      heading: paragraph.heading,
      counts: paragraph.counts.map(countRef),
      facts: paragraph.facts.map(factRef),
      witnesses: [...witnesses.values()],
      response: stored?.kind ?? null,
      answeredAt: stored ? (answeringParagraph(answer, paragraph.id)?.number ?? null) : null,
      note: stored?.note ?? null,
      confirmed: stored?.confirmed ?? false,
    };
  });
  return { complaint: refOf(complaint), answer: refOf(answer), rows };
}

export function sampleResponses(matterId: string): ListOf<ResponseRowView> {
  if (!isSampleCase(matterId)) return { items: [], total: 0 };
  const items: ResponseRowView[] = [];
  for (const [key, stored] of tables().responses) {
    const [answerId, paragraphId] = key.split(':') as [string, string];
    const answer = pleadingOf(answerId);
    const answered = answer?.respondsTo ? pleadingOf(answer.respondsTo) : undefined;
    const allegation = answered?.paragraphs.find((row) => row.id === paragraphId);
    if (!answer || !answered || !allegation) continue;
    const answering = answeringParagraph(answer, paragraphId);
    items.push({
      id: key,
      pleading: refOf(answer),
      number: answering?.number ?? null,
      answers: { pleading: refOf(answered), number: allegation.number },
      kind: stored.kind,
      text: answering?.text ?? null,
      allegation: allegation.text,
    });
  }
  return { items, total: items.length };
}

function paragraphIn(pleadingId: string, paragraphId: string): StoredParagraph {
  const pleading = pleadingOf(pleadingId);
  if (!pleading) throw notFoundError();
  return findRow(pleading.paragraphs, paragraphId);
}

export function sampleRecordResponse(
  matterId: string,
  pleadingId: string,
  paragraphId: string,
  body: { answerId: string; kind: ResponseKind; note?: string | null },
): null {
  if (!isSampleCase(matterId)) throw notFoundError();
  paragraphIn(pleadingId, paragraphId);
  if (!pleadingOf(body.answerId)) throw notFoundError();
  const key = `${body.answerId}:${paragraphId}`;
  const former = tables().responses.get(key);
  tables().responses.set(key, { kind: body.kind, note: body.note === undefined ? (former?.note ?? null) : body.note, confirmed: true });
  return null;
}

export function sampleRemoveResponse(matterId: string, pleadingId: string, paragraphId: string, answerId: string): null {
  if (!isSampleCase(matterId)) throw notFoundError();
  paragraphIn(pleadingId, paragraphId);
  tables().responses.delete(`${answerId}:${paragraphId}`);
  return null;
}

export function sampleLinkCount(matterId: string, pleadingId: string, paragraphId: string, countNumber: number): null {
  if (!isSampleCase(matterId)) throw notFoundError();
  const paragraph = paragraphIn(pleadingId, paragraphId);
  if (!paragraph.counts.includes(countNumber)) paragraph.counts.push(countNumber);
  return null;
}

export function sampleUnlinkCount(matterId: string, pleadingId: string, paragraphId: string, countNumber: number): null {
  if (!isSampleCase(matterId)) throw notFoundError();
  const paragraph = paragraphIn(pleadingId, paragraphId);
  paragraph.counts = paragraph.counts.filter((number) => number !== countNumber);
  return null;
}

export function sampleLinkFact(matterId: string, pleadingId: string, paragraphId: string, factId: string): null {
  if (!isSampleCase(matterId)) throw notFoundError();
  const paragraph = paragraphIn(pleadingId, paragraphId);
  if (!paragraph.facts.includes(factId)) paragraph.facts.push(factId);
  return null;
}

export function sampleUnlinkFact(matterId: string, pleadingId: string, paragraphId: string, factId: string): null {
  if (!isSampleCase(matterId)) throw notFoundError();
  const paragraph = paragraphIn(pleadingId, paragraphId);
  paragraph.facts = paragraph.facts.filter((id) => id !== factId);
  return null;
}
