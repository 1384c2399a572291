// The firm pane's labels and prices. The unit prices are the pane's own: the service reports
// totals, and the rows explain them with these.
import type { Firm, FirmPerson } from '../../../service/contract';
import { priceText, typed } from '../rules';

export type FirmChanges = Partial<Pick<Firm, 'name' | 'address' | 'phone'>>;

export const STAFF_ROLES = ['LEAD_ATTORNEY', 'ATTORNEY', 'PARALEGAL', 'ADMINISTRATOR'] as const;
export type StaffRole = (typeof STAFF_ROLES)[number];

const ROLE_LABELS: Record<string, string> = {
  LEAD_ATTORNEY: 'Lead attorney',
  ATTORNEY: 'Attorney',
  PARALEGAL: 'Paralegal',
  ADMINISTRATOR: 'Administrator',
  EXPERT: 'Expert',
  CLIENT: 'Client',
  WITNESS: 'Witness',
};

export function firmRoleLabel(role: string): string {
  return ROLE_LABELS[role] ?? role;
}

export function isStaffRole(role: string): role is StaffRole {
  return (STAFF_ROLES as readonly string[]).includes(role);
}

export type SeatKind = 'ATTORNEY' | 'PARALEGAL';

export function seatOfRole(role: string): SeatKind | null {
  if (role === 'LEAD_ATTORNEY' || role === 'ATTORNEY') return 'ATTORNEY';
  if (role === 'PARALEGAL') return 'PARALEGAL';
  return null;
}

export const SEAT_CENTS: Record<SeatKind, number> = { ATTORNEY: 49_500, PARALEGAL: 19_900 };

export function seatLabel(seat: string | null): string {
  if (seat === 'ATTORNEY') return 'Attorney';
  if (seat === 'PARALEGAL') return 'Paralegal';
  return 'Free';
}

/** "Attorney seat · $495/month", or "No seat · free". */
export function seatText(seat: SeatKind | null): string {
  return seat === null ? 'No seat · free' : `${seatLabel(seat)} seat · ${priceText(SEAT_CENTS[seat])}/month`;
}

/** "3 × $495 = $1,485". */
export function seatLine(count: number, seat: SeatKind, totalCents: number): string {
  return `${count} × ${priceText(SEAT_CENTS[seat])} = ${priceText(totalCents)}`;
}

const LEVEL_LABELS: Record<string, string> = {
  CONFIDENTIAL: 'Confidential',
  HIGHLY_CONFIDENTIAL: 'Highly confidential',
  AEO: 'Attorneys’ eyes only',
};

export const LEVELS = ['CONFIDENTIAL', 'HIGHLY_CONFIDENTIAL', 'AEO'] as const;

export function levelLabel(level: string): string {
  return LEVEL_LABELS[level] ?? level;
}

export function byName(a: FirmPerson, b: FirmPerson): number {
  return a.name.localeCompare(b.name);
}

/** The keys whose new value differs from the firm's, and the firm's values of those keys. */
export function firmChanges(firm: Pick<Firm, 'name' | 'address' | 'phone'>, name: string, address: string, phone: string): { before: FirmChanges; after: FirmChanges } {
  const next: FirmChanges = { name: name.trim(), address: typed(address), phone: typed(phone) };
  const before: FirmChanges = {};
  const after: FirmChanges = {};
  for (const key of ['name', 'address', 'phone'] as const) {
    if (next[key] !== (firm[key] ?? null)) {
      (after as Record<string, unknown>)[key] = next[key];
      (before as Record<string, unknown>)[key] = firm[key] ?? null;
    }
  }
  return { before, after };
}
