// The sample case's evidence: a compact table written by hand and 28 items of the other side
// generated from a pattern, expanded into the service's row and detail shapes. Edits are kept as
// overrides per item and laid over the synthesized detail, so an item's detail is always the
// pattern plus what the user changed.
import type {
  Annotation,
  EvidenceDetail,
  EvidenceRow,
  EvidenceType,
  Privilege,
  ProductionStatus,
  UploadResult,
} from '../../service/contract';
import type { Page } from '../../service/paging';
import { notFoundError } from './refusals';
import { defineSampleTable, sampleTable } from './registry';
import { CLIENT_PREFIX, isSampleCase, sampleId, sampleMe } from './world';

export interface SampleEvidence {
  rows: EvidenceRow[];
  /** Changed fields, flags, annotations and stored fingerprints, by item id. */
  overrides: Map<string, Partial<EvidenceDetail>>;
}

declare module './registry' {
  interface SampleTables {
    evidence: SampleEvidence;
  }
}

const PDF = 'application/pdf';
const DOCX = 'application/vnd.openxmlformats-officedocument.wordprocessingml.document';
const XLSX = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';
const EML = 'message/rfc822';
const CSV = 'text/csv';
const MP3 = 'audio/mpeg';
const JPEG = 'image/jpeg';

export const UPLOADED_AT = '2024-10-28T15:00:00.000Z';
const OPPOSING_PREFIX = 'BLG';
const OPPOSING_CUSTODIAN = 'Brightline Logistics';

interface Described {
  n: number;
  title: string;
  custodian: string | null;
  type: EvidenceType;
  mime: string;
  day: string;
  privilege: Privilege;
  status: ProductionStatus;
  /** 0–9: how much the case leans on it (significance and fact links follow from it). */
  weight: number;
  onDrive: boolean;
}

const d = (
  n: number, title: string, custodian: string | null, type: EvidenceType, mime: string, day: string,
  privilege: Privilege, status: ProductionStatus, weight: number, onDrive = false,
): Described => ({ n, title, custodian, type, mime, day, privilege, status, weight, onDrive });

const NP: Privilege = 'NON_PRIVILEGED';

const DESCRIBED: readonly Described[] = [
  d(1, 'Master Logistics Services Agreement', 'Marcus Hale', 'CONTRACT', PDF, '2023-02-14', NP, 'REVIEWED', 4, true),
  d(2, 'Schedule B rate card', 'Marcus Hale', 'SPREADSHEET', XLSX, '2023-02-14', NP, 'REVIEWED', 2),
  d(3, 'Cold chain temperature log, July 2024', 'Priya Anand', 'SPREADSHEET', CSV, '2024-07-31', NP, 'RELEVANT', 3, true),
  d(4, 'Email: reefer unit failure at Dock 4', 'Priya Anand', 'EMAIL', EML, '2024-07-19', NP, 'RELEVANT', 5),
  d(5, 'Spoilage inspection report', 'Priya Anand', 'CORPORATE_DOCUMENT', PDF, '2024-07-22', NP, 'RELEVANT', 3),
  d(6, 'Invoice 44817 for spoiled inventory', 'Lena Ortiz', 'INVOICE', PDF, '2024-08-02', NP, 'REVIEWED', 1),
  d(7, 'Photographs of trailer 2291', 'Priya Anand', 'PHOTOGRAPH', JPEG, '2024-07-20', NP, 'REVIEWED', 2),
  d(8, 'Notice of breach letter', 'Marcus Hale', 'CORRESPONDENCE', DOCX, '2024-08-09', NP, 'REVIEWED', 2, true),
  d(9, 'Brightline response to the notice', 'Marcus Hale', 'CORRESPONDENCE', PDF, '2024-08-23', NP, 'REVIEWED', 1),
  d(10, 'Internal memo on claim value', 'Lena Ortiz', 'NOTE', DOCX, '2024-08-27', 'ATTORNEY_WORK_PRODUCT', 'PRIVILEGE_REVIEW', 0),
  d(11, 'Email to outside counsel about the claim', 'Marcus Hale', 'EMAIL', EML, '2024-08-12', 'ATTORNEY_CLIENT', 'PRIVILEGE_REVIEW', 0),
  d(12, 'Voicemail from the night dispatcher', 'Priya Anand', 'AUDIO', MP3, '2024-07-19', NP, 'RELEVANT', 1, true),
  d(13, 'Insurance claim submission', 'Lena Ortiz', 'CORPORATE_DOCUMENT', PDF, '2024-08-15', NP, 'REVIEWED', 0),
  d(14, 'Bank statement, August 2024', 'Lena Ortiz', 'BANK_STATEMENT', PDF, '2024-08-31', NP, 'COLLECTED', 0),
  d(15, 'Customer cancellation notices', 'Marcus Hale', 'CORRESPONDENCE', PDF, '2024-08-05', NP, 'REVIEWED', 1),
  d(16, 'Warehouse receiving records', 'Priya Anand', 'ACCOUNTING_RECORD', CSV, '2024-07-18', NP, 'INGESTED', 0, true),
  d(17, 'Driver hours of service log', null, 'TRANSACTION_RECORD', PDF, '2024-07-18', NP, 'INGESTED', 0),
  d(201, 'Board minutes approving the agreement', 'Marcus Hale', 'CORPORATE_DOCUMENT', PDF, '2023-01-30', NP, 'COLLECTED', 0),
  d(202, 'Text messages with the Brightline account manager', 'Marcus Hale', 'TEXT_MESSAGE', PDF, '2024-07-19', NP, 'RELEVANT', 2),
  d(203, 'Damages summary workbook', 'Lena Ortiz', 'SPREADSHEET', XLSX, '2024-09-10', 'POTENTIALLY_PRIVILEGED', 'PRIVILEGE_REVIEW', 1, true),
];

const SUBJECTS = [
  'Dispatch record', 'Trailer maintenance log', 'Route plan', 'Driver message',
  'Temperature alarm report', 'Billing statement', 'Internal email',
] as const;

const KINDS: ReadonlyArray<readonly [EvidenceType, string]> = [
  ['TRANSACTION_RECORD', PDF], ['CORPORATE_DOCUMENT', PDF], ['SPREADSHEET', XLSX], ['TEXT_MESSAGE', PDF],
  ['EMAIL', EML], ['INVOICE', PDF], ['CORRESPONDENCE', DOCX],
];

const GENERATED_COUNT = 28;

function generated(i: number): Described & { code: string } {
  const day = new Date(Date.UTC(2024, 7, 1 + i * 3)).toISOString().slice(0, 10);
  const [type, mime] = KINDS[i % KINDS.length]!;
  return {
    ...d(101 + 7 * i, `${SUBJECTS[i % SUBJECTS.length]} ${Math.floor(i / SUBJECTS.length) + 1}`, OPPOSING_CUSTODIAN,
      type, mime, day, NP, i % 5 === 0 ? 'POTENTIALLY_RESPONSIVE' : 'INGESTED', i % 3 === 0 ? 1 : 0),
    code: OPPOSING_PREFIX + String(101 + 7 * i).padStart(6, '0'),
  };
}

export function clientCode(n: number): string {
  return `${CLIENT_PREFIX}-${String(n).padStart(4, '0')}`;
}

export function extensionFor(mime: string): string {
  if (mime === EML) return 'eml';
  if (mime === DOCX) return 'docx';
  if (mime === XLSX) return 'xlsx';
  if (mime === CSV) return 'csv';
  if (mime === MP3) return 'mp3';
  return 'pdf';
}

function significanceOf(weight: number): EvidenceRow['significance'] {
  if (weight >= 3) return 'CRITICAL';
  if (weight >= 1) return 'IMPORTANT';
  return null;
}

function rowOf(item: Described, code: string, position: number, bates: boolean): EvidenceRow {
  const paged = item.mime === PDF || item.mime === DOCX;
  return {
    id: code.toLowerCase(),
    code,
    title: item.title,
    custodian: item.custodian,
    evidenceType: item.type,
    privilege: item.privilege,
    confidentiality: item.privilege === 'NON_PRIVILEGED' ? 'CONFIDENTIAL' : 'HIGHLY_CONFIDENTIAL',
    productionStatus: item.status,
    significance: significanceOf(item.weight),
    mimeType: item.mime,
    byteSize: 140_000 + 23_117 * position,
    pageCount: paged ? 2 + (position % 5) : null,
    dateCreated: `${item.day}T00:00:00.000Z`,
    uploadedAt: UPLOADED_AT,
    batesBegin: bates ? code : null,
    batesEnd: bates ? code : null,
    linkCounts: { facts: item.weight, counts: item.weight > 0 ? 1 : 0 },
    location: item.onDrive ? 'FIRM_DRIVE' : 'QUORVANE',
    path: item.onDrive ? `Evidence/${code} ${item.title}.${extensionFor(item.mime)}` : null,
  };
}

export function buildEvidenceRows(): EvidenceRow[] {
  const rows = DESCRIBED.map((item, position) => rowOf(item, clientCode(item.n), position, false));
  for (let i = 0; i < GENERATED_COUNT; i += 1) {
    const item = generated(i);
    rows.push(rowOf(item, item.code, rows.length, true));
  }
  return rows;
}

defineSampleTable('evidence', () => ({ rows: buildEvidenceRows(), overrides: new Map() }));

/** 64 hex digits that look like a SHA-256 and depend on the code alone. */
export function fakeFingerprint(code: string): string {
  let out = '';
  for (let round = 0; round < 8; round += 1) {
    let hash = 0x811c9dc5 ^ round;
    for (const char of `${round}:${code}`) hash = Math.imul(hash ^ char.charCodeAt(0), 0x01000193);
    out += (hash >>> 0).toString(16).padStart(8, '0');
  }
  return out;
}

const OFFICE_OR_MAIL = /^(message\/rfc822|application\/vnd\.ms-outlook|application\/msword|application\/vnd\.ms-|application\/vnd\.openxmlformats-officedocument\.)/;

/** The one described item that arrives with notes, links and annotations of its own. */
const RICH_ID = clientCode(4).toLowerCase();

function richPart(): Partial<EvidenceDetail> {
  return {
    description: 'Night shift supervisor reports the reefer unit on trailer 2291 stopped cooling at 02:10.',
    significanceNote: 'First written notice to Brightline of the temperature failure.',
    links: {
      counts: [{ id: 'count-1', number: 1, title: 'Breach of contract' }],
      facts: [{ id: 'fact-7', code: 'F-7', relation: 'SUPPORTS', confirmed: true }],
      people: [{ id: 'person-priya-anand', fullName: 'Priya Anand' }],
    },
    annotations: [
      {
        id: 'ann-hfi-0004-1',
        layer: 'ATTORNEY',
        page: 1,
        text: 'Time stamp matches the alarm in the temperature log.',
        createdAt: '2024-10-30T10:12:00.000Z',
        createdBy: sampleMe.name,
      },
    ],
  };
}

export function synthesizeDetail(row: EvidenceRow): EvidenceDetail {
  return {
    ...row,
    description: null,
    originalFilename: `${row.code} ${row.title}`,
    sha256: fakeFingerprint(row.code),
    source: row.custodian,
    dateReceived: null,
    dateNote: null,
    notes: null,
    significanceNote: null,
    flagged: null,
    uploadedBy: sampleMe.name,
    integrityOk: true,
    ingestState: 'DONE',
    textAvailable: true,
    downloadable: true,
    previewable: OFFICE_OR_MAIL.test(row.mimeType),
    family: { parent: null, members: [] },
    links: { counts: [], facts: [], people: [] },
    version: '1',
    authenticationNote: null,
    annotations: [],
    ...(row.id === RICH_ID ? richPart() : {}),
  };
}

export function evidenceRows(): EvidenceRow[] {
  return sampleTable('evidence').rows;
}

/** The overrides of one item, made on first use so that writes can change them in place. */
export function evidenceOverride(id: string): Partial<EvidenceDetail> {
  const { overrides } = sampleTable('evidence');
  let override = overrides.get(id);
  if (!override) {
    override = {};
    overrides.set(id, override);
  }
  return override;
}

export function sampleEvidenceList(matterId: string, q?: string): Page<EvidenceRow> {
  if (!isSampleCase(matterId)) return { items: [], nextCursor: null, total: 0 };
  const text = (q ?? '').trim().toLowerCase();
  const items = evidenceRows().filter((row) =>
    `${row.code} ${row.title} ${row.custodian ?? ''}`.toLowerCase().includes(text),
  );
  return { items, nextCursor: null, total: items.length };
}

export function sampleEvidenceItem(matterId: string, evidenceId: string): EvidenceDetail | null {
  if (!isSampleCase(matterId)) return null;
  const row = evidenceRows().find((candidate) => candidate.id === evidenceId);
  if (!row) return null;
  return { ...synthesizeDetail(row), ...sampleTable('evidence').overrides.get(row.id) };
}

const CLIENT_CODE = new RegExp(`^${CLIENT_PREFIX}-(\\d{4})$`);

/**
 * The next client code: 211 plus the client codes already in the 200s, or the first free number
 * after that. The count stops growing once codes pass 299, so without the step past taken
 * numbers every code from there on would be the same one.
 */
export function nextClientCode(rows: readonly EvidenceRow[]): string {
  const taken = new Set<number>();
  for (const row of rows) {
    const match = CLIENT_CODE.exec(row.code);
    if (match) taken.add(Number(match[1]));
  }
  let n = 211 + [...taken].filter((number) => number >= 200 && number <= 299).length;
  while (taken.has(n)) n += 1;
  return clientCode(n);
}

function withoutExtension(name: string): string {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
}

function extensionOf(name: string): string {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(dot + 1).toLowerCase() : '';
}

interface NewItem {
  title: string;
  custodian: string | null;
  evidenceType: EvidenceType;
  mimeType: string;
  byteSize: number;
  location: EvidenceRow['location'];
  path: string | null;
}

function addItem(item: NewItem): EvidenceRow {
  const rows = evidenceRows();
  const code = nextClientCode(rows);
  const row: EvidenceRow = {
    id: code.toLowerCase(),
    code,
    title: item.title,
    custodian: item.custodian,
    evidenceType: item.evidenceType,
    privilege: 'NON_PRIVILEGED',
    confidentiality: 'CONFIDENTIAL',
    productionStatus: 'COLLECTED',
    significance: null,
    mimeType: item.mimeType,
    byteSize: item.byteSize,
    pageCount: null,
    dateCreated: null,
    uploadedAt: new Date().toISOString(),
    batesBegin: null,
    batesEnd: null,
    linkCounts: { facts: 0, counts: 0 },
    location: item.location,
    path: item.path,
  };
  rows.push(row);
  return row;
}

export interface CaseFolderFile {
  filename: string;
  size: number;
  sha256: string;
  mimeType?: string;
  relativePath: string;
  custodian?: string;
}

/** A case-folder file registered as evidence; a file already registered answers its first code. */
export function registerSampleFile(matterId: string, file: CaseFolderFile): { code: string; duplicateOf: string | null } {
  if (!isSampleCase(matterId)) throw notFoundError();
  const fingerprint = file.sha256.toLowerCase();
  const { overrides } = sampleTable('evidence');
  for (const row of evidenceRows()) {
    if (overrides.get(row.id)?.sha256?.toLowerCase() === fingerprint) return { code: row.code, duplicateOf: row.id };
  }
  const row = addItem({
    title: withoutExtension(file.filename),
    custodian: file.custodian ?? null,
    evidenceType: 'OTHER',
    mimeType: file.mimeType ?? 'application/octet-stream',
    byteSize: file.size,
    location: 'FIRM_DRIVE',
    path: file.relativePath,
  });
  evidenceOverride(row.id).sha256 = fingerprint;
  return { code: row.code, duplicateOf: null };
}

function typeByExtension(extension: string): EvidenceType {
  if (extension === 'eml' || extension === 'msg') return 'EMAIL';
  if (extension === 'xlsx' || extension === 'csv') return 'SPREADSHEET';
  if (extension === 'jpg' || extension === 'png') return 'PHOTOGRAPH';
  return 'OTHER';
}

export const UPLOAD_STEP_BYTES = 400_000;
export const UPLOAD_STEP_MS = 140;

export interface SampleUploadProgress {
  stage: 'sending' | 'finishing';
  sent: number;
  total: number;
}

/**
 * Plays an upload of `filename` into the sample case: a made-up size sent in steps, then the
 * finishing pause, then the new item. Stopping through `signal` drops the item.
 */
export function simulateSampleUpload(
  matterId: string,
  filename: string,
  onProgress: (progress: SampleUploadProgress) => void,
  options: { signal?: AbortSignal; random?: () => number } = {},
): Promise<UploadResult> {
  if (!isSampleCase(matterId)) return Promise.reject(notFoundError());
  const total = 1_200_000 + Math.floor((options.random ?? Math.random)() * 3_000_000);
  return new Promise((resolve, reject) => {
    let sent = 0;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const stop = () => {
      clearTimeout(timer);
      reject(new DOMException('The upload was stopped.', 'AbortError'));
    };
    if (options.signal?.aborted) return stop();
    options.signal?.addEventListener('abort', stop, { once: true });
    const finish = () => {
      options.signal?.removeEventListener('abort', stop);
      const extension = extensionOf(filename);
      const row = addItem({
        title: withoutExtension(filename),
        custodian: null,
        evidenceType: typeByExtension(extension),
        mimeType: extension === 'pdf' ? PDF : 'application/octet-stream',
        byteSize: total,
        location: 'QUORVANE',
        path: null,
      });
      resolve({ id: row.id, code: row.code, title: row.title, duplicateOf: null, reReadAs: null });
    };
    const step = () => {
      if (sent < total) {
        onProgress({ stage: 'sending', sent, total });
        sent += UPLOAD_STEP_BYTES;
      } else {
        onProgress({ stage: 'finishing', sent: total, total });
        timer = setTimeout(finish, UPLOAD_STEP_MS);
        return;
      }
      timer = setTimeout(step, UPLOAD_STEP_MS);
    };
    step();
  });
}

// Writes. The sample takes the same bodies the service does and answers the changed detail, so
// that the version it returns carries through undo and redo as the service's does.

/** The fields the sample backend lets an edit change. */
export interface SampleEvidenceEdit {
  title?: string;
  custodian?: string | null;
  /** "YYYY-MM-DD", or null to clear it. */
  dateCreated?: string | null;
  significance?: EvidenceRow['significance'];
  description?: string | null;
  notes?: string | null;
  privilege?: Privilege;
}

function bumpVersion(id: string): void {
  const override = evidenceOverride(id);
  const row = findEvidence(id);
  const current = Number(override.version ?? synthesizeDetail(row).version);
  override.version = String((Number.isFinite(current) ? current : 1) + 1);
}

function findEvidence(id: string): EvidenceRow {
  const row = evidenceRows().find((candidate) => candidate.id === id);
  if (!row) throw notFoundError();
  return row;
}

function detailOf(matterId: string, id: string): EvidenceDetail {
  const detail = sampleEvidenceItem(matterId, id);
  if (!detail) throw notFoundError();
  return detail;
}

/**
 * A field edit: fields the row has go onto the row (the list shows them), the rest into the
 * item's overrides. A null clears the field; a day is stored as that day at midnight UTC.
 */
export function sampleEditEvidence(matterId: string, id: string, changes: SampleEvidenceEdit): EvidenceDetail {
  if (!isSampleCase(matterId)) throw notFoundError();
  const row = findEvidence(id);
  const override = evidenceOverride(id);
  for (const [key, raw] of Object.entries(changes) as Array<[keyof SampleEvidenceEdit, unknown]>) {
    if (raw === undefined) continue;
    const value = key === 'dateCreated' && typeof raw === 'string' ? `${raw.slice(0, 10)}T00:00:00.000Z` : raw;
    if (key === 'title' && (typeof value !== 'string' || value.trim() === '')) continue;
    if (key in row) {
      (row as unknown as Record<string, unknown>)[key] = value;
      delete (override as Record<string, unknown>)[key];
    } else {
      (override as Record<string, unknown>)[key] = value;
    }
  }
  bumpVersion(id);
  return detailOf(matterId, id);
}

/** Flags the item for attention: by the signed-in user, now. */
export function sampleFlagEvidence(matterId: string, id: string): EvidenceDetail {
  if (!isSampleCase(matterId)) throw notFoundError();
  findEvidence(id);
  evidenceOverride(id).flagged = { by: sampleMe.name, at: new Date().toISOString() };
  bumpVersion(id);
  return detailOf(matterId, id);
}

export function sampleUnflagEvidence(matterId: string, id: string): EvidenceDetail {
  if (!isSampleCase(matterId)) throw notFoundError();
  findEvidence(id);
  evidenceOverride(id).flagged = null;
  bumpVersion(id);
  return detailOf(matterId, id);
}

/** A note of the attorney layer, by the signed-in user, now; answers the note. */
export function sampleAddAnnotation(
  matterId: string,
  id: string,
  body: { page?: number | null; text: string },
): Annotation {
  if (!isSampleCase(matterId)) throw notFoundError();
  const row = findEvidence(id);
  const override = evidenceOverride(id);
  const annotations = override.annotations ?? [...synthesizeDetail(row).annotations];
  const note: Annotation = {
    id: sampleId('ann'),
    layer: 'ATTORNEY',
    page: body.page ?? null,
    text: body.text.trim(),
    createdAt: new Date().toISOString(),
    createdBy: sampleMe.name,
  };
  override.annotations = [...annotations, note];
  return note;
}

export function sampleDeleteAnnotation(matterId: string, id: string, noteId: string): null {
  if (!isSampleCase(matterId)) throw notFoundError();
  const row = findEvidence(id);
  const override = evidenceOverride(id);
  const annotations = override.annotations ?? synthesizeDetail(row).annotations;
  if (!annotations.some((note) => note.id === noteId)) throw notFoundError();
  override.annotations = annotations.filter((note) => note.id !== noteId);
  return null;
}
