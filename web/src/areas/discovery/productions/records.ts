// Productions as the views hold them, and their labels.

export type ProductionDirection = 'PRODUCED' | 'RECEIVED';

export interface ProductionView {
  id: string;
  name: string;
  volume: string;
  direction: ProductionDirection;
  producedBy: string | null;
  recipient: string | null;
  producedAt?: string | null;
  batesBegin: string | null;
  batesEnd: string | null;
  documents: number;
  pages: number;
  withheld: number;
  respondsTo?: { id: string; label: string } | null;
}

export interface ProductionItemView {
  id: string;
  batesBegin: string | null;
  batesEnd: string | null;
  code: string;
  privilege: string | null;
  /** Null for a document without a page count (mail, spreadsheets, audio). */
  pages: number | null;
  description: string;
  custodian: string | null;
  date: string | null;
  type: string;
  evidenceId: string | null;
  withheld: boolean;
}

export interface LogEntryView {
  id: string;
  bates: string;
  code: string;
  date: string;
  author: string;
  recipients: string;
  privilege: string;
  description: string;
  evidenceId: string | null;
}

export interface ProductionDetailView extends ProductionView {
  notes: string | null;
  items: ProductionItemView[];
  privilegeLog: LogEntryView[];
}

export interface ListOf<T> {
  items: T[];
  total: number;
}

export const PRIVILEGE_LABELS: Readonly<Record<string, string>> = {
  ATTORNEY_CLIENT: 'Attorney–client',
  WORK_PRODUCT: 'Work product',
  ATTORNEY_CLIENT_AND_WORK_PRODUCT: 'Attorney–client; work product',
  COMMON_INTEREST: 'Common interest',
  POTENTIALLY_PRIVILEGED: 'Potentially privileged',
  ATTORNEY_REVIEW_REQUIRED: 'Attorney review required',
  NON_PRIVILEGED: 'Not privileged',
};

/** The privileges a withheld document may be given. */
export const WITHHOLD_PRIVILEGES = ['ATTORNEY_CLIENT', 'WORK_PRODUCT', 'ATTORNEY_CLIENT_AND_WORK_PRODUCT'] as const;
export type WithholdPrivilege = (typeof WITHHOLD_PRIVILEGES)[number];

export function privilegeLabel(privilege: string | null | undefined): string {
  return privilege ? (PRIVILEGE_LABELS[privilege] ?? privilege) : '—';
}

/** Any other privilege reads as attorney–client when chosen again. */
export function choosablePrivilege(privilege: string | null | undefined): WithholdPrivilege {
  return (WITHHOLD_PRIVILEGES as readonly string[]).includes(privilege ?? '') ? (privilege as WithholdPrivilege) : 'ATTORNEY_CLIENT';
}

/** "Not stamped", the begin alone, or "<begin>–<end>". */
export function batesRange(begin: string | null | undefined, end: string | null | undefined): string {
  if (!begin) return 'Not stamped';
  return !end || end === begin ? begin : `${begin}–${end}`;
}

export function isOpen(production: Pick<ProductionView, 'direction' | 'producedAt'>): boolean {
  return production.direction === 'PRODUCED' && !production.producedAt;
}

export function countText(n: number, singular: string, plural = `${singular}s`): string {
  return `${n.toLocaleString('en-US')} ${n === 1 ? singular : plural}`;
}

/**
 * A file name from a name: no apostrophes, every run of other characters one space; a name
 * with nothing left (only punctuation) is called "Document", so no file name starts with a space.
 */
export function fileNameFrom(name: string): string {
  const text = name
    .replace(/['’]/g, '')
    .replace(/[^\p{L}\p{N}-]+/gu, ' ')
    .trim();
  return text || 'Document';
}
