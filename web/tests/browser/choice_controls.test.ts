// Radio buttons, check boxes and switches as the page draws them, in the light, the dark and the
// system's theme, on the settings panes and the forms that have them: each drawn by the page
// rather than the engine, a chosen one filled so that it stands out from what it sits on at
// 3:1 at least, an unchosen one an outline that reads as the lesser of the two.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';
import { openArea, rowOf, SAMPLE_CASE } from './sampleCase';

const base = inject('baseUrl');
const MATTER = 'sample-harlow-v-brightline';

type Theme = 'light' | 'dark' | 'system';

interface Drawn {
  control: string;
  checked: boolean;
  /** How the engine draws it: "none" when the page draws it from its own colours. */
  appearance: string;
  /** The fill's contrast against the ground it sits on. */
  fill: number;
  /** The outline's contrast against the same ground. */
  outline: number;
}

/** Every radio button and check box shown in `root`, as drawn. Self-contained, for `evaluate`. */
function drawnControls(root: Element): Drawn[] {
  const rgba = (value: string): [number, number, number, number] => {
    const parts = value.match(/[\d.]+/g)!.map(Number);
    return [parts[0]!, parts[1]!, parts[2]!, parts[3] ?? 1];
  };
  const over = (top: [number, number, number, number], under: [number, number, number], alpha = 1): [number, number, number] =>
    [0, 1, 2].map((at) => top[at]! * top[3] * alpha + under[at]! * (1 - top[3] * alpha)) as [number, number, number];
  const luminance = (rgb: [number, number, number]) => {
    const [r, g, b] = rgb.map((value) => {
      const channel = value / 255;
      return channel <= 0.03928 ? channel / 12.92 : ((channel + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r! + 0.7152 * g! + 0.0722 * b!;
  };
  const ratio = (a: [number, number, number], b: [number, number, number]) => {
    const [x, y] = [luminance(a), luminance(b)];
    return Math.round(((Math.max(x, y) + 0.05) / (Math.min(x, y) + 0.05)) * 100) / 100;
  };
  /** The colour of the nearest box behind `element` that paints a background. */
  const ground = (element: Element): [number, number, number] => {
    for (let at = element.parentElement; at; at = at.parentElement) {
      const colour = rgba(getComputedStyle(at).backgroundColor);
      if (colour[3] > 0) return over(colour, [255, 255, 255]);
    }
    return [255, 255, 255];
  };
  const opacity = (element: Element) => {
    let product = 1;
    for (let at: Element | null = element; at; at = at.parentElement) product *= Number(getComputedStyle(at).opacity);
    return product;
  };
  return [...root.querySelectorAll<HTMLInputElement>('input[type="radio"], input[type="checkbox"]')]
    .filter((input) => input.getBoundingClientRect().width > 0)
    .map((input) => {
      const css = getComputedStyle(input);
      const under = ground(input);
      const alpha = opacity(input);
      const name = input.getAttribute('aria-label') ?? input.closest('label')?.textContent?.trim() ?? input.name;
      return {
        control: `${input.getAttribute('role') ?? input.type} “${name}”${input.disabled ? ' (disabled)' : ''}`,
        checked: input.checked,
        appearance: css.appearance,
        fill: ratio(over(rgba(css.backgroundColor), under, alpha), under),
        outline: ratio(over(rgba(css.borderTopColor), under, alpha), under),
      };
    });
}

/** What in `drawn` does not read as chosen and unchosen should. */
function misdrawn(drawn: Drawn[]): string[] {
  return drawn.flatMap((control) => {
    const faults: string[] = [];
    if (control.appearance !== 'none') faults.push(`${control.control}: drawn by the engine`);
    if (control.checked && control.fill < 3) faults.push(`${control.control}: chosen, filled at ${control.fill}:1`);
    if (!control.checked && control.outline < 3) faults.push(`${control.control}: unchosen, outlined at ${control.outline}:1`);
    if (!control.checked && control.fill >= 1.5) faults.push(`${control.control}: unchosen, yet filled at ${control.fill}:1`);
    return faults;
  });
}

async function open(browser: Browser, theme: Theme, address: string): Promise<Page> {
  const page = await browser.context.newPage();
  await page.setViewportSize({ width: 1040, height: 640 });
  // The system's theme is looked at where it differs from the light set: a dark system.
  await page.emulateMedia({ colorScheme: theme === 'system' ? 'dark' : 'light' });
  await page.goto(base);
  await page.evaluate((value) => (value === 'system' ? localStorage.removeItem('qv.theme') : localStorage.setItem('qv.theme', value)), theme);
  await page.goto(base + address);
  await page.waitForSelector('[data-view]');
  return page;
}

/** The controls of `selector` once at least `least` of them (chosen and unchosen) are shown. */
async function controlsOf(page: Page, selector: string, least: number): Promise<Drawn[]> {
  const root = page.locator(selector).first();
  await expect.poll(async () => (await root.evaluate(drawnControls)).length).toBeGreaterThanOrEqual(least);
  return root.evaluate(drawnControls);
}

interface Place {
  name: string;
  /** Opens the place and gives its controls. */
  read(page: Page): Promise<Drawn[]>;
  address: string;
}

const PLACES: Place[] = [
  {
    name: 'Settings › General',
    address: 'index.html?view=prefs&pane=general',
    read: (page) => controlsOf(page, '.settings-body', 6),
  },
  {
    name: 'Settings › Files',
    address: `index.html?view=prefs&pane=files&matter=${MATTER}`,
    read: (page) => controlsOf(page, '.settings-body', 3),
  },
  {
    name: 'Settings › AI',
    address: `index.html?view=prefs&pane=ai&matter=${MATTER}`,
    read: (page) => controlsOf(page, '.settings-body', 1),
  },
  {
    name: 'Settings › Firm, screening someone',
    address: `index.html?view=prefs&pane=firm&matter=${MATTER}`,
    read: async (page) => {
      await page.getByRole('button', { name: 'Screen someone…' }).click();
      return controlsOf(page, '[role="dialog"]', 2);
    },
  },
  {
    name: 'Witnesses › Designate',
    address: SAMPLE_CASE,
    read: async (page) => {
      await page.waitForSelector('.tabstrip [role="tab"]');
      await openArea(page, 'Witnesses', 'Proof');
      await rowOf(page, 'Victor Amari').click({ button: 'right' });
      await page.getByRole('menuitem', { name: 'Designate…' }).click();
      await page.getByRole('dialog').getByRole('checkbox', { name: 'Fact witness', exact: true }).check();
      return controlsOf(page, '[role="dialog"]', 7);
    },
  },
  {
    name: 'Composer › New document',
    address: SAMPLE_CASE,
    read: async (page) => {
      await page.waitForSelector('.tabstrip [role="tab"]');
      await openArea(page, 'Composer', 'Work');
      await page.locator('.list-toolbar:visible').getByRole('button', { name: /^New/ }).first().click();
      await page.getByRole('dialog').getByRole('radio').first().check();
      return controlsOf(page, '[role="dialog"]', 2);
    },
  },
];

describe('radio buttons, check boxes and switches', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  describe.each(['light', 'dark', 'system'] as const)('in the %s theme', (theme) => {
    it.each(PLACES.map((place) => [place.name, place] as const))('read as chosen and unchosen in %s', async (_, place) => {
      const page = await open(browser, theme, place.address);
      const drawn = await place.read(page);
      expect(drawn.filter((control) => control.checked).length).toBeGreaterThan(0);
      expect(misdrawn(drawn)).toEqual([]);
      await page.close();
    });
  });

  it('rings a radio button the keyboard reaches, and moves the choice with the arrow keys', async () => {
    const page = await open(browser, 'dark', 'index.html?view=prefs&pane=general');
    const system = page.getByRole('radio', { name: 'System' });
    await system.waitFor();
    await system.focus();
    await page.keyboard.press('ArrowRight');
    const light = page.getByRole('radio', { name: 'Light' });
    await expect.poll(() => light.isChecked()).toBe(true);
    const ring = await light.evaluate((input) => ({ focused: document.activeElement === input, style: getComputedStyle(input).outlineStyle }));
    expect(ring).toEqual({ focused: true, style: 'solid' });
    await page.close();
  });
});
