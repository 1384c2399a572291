// Imports run one way inside a folder as between layers: two files that reach each other, even
// for a type, can no longer be read, tested or moved one without the other.
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';

const SRC = join(import.meta.dirname, '..', 'src');

function sources(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sources(path);
    return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) && !entry.name.endsWith('.d.ts') ? [path] : [];
  });
}

/** The source file a relative import names, or null for a package or a file of another kind. */
function target(from: string, specifier: string): string | null {
  if (!specifier.startsWith('.')) return null;
  const base = resolve(dirname(from), specifier);
  const found = [base, `${base}.ts`, `${base}.tsx`, join(base, 'index.ts'), join(base, 'index.tsx')].find(
    (path) => existsSync(path) && statSync(path).isFile() && /\.tsx?$/.test(path),
  );
  return found ?? null;
}

/** Each file with the files its static imports and re-exports name (lazy imports excepted). */
function importGraph(files: readonly string[]): Map<string, string[]> {
  const statement = /^\s*(?:import|export)\b[^;]*?\bfrom\s*'([^']+)'|^\s*import\s*'([^']+)'/gm;
  return new Map(
    files.map((file) => {
      const named = [...readFileSync(file, 'utf8').matchAll(statement)].map(([, from, bare]) => target(file, (from ?? bare)!));
      return [file, [...new Set(named.filter((path): path is string => path !== null))]];
    }),
  );
}

/** Every group of files that reach each other (strongly connected, two or more files), by name. */
function cycles(graph: ReadonlyMap<string, readonly string[]>): string[][] {
  const index = new Map<string, number>();
  const low = new Map<string, number>();
  const stack: string[] = [];
  const onStack = new Set<string>();
  const found: string[][] = [];
  const visit = (file: string) => {
    index.set(file, index.size);
    low.set(file, index.get(file)!);
    stack.push(file);
    onStack.add(file);
    for (const next of graph.get(file) ?? []) {
      if (!graph.has(next)) continue;
      if (!index.has(next)) {
        visit(next);
        low.set(file, Math.min(low.get(file)!, low.get(next)!));
      } else if (onStack.has(next)) {
        low.set(file, Math.min(low.get(file)!, index.get(next)!));
      }
    }
    if (low.get(file) !== index.get(file)) return;
    const group: string[] = [];
    let member: string;
    do {
      member = stack.pop()!;
      onStack.delete(member);
      group.push(member);
    } while (member !== file);
    if (group.length > 1) found.push(group.map((path) => relative(SRC, path)).toSorted());
  };
  for (const file of graph.keys()) if (!index.has(file)) visit(file);
  return found;
}

describe('the page’s imports', () => {
  it('are read from the source', () => {
    const graph = importGraph(sources(SRC));
    expect(graph.size).toBeGreaterThan(100);
    expect([...graph.values()].some((names) => names.length > 0)).toBe(true);
  });

  it('never come back to the file they start from', () => {
    expect(cycles(importGraph(sources(SRC)))).toEqual([]);
  });

  it.each<[string, Record<string, string[]>, string[][]]>([
    ['two files importing each other', { a: ['b'], b: ['a'] }, [['a', 'b']]],
    ['a ring of three', { a: ['b'], b: ['c'], c: ['a'], d: ['a'] }, [['a', 'b', 'c']]],
    ['one way only', { a: ['b', 'c'], b: ['c'], c: [] }, []],
  ])('find %s', (_, edges, groups) => {
    const at = (name: string) => join(SRC, name);
    const graph = new Map(Object.entries(edges).map(([from, to]) => [at(from), to.map(at)]));
    expect(cycles(graph)).toEqual(groups);
  });
});
