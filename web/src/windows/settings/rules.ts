// The settings window's own rules, kept apart from the views so they can be checked as tables.
import type { Device, MatterDetail } from '../../service/contract';
import { formatDate } from '../../shared/format/format';

export const PANES = [
  { key: 'general', label: 'General' },
  { key: 'account', label: 'Account' },
  { key: 'security', label: 'Security' },
  { key: 'devices', label: 'Devices' },
  { key: 'firm', label: 'Firm' },
  { key: 'files', label: 'Files' },
  { key: 'ai', label: 'AI' },
  { key: 'connections', label: 'Connections' },
] as const;

export type PaneKey = (typeof PANES)[number]['key'];

/** The pane an address asks for; an absent or unknown name opens General. */
export function paneFrom(value: string | null): PaneKey {
  return PANES.find((pane) => pane.key === value)?.key ?? 'general';
}

export function paneLabel(key: PaneKey): string {
  return PANES.find((pane) => pane.key === key)?.label ?? 'General';
}

/** "1.5M" from a million, "12K" from a thousand, else the number itself. */
export function formatTokens(value: number): string {
  if (value >= 1_000_000) return `${(value / 1_000_000).toFixed(1)}M`;
  if (value >= 1_000) return `${Math.round(value / 1_000)}K`;
  return String(value);
}

/** A share as a whole percentage; nothing over nothing reads 0 %. */
export function percentOf(part: number, whole: number): number {
  if (!(whole > 0) || !Number.isFinite(part)) return 0;
  return Math.round((part / whole) * 100);
}

export type MeterTone = 'green' | 'amber' | 'red';

export function meterTone(share: number): MeterTone {
  if (share > 0.9) return 'red';
  if (share > 0.7) return 'amber';
  return 'green';
}

/** How much of the meter is filled: the used share, never past full. */
export function meterFill(used: number, allowance: number): number {
  if (!(allowance > 0)) return 0;
  return Math.min(1, Math.max(0, used / allowance));
}

/** The period's first day to its last: the end the service sends is the day after. */
export function periodText(start: string, end: string): string {
  const last = Date.parse(end) - 24 * 60 * 60 * 1000;
  return `${formatDate(start)} – ${Number.isNaN(last) ? '—' : formatDate(last)}`;
}

/** This device first, then the most recently used. */
export function orderDevices(devices: readonly Device[]): Device[] {
  return [...devices].sort((a, b) => {
    if (a.current !== b.current) return a.current ? -1 : 1;
    return Date.parse(b.lastUsedAt) - Date.parse(a.lastUsedAt);
  });
}

export function platformLabel(platform: string): string {
  if (platform === 'mac') return 'Mac';
  if (platform === 'windows') return 'Windows';
  return 'Desktop';
}

export function signOutOthersQuestion(count: number): string {
  return count === 1 ? `Sign out ${count} other device?` : `Sign out ${count} other devices?`;
}

/** A typed value as the service keeps it: trimmed, and empty as none. */
export function typed(value: string): string | null {
  const trimmed = value.trim();
  return trimmed === '' ? null : trimmed;
}

export interface SignatureSource {
  name: string;
  email: string;
  barNumber: string;
  phone: string;
  firm: { name: string; address: string | null; phone: string | null } | null;
}

/** The lines Composer puts under a signature, as the inputs stand. */
export function signatureLines(source: SignatureSource): string[] {
  const bar = typed(source.barNumber);
  const phone = typed(source.phone) ?? typed(source.firm?.phone ?? '');
  const lines = [
    `/s/ ${source.name}`,
    bar ? `${source.name}, #${bar}` : source.name,
    source.firm?.name ?? '',
    ...(source.firm?.address ?? '').split(/\r?\n/),
    phone ? `Telephone: ${phone}` : '',
    source.email,
  ];
  return lines.map((line) => line.trim()).filter((line) => line !== '');
}

export interface AccountKeys {
  barNumber: string | null;
  phone: string | null;
}

/** The keys whose typed value differs from the account's; empty when Save has nothing to send. */
export function accountChanges(account: AccountKeys, barNumber: string, phone: string): Partial<AccountKeys> {
  const changes: Partial<AccountKeys> = {};
  const bar = typed(barNumber);
  const tel = typed(phone);
  if (bar !== (account.barNumber ?? null)) changes.barNumber = bar;
  if (tel !== (account.phone ?? null)) changes.phone = tel;
  return changes;
}

/** The old values of exactly the keys a save changed. */
export function accountBefore(account: AccountKeys, changes: Partial<AccountKeys>): Partial<AccountKeys> {
  const before: Partial<AccountKeys> = {};
  for (const key of Object.keys(changes) as Array<keyof AccountKeys>) before[key] = account[key] ?? null;
  return before;
}

/** "$495" for 49,500 cents: whole dollars with US grouping. */
export function priceText(cents: number): string {
  return `$${Math.round(cents / 100).toLocaleString('en-US')}`;
}

// One or more characters that are neither spaces nor at signs, an at sign, then such characters
// with a full stop somewhere after the at sign.
const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

export function emailOk(value: string): boolean {
  return EMAIL.test(value.trim());
}

/** Whether a firm section may change anything: the case read, the firm in good standing, the capability held. */
export function sectionCanManage(detail: MatterDetail | undefined, capability: string): boolean {
  if (!detail) return false;
  if (detail.standing.firm !== 'ok' || detail.standing.suspended) return false;
  return detail.capabilities.includes(capability);
}
