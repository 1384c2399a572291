// Money as exact decimal text, summed in whole cents as integers, so that ten thousand lines of
// 0.10 add up to exactly 1,000.00; a double is used only to draw a number on screen.

/** The largest number of cents held exactly. */
export const MAX_CENTS = Number.MAX_SAFE_INTEGER;

/**
 * The decimal text in whole cents, rounded half away from zero on the third decimal; null for
 * none, for text that is not a plain decimal number, and for an amount too large to hold.
 */
export function toCents(value: string | null | undefined): number | null {
  if (value === null || value === undefined) return null;
  const match = /^([-+]?)(\d*)(?:\.(\d*))?$/.exec(value.trim());
  if (!match || (match[2] === '' && (match[3] ?? '') === '')) return null;
  const sign = match[1] === '-' ? -1 : 1;
  const whole = match[2] === '' ? '0' : match[2]!;
  const fraction = (match[3] ?? '').padEnd(3, '0');
  let cents = Number(whole) * 100 + Number(fraction.slice(0, 2));
  if (Number(fraction[2]) >= 5) cents += 1;
  if (!Number.isSafeInteger(cents)) return null;
  return cents === 0 ? 0 : sign * cents;
}

/** Cents as decimal text with two decimals: 123450 → "1234.50", -5 → "-0.05". */
export function centsText(cents: number): string {
  const sign = cents < 0 ? '-' : '';
  const abs = Math.abs(cents);
  const whole = Math.floor(abs / 100);
  return `${sign}${whole}.${String(abs % 100).padStart(2, '0')}`;
}

/** Cents times a multiplier, rounded half away from zero to whole cents. */
export function multiplyCents(cents: number, multiplier: number): number {
  const product = Math.sign(cents * multiplier) * Math.round(Math.abs(cents * multiplier));
  return product === 0 ? 0 : product;
}
