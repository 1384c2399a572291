// House rules that the type checker cannot see, checked over every source file of the page.
import { readdirSync, readFileSync } from 'node:fs';
import { join, relative } from 'node:path';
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
