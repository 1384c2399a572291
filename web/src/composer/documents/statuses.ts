// A document's seven statuses with their labels and pill tones. The first four are the ones a
// user picks; approval and filing on the service set the other three.
import type { PillTone } from '../../shared/Pill';
import type { DocumentStatus } from './types';

interface StatusEntry {
  label: string;
  tone: PillTone;
  byUser: boolean;
}

const STATUSES: Readonly<Record<DocumentStatus, StatusEntry>> = {
  DRAFT: { label: 'Draft', tone: 'slate', byUser: true },
  ATTORNEY_REVIEW: { label: 'Attorney review', tone: 'violet', byUser: true },
  PARTNER_REVIEW: { label: 'Partner review', tone: 'violet', byUser: true },
  CLIENT_REVIEW: { label: 'Client review', tone: 'amber', byUser: true },
  APPROVED: { label: 'Approved', tone: 'green', byUser: false },
  READY_FOR_FILING: { label: 'Ready for filing', tone: 'green', byUser: false },
  FILED: { label: 'Filed', tone: 'brand', byUser: false },
};

export const DOCUMENT_STATUSES = Object.keys(STATUSES) as readonly DocumentStatus[];

export const USER_STATUSES: readonly DocumentStatus[] = DOCUMENT_STATUSES.filter((status) => STATUSES[status].byUser);

export function statusLabel(status: DocumentStatus): string {
  return STATUSES[status]?.label ?? status;
}

export function statusTone(status: DocumentStatus): PillTone {
  return STATUSES[status]?.tone ?? 'slate';
}

export function isUserStatus(status: DocumentStatus): boolean {
  return STATUSES[status]?.byUser ?? false;
}
