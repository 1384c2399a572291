// What a window loads at start. The Word writing library is large and few windows write Word
// files, so it comes with the first one: a build whose entry chunk, or a chunk the entry
// imports statically, holds the writer fails here. The page is built as the program embeds it,
// into a folder of its own, with the build's manifest to follow the imports by.
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { build } from 'vite';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

interface ManifestChunk {
  file: string;
  isEntry?: boolean;
  imports?: string[];
  dynamicImports?: string[];
}

/** Texts only the Word writer holds: the page-size, repeated-header and line-numbering elements. */
const WRITER_MARKS = ['w:pgSz', 'w:tblHeader', 'w:lnNumType'];

let outDir = '';
let manifest: Record<string, ManifestChunk> = {};

beforeAll(async () => {
  outDir = await mkdtemp(join(tmpdir(), 'qv-bundle-'));
  await build({
    root: join(import.meta.dirname, '..'),
    logLevel: 'error',
    build: { outDir, emptyOutDir: true, manifest: true },
  });
  manifest = JSON.parse(await readFile(join(outDir, '.vite', 'manifest.json'), 'utf8')) as Record<string, ManifestChunk>;
}, 600_000);

afterAll(() => rm(outDir, { recursive: true, force: true }));

/** The chunks loaded with `key`: it and everything it imports statically, transitively. */
function staticClosure(key: string, seen = new Set<string>()): Set<string> {
  if (seen.has(key)) return seen;
  seen.add(key);
  for (const next of manifest[key]?.imports ?? []) staticClosure(next, seen);
  return seen;
}

async function marksIn(key: string): Promise<string[]> {
  const code = await readFile(join(outDir, manifest[key]!.file), 'utf8');
  return WRITER_MARKS.filter((mark) => code.includes(mark));
}

describe('the page as built', () => {
  it('loads no Word writer at start', async () => {
    const entries = Object.keys(manifest).filter((key) => manifest[key]!.isEntry);
    expect(entries).toEqual(['index.html']);
    const atStart = [...staticClosure('index.html')];
    const found = await Promise.all(atStart.map(async (key) => [manifest[key]!.file, await marksIn(key)] as const));
    expect(found.filter(([, marks]) => marks.length > 0)).toEqual([]);
  });

  it('has the writer in a chunk loaded later, the one the composer’s export imports', async () => {
    const exportChunk = Object.keys(manifest).find((key) => key.endsWith('composer/export/exportWord.ts'));
    expect(manifest[exportChunk!]!.file).toMatch(/^assets\/export-docx-[\w-]+\.js$/);
    const later = [...staticClosure(exportChunk!)].filter((key) => !staticClosure('index.html').has(key));
    const holding = (await Promise.all(later.map(async (key) => ((await marksIn(key)).length === WRITER_MARKS.length ? key : null)))).filter(Boolean);
    expect(holding).toHaveLength(1);
    // The reports and the assistant load that same chunk, so the library is fetched once.
    const everyHolder = (await Promise.all(Object.keys(manifest).map(async (key) => ((await marksIn(key)).length > 0 ? key : null)))).filter(Boolean);
    expect(everyHolder).toEqual(holding);
  });
});
