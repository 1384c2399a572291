// The damages list's figures: each line's amount in cents (a computed line multiplies the lines
// it applies to), the totals under the list, and the ordinal a new input takes. The sums
// themselves are the shared claim computation, which the case overview reads as well.
import { romanNumeral } from '../../shared/format/format';
import { additionCents, baseCents, claimCents, compensatoryCents, lineCents } from '../../shared/damages/claim';
import { multiplyCents } from '../../shared/money/cents';
import { centsText, formatCents, toCents } from './amounts';
import { evaluateFormula, type FormulaResult } from './formula';
import type { DamageInput, DamageView } from './records';

type Line = Pick<DamageView, 'id' | 'code' | 'amountClaimed' | 'computed' | 'counts'>;

export { baseCents, lineCents };

/** A line's amount as decimal text, or null. */
export function lineAmount(line: Line, lines: readonly Line[]): string | null {
  const cents = lineCents(line, lines);
  return cents === null ? null : centsText(cents);
}

export interface TotalRow {
  label: string;
  cents: number;
  /** The trebling's addition, shown with its "+". */
  addition?: boolean;
  strong?: boolean;
}

function multiplierText(multiplier: number): string {
  return String(multiplier);
}

/** The rows under the damages list; the last, with any computed line, is the claim as a whole. */
export function damageTotals(lines: readonly Line[]): TotalRow[] {
  const rows: TotalRow[] = [{ label: 'Compensatory', cents: compensatoryCents(lines) }];
  for (const line of lines) {
    if (!line.computed) continue;
    const base = baseCents(line, lines);
    const romans = line.counts.map((count) => romanNumeral(count.number)).join(', ');
    rows.push({
      label: `${line.code} · Count ${romans} treble · ${multiplierText(line.computed.multiplier)} × ${formatCents(base)}`,
      cents: multiplyCents(base, line.computed.multiplier),
    });
    rows.push({ label: 'Added by trebling', cents: additionCents(line, lines), addition: true });
  }
  if (lines.some((line) => line.computed)) rows.push({ label: 'Total with trebling', cents: claimCents(lines), strong: true });
  return rows;
}

/** "+300.00" for an addition. */
export function additionText(cents: number): string {
  return `+${centsText(cents)}`;
}

/** The formula over a line's inputs, when the line has both (else null: there is nothing to calculate). */
export function calculated(line: Pick<DamageView, 'formula' | 'inputs' | 'computed'>): FormulaResult | null {
  if (line.computed || !line.formula?.trim() || line.inputs.length === 0) return null;
  return evaluateFormula(line.formula, line.inputs);
}

/** Whether the calculation differs from the claimed amount (both present). */
export function differs(line: Pick<DamageView, 'formula' | 'inputs' | 'computed' | 'amountClaimed'>): boolean {
  const result = calculated(line);
  if (!result?.ok) return false;
  return toCents(line.amountClaimed) !== result.cents;
}

/** The ordinal a new input takes: one above every existing or edited ordinal. */
export function nextOrdinal(ordinals: Iterable<number>): number {
  let highest = 0;
  for (const ordinal of ordinals) highest = Math.max(highest, ordinal);
  return highest + 1;
}

/** The input the service made: the one whose ordinal was not there before the request. */
export function madeInput(before: readonly DamageInput[], after: readonly DamageInput[]): DamageInput | undefined {
  const known = new Set(before.map((input) => input.ordinal));
  return after.find((input) => !known.has(input.ordinal));
}
