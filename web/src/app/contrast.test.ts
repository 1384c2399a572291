// Every text colour of the style sheets against what it is drawn on, in the light and the dark
// set (the system theme is one of the two), at the 4.5:1 that small text needs.
import { readFileSync, readdirSync } from 'node:fs';
import { join, relative } from 'node:path';
import { describe, expect, it } from 'vitest';

const src = join(import.meta.dirname, '..');
const app = readFileSync(join(src, 'app', 'app.css'), 'utf8');

function cssFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return cssFiles(path);
    return entry.name.endsWith('.css') ? [path] : [];
  });
}

function declared(selector: string): Record<string, string> {
  const start = app.indexOf(selector + ' {');
  const body = app.slice(start, app.indexOf('}', start));
  return Object.fromEntries([...body.matchAll(/(--[\w-]+)\s*:\s*([^;]+);/g)].map((match) => [match[1]!, match[2]!.trim()]));
}

const light = declared(':root');
const themes = { light, dark: { ...light, ...declared(':root[data-theme="dark"]') } };
type Colours = Record<string, string>;

type Rgb = [number, number, number];

function resolve(colours: Colours, name: string): string {
  let value = colours[name];
  while (value?.startsWith('var(')) value = colours[value.slice(4, -1)];
  if (!value) throw new Error(`${name} is not defined`);
  return value;
}

/** A colour as 0–255 channels; a translucent one (a scrim) laid over `under`. */
function channels(value: string, under: Rgb = [255, 255, 255]): Rgb {
  if (/^#[0-9a-f]{6}$/i.test(value)) return [1, 3, 5].map((at) => parseInt(value.slice(at, at + 2), 16)) as Rgb;
  const match = /^rgb\((\d+) (\d+) (\d+) \/ ([\d.]+)\)$/.exec(value);
  if (!match) throw new Error(`not a colour this test reads: ${value}`);
  const alpha = Number(match[4]);
  return [1, 2, 3].map((at, index) => Number(match[at]) * alpha + under[index]! * (1 - alpha)) as Rgb;
}

function luminance(rgb: Rgb): number {
  const [r, g, b] = rgb.map((value) => {
    const channel = value / 255;
    return channel <= 0.03928 ? channel / 12.92 : ((channel + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r! + 0.7152 * g! + 0.0722 * b!;
}

/** The ratio of `text` on `ground`; a translucent ground is taken over the page's surface. */
function contrast(colours: Colours, text: string, ground: string): number {
  const page = channels(resolve(colours, '--surface'));
  const [a, b] = [luminance(channels(resolve(colours, text))), luminance(channels(resolve(colours, ground), page))];
  return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
}

// What text without a background of its own may sit on: the page, cards, bars, fields, hovered
// and selected rows.
const GROUNDS = ['--surface', '--raised', '--chrome', '--sunken', '--field', '--sel', '--brand-soft'];

interface Pair {
  where: string;
  text: string;
  ground: string;
}

/** Each rule's text colour, on the rule's own background when it sets one, else on every ground. */
function pairs(): Pair[] {
  const found: Pair[] = [];
  for (const file of cssFiles(src)) {
    const css = readFileSync(file, 'utf8').replace(/\/\*[\s\S]*?\*\//g, '');
    for (const rule of css.matchAll(/([^{}]+)\{([^{}]*)\}/g)) {
      const body = rule[2]!;
      const text = /(?:^|[;\s])color:\s*var\((--[\w-]+)\)/.exec(body)?.[1];
      if (!text) continue;
      const ground = /(?:^|[;\s])background(?:-color)?:\s*var\((--[\w-]+)\)/.exec(body)?.[1];
      const where = `${relative(src, file)}: ${rule[1]!.trim()}`;
      for (const each of ground ? [ground] : GROUNDS) found.push({ where, text, ground: each });
    }
  }
  return found;
}

describe('the contrast of text', () => {
  const all = pairs();

  it('finds the pills and the plain text of every style sheet', () => {
    const texts = new Set(all.map((pair) => pair.text));
    for (const name of ['--ink', '--muted', '--faint', '--graphite', '--red', '--amber', '--green']) expect(texts).toContain(name);
    expect(all).toContainEqual({ where: expect.stringMatching(/pill\.slate/), text: '--graphite', ground: '--sunken' });
  });

  it.each(Object.entries(themes))('is at least 4.5:1 in the %s set', (_, colours) => {
    const failing = all
      .map((pair) => ({ ...pair, ratio: Math.round(contrast(colours, pair.text, pair.ground) * 100) / 100 }))
      .filter((pair) => pair.ratio < 4.5);
    expect(failing).toEqual([]);
  });

  it.each(Object.entries(themes))('draws a chosen radio button, check box or switch, and an unchosen one’s outline, at 3:1 at least in the %s set', (_, colours) => {
    const css = app.replace(/\/\*[\s\S]*?\*\//g, '');
    const controls = [...css.matchAll(/([^{}]*input\[type="(?:radio|checkbox)"\][^{}]*)\{([^{}]*)\}/g)].map((rule) => ({
      selector: rule[1]!.trim(),
      body: rule[2]!,
    }));
    const marks = controls.flatMap(({ selector, body }) => {
      const fill = /background:\s*var\((--[\w-]+)\)/.exec(body)?.[1];
      const outline = /border(?:-color)?:[^;]*var\((--[\w-]+)\)/.exec(body)?.[1];
      if (/:checked(?!::)/.test(selector)) return fill ? [{ selector, colour: fill }] : [];
      return !selector.includes('::') && outline ? [{ selector, colour: outline }] : [];
    });
    expect(marks.map((mark) => mark.selector)).toEqual(
      expect.arrayContaining([expect.stringContaining('input[type="radio"]:checked'), expect.stringContaining('input[type="checkbox"]:checked')]),
    );
    const failing = marks.flatMap((mark) =>
      GROUNDS.filter((ground) => contrast(colours, mark.colour, ground) < 3).map((ground) => `${mark.selector}: ${mark.colour} on ${ground}`),
    );
    expect(failing).toEqual([]);
  });

  it.each(Object.entries(themes))('gives the keyboard’s focus ring at least 3:1 in the %s set', (_, colours) => {
    for (const ground of GROUNDS) expect(contrast(colours, '--focus', ground)).toBeGreaterThanOrEqual(3);
  });
});
