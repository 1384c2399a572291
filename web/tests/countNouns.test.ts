// A count shown next to a noun reads "1 contradiction", never "1 contradictions". The views
// write such texts through `countOf` (shared/format), or choose the singular for one
// themselves; this finds a count written straight before a plural noun in any view's text.
import { readdirSync, readFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { describe, expect, it } from 'vitest';

import { countOf } from '../src/shared/format/format';

const SRC = join(import.meta.dirname, '..', 'src');

function views(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return views(path);
    return entry.name.endsWith('.tsx') && !entry.name.includes('.test.') ? [path] : [];
  });
}

/** "{n} words" in markup or "${n} words" in a template: a value, a space, a lower-case word ending in s. */
const VALUE_THEN_PLURAL = /(?:\$\{|(?<![=\w)\]:,(])\{)[^{}\n]{1,120}\}[ \u00a0]([a-z]{2,}s)\b/g;
/** Words ending in s after a value that are no plural nouns: "3 needs review", "2 this week". */
const NOT_NOUNS = new Set(['is', 'was', 'has', 'does', 'this', 'its', 'as', 'needs', 'begins', 'demands']);
/** A line that picks the singular itself. */
const CHOOSES_SINGULAR = /[!=]==? ?1\b|\b1 ?[!=]==?/;

function pluralsAfterValues(): string[] {
  return views(SRC).flatMap((path) =>
    readFileSync(path, 'utf8')
      .split('\n')
      .flatMap((line, at) => {
        if (CHOOSES_SINGULAR.test(line)) return [];
        const nouns = [...line.matchAll(VALUE_THEN_PLURAL)].map((match) => match[1]!).filter((word) => !NOT_NOUNS.has(word));
        return nouns.length > 0 ? [`${relative(SRC, path)}:${at + 1}: ${line.trim()}`] : [];
      }),
  );
}

describe('counts next to nouns', () => {
  it('read in the singular for one and the plural otherwise', () => {
    expect([countOf(1, 'contradiction'), countOf(2, 'contradiction'), countOf(0, 'page'), countOf(1200, 'word'), countOf(1, 'entry', 'entries')]).toEqual([
      '1 contradiction',
      '2 contradictions',
      '0 pages',
      '1,200 words',
      '1 entry',
    ]);
  });

  it('are never a value written straight before a plural noun in a view', () => {
    expect(pluralsAfterValues()).toEqual([]);
  });
});
