// What assistive technology is told about a page, read from chromium itself: the accessibility
// tree through the DevTools protocol, axe-core's rules run in the page, the theme a window wears,
// and the colours a rule draws, for contrast.
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import type { CDPSession, Page } from 'playwright-core';

const require = createRequire(import.meta.url);
let axeSource: Promise<string> | null = null;

interface AxNode {
  role?: { value?: string };
  name?: { value?: string };
  properties?: Array<{ name: string; value: { value?: unknown; relatedNodes?: Array<{ backendDOMNodeId: number }> } }>;
}

const sessions = new WeakMap<Page, Promise<CDPSession>>();

function sessionOf(page: Page): Promise<CDPSession> {
  let session = sessions.get(page);
  if (!session) {
    session = page
      .context()
      .newCDPSession(page)
      .then(async (cdp) => {
        await cdp.send('Accessibility.enable');
        return cdp;
      });
    sessions.set(page, session);
  }
  return session;
}

async function axNode(cdp: CDPSession, target: { nodeId: number } | { backendNodeId: number }): Promise<AxNode | undefined> {
  const { nodes } = (await cdp.send('Accessibility.getPartialAXTree', { ...target, fetchRelatives: false })) as { nodes: AxNode[] };
  return nodes[0];
}

async function axNodeOf(page: Page, selector: string): Promise<{ cdp: CDPSession; node: AxNode | undefined }> {
  const cdp = await sessionOf(page);
  const { root } = (await cdp.send('DOM.getDocument', { depth: 0 })) as { root: { nodeId: number } };
  const { nodeId } = (await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector })) as { nodeId: number };
  if (!nodeId) throw new Error(`nothing matches ${selector}`);
  return { cdp, node: await axNode(cdp, { nodeId }) };
}

const property = (node: AxNode | undefined, name: string) => node?.properties?.find((entry) => entry.name === name)?.value;

/** What the element matching `selector` tells assistive technology of itself and of its active descendant. */
export interface ActiveDescendant {
  focused: boolean;
  /** The active descendant's role, name and whether it is selected; null when it names none. */
  current: { role: string; name: string; selected: boolean } | null;
}

export async function activeDescendantOf(page: Page, selector: string): Promise<ActiveDescendant> {
  const { cdp, node: own } = await axNodeOf(page, selector);
  const related = property(own, 'activedescendant')?.relatedNodes?.[0];
  const target = related ? await axNode(cdp, { backendNodeId: related.backendDOMNodeId }) : undefined;
  return {
    focused: property(own, 'focused')?.value === true,
    current: target
      ? { role: target.role?.value ?? '', name: target.name?.value ?? '', selected: property(target, 'selected')?.value === true }
      : null,
  };
}

/** The accessible name of the element matching `selector`. */
export async function accessibleName(page: Page, selector: string): Promise<string> {
  return (await axNodeOf(page, selector)).node?.name?.value ?? '';
}

/** The tags of axe-core's rules for WCAG 2.2 at levels A and AA. */
export const WCAG_AA = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] as const;

/** The ARIA rules that say whether each widget is one valid pattern with valid parts. */
export const ROLE_RULES = [
  'aria-allowed-attr',
  'aria-allowed-role',
  'aria-prohibited-attr',
  'aria-required-attr',
  'aria-required-children',
  'aria-required-parent',
  'aria-roles',
  'aria-valid-attr',
  'aria-valid-attr-value',
  'button-name',
  'list',
  'listitem',
  'nested-interactive',
];

/** One rule's findings: the elements it failed on, each with axe's account of why. */
export interface AxeViolation {
  id: string;
  impact: string | null;
  nodes: Array<{ target: string; why: string }>;
}

/** A finding that is not a fault of the page, or that cannot be mended in it: left out of the findings. */
export interface AxeException {
  rule: string;
  /** The elements it covers, as a selector they match. */
  selector: string;
  why: string;
}

export interface AxeScope {
  /** Selectors of the parts to check; the whole page when empty. */
  include?: readonly string[];
  /** The rules to run, by id; WCAG 2.2 A and AA when absent. */
  rules?: readonly string[];
  excepted?: readonly AxeException[];
}

/**
 * The violations axe-core finds in what `include` selects. The page's script policy does not reach
 * a script the test runs, so axe goes in through the protocol as the page stands.
 */
export async function axeViolations(page: Page, scope: AxeScope = {}): Promise<AxeViolation[]> {
  axeSource ??= readFile(require.resolve('axe-core/axe.min.js'), 'utf8');
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(await axeSource);
  return page.evaluate(
    async ({ include, rules, excepted, tags }) => {
      interface Found {
        id: string;
        impact?: string | null;
        nodes: Array<{ target: unknown[]; element?: Element; failureSummary?: string }>;
      }
      const axe = (window as unknown as { axe: { run: (context: unknown, options: unknown) => Promise<{ violations: Found[] }> } }).axe;
      const missing = include.filter((selector) => !document.querySelector(selector));
      if (missing.length > 0) return [{ id: 'nothing to check', impact: null, nodes: missing.map((target) => ({ target, why: 'matches nothing' })) }];
      const context = include.length > 0 ? { include: include.map((selector) => [selector]) } : document;
      const { violations } = await axe.run(context, {
        runOnly: rules ? { type: 'rule', values: rules } : { type: 'tag', values: tags },
        resultTypes: ['violations'],
        elementRef: true,
      });
      return violations
        .map((violation) => ({
          id: violation.id,
          impact: violation.impact ?? null,
          nodes: violation.nodes
            .filter((node) => !excepted.some((rule) => rule.rule === violation.id && node.element?.matches(rule.selector)))
            .map((node) => ({ target: node.target.join(' '), why: node.failureSummary ?? '' })),
        }))
        .filter((violation) => violation.nodes.length > 0);
    },
    { include: [...(scope.include ?? [])], rules: scope.rules ? [...scope.rules] : null, excepted: [...(scope.excepted ?? [])], tags: [...WCAG_AA] },
  );
}

/** Sets the window's theme as the menu does, and waits for the page to wear it. */
export async function useTheme(page: Page, theme: 'light' | 'dark'): Promise<void> {
  await page.evaluate((value) => {
    localStorage.setItem('qv.theme', value);
    document.documentElement.setAttribute('data-theme', value);
  }, theme);
}

/** The contrast ratio of two colours given as "rgb(r, g, b)" or "rgba(r, g, b, a)" (opaque). */
export function contrastOf(a: string, b: string): number {
  const luminance = (colour: string) => {
    const channels = /rgba?\(([\d.]+),\s*([\d.]+),\s*([\d.]+)/.exec(colour);
    if (!channels) throw new Error(`not a colour: ${colour}`);
    const [r, g, bl] = channels.slice(1, 4).map((value) => {
      const channel = Number(value) / 255;
      return channel <= 0.03928 ? channel / 12.92 : ((channel + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r! + 0.7152 * g! + 0.0722 * bl!;
  };
  const [x, y] = [luminance(a), luminance(b)];
  return (Math.max(x, y) + 0.05) / (Math.min(x, y) + 0.05);
}
