// The discovery of the sample case, Harlow Foods v. Brightline Logistics: the gaps (the one
// shared table the claims show too), nine request sets of both directions and all three kinds,
// four disclosures, and (in samplePleadings.ts) the four pleadings with the answer's responses.
// Reads answer the areas' own records; writes change the tables in place.
import type { Direction, GapCreateBody, GapEditBody, RequestKind, RequestStatus, ServiceMethod, SetCreateBody, SetEditBody, SetItemEditBody } from '../../service/contract';
import { castMember } from '../../shared/sample/cast';
import type { SampleGap } from '../../shared/sample/gaps';
import '../../shared/sample/gaps';
import { defineSampleTable, findRow, invalid, isSampleCase, notFoundError, removeRow, sampleTable } from '../../shared/sample';
import { DAY_MS } from '../../shared/time';
import {
  digitsOf,
  type DisclosedDocument,
  type DisclosedPerson,
  type DisclosureDetailView,
  type DisclosureView,
  type GapView,
  type ListOf,
  type Ref,
  type RequestView,
  type SetDetailView,
  type SetView,
} from './records';
import { clientId, dueFromService, todayDay } from './text';

export * from './samplePleadings';

function refuseOtherCase(matterId: string): void {
  if (!isSampleCase(matterId)) throw notFoundError();
}

const listOf = <T,>(items: T[]): ListOf<T> => ({ items, total: items.length });

// ——— What the claims hold, read when they are there ———

interface ClaimsLookups {
  counts: Array<{ number: number; title: string }>;
  elements: Array<{ id: string; countNumber: number; title: string }>;
  facts: Array<{ id: string; code: string; paragraphs: string[]; witnesses: Array<{ personId: string; name: string }> }>;
}

/** The claims tables come with the claims area, which every page loads; without them, none. */
export function claimsLookups(): ClaimsLookups {
  try {
    const claims = sampleTable('claims');
    return { counts: claims.counts, elements: claims.elements, facts: claims.facts };
  } catch {
    return { counts: [], elements: [], facts: [] };
  }
}

export function sampleCountPicks(matterId: string): ListOf<Ref> {
  if (!isSampleCase(matterId)) return listOf([]);
  return listOf(
    [...claimsLookups().counts]
      .sort((a, b) => a.number - b.number)
      .map((count) => ({ id: String(count.number), label: `Count ${count.number} · ${count.title}` })),
  );
}

/** The facts whose code holds the text, as the service's search answers them. */
export function sampleFactSearch(matterId: string, q: string): { items: Array<{ id: string; code: string }> } {
  if (!isSampleCase(matterId)) return { items: [] };
  return { items: claimsLookups().facts.filter((fact) => fact.code.includes(q)).map((fact) => ({ id: fact.id, code: fact.code })) };
}

export function factLabel(factId: string): string {
  const fact = claimsLookups().facts.find((row) => row.id === factId);
  const number = digitsOf(fact?.code ?? factId);
  return number === null ? factId : `Fact ${number}`;
}

// ——— Gaps ———

function gaps(): SampleGap[] {
  return sampleTable('gaps');
}

function gapView(gap: SampleGap): GapView {
  const { counts, elements } = claimsLookups();
  const count = gap.countNumber === null ? undefined : counts.find((row) => row.number === gap.countNumber);
  const element = gap.elementId ? elements.find((row) => row.id === gap.elementId) : undefined;
  const person = gap.personId ? castMember(gap.personId) : undefined;
  return {
    id: gap.id,
    kind: gap.kind,
    title: gap.title,
    description: gap.description,
    suggestedAction: gap.suggestedAction,
    severity: gap.severity,
    status: gap.status,
    aiGenerated: gap.aiGenerated,
    count: gap.countNumber === null ? null : { id: String(gap.countNumber), label: `Count ${gap.countNumber}${count ? ` · ${count.title}` : ''}` },
    element: gap.elementId ? { id: gap.elementId, label: element?.title ?? gap.elementId, countNumber: element?.countNumber ?? gap.countNumber } : null,
    fact: gap.factId ? { id: gap.factId, label: factLabel(gap.factId) } : null,
    person: gap.personId ? { id: gap.personId, label: person?.fullName ?? gap.personId } : null,
    paragraph: gap.paragraph ?? null,
    evidence: [...(gap.evidence ?? [])],
    assignee: gap.assignee ?? null,
    createdAt: gap.createdAt,
    countNumber: gap.countNumber,
    factId: gap.factId,
  };
}

/** Without a status: the open and in-progress gaps, as the service's first read. */
export function sampleGaps(matterId: string, status?: 'RESOLVED' | 'WONT_FIX'): ListOf<GapView> {
  if (!isSampleCase(matterId)) return listOf([]);
  const rows = gaps().filter((gap) => (status ? gap.status === status : gap.status === 'OPEN' || gap.status === 'IN_PROGRESS'));
  return listOf(rows.map(gapView));
}

function checkCount(countNumber: number | null | undefined): void {
  if (countNumber === null || countNumber === undefined) return;
  const counts = claimsLookups().counts;
  if (counts.length > 0 && !counts.some((count) => count.number === countNumber)) throw invalid(`There is no Count ${countNumber} in this case.`);
}

export function sampleCreateGap(matterId: string, body: GapCreateBody & { status?: string }, evidence: string[] = []): GapView {
  refuseOtherCase(matterId);
  checkCount(body.countNumber);
  const gap: SampleGap = {
    id: clientId('gap'),
    kind: body.kind ?? 'OTHER',
    title: body.title.trim(),
    description: body.description.trim(),
    suggestedAction: body.suggestedAction?.trim() || null,
    severity: body.severity ?? 'MEDIUM',
    status: 'OPEN',
    aiGenerated: false,
    countNumber: body.countNumber ?? null,
    elementId: null,
    factId: body.factId ?? null,
    personId: null,
    createdAt: new Date().toISOString(),
    paragraph: null,
    evidence,
    assignee: null,
  };
  gaps().push(gap);
  return gapView(gap);
}

export function sampleEditGap(matterId: string, gapId: string, body: GapEditBody, evidence?: string[]): GapView {
  refuseOtherCase(matterId);
  const gap = findRow(gaps(), gapId);
  checkCount(body.countNumber);
  for (const [key, value] of Object.entries(body)) {
    if (value !== undefined) (gap as unknown as Record<string, unknown>)[key] = value;
  }
  if (body.countNumber !== undefined && body.countNumber !== null && gap.elementId) {
    const element = claimsLookups().elements.find((row) => row.id === gap.elementId);
    if (element && element.countNumber !== body.countNumber) gap.elementId = null;
  }
  if (body.countNumber === null) gap.elementId = null;
  if (evidence !== undefined) gap.evidence = [...evidence];
  return gapView(gap);
}

export function sampleDeleteGap(matterId: string, gapId: string): null {
  refuseOtherCase(matterId);
  removeRow(gaps(), gapId);
  return null;
}

// ——— Request sets ———

interface StoredSet {
  id: string;
  direction: Direction;
  kind: RequestKind;
  title: string;
  otherParty: string | null;
  servedAt: string | null;
  servedBy: ServiceMethod | null;
  dueAt: string | null;
  respondedAt: string | null;
  notes: string | null;
  production: Ref | null;
  items: RequestView[];
}

declare module '../../shared/sample/registry' {
  interface SampleTables {
    discoverySets: StoredSet[];
    disclosures: DisclosureDetailView[];
  }
}

const US = 'Brightline Logistics, LLC';

type ItemSeed = [text: string, objections?: string | null, response?: string | null, admission?: RequestView['admission']];

function items(prefix: string, seeds: readonly ItemSeed[]): RequestView[] {
  return seeds.map(([text, objections, response, admission], at) => ({
    id: `${prefix}-${at + 1}`,
    number: at + 1,
    text,
    objections: objections ?? null,
    response: response ?? null,
    admission: admission ?? null,
  }));
}

function daysFromToday(days: number): string {
  return todayDay(new Date(Date.now() + days * DAY_MS));
}

function buildSets(): StoredSet[] {
  const set = (row: Omit<StoredSet, 'notes' | 'production'> & Partial<Pick<StoredSet, 'notes' | 'production'>>): StoredSet => ({
    notes: null,
    production: null,
    ...row,
  });
  return [
    set({
      id: 'set-1', direction: 'SERVED', kind: 'PRODUCTION', title: 'Plaintiff’s First Requests for Production', otherParty: US,
      servedAt: '2024-10-01', servedBy: 'EMAIL', dueAt: '2024-10-31', respondedAt: '2024-10-30',
      notes: 'Meet and confer on No. 4 set for the week after the response.',
      items: items('set-1', [
        ['All temperature records for trailer 2291 from July 18 to July 20, 2024.', null, 'Brightline will produce the reefer download.'],
        ['All maintenance records for the reefer unit on trailer 2291 for 2023 and 2024.', 'Overbroad as to time.', 'Brightline will produce records for 2024.'],
        ['All communications between dispatch and the driver on July 19, 2024.', null, 'Produced at BLG000101–BLG000140.'],
        ['All documents about Brightline’s overnight alarm monitoring policy.', 'Vague; confidential business information.', null],
        ['All insurance policies that may cover the loss.', null, 'Brightline will produce its cargo policy.'],
      ]),
    }),
    set({
      id: 'set-2', direction: 'SERVED', kind: 'INTERROGATORIES', title: 'Plaintiff’s First Interrogatories', otherParty: US,
      servedAt: '2024-10-01', servedBy: 'EMAIL', dueAt: '2024-10-31', respondedAt: '2024-11-04',
      items: items('set-2', [
        ['Identify every person who monitored trailer 2291 overnight on July 18–19, 2024.', null, 'Tomás Reyes, night dispatcher.'],
        ['State when Brightline first learned that the reefer unit had stopped cooling.', null, 'At 02:41 on July 19, 2024, by alarm.'],
        ['Describe every inspection of the reefer unit in the twelve months before July 2024.', 'Unduly burdensome.', 'See the maintenance log produced.'],
        ['Identify the driver’s employer on July 18, 2024.', null, null],
      ]),
    }),
    set({
      id: 'set-3', direction: 'SERVED', kind: 'ADMISSION', title: 'Plaintiff’s First Requests for Admission', otherParty: US,
      servedAt: daysFromToday(-12), servedBy: 'MAIL', dueAt: null, respondedAt: null,
      items: items('set-3', [
        ['Admit that the reefer unit on trailer 2291 stopped cooling at 02:10 on July 19, 2024.', null, null, null],
        ['Admit that Brightline did not notify Harlow of the failure before delivery.', null, null, null],
        ['Admit that the Master Logistics Services Agreement governed the July 18, 2024 shipment.', null, 'Admitted.', 'ADMITTED'],
      ]),
    }),
    set({
      id: 'set-4', direction: 'SERVED', kind: 'PRODUCTION', title: 'Plaintiff’s Second Requests for Production', otherParty: US,
      servedAt: null, servedBy: null, dueAt: null, respondedAt: null,
      items: items('set-4', [
        ['All dock camera footage of the pickup on July 18, 2024.'],
        ['The pickup checklist for the July 18, 2024 load.'],
      ]),
    }),
    set({
      id: 'set-5', direction: 'RECEIVED', kind: 'PRODUCTION', title: 'Defendant’s First Requests for Production', otherParty: 'Harlow Foods, Inc.',
      servedAt: '2024-10-08', servedBy: 'ELECTRONIC_FILING', dueAt: '2024-11-07', respondedAt: '2024-11-06',
      items: items('set-5', [
        ['All receiving records for the July 18, 2024 load.', null, 'Produced at HFI-0016.'],
        ['All documents showing the value of the goods said to be spoiled.', null, 'Produced at HFI-0006 and HFI-0015.'],
        ['All communications with Harlow’s insurer about the loss.', 'Privileged in part; work product.', 'Non-privileged documents produced at HFI-0013.'],
        ['All documents about customer contracts said to be lost.', null, 'Harlow will produce the cancelled order book.'],
      ]),
    }),
    set({
      id: 'set-6', direction: 'RECEIVED', kind: 'INTERROGATORIES', title: 'Defendant’s First Interrogatories', otherParty: 'Harlow Foods, Inc.',
      servedAt: daysFromToday(-25), servedBy: 'EMAIL', dueAt: daysFromToday(5), respondedAt: null,
      items: items('set-6', [
        ['State each category of damages claimed and how it was computed.'],
        ['Identify every person who inspected the load on arrival.'],
        ['Describe Harlow’s loading procedure at Dock 4.', 'Overbroad as to time.', null],
      ]),
    }),
    set({
      id: 'set-7', direction: 'RECEIVED', kind: 'ADMISSION', title: 'Defendant’s First Requests for Admission', otherParty: 'Harlow Foods, Inc.',
      servedAt: '2024-10-15', servedBy: 'HAND', dueAt: '2024-11-14', respondedAt: '2024-11-12',
      items: items('set-7', [
        ['Admit that Harlow did not inspect the reefer unit at pickup.', null, 'Harlow inspected the load, not the unit.', 'PARTIAL'],
        ['Admit that Harlow received the July 19 alarm email at 10:05.', null, 'Admitted.', 'ADMITTED'],
        ['Admit that the goods were fit for sale when delivered.', null, 'Denied.', 'DENIED'],
        ['Admit that Harlow’s insurer has paid part of the loss.', 'Irrelevant under the collateral source rule.', 'Harlow cannot admit or deny; the claim is pending.', 'UNABLE'],
      ]),
    }),
    set({
      id: 'set-8', direction: 'RECEIVED', kind: 'PRODUCTION', title: 'Defendant’s Second Requests for Production', otherParty: 'Harlow Foods, Inc.',
      servedAt: '2024-11-20', servedBy: 'MAIL', dueAt: null, respondedAt: null,
      items: items('set-8', [
        ['All photographs of the goods taken on arrival.'],
        ['The disposal invoice for the spoiled load.'],
      ]),
    }),
    set({
      id: 'set-9', direction: 'SERVED', kind: 'INTERROGATORIES', title: 'Plaintiff’s Second Interrogatories', otherParty: US,
      servedAt: daysFromToday(-3), servedBy: 'HAND', dueAt: null, respondedAt: null,
      items: items('set-9', [
        ['Identify every alarm that trailer 2291 sent between July 1 and July 19, 2024.'],
        ['State every reason the alarm at 02:10 on July 19, 2024 went unanswered.'],
      ]),
    }),
  ];
}

defineSampleTable('discoverySets', buildSets);

function sets(): StoredSet[] {
  return sampleTable('discoverySets');
}

const dueOf = (set: StoredSet): string | null => set.dueAt ?? dueFromService(set.servedAt, set.servedBy);

export function setStatus(set: StoredSet, today = todayDay()): RequestStatus {
  if (set.respondedAt) return set.items.some((item) => item.objections) ? 'OBJECTIONS' : 'ANSWERED';
  if (!set.servedAt) return 'DRAFT';
  const due = dueOf(set);
  if (!due) return 'PENDING';
  if (due < today) return 'OVERDUE';
  return Date.parse(due) - Date.parse(today) <= 7 * DAY_MS ? 'DUE' : 'PENDING';
}

function setView(set: StoredSet): SetView {
  return {
    id: set.id,
    direction: set.direction,
    kind: set.kind,
    title: set.title,
    otherParty: set.otherParty,
    servedAt: set.servedAt,
    servedBy: set.servedBy,
    dueAt: dueOf(set),
    respondedAt: set.respondedAt,
    status: setStatus(set),
    itemCount: set.items.length,
    answeredCount: set.items.filter((item) => item.response || item.admission).length,
    objectedCount: set.items.filter((item) => item.objections).length,
    production: set.production,
  };
}

function setDetail(set: StoredSet): SetDetailView {
  return { ...setView(set), notes: set.notes, items: set.items.map((item) => ({ ...item })) };
}

export function sampleSets(matterId: string): ListOf<SetView> {
  return listOf(isSampleCase(matterId) ? sets().map(setView) : []);
}

export function sampleSet(matterId: string, setId: string): SetDetailView | null {
  if (!isSampleCase(matterId)) return null;
  const set = sets().find((row) => row.id === setId);
  return set ? setDetail(set) : null;
}

export function sampleCreateSet(matterId: string, body: SetCreateBody): SetDetailView {
  refuseOtherCase(matterId);
  const title = body.title?.trim();
  if (!title) throw invalid('A set needs a title.');
  const id = clientId('set');
  const made: StoredSet = {
    id,
    direction: body.direction,
    kind: body.kind,
    title,
    otherParty: body.otherParty ?? null,
    servedAt: body.servedAt ?? null,
    servedBy: body.servedBy ?? null,
    dueAt: body.dueAt ?? null,
    respondedAt: null,
    notes: null,
    production: null,
    items: (body.requests ?? []).map((request) => ({
      id: clientId('req'),
      number: request.number,
      text: request.text.trim(),
      objections: null,
      response: null,
      admission: null,
    })),
  };
  sets().push(made);
  return setDetail(made);
}

export function sampleEditSet(matterId: string, setId: string, body: SetEditBody): SetDetailView {
  refuseOtherCase(matterId);
  const set = findRow(sets(), setId);
  for (const [key, value] of Object.entries(body)) {
    if (value !== undefined) (set as unknown as Record<string, unknown>)[key] = value;
  }
  return setDetail(set);
}

export function sampleDeleteSet(matterId: string, setId: string): null {
  refuseOtherCase(matterId);
  removeRow(sets(), setId);
  return null;
}

export function sampleAddItems(matterId: string, setId: string, texts: readonly string[]): { items: RequestView[] } {
  refuseOtherCase(matterId);
  const set = findRow(sets(), setId);
  let highest = set.items.reduce((most, item) => Math.max(most, item.number), 0);
  const made = texts.map((text) => {
    highest += 1;
    return { id: clientId('req'), number: highest, text: text.trim(), objections: null, response: null, admission: null };
  });
  set.items.push(...made);
  return { items: made.map((item) => ({ ...item })) };
}

export function sampleEditItem(matterId: string, setId: string, itemId: string, body: SetItemEditBody): RequestView {
  refuseOtherCase(matterId);
  const item = findRow(findRow(sets(), setId).items, itemId);
  for (const [key, value] of Object.entries(body)) {
    if (value !== undefined) (item as unknown as Record<string, unknown>)[key] = value;
  }
  return { ...item };
}

export function sampleDeleteItem(matterId: string, setId: string, itemId: string): null {
  refuseOtherCase(matterId);
  removeRow(findRow(sets(), setId).items, itemId);
  return null;
}

// ——— Disclosures ———

const RULE = 'Rule 26(a)(1)';

function person(id: string, name: string, role: string | null, contact: string | null, subjects: string, witnessId: string | null = null): DisclosedPerson {
  return { id, name, role, contact, subjects, witnessId };
}

function doc(id: string, description: string, category: string | null, custodian: string | null, range: string | null, evidence: string[], count: number | null = null): DisclosedDocument {
  return { id, description, category, custodian, range, evidence, count };
}

function buildDisclosures(): DisclosureDetailView[] {
  const base = { people: 0, documents: 0, insurance: 0, damagesTotal: null };
  return [
    {
      ...base,
      id: 'disc-1', title: 'Plaintiff’s Initial Disclosures', party: 'Harlow Foods, Inc.', direction: 'SERVED', rule: RULE,
      servedAt: '2024-10-15', draft: false, supplement: 0,
      peopleList: [
        person('dp-1', 'Marcus Hale', 'Director of operations, Harlow Foods', 'Through counsel', 'The agreement, the July 2024 shipment, notice of the failure and the loss.', 'person-marcus-hale'),
        person('dp-2', 'Priya Anand', 'Quality assurance manager, Harlow Foods', 'Through counsel', 'Loading at Dock 4, the condition of the goods on tender and on arrival.', 'person-priya-anand'),
        person('dp-3', 'Lena Ortiz', 'Controller, Harlow Foods', 'Through counsel', 'Invoices, payment history, the value of the goods and Harlow’s damages.', 'person-lena-ortiz'),
        person('dp-4', 'Tomás Reyes', 'Night dispatcher, Brightline Logistics', 'May be contacted through Brightline’s counsel', 'The alarm of July 19, 2024 and the voicemail he left.', 'person-tomas-reyes'),
      ],
      documentList: [
        doc('dd-1', 'Master Logistics Services Agreement and Schedule B', 'Contracts', 'Harlow Foods', 'HFI-0001–HFI-0002', ['HFI-0001', 'HFI-0002']),
        doc('dd-2', 'Temperature log and Dock 4 email of July 19, 2024', 'Shipment records', 'Harlow Foods', 'HFI-0003–HFI-0004', ['HFI-0003', 'HFI-0004']),
        doc('dd-3', 'Spoilage inspection report and photographs', 'Inspection', 'Harlow Foods', 'HFI-0005–HFI-0007', ['HFI-0005', 'HFI-0007'], 14),
        doc('dd-4', 'Invoices and payment records, 2024', 'Accounting', 'Harlow Foods', 'HFI-0014', ['HFI-0014'], 12),
      ],
      damages: [
        { id: 'dm-1', category: 'Value of the spoiled goods', amount: 184220, computation: 'Invoice value of the July 18, 2024 load.', evidence: 'HFI-0006' },
        { id: 'dm-2', category: 'Disposal costs', amount: 12400, computation: 'Disposal contractor’s invoice.', evidence: null },
        { id: 'dm-3', category: 'Lost customer contracts', amount: null, computation: 'To be computed from the cancelled order book.', evidence: null },
      ],
      insuranceList: [{ id: 'di-1', description: 'Harlow Foods cargo and stock throughput policy', party: 'Harlow Foods, Inc.', status: 'LOCATED' }],
    },
    {
      ...base,
      id: 'disc-2', title: 'Plaintiff’s First Supplemental Disclosures', party: 'Harlow Foods, Inc.', direction: 'SERVED', rule: RULE,
      servedAt: '2024-11-22', draft: false, supplement: 1,
      peopleList: [
        person('dp-5', 'Dr. Alan Cho', 'Refrigeration engineer, Cho Thermal Consulting', 'alan.cho@cho-thermal.example', 'The reefer unit’s failure and its cause.', 'person-alan-cho'),
      ],
      documentList: [
        doc('dd-5', 'Voicemail from the night dispatcher', 'Audio', 'Harlow Foods', 'HFI-0012', ['HFI-0012']),
        doc('dd-6', 'Notice of breach of August 9, 2024', 'Correspondence', 'Harlow Foods', 'HFI-0008', ['HFI-0008']),
      ],
      damages: [{ id: 'dm-4', category: 'Value of the spoiled goods', amount: 184220, computation: 'Unchanged from the initial disclosures.', evidence: 'HFI-0006' }],
      insuranceList: [],
    },
    {
      ...base,
      id: 'disc-3', title: 'Defendant’s Initial Disclosures', party: US, direction: 'RECEIVED', rule: RULE,
      servedAt: '2024-10-18', draft: false, supplement: 0,
      peopleList: [
        person('dp-6', 'Greg Novak', 'Driver, trailer 2291', 'Through Brightline’s counsel', 'The pre-trip check and the trip of July 18–19, 2024.', 'person-greg-novak'),
        person('dp-7', 'Dana Whitfield', 'Account manager, Brightline Logistics', 'Through Brightline’s counsel', 'The parties’ dealings and the agreement.', 'person-dana-whitfield'),
        person('dp-8', 'Ruth Castellano', 'Chief executive officer, Brightline Logistics', null, 'Brightline’s response to the claim.'),
      ],
      documentList: [
        doc('dd-7', 'Route plan for the July 18, 2024 load', 'Dispatch', 'Brightline', 'BLG000122', ['BLG000122']),
        doc('dd-8', 'Driver logs, July 2024', 'Dispatch', 'Brightline', 'BLG000101–BLG000115', ['BLG000101', 'BLG000108', 'BLG000115'], 3),
      ],
      damages: [],
      insuranceList: [
        { id: 'di-2', description: 'Motor truck cargo liability policy', party: US, status: 'LOCATED' },
        { id: 'di-3', description: 'Umbrella liability policy', party: US, status: 'ATTORNEY_REVIEWING' },
      ],
    },
    {
      ...base,
      id: 'disc-4', title: 'Plaintiff’s Second Supplemental Disclosures', party: 'Harlow Foods, Inc.', direction: 'SERVED', rule: RULE,
      servedAt: null, draft: true, supplement: 2,
      peopleList: [person('dp-9', 'Sofia Brandt', 'Customer, Brandt Markets', null, 'The cancelled standing orders after the loss.')],
      documentList: [doc('dd-9', 'Cancelled order book', 'Accounting', 'Harlow Foods', null, ['HFI-0015'])],
      damages: [{ id: 'dm-5', category: 'Lost customer contracts', amount: 52280, computation: 'Twelve months of margin on the two cancelled standing orders.', evidence: 'HFI-0015' }],
      insuranceList: [{ id: 'di-4', description: 'Key customer contingent business interruption cover', party: 'Harlow Foods, Inc.', status: 'NOT_LOCATED' }],
    },
  ];
}

defineSampleTable('disclosures', buildDisclosures);

function disclosures(): DisclosureDetailView[] {
  return sampleTable('disclosures');
}

/** The amounts stated so far; none when no line states one. */
function totalOf(detail: DisclosureDetailView): number | null {
  const amounts = detail.damages.flatMap((row) => (row.amount === null ? [] : [row.amount]));
  return amounts.length === 0 ? null : amounts.reduce((sum, amount) => sum + amount, 0);
}

function disclosureView(detail: DisclosureDetailView): DisclosureView {
  const { peopleList: _p, documentList: _d, damages: _m, insuranceList: _i, ...row } = detail;
  return {
    ...row,
    people: detail.peopleList.length,
    documents: detail.documentList.length,
    insurance: detail.insuranceList.length,
    damagesTotal: totalOf(detail),
  };
}

export function sampleDisclosures(matterId: string): ListOf<DisclosureView> {
  return listOf(isSampleCase(matterId) ? disclosures().map(disclosureView) : []);
}

export function sampleDisclosure(matterId: string, id: string): DisclosureDetailView | null {
  if (!isSampleCase(matterId)) return null;
  const detail = disclosures().find((row) => row.id === id);
  return detail ? { ...structuredClone(detail), ...disclosureView(detail) } : null;
}

export type PersonBody = Omit<DisclosedPerson, 'id'>;
export type DocumentBody = Omit<DisclosedDocument, 'id' | 'count'>;

export function sampleAddPerson(matterId: string, id: string, body: PersonBody): DisclosedPerson {
  refuseOtherCase(matterId);
  const made = { ...body, id: clientId('dp') };
  findRow(disclosures(), id).peopleList.push(made);
  return { ...made };
}

export function sampleAddDocument(matterId: string, id: string, body: DocumentBody): DisclosedDocument {
  refuseOtherCase(matterId);
  const made = { ...body, evidence: [...body.evidence], count: null, id: clientId('dd') };
  findRow(disclosures(), id).documentList.push(made);
  return { ...made, evidence: [...made.evidence] };
}

export function sampleRemoveEntry(matterId: string, id: string, list: 'people' | 'documents', rowId: string): null {
  refuseOtherCase(matterId);
  const detail = findRow(disclosures(), id);
  if (list === 'people') removeRow(detail.peopleList, rowId);
  else removeRow(detail.documentList, rowId);
  return null;
}
