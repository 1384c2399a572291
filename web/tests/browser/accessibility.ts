// What assistive technology is told about a page, read from chromium itself: the accessibility
// tree through the DevTools protocol, axe-core's rules run in the page, and the colours a rule
// draws, for contrast.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import type { CDPSession, Page } from 'playwright-core';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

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

const property = (node: AxNode | undefined, name: string) => node?.properties?.find((entry) => entry.name === name)?.value;

/** What the element matching `selector` tells assistive technology of itself and of its active descendant. */
export interface ActiveDescendant {
  focused: boolean;
  /** The active descendant's role, name and whether it is selected; null when it names none. */
  current: { role: string; name: string; selected: boolean } | null;
}

export async function activeDescendantOf(page: Page, selector: string): Promise<ActiveDescendant> {
  const cdp = await sessionOf(page);
  const { root } = (await cdp.send('DOM.getDocument', { depth: 0 })) as { root: { nodeId: number } };
  const { nodeId } = (await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector })) as { nodeId: number };
  if (!nodeId) throw new Error(`nothing matches ${selector}`);
  const own = await axNode(cdp, { nodeId });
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
  const cdp = await sessionOf(page);
  const { root } = (await cdp.send('DOM.getDocument', { depth: 0 })) as { root: { nodeId: number } };
  const { nodeId } = (await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector })) as { nodeId: number };
  if (!nodeId) throw new Error(`nothing matches ${selector}`);
  return (await axNode(cdp, { nodeId }))?.name?.value ?? '';
}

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

/** axe-core's findings for `rules` under the element matching `selector`, one line per element. */
export async function axeViolations(page: Page, selector: string, rules: readonly string[]): Promise<string[]> {
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(axeSource);
  return page.evaluate(
    async ({ selector, rules }) => {
      const axe = (window as unknown as { axe: { run: (...args: unknown[]) => Promise<{ violations: Array<{ id: string; nodes: Array<{ target: string[]; failureSummary?: string }> }> }> } }).axe;
      const context = document.querySelector(selector);
      if (!context) return [`nothing matches ${selector}`];
      const { violations } = await axe.run(context, { runOnly: { type: 'rule', values: rules }, resultTypes: ['violations'] });
      return violations.flatMap((violation) => violation.nodes.map((node) => `${violation.id} at ${node.target.join(' ')}: ${node.failureSummary ?? ''}`));
    },
    { selector, rules: [...rules] },
  );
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
