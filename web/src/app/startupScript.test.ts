// What the page reads before its first window shows: every module main.tsx reaches through
// static imports. The cases window is all a start shows, so the other windows, the areas and
// the composer must come later, in chunks of their own (the build splits at dynamic imports).
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { describe, expect, it } from 'vitest';

const SRC = join(__dirname, '..');

// `import … from '…'` and `export … from '…'`, but not `import type`/`export type` or `import('…')`.
const STATIC_IMPORT = /^\s*(?:import|export)\s+(?!type\b)(?:[^'";]*?\sfrom\s+)?['"]([^'"]+)['"]/gm;

function resolve(from: string, specifier: string): string | null {
  if (!specifier.startsWith('.')) return null;
  const base = join(dirname(from), specifier);
  for (const candidate of [base, `${base}.ts`, `${base}.tsx`, join(base, 'index.ts'), join(base, 'index.tsx')]) {
    if (/\.tsx?$/.test(candidate) && existsSync(candidate)) return candidate;
  }
  return null;
}

function reachedFrom(entry: string): Set<string> {
  const reached = new Set<string>();
  const pending = [entry];
  while (pending.length > 0) {
    const file = pending.pop()!;
    if (reached.has(file)) continue;
    reached.add(file);
    for (const match of readFileSync(file, 'utf8').matchAll(STATIC_IMPORT)) {
      const next = resolve(file, match[1]!);
      if (next) pending.push(next);
    }
  }
  return new Set([...reached].map((file) => relative(SRC, file)));
}

describe('the script a page reads at start', () => {
  const reached = reachedFrom(join(SRC, 'app', 'main.tsx'));

  it('holds the cases window', () => {
    expect(reached).toContain('windows/cases/CasesWindow.tsx');
  });

  it.each(['windows/case/', 'windows/item/', 'windows/SettingsWindow', 'windows/NewCaseWindow', 'areas/', 'composer/'])(
    'holds nothing under %s',
    (prefix) => {
      expect([...reached].filter((file) => file.startsWith(prefix))).toEqual([]);
    },
  );
});
