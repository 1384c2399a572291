// The composer's document window by keyboard alone and by screen reader, keys pressed as a user
// presses them: the way out of the text, F6 from region to region, every control reached by Tab
// in the page's order, the text's name, the find bar keeping the focus through a replace, and
// the desk's own scrolling keys.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';
import { PAPER, openDocument, writeParagraph } from './composerDocument';

const base = inject('baseUrl');
const TITLE = 'Complaint for Breach of Contract';
const SIZES = [
  { width: 1440, height: 900 },
  { width: 1040, height: 640 },
  // The document window's smallest size.
  { width: 720, height: 480 },
];

declare global {
  interface Window {
    qvControls?: () => HTMLElement[];
  }
}

/**
 * Gives the page `qvControls()`: every control of the page a keyboard user must be able to
 * reach, in the page's order, that is what takes the focus (not disabled, not taken out of the
 * order, drawn).
 */
async function openWindow(browser: Browser, id = 'doc-1') {
  const opened = await openDocument(browser, base, id);
  await opened.page.evaluate(() => {
    window.qvControls = () =>
      [...document.querySelectorAll<HTMLElement>('a[href], button, input, select, textarea, [tabindex], [contenteditable="true"]')].filter(
        (element) =>
          !(element as HTMLButtonElement).disabled &&
          element.tabIndex >= 0 &&
          element.getClientRects().length > 0 &&
          getComputedStyle(element).visibility !== 'hidden',
      );
  });
  return opened;
}

/** The focused control's place among the page's controls (-1 when none holds the focus). */
const focusIndex = (page: Page) => page.evaluate(() => window.qvControls!().indexOf(document.activeElement as HTMLElement));

/** The controls as a user names them. */
const controlNames = (page: Page) =>
  page.evaluate(() => window.qvControls!().map((element) => element.getAttribute('aria-label') ?? element.textContent?.trim().slice(0, 40) ?? ''));

/** What holds the focus, as a user would name it. */
const focusName = (page: Page) =>
  page.evaluate(() => {
    const element = document.activeElement as HTMLElement | null;
    if (!element || element === document.body) return 'the page';
    if (element.matches('.composer-doc')) return 'the text';
    if (element.matches('.cw-desk')) return 'the desk';
    const region = element.closest('[role="toolbar"]') ? 'toolbar' : element.closest('.cw-panels') ? 'panels' : element.closest('.composer-findbar') ? 'find bar' : 'window';
    return `${region}: ${element.getAttribute('aria-label') ?? element.textContent?.trim()}`;
  });

/** The indent of the paragraph that begins with `text` ("0" when it carries none). */
const paragraphIndent = (page: Page, text: string) =>
  page.$$eval(
    `${PAPER} > p`,
    (paragraphs, start) => {
      const paragraph = paragraphs.find((p) => p.textContent?.startsWith(start));
      return paragraph ? (paragraph.getAttribute('data-indent') ?? '0') : null;
    },
    text,
  );

const inText = (page: Page) => page.evaluate(() => document.activeElement?.classList.contains('composer-doc') ?? false);

describe('the composer’s document window by keyboard', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it.each([
    { keys: 'Escape, Tab', goes: 'next', indent: '0' },
    { keys: 'Escape, Shift+Tab', goes: 'previous', indent: '0' },
    { keys: 'Tab', goes: 'nowhere', indent: '1' },
    { keys: 'Tab, Tab, Shift+Tab, Tab, Escape, Shift+Tab', goes: 'previous', indent: '2' },
    { keys: 'Escape, ArrowLeft, Tab', goes: 'nowhere', indent: '1' },
    { keys: 'Escape, Escape, Tab', goes: 'next', indent: '0' },
  ])('goes from the text by $keys to the $goes control, the indent then $indent', async ({ keys, goes, indent }) => {
    const { page, errors } = await openWindow(browser);
    const line = 'A paragraph to leave.';
    await writeParagraph(page, line);
    const editorAt = await focusIndex(page);
    expect(await inText(page)).toBe(true);
    for (const key of keys.split(', ')) await page.keyboard.press(key);
    const expected = goes === 'next' ? editorAt + 1 : goes === 'previous' ? editorAt - 1 : editorAt;
    await expect.poll(() => focusIndex(page)).toBe(expected);
    if (goes === 'previous') expect(await focusName(page)).toBe('the desk');
    await expect.poll(() => paragraphIndent(page, line)).toBe(indent);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('comes back into the text with Tab from the desk and leaves again, the caret where it was', async () => {
    const { page, errors } = await openWindow(browser);
    await writeParagraph(page, 'Caret stays');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Shift+Tab');
    await expect.poll(() => focusName(page)).toBe('the desk');
    await page.keyboard.press('Tab');
    await expect.poll(() => inText(page)).toBe(true);
    await page.keyboard.type(' here.');
    await expect.poll(() => page.$$eval(`${PAPER} > p`, (ps) => ps.some((p) => p.textContent === 'Caret stays here.'))).toBe(true);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('goes round the toolbar, the desk and the panels with F6, and back with Shift+F6', async () => {
    const { page, errors } = await openWindow(browser);
    await writeParagraph(page, 'From here by F6.');
    const round: string[] = [];
    for (let i = 0; i < 4; i += 1) {
      await page.keyboard.press('F6');
      round.push(await focusName(page));
    }
    expect(round).toEqual(['panels: Review', 'toolbar: Undo', 'the desk', 'panels: Review']);
    const back: string[] = [];
    for (let i = 0; i < 3; i += 1) {
      await page.keyboard.press('Shift+F6');
      back.push(await focusName(page));
    }
    expect(back).toEqual(['the desk', 'toolbar: Undo', 'panels: Review']);

    // With the panels hidden F6 goes between the other two; from the window's head it goes to
    // the first region after it.
    await page.click('.cw-head button:has-text("Panels")');
    await page.waitForSelector('.cw-panels', { state: 'detached' });
    await page.focus('.cw-head button:has-text("Versions")');
    const hidden: string[] = [];
    for (let i = 0; i < 3; i += 1) {
      await page.keyboard.press('F6');
      hidden.push(await focusName(page));
    }
    expect(hidden).toEqual(['toolbar: Undo', 'the desk', 'toolbar: Undo']);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('moves between the panels’ tabs with the arrows, opening each, and names the panel each controls', async () => {
    const { page, errors } = await openWindow(browser);
    await page.focus('.cw-panel-tab:text-is("Review")');
    const opened: string[] = [];
    for (const key of ['ArrowRight', 'ArrowRight', 'End', 'ArrowRight', 'ArrowLeft', 'Home']) {
      await page.keyboard.press(key);
      opened.push(await focusName(page));
      const selected = page.locator('.cw-panel-tab[aria-selected="true"]');
      expect(await selected.evaluate((tab) => tab === document.activeElement)).toBe(true);
      const panel = await selected.getAttribute('aria-controls');
      expect(await page.locator(`[role="tabpanel"][id="${panel}"]`).getAttribute('aria-label')).toBe(await selected.textContent());
    }
    expect(opened).toEqual(['panels: Evidence', 'panels: Authority', 'panels: Compare', 'panels: Review', 'panels: Compare', 'panels: Review']);
    expect(errors).toEqual([]);
    await page.close();
  });

  it.each(SIZES)('reaches every control of the window by Tab, in the page’s order, at $width × $height', async (size) => {
    const { page, errors } = await openWindow(browser);
    await page.setViewportSize(size);
    // A change turns Undo on: it is one of the controls to reach.
    await writeParagraph(page, 'Every control.');
    await page.waitForSelector('[role="toolbar"] button[aria-label="Undo"]:not(:disabled)');
    // The change is saved, and the notice that says so gone, before the controls are counted: on a
    // loaded machine the save came during the walk, and its notice's button was a control more.
    await expect.poll(() => page.textContent('[data-status="save"]')).toMatch(/^Saved /);
    await expect.poll(() => page.locator('.notice').count()).toBe(0);
    const names = await controlNames(page);
    for (const name of ['Undo', 'Review', 'Evidence', 'Authority', 'Ask AI', 'Compare', 'Zoom out', 'Zoom in', TITLE, 'Page']) {
      expect(names).toContain(name);
    }
    // From the first control on, one Tab a control (Escape first in the text, whose Tab indents).
    await page.evaluate(() => window.qvControls!()[0]!.focus());
    const walked = [await focusIndex(page)];
    for (let i = 1; i < names.length; i += 1) {
      if (await inText(page)) await page.keyboard.press('Escape');
      await page.keyboard.press('Tab');
      walked.push(await focusIndex(page));
    }
    const named = (at: number) => `${at}: ${names[at] ?? 'none'}`;
    expect(walked.map(named)).toEqual(names.map((_, at) => named(at)));
    expect(errors).toEqual([]);
    await page.close();
  });

  it('names the text after its document and tells its keys', async () => {
    const { page, errors } = await openWindow(browser);
    const text = page.getByRole('textbox', { name: TITLE, exact: true });
    expect(await text.count()).toBe(1);
    expect(await text.evaluate((element) => element.matches('.composer-doc'))).toBe(true);
    expect(await text.getAttribute('aria-multiline')).toBe('true');
    expect(await text.getAttribute('aria-description')).toBe(
      'Tab indents. To leave the text, press Escape, then Tab or Shift+Tab. F6 moves between the toolbar, the page and the panels.',
    );
    expect(await page.getByRole('region', { name: 'Page', exact: true }).evaluate((desk) => desk.matches('.cw-desk'))).toBe(true);
    expect(errors).toEqual([]);
    await page.close();
  });
});

describe('find and replace by keyboard', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  const TERM = 'Rolling Stock';
  const paperText = (page: Page) => page.$eval(PAPER, (paper) => paper.textContent ?? '');
  const occurrences = async (page: Page, text: string) => (await paperText(page)).split(text).length - 1;

  /** Tab from the focus until `label` holds it, at most `limit` presses. */
  async function tabTo(page: Page, label: string, limit = 8) {
    for (let i = 0; i < limit && (await focusName(page)) !== `find bar: ${label}`; i += 1) await page.keyboard.press('Tab');
    expect(await focusName(page)).toBe(`find bar: ${label}`);
  }

  it.each(['Replace All', 'Replace'])('keeps the focus in the bar after %s, closes it with Escape and undoes with one Ctrl+Z', async (button) => {
    const { page, errors } = await openWindow(browser);
    await writeParagraph(page, `${TERM} one, ${TERM} two.`);
    const before = await paperText(page);
    expect(await occurrences(page, TERM)).toBe(2);

    await page.keyboard.press('Control+f');
    await page.waitForSelector('.composer-findbar input[aria-label="Find"]');
    await page.keyboard.type(TERM);
    await expect.poll(() => page.textContent('.composer-find-count')).toBe('0 of 2');
    await tabTo(page, 'Replace with');
    await page.keyboard.type('Railcar');
    await tabTo(page, button);
    // Replace goes to the first match, then replaces one a press; Replace All replaces both.
    const presses = button === 'Replace All' ? [2] : [0, 1, 2];
    for (const replaced of presses) {
      await page.keyboard.press('Enter');
      await expect.poll(() => occurrences(page, 'Railcar')).toBe(replaced);
      await expect.poll(() => page.textContent('.composer-find-count')).toBe(replaced === 2 ? 'None' : `1 of ${2 - replaced}`);
      expect(await focusName(page)).toBe(replaced === 2 ? 'find bar: Replace with' : `find bar: ${button}`);
    }

    await page.keyboard.press('Escape');
    await page.waitForSelector('.composer-findbar', { state: 'detached' });
    await expect.poll(() => inText(page)).toBe(true);
    await page.keyboard.press('Control+z');
    // Replace All is one step, all of it undone; a Replace is undone at least as far as the last.
    if (button === 'Replace All') await expect.poll(() => paperText(page)).toBe(before);
    else await expect.poll(() => occurrences(page, TERM)).toBeGreaterThan(0);
    expect(errors).toEqual([]);
    await page.close();
  });
});

describe('the desk’s own keys', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  /** The desk's scroll and what of the paper is in its sight. Self-contained, for `evaluate`. */
  const deskPlace = (page: Page) =>
    page.$eval('.cw-desk', (desk) => {
      const box = desk.getBoundingClientRect();
      const paper = desk.querySelector('.cw-paper-frame')!.getBoundingClientRect();
      return {
        left: desk.scrollLeft,
        top: desk.scrollTop,
        maxLeft: desk.scrollWidth - desk.clientWidth,
        maxTop: desk.scrollHeight - desk.clientHeight,
        paperRightInSight: paper.right <= box.left + desk.clientWidth + 0.5,
      };
    });

  it('scrolls the desk with the arrows, Page Up and Down, Home and End, a selection left in the text', async () => {
    const { page, errors } = await openWindow(browser);
    await page.setViewportSize({ width: 720, height: 480 });
    await writeParagraph(page, 'Selected words stay selected.');
    await page.keyboard.press('Shift+Home');
    const text = await page.$eval(PAPER, (paper) => paper.textContent);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Shift+Tab');
    await expect.poll(() => focusName(page)).toBe('the desk');
    expect((await deskPlace(page)).maxLeft).toBeGreaterThan(0);
    // Its focus ring is in sight beside the paper that fills it: on its edge, nothing above the ring.
    const ring = await page.$eval('.cw-desk', (desk) => {
      const box = desk.getBoundingClientRect();
      const style = getComputedStyle(desk);
      const focus = getComputedStyle(document.documentElement).getPropertyValue('--focus').trim();
      const probe = document.createElement('span');
      probe.style.color = focus;
      document.body.append(probe);
      const colour = getComputedStyle(probe).color;
      probe.remove();
      const edges = [
        [box.left + 1, box.top + box.height / 2],
        [box.right - 1, box.top + box.height / 2],
        [box.left + box.width / 2, box.top + 1],
        [box.left + box.width / 2, box.bottom - 1],
      ].map(([x, y]) => document.elementFromPoint(x!, y!) === desk);
      return { drawn: [style.borderLeftColor, style.borderTopColor, style.borderRightColor, style.borderBottomColor].every((c) => c === colour), edges };
    });
    expect(ring).toEqual({ drawn: true, edges: [true, true, true, true] });

    await page.keyboard.press('Home');
    await expect.poll(async () => (await deskPlace(page)).top).toBe(0);
    // Right, one press at a time, as far as the desk goes: the paper's far edge comes into sight.
    for (let i = 0, place = await deskPlace(page); i < 40 && place.left < place.maxLeft - 1; i += 1) {
      await page.keyboard.press('ArrowRight');
      await expect.poll(async () => (await deskPlace(page)).left).toBeGreaterThan(place.left);
      place = await deskPlace(page);
    }
    const right = await deskPlace(page);
    expect(right.left).toBeGreaterThanOrEqual(right.maxLeft - 1);
    expect(right.paperRightInSight).toBe(true);
    await page.keyboard.press('ArrowLeft');
    await expect.poll(async () => (await deskPlace(page)).left).toBeLessThan(right.left);
    await page.keyboard.press('ArrowDown');
    await expect.poll(async () => (await deskPlace(page)).top).toBeGreaterThan(0);
    const down = (await deskPlace(page)).top;
    await page.keyboard.press('PageDown');
    await expect.poll(async () => (await deskPlace(page)).top).toBeGreaterThan(down + 100);
    await page.keyboard.press('End');
    await expect.poll(async () => { const place = await deskPlace(page); return place.maxTop - place.top; }).toBeLessThan(1);
    await page.keyboard.press('PageUp');
    await expect.poll(async () => { const place = await deskPlace(page); return place.maxTop - place.top; }).toBeGreaterThan(100);
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Home');
    await expect.poll(async () => (await deskPlace(page)).top).toBe(0);

    // The keys stayed the desk's: the focus is there and the text and its selection are as they were.
    expect(await focusName(page)).toBe('the desk');
    expect(await page.$eval(PAPER, (paper) => paper.textContent)).toBe(text);
    expect(await page.evaluate(() => getSelection()?.toString())).toBe('Selected words stay selected.');
    expect(errors).toEqual([]);
    await page.close();
  });
});

describe('the paper’s highlights in each theme', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  type Rgba = [number, number, number, number];

  /** The text colour and the opaque colour it is drawn on, as computed, each as 0–255 channels and alpha. */
  const drawn = (page: Page, selector: string) =>
    page.$eval(selector, (element) => {
      const parse = (value: string): [number, number, number, number] => {
        const parts = /rgba?\(([^)]+)\)/.exec(value)![1]!.split(/[ ,/]+/).filter(Boolean).map(Number);
        return [parts[0]!, parts[1]!, parts[2]!, parts[3] ?? 1];
      };
      const grounds: [number, number, number, number][] = [];
      for (let at: Element | null = element; at; at = at.parentElement) {
        const ground = parse(getComputedStyle(at).backgroundColor);
        grounds.push(ground);
        if (ground[3] === 1) break;
      }
      return { text: parse(getComputedStyle(element).color), grounds };
    });

  /** Lays the translucent grounds over one another, the farthest first (white when none is opaque). */
  function flatten(grounds: Rgba[]): [number, number, number] {
    let under: [number, number, number] = [255, 255, 255];
    for (const [r, g, b, a] of [...grounds].reverse()) under = [r * a + under[0] * (1 - a), g * a + under[1] * (1 - a), b * a + under[2] * (1 - a)];
    return under;
  }

  function luminance([r, g, b]: [number, number, number]): number {
    const linear = (value: number) => {
      const channel = value / 255;
      return channel <= 0.03928 ? channel / 12.92 : ((channel + 0.055) / 1.055) ** 2.4;
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
  }

  function ratio(text: Rgba, grounds: Rgba[]): number {
    const ground = flatten(grounds);
    const [r, g, b, a] = text;
    const ink: [number, number, number] = [r * a + ground[0] * (1 - a), g * a + ground[1] * (1 - a), b * a + ground[2] * (1 - a)];
    const [lighter, darker] = [luminance(ink), luminance(ground)].sort((x, y) => y - x) as [number, number];
    return Math.round(((lighter + 0.05) / (darker + 0.05)) * 100) / 100;
  }

  const THEMES = [
    { theme: 'light', stored: 'light', system: 'dark' },
    { theme: 'dark', stored: 'dark', system: 'light' },
    { theme: 'the system’s dark', stored: null, system: 'dark' },
  ] as const;

  it.each(THEMES)('draws prompts, comments and matches at 4.5:1 at least in $theme', async ({ stored, system }) => {
    const { page, errors } = await openWindow(browser);
    await page.emulateMedia({ colorScheme: system });
    await page.evaluate((theme) => {
      if (theme) document.documentElement.setAttribute('data-theme', theme);
      else document.documentElement.removeAttribute('data-theme');
    }, stored);
    const marks = ['.composer-prompt', '.composer-comment-hl'];
    for (const selector of marks) await page.waitForSelector(`${PAPER} ${selector}`);
    // A pressed highlight is the focused thread's; a found word is a match, the current one apart.
    await page.click(`${PAPER} .composer-comment-hl >> nth=0`);
    await page.waitForSelector(`${PAPER} .composer-comment-hl.is-focused`);
    await page.keyboard.press('Control+f');
    await page.keyboard.type('Harlow');
    await page.keyboard.press('Enter');
    await page.waitForSelector(`${PAPER} .composer-match-current`);
    const ratios: Record<string, number> = {};
    for (const selector of [...marks, '.composer-comment-hl.is-focused', '.composer-match:not(.composer-match-current)', '.composer-match-current']) {
      const colours = await drawn(page, `${PAPER} ${selector}`);
      ratios[selector] = ratio(colours.text, colours.grounds);
    }
    const below = Object.entries(ratios).filter(([, value]) => value < 4.5);
    expect(below).toEqual([]);
    expect(errors).toEqual([]);
    await page.close();
  });
});
