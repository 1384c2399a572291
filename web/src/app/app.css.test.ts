import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';

const css = readFileSync(join(import.meta.dirname, 'app.css'), 'utf8');

/** The custom properties declared directly in the first block opened by `selector`. */
function variables(selector: string): Map<string, string> {
  const start = css.indexOf(selector + ' {');
  expect(start, selector).toBeGreaterThanOrEqual(0);
  const body = css.slice(start + selector.length + 2, css.indexOf('}', start));
  const found = new Map<string, string>();
  for (const match of body.matchAll(/(--[\w-]+)\s*:\s*([^;]+);/g)) found.set(match[1]!, match[2]!.trim());
  return found;
}

describe('the design variables', () => {
  const light = variables(':root');
  const darkChosen = variables(':root[data-theme="dark"]');
  const darkSystem = variables(':root:not([data-theme="light"])');

  it('are the same for a chosen dark theme and the system’s dark preference', () => {
    expect(Object.fromEntries(darkSystem)).toEqual(Object.fromEntries(darkChosen));
  });

  it('redefine in dark only what the light set defines', () => {
    expect([...darkChosen.keys()].filter((name) => !light.has(name))).toEqual([]);
  });

  it.each([
    ['--surface', '#f6f6f4', '#161514'],
    ['--ink', '#1c1b19', '#ece9e4'],
    ['--red', '#a91b28', '#ef7d86'],
    ['--field', '#ffffff', '#121110'],
  ])('give %s its light and dark colour', (name, inLight, inDark) => {
    expect(light.get(name)).toBe(inLight);
    expect(darkChosen.get(name)).toBe(inDark);
  });

  it('leave raw colours to the variables outside print', () => {
    const rules = css.slice(css.indexOf('/* Page */'), css.indexOf('@media print'));
    expect(rules.match(/#[0-9a-f]{3,8}\b/gi) ?? []).toEqual([]);
  });
});
