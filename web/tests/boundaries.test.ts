// House rules that the type checker cannot see, checked over every source file of the page.
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, normalize, relative, sep } from 'node:path';
import { describe, expect, it } from 'vitest';

const SRC = join(import.meta.dirname, '..', 'src');

function sources(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sources(path);
    return /\.(ts|tsx|js|jsx|css|html)$/.test(entry.name) ? [path] : [];
  });
}

const files = sources(SRC).map((path) => ({ name: relative(SRC, path), text: readFileSync(path, 'utf8') }));

function mentioning(pattern: RegExp, except: string[] = []): string[] {
  return files.filter((file) => !except.includes(file.name) && pattern.test(file.text)).map((file) => file.name);
}

describe('the page’s source', () => {
  it('is scanned at all', () => {
    expect(files.map((file) => file.name)).toContain(join('service', 'shell.ts'));
  });

  it('reaches the native shell only through service/shell.ts', () => {
    expect(mentioning(/__QUORVANE_INTERNALS__/, [join('service', 'shell.ts')])).toEqual([]);
  });

  it('never turns text into markup', () => {
    const markupSinks =
      /\binnerHTML\b|\bouterHTML\b|\bdangerouslySetInnerHTML\b|\binsertAdjacentHTML\b|\bcreateContextualFragment\b|\bdocument\.write(ln)?\b/;
    expect(mentioning(markupSinks)).toEqual([]);
  });
});

// The layers' import rules. `service/` is the bottom layer (transport, keys, contract, settings)
// and reaches nothing above it; each area folder stands alone on the layers below, so one area
// can be added, changed or dropped without touching another. `areas/registry` is the areas'
// common ground, not an area.
interface Source {
  name: string;
  text: string;
}

const IMPORT_FROM = /\b(?:import|export)\s[^'"`;]*?\bfrom\s*['"]([^'"]+)['"]|\bimport\s*\(?\s*['"]([^'"]+)['"]/g;

function importsOf(file: Source): string[] {
  return [...file.text.matchAll(IMPORT_FROM)].flatMap((match) => {
    const specifier = match[1] ?? match[2] ?? '';
    return specifier.startsWith('.') ? [normalize(join(dirname(file.name), specifier))] : [];
  });
}

function layerOf(name: string): { layer: string; area: string | null } {
  const [layer = '', area = null] = name.split(sep);
  const inArea = layer === 'areas' && area !== null && area !== 'registry' && name.split(sep).length > 2;
  return { layer, area: inArea ? area : null };
}

/** Every import that crosses a boundary, as "importer → imported". */
function boundaryBreaches(sourceFiles: Source[]): string[] {
  return sourceFiles.flatMap((file) => {
    const from = layerOf(file.name);
    return importsOf(file).flatMap((target) => {
      const to = layerOf(target);
      const serviceReachesUp = from.layer === 'service' && ['shared', 'windows', 'areas'].includes(to.layer);
      const areaReachesArea = from.area !== null && to.area !== null && from.area !== to.area;
      return serviceReachesUp || areaReachesArea ? [`${file.name} → ${target}`] : [];
    });
  });
}

describe('the layers', () => {
  it('hold in the page’s source', () => {
    expect(boundaryBreaches(files)).toEqual([]);
  });

  it('are checked on every form of import', () => {
    const tree: Source[] = [
      { name: join('areas', 'claims', 'data.ts'), text: "import { x } from '../evidence/data';" },
      { name: join('areas', 'claims', 'views', 'List.tsx'), text: "export { y } from '../../people/index';" },
      { name: join('areas', 'facts', 'lazy.ts'), text: "const m = import('../claims/sample');" },
      { name: join('service', 'backend.ts'), text: "import { sampleData } from '../shared/sample/sampleData';" },
      { name: join('service', 'contract', 'x.ts'), text: "import type {\n  A,\n} from '../../windows/case/caseData';" },
      { name: join('service', 'auth.ts'), text: "import '../areas/overview';" },
    ];
    expect(boundaryBreaches(tree)).toEqual([
      `${join('areas', 'claims', 'data.ts')} → ${join('areas', 'evidence', 'data')}`,
      `${join('areas', 'claims', 'views', 'List.tsx')} → ${join('areas', 'people', 'index')}`,
      `${join('areas', 'facts', 'lazy.ts')} → ${join('areas', 'claims', 'sample')}`,
      `${join('service', 'backend.ts')} → ${join('shared', 'sample', 'sampleData')}`,
      `${join('service', 'contract', 'x.ts')} → ${join('windows', 'case', 'caseData')}`,
      `${join('service', 'auth.ts')} → ${join('areas', 'overview')}`,
    ]);
  });

  it('let an area use its own folder, the registry and the layers below', () => {
    const tree: Source[] = [
      { name: join('areas', 'claims', 'views', 'List.tsx'), text: "import { a } from '../data';\nimport { b } from '../../registry/views';" },
      { name: join('areas', 'claims', 'index.ts'), text: "import { c } from '../../service/queryKeys';\nimport { d } from '../../shared/undo';" },
      { name: join('areas', 'all.ts'), text: "import '../service/backend';" },
      { name: join('shared', 'sample', 'matters.ts'), text: "import { e } from '../../service/windows';" },
      { name: join('service', 'request.ts'), text: "import { f } from './shell';\nimport { z } from 'zod';" },
    ];
    expect(boundaryBreaches(tree)).toEqual([]);
  });
});
