// The discovery writes as the user makes them: each announced with its label and, where it can
// be taken back, put on the undo list. Every one refreshes all discovery queries of the case,
// and a 409 answer says so after the service's own sentence.
import type { Admission, GapKind, ResponseKind, ServiceMethod, Severity } from '../../service/contract';
import { errorText } from '../../service/errors';
import { saveTextFile } from '../../service/files';
import { RESPONSE_KINDS, SET_KINDS } from '../../service/contract/labels';
import { reloadOnConflict } from '../../shared/conflict';
import { showNotice } from '../../shared/notices';
import { performOnce, performUndoable } from '../../shared/undo';
import { undoableCreate, undoableUpdate } from '../../shared/undoable';
import {
  addDisclosedDocument,
  addDisclosedPerson,
  addItems,
  createGap,
  createSet,
  deleteGap,
  deleteItem,
  deleteResponse,
  deleteSet,
  digitsOf,
  isLive,
  linkCount as postCount,
  linkFact as postFact,
  lookUpFact,
  patchGap,
  patchItem,
  patchSet,
  putResponse,
  readDisclosure,
  refreshDiscovery,
  removeDisclosed,
  unlinkCount as deleteCount,
  unlinkFact as deleteFact,
  type DisclosedDocument,
  type DisclosedPerson,
  type DisclosureView,
  type DocumentBody,
  type GapView,
  type PersonBody,
  type Ref,
  type RequestView,
  type SetView,
} from './data';
import { disclosureCsv, disclosureFileName } from './disclosureCsv';
import { splitRequests, todayDay } from './text';

/** A 409 reads the discovery again and says so after the service's sentence. */
function withConflict<T>(matterId: string, write: () => Promise<T>): Promise<T> {
  return reloadOnConflict(write, () => refreshDiscovery(matterId));
}

const refreshOf = (matterId: string) => () => refreshDiscovery(matterId);

/**
 * Writes one item after another; when one fails part-way the lists are read again anyway, so
 * they show what was saved before the failure.
 */
async function each<T>(matterId: string, items: readonly T[], write: (item: T) => Promise<unknown>): Promise<void> {
  await withConflict(matterId, async () => {
    try {
      for (const item of items) await write(item);
    } catch (error) {
      await refreshDiscovery(matterId);
      throw error;
    }
  });
}

const blank = (value: string | null | undefined): string | null => value?.trim() || null;

// ——— Gaps ———

export interface GapFields {
  title: string;
  kind: GapKind;
  severity: Severity;
  description: string;
  suggestedAction: string;
  /** The picked count's number as text, or "" for none. */
  count: string;
  factNumber: string;
  /** Evidence codes, separated by commas (kept by the sample only). */
  evidence: string;
}

export const codesOf = (text: string): string[] =>
  text
    .split(',')
    .map((code) => code.trim())
    .filter((code) => code !== '');

const factDigits = (text: string): string => (text.match(/\d/g) ?? []).join('');

/** The fact the form names, looked up; a failed lookup shows its error and answers undefined. */
async function factFor(matterId: string, digits: string): Promise<string | null | undefined> {
  if (digits === '') return null;
  try {
    return (await lookUpFact(matterId, Number(digits))).id;
  } catch (error) {
    showNotice(errorText(error), { tone: 'error' });
    return undefined;
  }
}

export async function addGap(matterId: string, fields: GapFields): Promise<boolean> {
  const factId = await factFor(matterId, factDigits(fields.factNumber));
  if (factId === undefined) return false;
  const title = fields.title.trim();
  const body = {
    status: 'OPEN' as const,
    kind: fields.kind,
    title,
    description: fields.description.trim(),
    suggestedAction: blank(fields.suggestedAction),
    severity: fields.severity,
    countNumber: fields.count ? Number(fields.count) : null,
    factId,
  };
  return undoableCreate<string>({
    label: `Added gap “${title}”`,
    create: () => withConflict(matterId, () => createGap(matterId, body, isLive() ? [] : codesOf(fields.evidence))),
    remove: (id) => withConflict(matterId, () => deleteGap(matterId, id)),
    refresh: refreshOf(matterId),
  });
}

/** An unchanged count or fact keeps what is stored; a changed fact number is looked up first. */
export async function editGap(matterId: string, gap: GapView, fields: GapFields): Promise<boolean> {
  const digits = factDigits(fields.factNumber);
  const storedDigits = gap.fact ? String(digitsOf(gap.fact.label) ?? '') : '';
  let factId: string | null = gap.factId;
  if (digits !== storedDigits) {
    const found = await factFor(matterId, digits);
    if (found === undefined) return false;
    factId = found;
  }
  const countNumber = fields.count ? Number(fields.count) : null;
  const before = {
    kind: gap.kind,
    title: gap.title,
    description: gap.description,
    suggestedAction: gap.suggestedAction,
    severity: gap.severity,
    countNumber: gap.countNumber,
    factId: gap.factId,
    ...(isLive() ? {} : { evidence: gap.evidence }),
  };
  const after = {
    kind: fields.kind,
    title: fields.title.trim(),
    description: fields.description.trim(),
    suggestedAction: blank(fields.suggestedAction),
    severity: fields.severity,
    countNumber,
    factId,
    ...(isLive() ? {} : { evidence: codesOf(fields.evidence) }),
  };
  return undoableUpdate({
    label: `Edited “${after.title}”`,
    before,
    after,
    save: (changes) => {
      const { evidence, ...body } = changes as typeof changes & { evidence?: string[] | null };
      return withConflict(matterId, () => patchGap(matterId, gap.id, body, evidence === undefined ? undefined : (evidence ?? [])));
    },
    refresh: refreshOf(matterId),
  });
}

export function removeGap(matterId: string, gap: Pick<GapView, 'id' | 'title'>): Promise<boolean> {
  return performOnce(`Removed “${gap.title}”`, () => withConflict(matterId, () => deleteGap(matterId, gap.id)), refreshOf(matterId));
}

// ——— Request sets ———

export interface SetFields {
  direction: SetView['direction'];
  kind: SetView['kind'];
  title: string;
  otherParty: string;
  servedAt: string;
  servedBy: ServiceMethod | '';
  dueAt: string;
  requests: string;
}

export async function addSet(matterId: string, fields: SetFields): Promise<boolean> {
  const title = fields.title.trim();
  const body = {
    title,
    otherParty: blank(fields.otherParty),
    servedAt: blank(fields.servedAt),
    servedBy: fields.servedBy || null,
    dueAt: blank(fields.dueAt),
    direction: fields.direction,
    kind: fields.kind,
    requests: splitRequests(fields.requests).map((text, at) => ({ number: at + 1, text })),
  };
  return undoableCreate<string>({
    label: `Added “${title}”`,
    create: () => withConflict(matterId, () => createSet(matterId, body)),
    remove: (id) => withConflict(matterId, () => deleteSet(matterId, id)),
    refresh: refreshOf(matterId),
  });
}

export interface SetEditFields {
  title: string;
  otherParty: string | null;
  servedAt: string | null;
  servedBy: ServiceMethod | null;
  dueAt: string | null;
  respondedAt: string | null;
  notes?: string | null;
}

const day = (value: string | null | undefined): string | null => (value ? value.slice(0, 10) : null);

export function storedSetFields(set: SetView & { notes?: string | null }): SetEditFields {
  return {
    title: set.title,
    otherParty: set.otherParty,
    servedAt: day(set.servedAt),
    servedBy: set.servedBy,
    dueAt: day(set.dueAt),
    respondedAt: day(set.respondedAt),
    ...(set.notes !== undefined ? { notes: set.notes } : {}),
  };
}

export function editSet(matterId: string, set: SetView & { notes?: string | null }, after: SetEditFields): Promise<boolean> {
  const trimmed: SetEditFields = {
    title: after.title.trim(),
    otherParty: blank(after.otherParty),
    servedAt: blank(after.servedAt),
    servedBy: after.servedBy || null,
    dueAt: blank(after.dueAt),
    respondedAt: blank(after.respondedAt),
    ...(after.notes !== undefined ? { notes: blank(after.notes) } : {}),
  };
  return undoableUpdate<SetEditFields>({
    label: `Edited “${trimmed.title}”`,
    before: storedSetFields(set),
    after: trimmed,
    save: (changes) => withConflict(matterId, () => patchSet(matterId, set.id, changes)),
    refresh: refreshOf(matterId),
  });
}

export function markAnswered(matterId: string, set: SetView): Promise<boolean> {
  return undoableUpdate<{ respondedAt: string | null }>({
    label: `Marked “${set.title}” answered`,
    before: { respondedAt: day(set.respondedAt) },
    after: { respondedAt: todayDay() },
    save: (changes) => withConflict(matterId, () => patchSet(matterId, set.id, changes)),
    refresh: refreshOf(matterId),
  });
}

export function addRequestsLabel(first: number, count: number): string {
  return count === 1 ? `Added request No. ${first}` : `Added ${count} requests`;
}

/** New requests are numbered on from the set's highest; undo deletes each one the answer named. */
export function addRequests(matterId: string, set: { id: string; items: readonly RequestView[] }, pasted: string): Promise<boolean> {
  const texts = splitRequests(pasted);
  if (texts.length === 0) return Promise.resolve(false);
  const highest = set.items.reduce((most, item) => Math.max(most, item.number), 0);
  let made: string[] = [];
  return performUndoable({
    label: addRequestsLabel(highest + 1, texts.length),
    run: async () => {
      made = (await withConflict(matterId, () => addItems(matterId, set.id, texts))).map((item) => item.id);
    },
    undo: () => each(matterId, made, (itemId) => deleteItem(matterId, set.id, itemId)),
    refresh: refreshOf(matterId),
  });
}

export interface RequestFields {
  text: string;
  objections: string | null;
  response: string | null;
  admission: Admission | null;
}

const RESPONSE_FIELDS: ReadonlySet<string> = new Set(['objections', 'response', 'admission']);

export function requestEditLabel(number: number, changed: readonly string[]): string {
  return changed.every((field) => RESPONSE_FIELDS.has(field)) ? `Recorded the response to No. ${number}` : `Edited No. ${number}`;
}

/** Blank objections and responses are sent as null; a blank request keeps its text. */
export function editRequest(matterId: string, setId: string, item: RequestView, after: RequestFields): Promise<boolean> {
  const before: RequestFields = { text: item.text, objections: item.objections, response: item.response, admission: item.admission };
  const next: RequestFields = {
    text: after.text.trim() || item.text,
    objections: blank(after.objections),
    response: blank(after.response),
    admission: after.admission,
  };
  const changed = (Object.keys(next) as Array<keyof RequestFields>).filter((field) => (before[field] ?? null) !== (next[field] ?? null));
  return undoableUpdate<RequestFields>({
    label: requestEditLabel(item.number, changed),
    before,
    after: next,
    save: (changes) => withConflict(matterId, () => patchItem(matterId, setId, item.id, changes)),
    refresh: refreshOf(matterId),
  });
}

export function deleteRequest(matterId: string, setId: string, item: RequestView): Promise<boolean> {
  return performOnce(`Deleted No. ${item.number}`, () => withConflict(matterId, () => deleteItem(matterId, setId, item.id)), refreshOf(matterId));
}

export const requestNoun = (set: Pick<SetView, 'kind'>): string => SET_KINDS[set.kind].noun;

// ——— Disclosures ———

export function addPerson(matterId: string, disclosure: Pick<DisclosureView, 'id' | 'title'>, body: PersonBody): Promise<boolean> {
  return undoableCreate<string>({
    label: `Added ${body.name} to ${disclosure.title}`,
    create: async () => (await withConflict(matterId, () => addDisclosedPerson(matterId, disclosure.id, body))).id,
    remove: (rowId) => withConflict(matterId, () => removeDisclosed(matterId, disclosure.id, 'people', rowId)),
    refresh: refreshOf(matterId),
  });
}

export function addDocument(matterId: string, disclosure: Pick<DisclosureView, 'id' | 'title'>, body: DocumentBody): Promise<boolean> {
  return undoableCreate<string>({
    label: `Added ${body.description} to ${disclosure.title}`,
    create: async () => (await withConflict(matterId, () => addDisclosedDocument(matterId, disclosure.id, body))).id,
    remove: (rowId) => withConflict(matterId, () => removeDisclosed(matterId, disclosure.id, 'documents', rowId)),
    refresh: refreshOf(matterId),
  });
}

export type Removal =
  | { list: 'people'; rows: readonly DisclosedPerson[] }
  | { list: 'documents'; rows: readonly DisclosedDocument[] };

export function removalLabel(removal: Removal, title: string): string {
  if (removal.rows.length === 1) {
    const row = removal.rows[0]!;
    return `Removed ${'name' in row ? row.name : row.description} from ${title}`;
  }
  return `Removed ${removal.rows.length} ${removal.list} from ${title}`;
}

/** Undo posts the rows again; a redo removes them under the ids they came back with. */
export function removeFromDisclosure(matterId: string, disclosure: Pick<DisclosureView, 'id' | 'title'>, removal: Removal): Promise<boolean> {
  let ids = removal.rows.map((row) => row.id);
  const restore = async (): Promise<string[]> => {
    const again: string[] = [];
    for (const row of removal.rows) {
      const { id: _id, ...body } = row as DisclosedPerson & DisclosedDocument;
      const made =
        removal.list === 'people'
          ? await addDisclosedPerson(matterId, disclosure.id, body as PersonBody)
          : await addDisclosedDocument(matterId, disclosure.id, { ...(body as DocumentBody), evidence: [...(row as DisclosedDocument).evidence] });
      again.push(made.id);
    }
    return again;
  };
  return performUndoable({
    label: removalLabel(removal, disclosure.title),
    run: () => each(matterId, ids, (rowId) => removeDisclosed(matterId, disclosure.id, removal.list, rowId)),
    undo: async () => {
      ids = await withConflict(matterId, restore);
    },
    refresh: refreshOf(matterId),
  });
}

export const EXPORT_FAILED = 'Couldn’t export the disclosures.';

/** Reads the disclosure (on the service: the draft) and saves it; a cancelled dialog says nothing. */
export async function exportDisclosure(matterId: string, disclosure: Pick<DisclosureView, 'id' | 'title'>): Promise<boolean> {
  try {
    const detail = await readDisclosure(matterId, disclosure.id);
    const saved = await saveTextFile(disclosureCsv(detail), disclosureFileName(detail), 'csv');
    if (saved === null) return false;
    showNotice(`Exported ${detail.title}`);
    return true;
  } catch {
    showNotice(EXPORT_FAILED, { tone: 'error' });
    return false;
  }
}

// ——— Pleadings ———

export interface RespondingParagraph {
  id: string;
  number: string;
  /** The response recorded from this answer, if any. */
  kind: ResponseKind | null;
  note: string | null;
  confirmed: boolean;
}

export function responseLabel(kind: ResponseKind, changed: ReadonlyArray<Pick<RespondingParagraph, 'number'>>): string {
  const what = RESPONSE_KINDS[kind].label.toLowerCase();
  return changed.length === 1 ? `Recorded ${what} for ¶ ${changed[0]!.number}` : `Recorded ${what} for ${changed.length} paragraphs`;
}

/**
 * Sends the paragraphs whose kind differs (or whose note does, when a note is given); without a
 * note each keeps its former one. Undo puts back a confirmed response, and deletes the rest.
 */
export function recordResponse(
  matterId: string,
  pleadingId: string,
  answerId: string,
  paragraphs: readonly RespondingParagraph[],
  kind: ResponseKind,
  note?: string | null,
): Promise<boolean> {
  const given = note !== undefined;
  const wanted = given ? blank(note) : undefined;
  const changed = paragraphs.filter((row) => row.kind !== kind || (given && (row.note ?? null) !== wanted));
  if (changed.length === 0) return Promise.resolve(true);
  return performUndoable({
    label: responseLabel(kind, changed),
    run: () => each(matterId, changed, (row) => putResponse(matterId, pleadingId, row.id, { answerId, kind, note: given ? wanted : row.note })),
    undo: () =>
      each(matterId, changed, (row) =>
        row.kind && row.confirmed
          ? putResponse(matterId, pleadingId, row.id, { answerId, kind: row.kind, note: row.note })
          : deleteResponse(matterId, pleadingId, row.id, answerId),
      ),
    refresh: refreshOf(matterId),
  });
}

/** "Count 1 · Breach of contract" → "Count 1". */
export const countShort = (label: string): string => label.split('·')[0]!.trim();

interface ParagraphRef {
  pleadingId: string;
  id: string;
  number: string;
}

export function linkCountTo(matterId: string, paragraph: ParagraphRef, count: Ref): Promise<boolean> {
  const number = Number(count.id);
  const { pleadingId, id } = paragraph;
  return performUndoable({
    label: `Linked ¶ ${paragraph.number} to ${countShort(count.label)}`,
    run: () => withConflict(matterId, () => postCount(matterId, pleadingId, id, number)),
    undo: () => withConflict(matterId, () => deleteCount(matterId, pleadingId, id, number)),
    refresh: refreshOf(matterId),
  });
}

export function unlinkCountFrom(matterId: string, paragraph: ParagraphRef, count: Ref): Promise<boolean> {
  const number = Number(count.id);
  const { pleadingId, id } = paragraph;
  return performUndoable({
    label: `Unlinked ¶ ${paragraph.number} from ${count.label}`,
    run: () => withConflict(matterId, () => deleteCount(matterId, pleadingId, id, number)),
    undo: () => withConflict(matterId, () => postCount(matterId, pleadingId, id, number)),
    refresh: refreshOf(matterId),
  });
}

/** The fact is looked up by number first; a failed lookup shows its error. */
export async function linkFactTo(matterId: string, paragraph: ParagraphRef, factNumber: number): Promise<boolean> {
  let factId: string;
  try {
    factId = (await lookUpFact(matterId, factNumber)).id;
  } catch (error) {
    showNotice(errorText(error), { tone: 'error' });
    return false;
  }
  const { pleadingId, id } = paragraph;
  return performUndoable({
    label: `Linked ¶ ${paragraph.number} to Fact ${factNumber}`,
    run: () => withConflict(matterId, () => postFact(matterId, pleadingId, id, factId)),
    undo: () => withConflict(matterId, () => deleteFact(matterId, pleadingId, id, factId)),
    refresh: refreshOf(matterId),
  });
}

export function unlinkFactFrom(matterId: string, paragraph: ParagraphRef, fact: Ref): Promise<boolean> {
  const { pleadingId, id } = paragraph;
  return performUndoable({
    label: `Unlinked ¶ ${paragraph.number} from ${fact.label}`,
    run: () => withConflict(matterId, () => deleteFact(matterId, pleadingId, id, fact.id)),
    undo: () => withConflict(matterId, () => postFact(matterId, pleadingId, id, fact.id)),
    refresh: refreshOf(matterId),
  });
}
