// A value that stays the same object while what it holds does: a reading taken again (a list of
// rows, a table of forms) that comes out equal gives back the one before, so that what is drawn
// from it is not drawn again for nothing.

/** Gives back the last value it kept while `same` finds the next one equal to it. */
export function steadyValue<T>(same: (kept: T, next: T) => boolean): (next: T) => T {
  let kept: { value: T } | null = null;
  return (next) => {
    if (kept === null || (kept.value !== next && !same(kept.value, next))) kept = { value: next };
    return kept.value;
  };
}

/** Two lists of flat records with the same fields, in the same order. */
export function sameRecords<T extends object>(a: readonly T[], b: readonly T[]): boolean {
  return a.length === b.length && a.every((record, at) => sameFields(record, b[at]!));
}

/** Two flat records (or tables) with the same keys holding the same values. */
export function sameFields<T extends object>(a: T, b: T): boolean {
  if (a === b) return true;
  const keys = Object.keys(a) as Array<keyof T>;
  return keys.length === Object.keys(b).length && keys.every((key) => Object.is(a[key], b[key]));
}
