// Money in the chronology is decimal text from end to end. Sums are taken in whole cents, as
// integers, so ten thousand lines of 0.10 add up to exactly 1,000.00; a double is used only to
// draw a number on screen.
import { NONE } from '../../shared/format/format';
import { toCents } from '../../shared/money/cents';

export { centsText, MAX_CENTS, toCents } from '../../shared/money/cents';

/** The sum of the amounts in cents; amounts that are absent or unreadable add nothing. */
export function sumCents(values: Iterable<string | null | undefined>): number {
  let total = 0;
  for (const value of values) total += toCents(value) ?? 0;
  return total;
}

export type AmountEntry = { ok: true; value: string | null } | { ok: false };

/**
 * What the user typed in an amount field: "$", "," and white space fall away; nothing is none;
 * the rest must be an optional minus, digits and at most two decimals. The stored text keeps
 * one zero before the point ("0.50") and always two decimals (1,234.5 → "1234.50").
 */
export function parseAmountEntry(typed: string): AmountEntry {
  const bare = typed.replace(/[$,\s]/g, '');
  if (bare === '') return { ok: true, value: null };
  const match = /^(-?)(\d+)(?:\.(\d{1,2}))?$/.exec(bare);
  if (!match) return { ok: false };
  const digits = match[2]!.replace(/^0+(?=\d)/, '');
  const decimals = (match[3] ?? '').padEnd(2, '0');
  const zero = /^0+$/.test(digits) && /^0+$/.test(decimals);
  return { ok: true, value: `${zero ? '' : match[1]}${digits}.${decimals}` };
}

/** The service's amount without zeros beyond the second decimal: "12.5000" → "12.50". */
export function trimAmount(value: string | null | undefined): string | null {
  if (value === null || value === undefined) return null;
  const match = /^(-?\d+)\.(\d+)$/.exec(value);
  if (!match) return value;
  const decimals = match[2]!.replace(/0+$/, '').padEnd(2, '0');
  return `${match[1]}.${decimals}`;
}

const usd = new Intl.NumberFormat('en-US', { style: 'currency', currency: 'USD', minimumFractionDigits: 2, maximumFractionDigits: 2 });
const plain = new Intl.NumberFormat('en-US', { minimumFractionDigits: 2, maximumFractionDigits: 20 });

function isNumberText(value: string): boolean {
  return /^[-+]?(\d+\.?\d*|\.\d+)$/.test(value.trim());
}

/**
 * An amount as the chronology writes money: "—" for none, US dollars in US English with two
 * decimals, any other currency as the number with at least two decimals and its code after a
 * space; a value that is not a number is shown as it was typed.
 */
export function formatAmount(value: string | null | undefined, currency: string | null | undefined = 'USD'): string {
  if (value === null || value === undefined || value.trim() === '') return NONE;
  if (!isNumberText(value)) return value;
  const code = (currency ?? 'USD').trim().toUpperCase() || 'USD';
  if (code === 'USD') {
    const cents = toCents(value);
    return cents === null ? value : usd.format(cents / 100);
  }
  return `${plain.format(Number(value))} ${code}`;
}

/** A sum in cents shown in US dollars. */
export function formatCents(cents: number): string {
  return usd.format(cents / 100);
}

/** An input's value by its unit: "USD" as money, "%" as "9%", another unit after the value, none as typed. */
export function formatInputValue(value: string, unit: string | null | undefined): string {
  const trimmed = unit?.trim() ?? '';
  if (trimmed === '') return value;
  if (trimmed.toUpperCase() === 'USD') {
    const bare = value.replace(/[$,\s]/g, '');
    return isNumberText(bare) ? formatAmount(bare, 'USD') : value;
  }
  if (trimmed === '%') return `${value}%`;
  return `${value} ${trimmed}`;
}
