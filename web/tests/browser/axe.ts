// axe-core in a page: the WCAG 2.2 A and AA rules over a part of what the page shows.
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import type { Page } from 'playwright-core';

const require = createRequire(import.meta.url);
let source: Promise<string> | null = null;

export interface AxeViolation {
  id: string;
  impact: string | null;
  nodes: string[];
}

/**
 * The violations axe finds in the elements `include` selects (the whole page when none), each with
 * the elements it found them on. The page's script policy does not reach a script the test runs.
 */
export async function axeViolations(page: Page, include: string[] = []): Promise<AxeViolation[]> {
  source ??= readFile(require.resolve('axe-core/axe.min.js'), 'utf8');
  const loaded = await page.evaluate(() => 'axe' in window);
  if (!loaded) await page.evaluate(await source);
  return page.evaluate(async (selectors) => {
    const axe = (window as unknown as { axe: { run: (context: unknown, options: unknown) => Promise<{ violations: Array<Record<string, unknown>> }> } }).axe;
    const context = selectors.length > 0 ? { include: selectors.map((selector) => [selector]) } : document;
    const result = await axe.run(context, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] },
      resultTypes: ['violations'],
    });
    return result.violations.map((violation) => ({
      id: violation.id as string,
      impact: (violation.impact ?? null) as string | null,
      nodes: (violation.nodes as Array<{ target: unknown[] }>).map((node) => node.target.join(' ')),
    }));
  }, include);
}

/** Sets the window's theme as the menu does, and waits for the page to wear it. */
export async function useTheme(page: Page, theme: 'light' | 'dark'): Promise<void> {
  await page.evaluate((value) => {
    localStorage.setItem('qv.theme', value);
    document.documentElement.setAttribute('data-theme', value);
  }, theme);
}
