// The sample case's composer documents and the functions that answer the composer's paths
// without a service, with the service's refusals. Three documents: a complaint with one exhibit
// and a named version, a motion another user holds for editing until 2099, and initial
// disclosures ready for filing. New documents get their first text from the templates.
import {
  defineSampleTable,
  evidenceRows,
  insertRow,
  isSampleCase,
  notFoundError,
  refusal,
  sampleMe,
  sampleTable,
} from '../../shared/sample';
import { builtInMatters, SAMPLE_MATTER_ID } from '../../shared/sample/world';
import type { ComposerDoc } from '../content';
import { EMPTY_TEMPLATE_CASE, evidenceLinks, newDocument, templateByKey, wordCount, type TemplateCaseData } from '../content';
import { CATALOGUE, courtFormatByKey } from '../formats';
import type { CourtFormat } from '../formats/courtFormat';
import type { CaseData, EvidenceNow } from '../rules/caseData';
import type {
  ComposerDocument,
  CreateFields,
  DocumentExhibit,
  DocumentMeta,
  DocumentStatus,
  DocumentVersion,
} from './types';

/** A sample lock lasts this long from each request. */
export const SAMPLE_LOCK_MS = 90_000;

export const LOCKED_SUFFIX = ' is editing this document.';
export const STALE_MESSAGE = 'This document changed elsewhere.';
export const UNKNOWN_TEMPLATE = 'Unknown template.';
export const VERSION_GONE = 'That version no longer exists.';
export const NOT_AN_EXHIBIT = 'Not an exhibit.';

interface StoredLock {
  userId: string;
  name: string;
  until: string;
}

interface StoredVersion extends DocumentVersion {
  content: ComposerDoc;
}

export interface SampleDocument {
  id: string;
  title: string;
  docType: string;
  status: DocumentStatus;
  formatKey: string;
  updatedAt: string;
  updatedBy: string | null;
  lock: StoredLock | null;
  location: DocumentMeta['location'];
  path: string | null;
  /** The current revision, as text. */
  revision: string;
  words: number;
  content: ComposerDoc;
  /** The fingerprint of a firm-drive draft's text as last saved. */
  contentSha256: string | null;
  trackChanges: boolean;
  exhibits: DocumentExhibit[];
  versions: StoredVersion[];
  nextVersion: number;
}

declare module '../../shared/sample/registry' {
  interface SampleTables {
    composerDocuments: SampleDocument[];
  }
}

const OTHER_EDITOR = { userId: 'u-sample-avery', name: 'Avery Reyes' };

const SAMPLE_TEMPLATE_CASE: TemplateCaseData = {
  ...EMPTY_TEMPLATE_CASE,
  matterName: 'Harlow Foods v. Brightline Logistics',
  parties: [
    { name: 'Harlow Foods, Inc.', role: 'PLAINTIFF', kind: 'ORGANIZATION' },
    { name: 'Brightline Logistics, LLC', role: 'DEFENDANT', kind: 'ORGANIZATION' },
  ],
  juryDemand: true,
  representingSide: 'Plaintiff',
};

function sampleCaseData(): CaseData {
  const matter = builtInMatters.find((candidate) => candidate.id === SAMPLE_MATTER_ID)!;
  return {
    court: matter.court,
    division: null,
    caseNumber: matter.caseNumber,
    judge: 'Hon. [JUDGE]',
    magistrate: null,
    juryDemand: true,
    plaintiffs: ['Harlow Foods, Inc.'],
    defendants: ['Brightline Logistics, LLC'],
    representing: 'Plaintiff Harlow Foods, Inc.',
    firm: { name: 'Whitlock & Reyes LLP', address: ['400 Example Avenue, Suite 1200', 'Example City, EX 00000'], phone: '(555) 010-0142' },
    attorneys: [
      { id: sampleMe.id, name: sampleMe.name, email: sampleMe.email, barNumber: '000000', phone: '(555) 010-0142' },
    ],
    defaultSignerId: sampleMe.id,
  };
}

const now = () => new Date().toISOString();

function contentOf(templateKey: string): ComposerDoc {
  const template = templateByKey(templateKey, 'LITIGATION');
  return template ? newDocument(template, SAMPLE_TEMPLATE_CASE) : { type: 'doc', content: [] };
}

function seedDocument(
  fields: Pick<SampleDocument, 'id' | 'title' | 'docType' | 'status' | 'updatedAt' | 'lock' | 'exhibits'>,
  labels: string[],
): SampleDocument {
  const content = contentOf(fields.docType);
  const versions = labels.map((label, at) => ({
    id: String(at + 1),
    label,
    createdAt: fields.updatedAt,
    createdBy: sampleMe.name,
    content,
  }));
  return {
    ...fields,
    formatKey: 'federal',
    updatedBy: sampleMe.name,
    location: 'QUORVANE',
    path: null,
    revision: String(versions.length),
    words: wordCount(content),
    content,
    contentSha256: null,
    trackChanges: false,
    versions,
    nextVersion: versions.length + 1,
  };
}

function buildDocuments(): SampleDocument[] {
  const first = evidenceRows()[0];
  return [
    seedDocument(
      {
        id: 'doc-1',
        title: 'Complaint for Breach of Contract',
        docType: 'complaint',
        status: 'DRAFT',
        updatedAt: '2024-09-12T15:20:00.000Z',
        lock: null,
        exhibits: first ? [{ evidenceId: first.id, label: '1' }] : [],
      },
      ['Created', 'Sent to client'],
    ),
    seedDocument(
      {
        id: 'doc-2',
        title: 'Motion to Compel Discovery',
        docType: 'motion',
        status: 'ATTORNEY_REVIEW',
        updatedAt: '2024-10-02T10:05:00.000Z',
        lock: { ...OTHER_EDITOR, until: '2099-01-01T00:00:00.000Z' },
        exhibits: [],
      },
      ['Created'],
    ),
    seedDocument(
      {
        id: 'doc-3',
        title: 'Plaintiff’s Initial Disclosures',
        docType: 'initial-disclosures',
        status: 'READY_FOR_FILING',
        updatedAt: '2024-10-20T17:45:00.000Z',
        lock: null,
        exhibits: [],
      },
      ['Created'],
    ),
  ];
}

defineSampleTable('composerDocuments', buildDocuments);

// Reading the table ----------------------------------------------------------------------------

function documents(matterId: string): SampleDocument[] {
  if (!isSampleCase(matterId)) throw notFoundError();
  return sampleTable('composerDocuments');
}

function stored(matterId: string, id: string): SampleDocument {
  const found = documents(matterId).find((row) => row.id === id);
  if (!found) throw notFoundError();
  return found;
}

/** A lock counts only while its time lies ahead. */
function currentLock(row: SampleDocument): StoredLock | null {
  return row.lock && Date.parse(row.lock.until) > Date.now() ? row.lock : null;
}

function metaOf(row: SampleDocument): DocumentMeta {
  const lock = currentLock(row);
  return {
    id: row.id,
    title: row.title,
    docType: row.docType,
    status: row.status,
    formatKey: row.formatKey,
    updatedAt: row.updatedAt,
    updatedBy: row.updatedBy,
    lock: lock && { ...lock, mine: lock.userId === sampleMe.id },
    currentVersionId: row.revision,
    words: row.words,
    location: row.location,
    path: row.path,
  };
}

function evidenceNowOf(row: SampleDocument): Record<string, EvidenceNow> {
  const ids = new Set([...row.exhibits.map((exhibit) => exhibit.evidenceId), ...evidenceLinks(row.content).flatMap((link) => (link.evidenceId ? [link.evidenceId] : []))]);
  const now: Record<string, EvidenceNow> = {};
  for (const id of ids) {
    const item = evidenceRows().find((candidate) => candidate.id === id);
    now[id] = item
      ? {
          state: 'present',
          code: item.code,
          title: item.title,
          batesBegin: item.batesBegin,
          batesEnd: item.batesEnd,
          privilege: item.privilege,
          confidentiality: item.confidentiality,
        }
      : { state: 'deleted' };
  }
  return now;
}

export function sampleDocuments(matterId: string): { items: DocumentMeta[]; total: number } {
  if (!isSampleCase(matterId)) return { items: [], total: 0 };
  const items = documents(matterId).map(metaOf);
  return { items, total: items.length };
}

export function sampleDocument(matterId: string, id: string): ComposerDocument | null {
  if (!isSampleCase(matterId)) return null;
  const row = documents(matterId).find((candidate) => candidate.id === id);
  if (!row) return null;
  return {
    meta: metaOf(row),
    content: structuredClone(row.content),
    caseData: sampleCaseData(),
    format: courtFormatByKey(row.formatKey),
    trackChanges: row.trackChanges,
    exhibits: row.exhibits.map((exhibit) => ({ ...exhibit })),
    evidenceNow: evidenceNowOf(row),
    restricted: false,
  };
}

export function sampleVersions(matterId: string, id: string): { items: DocumentVersion[] } | null {
  if (!isSampleCase(matterId)) return null;
  const row = documents(matterId).find((candidate) => candidate.id === id);
  if (!row) return null;
  // Newest first, as the sheet lists them.
  return { items: row.versions.map(({ content: _content, ...version }) => version).reverse() };
}

export function sampleFormats(matterId: string): { items: CourtFormat[] } | null {
  return isSampleCase(matterId) ? { items: [...CATALOGUE] } : null;
}

// Writes ---------------------------------------------------------------------------------------

function addVersion(row: SampleDocument, label: string | null): StoredVersion {
  const version: StoredVersion = {
    id: String(row.nextVersion),
    label,
    createdAt: now(),
    createdBy: sampleMe.name,
    content: structuredClone(row.content),
  };
  row.nextVersion += 1;
  row.versions.push(version);
  return version;
}

function touched(row: SampleDocument): void {
  row.updatedAt = now();
  row.updatedBy = sampleMe.name;
}

function refuseOthersLock(row: SampleDocument): void {
  const lock = currentLock(row);
  if (lock && lock.userId !== sampleMe.id) throw refusal(423, 'locked', lock.name + LOCKED_SUFFIX);
}

export function sampleCreate(matterId: string, fields: CreateFields): DocumentMeta {
  const rows = documents(matterId);
  const template = templateByKey(fields.templateKey, 'LITIGATION');
  if (!template) throw refusal(400, 'invalid', UNKNOWN_TEMPLATE);
  const content = newDocument(template, SAMPLE_TEMPLATE_CASE);
  const title = fields.title.trim() || template.defaultTitle(SAMPLE_TEMPLATE_CASE);
  const row = insertRow(
    rows,
    {
      title,
      docType: template.key,
      status: 'DRAFT',
      formatKey: fields.formatKey,
      updatedAt: now(),
      updatedBy: sampleMe.name,
      lock: null,
      location: fields.location ?? 'QUORVANE',
      path: null,
      revision: '0',
      words: wordCount(content),
      content,
      contentSha256: null,
      trackChanges: false,
      exhibits: [],
      versions: [],
      nextVersion: 1,
    },
    'doc',
  );
  row.revision = addVersion(row, 'Created').id;
  return metaOf(row);
}

export function sampleDuplicate(matterId: string, id: string): DocumentMeta {
  const source = stored(matterId, id);
  const row = insertRow(
    documents(matterId),
    {
      ...structuredClone({ ...source, versions: [] as StoredVersion[] }),
      title: `Copy of ${source.title}`,
      status: 'DRAFT',
      updatedAt: now(),
      updatedBy: sampleMe.name,
      lock: null,
      nextVersion: 1,
    },
    'doc',
  );
  row.revision = addVersion(row, `Copied from ${source.title}`).id;
  return metaOf(row);
}

export type SampleSave =
  | { baseVersionId: string; content: unknown }
  | { baseVersionId: string; location: 'FIRM_DRIVE'; contentSha256: string; words: number };

export function sampleSave(matterId: string, id: string, body: SampleSave): { versionId: string; savedAt: string; words: number } {
  const row = stored(matterId, id);
  refuseOthersLock(row);
  if (String(body.baseVersionId) !== row.revision) throw refusal(409, 'stale', STALE_MESSAGE);
  if ('content' in body) {
    row.content = structuredClone(body.content) as ComposerDoc;
    row.words = wordCount(row.content);
  } else {
    row.contentSha256 = body.contentSha256;
    row.words = body.words;
  }
  touched(row);
  row.revision = addVersion(row, null).id;
  return { versionId: row.revision, savedAt: row.updatedAt, words: row.words };
}

export type SampleChange = Partial<Pick<SampleDocument, 'title' | 'status' | 'formatKey' | 'trackChanges'>>;

export function sampleChange(matterId: string, id: string, changes: SampleChange): DocumentMeta {
  const row = stored(matterId, id);
  Object.assign(row, changes);
  touched(row);
  return metaOf(row);
}

export function sampleDelete(matterId: string, id: string): null {
  const rows = documents(matterId);
  const at = rows.findIndex((row) => row.id === id);
  if (at < 0) throw notFoundError();
  rows.splice(at, 1);
  return null;
}

export function sampleLock(matterId: string, id: string): { lock: NonNullable<DocumentMeta['lock']> } {
  const row = stored(matterId, id);
  const held = currentLock(row);
  if (!held || held.userId === sampleMe.id) {
    row.lock = { userId: sampleMe.id, name: sampleMe.name, until: new Date(Date.now() + SAMPLE_LOCK_MS).toISOString() };
  }
  const lock = row.lock!;
  return { lock: { ...lock, mine: lock.userId === sampleMe.id } };
}

export function sampleUnlock(matterId: string, id: string): null {
  const row = stored(matterId, id);
  if (row.lock?.userId === sampleMe.id) row.lock = null;
  return null;
}

export function sampleSaveVersion(matterId: string, id: string, label: string | null): DocumentVersion {
  const { content: _content, ...version } = addVersion(stored(matterId, id), label);
  return version;
}

export function sampleDeleteVersion(matterId: string, id: string, versionId: string): null {
  const row = stored(matterId, id);
  const at = row.versions.findIndex((version) => version.id === versionId);
  if (at < 0) throw refusal(404, 'not_found', VERSION_GONE);
  row.versions.splice(at, 1);
  return null;
}

export function sampleRestore(
  matterId: string,
  id: string,
  versionId: string,
  body: { location?: 'FIRM_DRIVE'; contentSha256?: string },
): { versionId: string; content: ComposerDoc } {
  const row = stored(matterId, id);
  const version = row.versions.find((candidate) => candidate.id === versionId);
  if (!version) throw refusal(404, 'not_found', VERSION_GONE);
  refuseOthersLock(row);
  row.content = structuredClone(version.content);
  row.words = wordCount(row.content);
  if (body.contentSha256) row.contentSha256 = body.contentSha256;
  touched(row);
  row.revision = addVersion(row, null).id;
  return { versionId: row.revision, content: structuredClone(row.content) };
}

function relabel(row: SampleDocument): void {
  row.exhibits.forEach((exhibit, at) => {
    exhibit.label = String(at + 1);
  });
}

export function sampleAddExhibit(matterId: string, id: string, evidenceId: string): DocumentExhibit {
  const row = stored(matterId, id);
  if (!evidenceRows().some((item) => item.id === evidenceId)) throw notFoundError();
  const existing = row.exhibits.find((exhibit) => exhibit.evidenceId === evidenceId);
  if (existing) return { ...existing };
  row.exhibits.push({ evidenceId, label: '' });
  relabel(row);
  return { ...row.exhibits.at(-1)! };
}

export function sampleRemoveExhibit(matterId: string, id: string, evidenceId: string): null {
  const row = stored(matterId, id);
  const at = row.exhibits.findIndex((exhibit) => exhibit.evidenceId === evidenceId);
  if (at < 0) throw refusal(404, 'not_found', NOT_AN_EXHIBIT);
  row.exhibits.splice(at, 1);
  relabel(row);
  return null;
}
