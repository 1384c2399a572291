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

// The layers and their import rules. Each layer may import its own and the ones below it:
//
//   service < shared < composer < areas < windows < app
//
// `service/` is the bottom (transport, keys, contract, settings, every call to the native side);
// each area folder stands alone on the layers below, so one area can be added, changed or dropped
// without touching another. `areas/registry` is the areas' common ground, not an area: every
// area may read it, and it reads no area. What two layers need lives in the lower of them.
const LAYERS = ['service', 'shared', 'composer', 'areas', 'windows', 'app'] as const;
type Layer = (typeof LAYERS)[number];

interface Source {
  name: string;
  text: string;
}

interface Place {
  layer: Layer | null;
  /** The area folder under `areas/`, or "registry"; null outside such a folder. */
  folder: string | null;
}

const IMPORT_FROM = /\b(?:import|export)\s[^'"`;]*?\bfrom\s*['"]([^'"]+)['"]|\bimport\s*\(?\s*['"]([^'"]+)['"]/g;

function importsOf(file: Source): string[] {
  return [...file.text.matchAll(IMPORT_FROM)].flatMap((match) => {
    const specifier = match[1] ?? match[2] ?? '';
    return specifier.startsWith('.') ? [normalize(join(dirname(file.name), specifier))] : [];
  });
}

function placeOf(name: string): Place {
  const [top = '', folder = null, ...rest] = name.split(sep);
  const layer = (LAYERS as readonly string[]).includes(top) ? (top as Layer) : null;
  // `areas/all.ts` and the like sit in the layer but in no folder of it.
  const inFolder = layer === 'areas' && folder !== null && (rest.length > 0 || !/\.[a-z]+$/.test(folder));
  return { layer, folder: inFolder ? folder : null };
}

const rank = (layer: Layer) => LAYERS.indexOf(layer);

function mayImport(importer: Place, imported: Place): boolean {
  if (importer.layer === null || imported.layer === null) return true;
  if (rank(imported.layer) > rank(importer.layer)) return false;
  // An area reaches no other area, and the registry, which every area reads, reaches none.
  const toArea = imported.folder !== null && imported.folder !== 'registry' ? imported.folder : null;
  return toArea === null || importer.folder === null || importer.folder === toArea;
}

/** Every import that crosses a boundary, as "importer → imported". */
function boundaryBreaches(sourceFiles: Source[]): string[] {
  return sourceFiles.flatMap((file) => {
    const from = placeOf(file.name);
    return importsOf(file).flatMap((target) => (mayImport(from, placeOf(target)) ? [] : [`${file.name} → ${target}`]));
  });
}

// Calls to the native side, and the choice between the program and a browser, are the service
// layer's: its wrappers hold the browser fallbacks, so no caller branches on where it runs.
const NATIVE_CALL = /\bshell\s*\??\.\s*invoke\b|\{[^}]*\binvoke\b[^}]*\}\s*=\s*shell\b|\bisDesktop\b/;

function nativeCallBreaches(sourceFiles: Source[]): string[] {
  return sourceFiles
    .filter((file) => placeOf(file.name).layer !== 'service' && NATIVE_CALL.test(file.text))
    .map((file) => file.name);
}

describe('the layers', () => {
  const breaches = [...boundaryBreaches(files), ...nativeCallBreaches(files)];

  it('hold in the page’s source', () => {
    expect(breaches).toEqual([]);
  });

  it('rank every pair of layers', () => {
    const pairs = LAYERS.flatMap((importer) => LAYERS.map((imported) => [importer, imported] as const));
    const table = pairs.map(([importer, imported]) => {
      const file: Source = { name: join(importer, 'lib', 'a.ts'), text: `import { x } from '../../${imported}/lib/b';` };
      return `${importer} → ${imported}: ${boundaryBreaches([file]).length > 0 ? 'no' : 'yes'}`;
    });
    expect(table).toEqual(
      pairs.map(([importer, imported]) => `${importer} → ${imported}: ${rank(imported) > rank(importer) ? 'no' : 'yes'}`),
    );
  });

  it.each([
    ['an area reaching another', join('areas', 'claims', 'data.ts'), "import { x } from '../evidence/data';"],
    ['an area re-exporting another', join('areas', 'claims', 'views', 'List.tsx'), "export { y } from '../../people/index';"],
    ['an area loading another lazily', join('areas', 'facts', 'lazy.ts'), "const m = import('../claims/sample');"],
    ['the registry reaching an area', join('areas', 'registry', 'views.ts'), "import { z } from '../time/data';"],
    ['the service reaching shared', join('service', 'backend.ts'), "import { sampleData } from '../shared/sample/sampleData';"],
    ['a type import over lines', join('service', 'contract', 'x.ts'), "import type {\n  A,\n} from '../../windows/case/caseData';"],
    ['a side-effect import', join('service', 'auth.ts'), "import '../areas/overview';"],
    ['shared reaching the registry', join('shared', 'assistant', 'AnswerView.tsx'), "import type { AreaContext } from '../../areas/registry/context';"],
    ['shared reaching the composer', join('shared', 'readIn', 'x.ts'), "import { y } from '../../composer/content';"],
    ['the composer reaching an area', join('composer', 'panels', 'authority', 'AuthorityPanel.tsx'), "import { a } from '../../../areas/authority/data';"],
    ['an area reaching a window', join('areas', 'reports', 'index.ts'), "import { registerCaseSlot } from '../../windows/case/slots';"],
    ['a window reaching the app', join('windows', 'WindowFrame.tsx'), "import { handleThemeMenu } from '../app/theme';"],
    ['the composer reaching the app', join('composer', 'documents', 'session.ts'), "import { registerPendingSave } from '../../app/closeGuard';"],
  ])('catch %s', (_, name, text) => {
    expect(boundaryBreaches([{ name, text }])).toHaveLength(1);
  });

  it('let each layer use its own folder, the registry and the layers below', () => {
    const tree: Source[] = [
      { name: join('areas', 'claims', 'views', 'List.tsx'), text: "import { a } from '../data';\nimport { b } from '../../registry/views';" },
      { name: join('areas', 'claims', 'index.ts'), text: "import { c } from '../../service/queryKeys';\nimport { d } from '../../shared/undo';" },
      { name: join('areas', 'all.ts'), text: "import './claims';\nimport '../service/backend';" },
      { name: join('areas', 'registry', 'caseSlots.ts'), text: "import type { AreaContext } from '../../shared/viewContext/context';" },
      { name: join('shared', 'sample', 'matters.ts'), text: "import { e } from '../../service/windows';" },
      { name: join('composer', 'panels', 'host.ts'), text: "import { g } from '../../shared/viewContext/context';" },
      { name: join('windows', 'case', 'CaseShell.tsx'), text: "import { h } from '../../areas/registry';\nimport { i } from '../../composer/window/DocumentWindow';" },
      { name: join('app', 'main.tsx'), text: "import { j } from '../windows/case/CaseWindow';\nimport '../areas/all';" },
      { name: join('service', 'request.ts'), text: "import { f } from './shell';\nimport { z } from 'zod';" },
    ];
    expect(boundaryBreaches(tree)).toEqual([]);
  });

  it.each([
    ['a call to the native side', join('windows', 'newCase', 'data.ts'), "await shell.invoke('api_multipart', { path });"],
    ['an optional call', join('shared', 'x.ts'), "shell?.invoke('plugin:window|start_dragging');"],
    ['a door taken apart', join('composer', 'x.ts'), 'const { listen, invoke } = shell;'],
    ['a branch on where the page runs', join('windows', 'case', 'signOut.ts'), 'if (shell.isDesktop()) await closeWindow();'],
    ['the branch kept in a name', join('areas', 'evidence', 'views', 'List.tsx'), 'const desktop = shell.isDesktop;'],
  ])('catch %s outside the service layer', (_, name, text) => {
    expect(nativeCallBreaches([{ name, text }])).toEqual([name]);
  });

  it('let the service layer call the native side and hold the browser fallbacks', () => {
    const tree: Source[] = [
      { name: join('service', 'windows.ts'), text: "if (shell.isDesktop()) await shell.invoke('open_case', args);" },
      { name: join('windows', 'case', 'TitleBarFrame.tsx'), text: 'startWindowDrag();\nawait fakeInternals.handle("x", () => null);' },
    ];
    expect(nativeCallBreaches(tree)).toEqual([]);
  });
});
