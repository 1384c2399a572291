// The words and tones the evidence views show for the service's values, and the small rules of
// the viewer (the kind of file, the page and zoom stops, the short fingerprint).
import type { EvidenceDetail, EvidenceRow } from '../../service/contract';

export type Tone = 'neutral' | 'brand' | 'amber' | 'green' | 'red';

export const PRODUCTION_STATUS: Readonly<Record<string, readonly [label: string, tone: Tone]>> = {
  COLLECTED: ['Collected', 'neutral'],
  INGESTED: ['Ingested', 'neutral'],
  REVIEWED: ['Reviewed', 'brand'],
  RELEVANT: ['Relevant', 'brand'],
  POTENTIALLY_RESPONSIVE: ['Responsive?', 'amber'],
  PRIVILEGE_REVIEW: ['Privilege review', 'amber'],
  ATTORNEY_APPROVED: ['Approved', 'green'],
  BATES_ASSIGNED: ['Bates assigned', 'green'],
  PRODUCED: ['Produced', 'green'],
  WITHHELD: ['Withheld', 'red'],
  LOGGED: ['Logged', 'red'],
};

/** In the order the edit form offers them. */
export const PRIVILEGES = [
  ['NON_PRIVILEGED', 'Not privileged'],
  ['POTENTIALLY_PRIVILEGED', 'Possibly privileged'],
  ['ATTORNEY_CLIENT', 'Attorney–client'],
  ['ATTORNEY_WORK_PRODUCT', 'Work product'],
  ['COMMON_INTEREST', 'Common interest'],
  ['ATTORNEY_REVIEW_REQUIRED', 'Needs attorney review'],
] as const;

export type PrivilegeValue = (typeof PRIVILEGES)[number][0];

const TYPE_LABELS: Readonly<Record<string, string>> = {
  EMAIL: 'Email',
  CORRESPONDENCE: 'Letter',
  SPREADSHEET: 'Sheet',
  TEXT_MESSAGE: 'Text',
  BANK_STATEMENT: 'Bank stmt.',
  ACCOUNTING_RECORD: 'Accounting',
  FINANCIAL_STATEMENT: 'Financials',
  BLOCKCHAIN_RECORD: 'Blockchain',
  TRANSACTION_RECORD: 'Transaction',
  CORPORATE_DOCUMENT: 'Corporate',
  PHOTOGRAPH: 'Photo',
};

export const SIGNIFICANCES = [
  ['', 'Not set'],
  ['CRITICAL', 'Critical'],
  ['IMPORTANT', 'Important'],
  ['SUPPORTING', 'Supporting'],
] as const;

/** The name with a capital first and the rest lower case, underscores as spaces. */
export function capitalised(name: string): string {
  const words = name.replace(/_/g, ' ').toLowerCase();
  return words.charAt(0).toUpperCase() + words.slice(1);
}

export function typeLabel(type: string): string {
  return TYPE_LABELS[type] ?? capitalised(type);
}

export function privilegeLabel(privilege: string): string {
  return PRIVILEGES.find(([value]) => value === privilege)?.[1] ?? capitalised(privilege);
}

export function statusLabel(status: string): string {
  return PRODUCTION_STATUS[status]?.[0] ?? capitalised(status);
}

export function significanceLabel(significance: string | null | undefined): string {
  return SIGNIFICANCES.find(([value]) => value === (significance ?? ''))?.[1] ?? capitalised(significance ?? '');
}

/** A row's pill: its privilege unless it is not privileged, else its production status. */
export function statusPill(row: Pick<EvidenceRow, 'privilege' | 'productionStatus'>): { label: string; tone: Tone } {
  if (row.privilege !== 'NON_PRIVILEGED') {
    const amber = row.privilege === 'POTENTIALLY_PRIVILEGED' || row.privilege === 'ATTORNEY_REVIEW_REQUIRED';
    return { label: privilegeLabel(row.privilege), tone: amber ? 'amber' : 'red' };
  }
  const [label, tone] = PRODUCTION_STATUS[row.productionStatus] ?? [capitalised(row.productionStatus), 'neutral'];
  return { label, tone };
}

export function locationLabel(row: Pick<EvidenceRow, 'location'>): string {
  return row.location === 'FIRM_DRIVE' ? 'Firm drive' : 'Quorvane';
}

export function openTitle(row: Pick<EvidenceRow, 'code' | 'title'>): string {
  return `${row.code} · ${row.title}`;
}

export type FileKind = 'pdf' | 'image' | 'audio' | 'video' | 'office' | 'other';

export function fileKind(mimeType: string, previewable: boolean): FileKind {
  if (mimeType === 'application/pdf') return 'pdf';
  if (mimeType.startsWith('image/')) return 'image';
  if (mimeType.startsWith('audio/')) return 'audio';
  if (mimeType.startsWith('video/')) return 'video';
  return previewable ? 'office' : 'other';
}

export const ZOOM_MIN = 50;
export const ZOOM_MAX = 200;
export const ZOOM_STEP = 10;

export function zoomStep(zoom: number, direction: 1 | -1): number {
  return Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, zoom + direction * ZOOM_STEP));
}

export function pageStep(page: number, pages: number, direction: 1 | -1): number {
  return Math.min(Math.max(1, pages), Math.max(1, page + direction));
}

export interface FingerprintRow {
  text: string;
  /** The whole digest, as the row's tooltip. */
  title: string;
  tick: boolean;
  mismatch: boolean;
}

export function fingerprintRow(item: Pick<EvidenceDetail, 'sha256' | 'integrityOk'>): FingerprintRow {
  if (item.integrityOk === false) return { text: 'Doesn’t match', title: item.sha256, tick: false, mismatch: true };
  const digest = item.sha256;
  const short = digest.length > 8 ? `${digest.slice(0, 4)}…${digest.slice(-4)}` : digest;
  return { text: short, title: digest, tick: item.integrityOk === true, mismatch: false };
}

export function batesLabel(item: Pick<EvidenceRow, 'batesBegin' | 'batesEnd'>): string | null {
  if (!item.batesBegin) return null;
  if (!item.batesEnd || item.batesEnd === item.batesBegin) return item.batesBegin;
  return `${item.batesBegin}–${item.batesEnd}`;
}

/** Types a document can be read in from as a pleading. */
export const READ_IN_TYPES: ReadonlySet<string> = new Set([
  'application/pdf',
  'application/msword',
  'application/vnd.openxmlformats-officedocument.wordprocessingml.document',
]);

export const CONFLICT_SENTENCE =
  'Someone else changed this document while you had it open. Their version is showing now; make your change again.';
