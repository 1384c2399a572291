// What a damages claim adds up to. The Damages list and the case overview both show this
// figure, so both read it from here: a computed line (trebling) is worth its multiple of the
// lines it applies to, but the claim counts those lines once, so the line adds only the
// multiple above them.
import { multiplyCents, toCents } from '../money/cents';

export interface ClaimLine {
  id: string;
  amountClaimed: string | null;
  /** A line that multiplies other lines; the live service gives none. */
  computed: { multiplier: number; of: readonly string[] } | null;
}

/** The sum of the lines a computed line applies to (lines that are not computed themselves). */
export function baseCents(line: ClaimLine, lines: readonly ClaimLine[]): number {
  if (!line.computed) return 0;
  const applied = new Set(line.computed.of);
  return lines
    .filter((other) => applied.has(other.id) && other.id !== line.id && !other.computed)
    .reduce((sum, other) => sum + (toCents(other.amountClaimed) ?? 0), 0);
}

/** A line's amount in cents: a computed one is its base times its multiplier; others their claim, or none. */
export function lineCents(line: ClaimLine, lines: readonly ClaimLine[]): number | null {
  if (line.computed) return multiplyCents(baseCents(line, lines), line.computed.multiplier);
  return toCents(line.amountClaimed);
}

/** What a computed line adds to the claim: its base times one less than its multiplier. */
export function additionCents(line: ClaimLine, lines: readonly ClaimLine[]): number {
  return line.computed ? multiplyCents(baseCents(line, lines), line.computed.multiplier - 1) : 0;
}

/** The claim of the lines that are not computed. */
export function compensatoryCents(lines: readonly ClaimLine[]): number {
  return lines.filter((line) => !line.computed).reduce((sum, line) => sum + (toCents(line.amountClaimed) ?? 0), 0);
}

/**
 * The claim in cents: each plain line its amount and each computed line its addition, over the
 * lines `counted` keeps (all of them unless given). Over every line this is the total with
 * trebling; over a part of them, that part's share of it.
 */
export function claimCents<T extends ClaimLine>(lines: readonly T[], counted: (line: T) => boolean = () => true): number {
  return lines
    .filter(counted)
    .reduce((sum, line) => sum + (line.computed ? additionCents(line, lines) : (toCents(line.amountClaimed) ?? 0)), 0);
}
