// The composer's view records: a document's head, an opened document and a saved version, as
// the list, the window, the storage and the panels all read them.
import type { ComposerDoc } from '../content';
import type { CourtFormat } from '../formats/courtFormat';
import type { CaseData, EvidenceNow } from '../rules/caseData';

export type DocumentStatus =
  | 'DRAFT'
  | 'ATTORNEY_REVIEW'
  | 'PARTNER_REVIEW'
  | 'CLIENT_REVIEW'
  | 'APPROVED'
  | 'READY_FOR_FILING'
  | 'FILED';

export type DraftLocation = 'QUORVANE' | 'FIRM_DRIVE';

export interface DocumentLockView {
  userId: string;
  name: string;
  until: string;
  /** The lock is the signed-in user's. */
  mine: boolean;
}

export interface DocumentMeta {
  id: string;
  title: string;
  docType: string;
  status: DocumentStatus;
  formatKey: string;
  updatedAt: string;
  updatedBy: string | null;
  lock: DocumentLockView | null;
  /** The revision the page last saw, kept as the decimal text of the service's integer. */
  currentVersionId: string;
  words: number;
  location: DraftLocation;
  path: string | null;
}

export interface DocumentExhibit {
  evidenceId: string;
  label: string;
}

export interface ComposerDocument {
  meta: DocumentMeta;
  content: ComposerDoc;
  caseData: CaseData;
  format: CourtFormat;
  trackChanges: boolean;
  exhibits: DocumentExhibit[];
  evidenceNow: Record<string, EvidenceNow>;
  /** The user may read but never edit. */
  restricted: boolean;
}

export interface DocumentVersion {
  id: string;
  /** Null shows as "Autosave". */
  label: string | null;
  createdAt: string;
  createdBy: string;
}

/** What a new document is made from. */
export interface CreateFields {
  templateKey: string;
  title: string;
  formatKey: string;
  /** Only when the user or the case chose it; otherwise the files settings decide. */
  location?: DraftLocation;
}

/** Where the open document's text stands against what was last saved. */
export type SaveState = 'saved' | 'dirty' | 'saving' | 'conflict' | 'error';

/** Who may edit the open document, as the last lock check found it. */
export interface LockState {
  mine: boolean;
  holder: string | null;
  /** A check has answered (or the document cannot be edited at all). */
  checked: boolean;
}

/** What a save answers. */
export interface SavedRevision {
  versionId: string;
  savedAt: string;
  words: number;
}
