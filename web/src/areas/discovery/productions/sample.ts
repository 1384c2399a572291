// The sample case's productions: one set produced (with a withheld document on its log), one
// open (a withheld document, one without a page count, nothing stamped) and one received from
// the other side. Writes follow the service's rules and refuse in its words.
import type { EvidenceRow } from '../../../service/contract';
import {
  CLIENT_PREFIX,
  conflict,
  defineSampleTable,
  evidenceRows,
  findRow,
  insertRow,
  invalid,
  isSampleCase,
  notFoundError,
  removeRow,
  sampleTable,
} from '../../../shared/sample';
import type { LogEntryView, ListOf, ProductionDetailView, ProductionItemView, ProductionView, WithholdPrivilege } from './records';
import { isOpen } from './records';
import { batesNumber, defaultNumbering, highestStamped, planStamps, setRange, stampedPages, type Numbering } from './rules';

declare module '../../../shared/sample/registry' {
  interface SampleTables {
    productions: ProductionDetailView[];
  }
}

export const SAMPLE_RECIPIENT = 'Keller Strand LLP (counsel for Brightline Logistics)';
const PRODUCER = 'Whitlock & Reyes LLP';
const OTHER_SIDE = 'Brightline Logistics, LLC';
/** The sample evidence prefix with four digits, where a case's numbering starts. */
export const SAMPLE_NUMBERING: Numbering = Object.freeze({ prefix: CLIENT_PREFIX, width: 4, start: 1 });

export const PRODUCED_RECORD = 'This set has been produced. Its contents are now the record.';
export const STAMPED_STAYS = 'Stamped or produced, it stays: both are references the other side holds.';
export const NOT_IN_MATTER = 'That entry is not part of this matter.';
export const STAMPED_NO_WITHHOLD = 'This document has been stamped for production. It cannot now be withheld from it.';
export const NOTHING_TO_STAMP = 'Everything in this set is either stamped already or withheld.';
export const PRODUCED_ALREADY = 'This set has been produced already.';

function itemFrom(row: EvidenceRow, id: string, stamp: { batesBegin: string | null; batesEnd: string | null } = { batesBegin: null, batesEnd: null }): ProductionItemView {
  return {
    id,
    ...stamp,
    code: row.code,
    privilege: row.privilege === 'ATTORNEY_WORK_PRODUCT' ? 'WORK_PRODUCT' : row.privilege,
    pages: row.pageCount,
    description: row.title,
    custodian: row.custodian,
    date: row.dateCreated,
    type: row.evidenceType,
    evidenceId: row.id,
    withheld: false,
  };
}

function summarize(set: ProductionDetailView): ProductionDetailView {
  set.documents = set.items.length;
  set.pages = set.items.reduce((sum, item) => sum + (item.pages ?? 0), 0);
  set.withheld = set.items.filter((item) => item.withheld).length;
  Object.assign(set, setRange(set.items));
  return set;
}

function withhold(set: ProductionDetailView, item: ProductionItemView, reason: string, privilege: string): void {
  item.withheld = true;
  set.privilegeLog.push({
    id: `log-${item.id}`,
    bates: item.batesBegin ?? '',
    code: item.code,
    date: item.date ? item.date.slice(0, 10) : '',
    author: item.custodian ?? '',
    recipients: '',
    privilege,
    description: reason,
    evidenceId: item.evidenceId,
  });
}

function buildProductions(): ProductionDetailView[] {
  const rows = new Map(evidenceRows().map((row) => [row.code, row]));
  const row = (code: string) => rows.get(code)!;

  const first: ProductionDetailView = {
    id: 'prod-vol-001', name: 'HARLOW-001', volume: 'HARLOW-001', direction: 'PRODUCED', producedBy: PRODUCER,
    recipient: SAMPLE_RECIPIENT, producedAt: '2024-10-21T16:00:00.000Z', batesBegin: null, batesEnd: null,
    documents: 0, pages: 0, withheld: 0, respondsTo: { id: 'set-5', label: 'Defendant’s First Requests for Production' },
    notes: 'First rolling production: the contract, the shipment records and the early correspondence.',
    items: [], privilegeLog: [],
  };
  let next = 1;
  for (const code of ['HFI-0001', 'HFI-0005', 'HFI-0006', 'HFI-0009']) {
    const source = row(code);
    const pages = stampedPages(source.pageCount);
    first.items.push(itemFrom(source, `pi-${code.toLowerCase()}`, { batesBegin: batesNumber(CLIENT_PREFIX, 4, next), batesEnd: batesNumber(CLIENT_PREFIX, 4, next + pages - 1) }));
    next += pages;
  }
  const advice = itemFrom(row('HFI-0011'), 'pi-hfi-0011-a');
  first.items.push(advice);
  withhold(first, advice, 'Email to counsel seeking legal advice on the claim against the carrier.', 'ATTORNEY_CLIENT');

  const second: ProductionDetailView = {
    id: 'prod-vol-002', name: 'HARLOW-002', volume: 'HARLOW-002', direction: 'PRODUCED', producedBy: PRODUCER,
    recipient: SAMPLE_RECIPIENT, producedAt: null, batesBegin: null, batesEnd: null, documents: 0, pages: 0, withheld: 0,
    respondsTo: null, notes: null, items: [], privilegeLog: [],
  };
  second.items.push(itemFrom(row('HFI-0013'), 'pi-hfi-0013'), itemFrom(row('HFI-0004'), 'pi-hfi-0004'));
  const notes = itemFrom(row('HFI-0010'), 'pi-hfi-0010');
  second.items.push(notes);
  withhold(second, notes, 'Counsel’s notes of the interview with the warehouse manager.', 'WORK_PRODUCT');

  const received: ProductionDetailView = {
    id: 'prod-blg-001', name: 'BLG-PROD-001', volume: 'BLG-PROD-001', direction: 'RECEIVED', producedBy: OTHER_SIDE,
    recipient: PRODUCER, producedAt: '2024-11-04T17:00:00.000Z', batesBegin: null, batesEnd: null,
    documents: 0, pages: 0, withheld: 0, respondsTo: { id: 'set-1', label: 'Plaintiff’s First Requests for Production' },
    notes: 'Brightline’s first production, as received.', items: [], privilegeLog: [],
  };
  for (const code of ['BLG000101', 'BLG000108', 'BLG000115', 'BLG000122']) {
    const source = row(code);
    const end = Number(code.slice(3)) + stampedPages(source.pageCount) - 1;
    received.items.push(itemFrom(source, `pi-${code.toLowerCase()}`, { batesBegin: code, batesEnd: `BLG${String(end).padStart(6, '0')}` }));
  }
  return [first, second, received].map(summarize);
}

defineSampleTable('productions', buildProductions);

function sets(matterId: string): ProductionDetailView[] {
  return isSampleCase(matterId) ? sampleTable('productions') : [];
}

function setOf(matterId: string, id: string): ProductionDetailView {
  const set = findRow(sets(matterId), id);
  if (!set) throw notFoundError();
  return set;
}

function openSet(matterId: string, id: string): ProductionDetailView {
  const set = setOf(matterId, id);
  if (!isOpen(set)) throw conflict(PRODUCED_RECORD);
  return set;
}

function itemOf(set: ProductionDetailView, itemId: string): ProductionItemView {
  const item = findRow(set.items, itemId);
  if (!item) throw conflict(NOT_IN_MATTER);
  return item;
}

function row(set: ProductionDetailView): ProductionView {
  const { notes: _notes, items: _items, privilegeLog: _log, ...rest } = set;
  return rest;
}

export function sampleProductions(matterId: string): ListOf<ProductionView> {
  const items = sets(matterId).map(row);
  return { items, total: items.length };
}

export function sampleProduction(matterId: string, id: string): ProductionDetailView | null {
  return findRow(sets(matterId), id) ?? null;
}

/** Every number stamped in the case's own productions, items and log entries alike. */
function stampedValues(matterId: string): string[] {
  return sets(matterId)
    .filter((set) => set.direction === 'PRODUCED')
    .flatMap((set) => [...set.items.flatMap((item) => [item.batesBegin, item.batesEnd]), ...set.privilegeLog.map((entry) => entry.bates)])
    .filter((value): value is string => Boolean(value));
}

export function sampleNumbering(matterId: string): Numbering {
  return defaultNumbering(stampedValues(matterId), SAMPLE_NUMBERING);
}

export interface ProductionBody {
  name: string;
  recipient: string | null;
  notes: string | null;
}

export function sampleCreateProduction(matterId: string, body: ProductionBody): { id: string } {
  if (!isSampleCase(matterId)) throw notFoundError();
  if (body.name.trim() === '') throw invalid('Name the production.');
  const set = insertRow(
    sampleTable('productions'),
    {
      name: body.name.trim(), volume: body.name.trim(), direction: 'PRODUCED', producedBy: PRODUCER, recipient: body.recipient,
      producedAt: null, batesBegin: null, batesEnd: null, documents: 0, pages: 0, withheld: 0, respondsTo: null,
      notes: body.notes, items: [], privilegeLog: [],
    },
    'prod',
  );
  return { id: set.id };
}

export function sampleDeleteProduction(matterId: string, id: string): null {
  const set = openSet(matterId, id);
  if (set.items.some((item) => item.batesBegin)) throw conflict(STAMPED_STAYS);
  removeRow(sampleTable('productions'), id);
  return null;
}

/** The volume name the form suggests: the next HARLOW-<nnn>. */
export function suggestedVolume(matterId: string): string {
  const numbers = sets(matterId).map((set) => /^HARLOW-(\d+)$/.exec(set.name)?.[1]).filter(Boolean).map(Number);
  return `HARLOW-${String(Math.max(0, ...numbers) + 1).padStart(3, '0')}`;
}

export function sampleAddItems(matterId: string, id: string, evidenceIds: readonly string[]): { items: ProductionItemView[] } {
  const set = openSet(matterId, id);
  const rows = new Map(evidenceRows().map((evidence) => [evidence.id, evidence]));
  const held = new Set(set.items.map((item) => item.evidenceId));
  const added: ProductionItemView[] = [];
  for (const evidenceId of evidenceIds) {
    const source = rows.get(evidenceId);
    if (!source || held.has(evidenceId)) continue;
    held.add(evidenceId);
    const item = insertRow(set.items, itemFrom(source, ''), 'pi');
    added.push(item);
  }
  summarize(set);
  return { items: added };
}

export function sampleRemoveItem(matterId: string, id: string, itemId: string): null {
  const set = setOf(matterId, id);
  const item = itemOf(set, itemId);
  if (!isOpen(set) || item.batesBegin) throw conflict(STAMPED_STAYS);
  set.items = set.items.filter((candidate) => candidate.id !== itemId);
  set.privilegeLog = set.privilegeLog.filter((entry) => entry.evidenceId !== item.evidenceId || entry.code !== item.code);
  summarize(set);
  return null;
}

export interface ItemEdit {
  withheld: boolean;
  logReason?: string;
  privilege?: WithholdPrivilege;
}

export function sampleEditItem(matterId: string, id: string, itemId: string, edit: ItemEdit): ProductionItemView {
  const set = openSet(matterId, id);
  const item = itemOf(set, itemId);
  if (edit.withheld) {
    if (item.batesBegin) throw conflict(STAMPED_NO_WITHHOLD);
    if (!item.withheld) withhold(set, item, edit.logReason ?? '', edit.privilege ?? 'ATTORNEY_CLIENT');
  } else if (item.withheld) {
    item.withheld = false;
    set.privilegeLog = set.privilegeLog.filter((entry) => entry.code !== item.code);
  }
  summarize(set);
  return item;
}

export type LogEdit = Partial<Pick<LogEntryView, 'date' | 'author' | 'recipients' | 'privilege' | 'description'>>;

export function sampleEditLogEntry(matterId: string, id: string, entryId: string, edit: { [K in keyof LogEdit]?: LogEdit[K] | null }): LogEntryView {
  const set = setOf(matterId, id);
  const entry = findRow(set.privilegeLog, entryId);
  if (!entry) throw conflict(NOT_IN_MATTER);
  if (!isOpen(set)) throw conflict(PRODUCED_RECORD);
  for (const [key, value] of Object.entries(edit) as Array<[keyof LogEdit, string | null | undefined]>) {
    if (value !== undefined) entry[key] = value ?? '';
  }
  return entry;
}

export function sampleStamp(matterId: string, id: string, numbering: Numbering): ProductionDetailView {
  const set = openSet(matterId, id);
  const highest = highestStamped(stampedValues(matterId).filter((value) => value.startsWith(numbering.prefix) && /^\d+$/.test(value.slice(numbering.prefix.length))));
  if (highest && numbering.start <= highest.number) {
    throw conflict(`${batesNumber(numbering.prefix, numbering.width, numbering.start)} is already stamped in this matter. Start from ${highest.number + 1} or later.`);
  }
  const plan = planStamps(set.items, numbering);
  if (plan.documents === 0) throw conflict(NOTHING_TO_STAMP);
  for (const stamp of plan.stamps) Object.assign(itemOf(set, stamp.id), { batesBegin: stamp.batesBegin, batesEnd: stamp.batesEnd });
  return summarize(set);
}

export function sampleProduce(matterId: string, id: string, producedAt: string): ProductionDetailView {
  const set = setOf(matterId, id);
  if (set.producedAt || set.direction !== 'PRODUCED') throw conflict(PRODUCED_ALREADY);
  set.producedAt = producedAt;
  return set;
}
