// Names and hints as a screen reader gives them, and what a keyboard or a finger can reach: each
// field's hint describes its control and shows while it has the focus; the avatar's name begins
// with what it shows; small controls are still 24 px targets; the Time report scrolls by keyboard.
import type { CDPSession, Locator, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { axeViolations, useTheme } from './accessibility';
import { launch, openPage, type Browser } from './browser';
import { openArea, openSampleCase } from './sampleCase';

const base = inject('baseUrl');

/** The name and description the browser's accessibility tree gives the element. */
async function spoken(cdp: CDPSession, element: Locator): Promise<{ name: string; description: string }> {
  await element.evaluate((node) => node.setAttribute('data-probe', ''));
  try {
    const { root } = await cdp.send('DOM.getDocument', { depth: 0 });
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '[data-probe]' });
    const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
    const node = nodes[0]!;
    return { name: String(node.name?.value ?? ''), description: String(node.description?.value ?? '') };
  } finally {
    await element.evaluate((node) => node.removeAttribute('data-probe'));
  }
}

/** Whether some element shows `text` as a hint on screen now. */
const hintShown = (page: Page, text: string) =>
  page.evaluate((wanted) => [...document.querySelectorAll<HTMLElement>('.form-hint-text')].some((hint) => hint.dataset.hint === wanted && hint.checkVisibility()), text);

/** Whether the hint that describes `control` is on screen now. */
const ownHintShown = (control: Locator) =>
  control.evaluate((element) =>
    (element.getAttribute('aria-describedby') ?? '')
      .split(/\s+/)
      .some((id) => document.getElementById(id)?.classList.contains('form-hint-text') && document.getElementById(id)!.checkVisibility()),
  );

interface HintCase {
  where: string;
  address: string;
  ready: (page: Page) => Promise<void>;
  control: (page: Page) => Locator;
  name: string;
  hint: string;
}

const HINTS: HintCase[] = [
  {
    where: 'the settings’ startup choice',
    address: 'index.html?view=prefs',
    ready: async () => {},
    control: (page) => page.getByRole('radio', { name: 'Show the Cases window' }),
    name: 'Show the Cases window',
    hint: 'Kept on this computer only.',
  },
  {
    where: 'a notification switch',
    address: 'index.html?view=prefs',
    ready: async () => {},
    control: (page) => page.getByRole('switch', { name: 'Uploads finished' }),
    name: 'Uploads finished',
    hint: "A system notification when Quorvane isn't the window in front.",
  },
  {
    where: 'a security button',
    address: 'index.html?view=prefs&pane=security',
    ready: async () => {},
    control: (page) => page.getByRole('button', { name: 'Change Password' }),
    name: 'Change Password',
    hint: 'Opens Security on the web.',
  },
  {
    where: 'the new case’s client',
    address: 'index.html?view=newcase',
    ready: (page) => page.click('button:text-is("Fill In by Hand")'),
    control: (page) => page.getByRole('textbox', { name: 'Client' }),
    name: 'Client',
    hint: 'Who the firm acts for in this case.',
  },
];

describe('hints, names and targets', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it.each(HINTS)('ties the hint of $where to its control and shows it on focus', async ({ address, ready, control, name, hint }) => {
    const { page, errors } = await openPage(browser.context, base + address);
    await ready(page);
    const cdp = await page.context().newCDPSession(page);
    const field = control(page);
    await field.waitFor();
    expect(await ownHintShown(field)).toBe(false);
    // The focus comes by keyboard.
    await page.keyboard.press('Shift');
    await field.focus();
    await expect.poll(() => ownHintShown(field)).toBe(true);
    // The hint describes the control and stays out of its name.
    expect(await spoken(cdp, field)).toEqual({ name, description: hint });
    // It stays when the focus moves on, so that nothing below it moves under the pointer.
    await page.keyboard.press('Shift+Tab');
    expect(await ownHintShown(field)).toBe(true);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('moves nothing under the pointer: a click on a field’s control shows no hint above the next one', async () => {
    const { page } = await openPage(browser.context, base + 'index.html?view=prefs');
    const radio = page.getByRole('radio', { name: 'Reopen the last cases' });
    const next = page.getByRole('switch', { name: 'Uploads finished' });
    const before = (await next.boundingBox())!;
    await radio.click();
    await expect.poll(() => radio.isChecked()).toBe(true);
    expect(await ownHintShown(radio)).toBe(false);
    expect((await next.boundingBox())!.y).toBe(before.y);
    await page.getByRole('radio', { name: 'Show the Cases window' }).click();
    await page.close();
  });

  it('shows the hint of a setting that has nothing to focus', async () => {
    const { page } = await openPage(browser.context, base + 'index.html?view=prefs');
    await page.getByText('Server', { exact: true }).waitFor();
    await expect.poll(() => hintShown(page, 'To use a different server, sign out (File › Sign Out) and sign in again.')).toBe(true);
    await page.close();
  });

  it('names the avatar with the initials it shows first', async () => {
    const { page } = await openSampleCase(browser, base);
    const avatar = page.locator('.nav-avatar');
    await avatar.waitFor();
    const shows = (await avatar.textContent())!.trim();
    expect(shows).toMatch(/^[A-Z]{1,2}$/);
    const cdp = await page.context().newCDPSession(page);
    const { name } = await spoken(cdp, avatar);
    expect(name.startsWith(shows)).toBe(true);
    expect(name.length).toBeGreaterThan(shows.length + 2);
    // Its menu gives the focus back to it.
    await avatar.focus();
    await page.keyboard.press('Enter');
    await page.locator('[role="menu"]').waitFor();
    await page.keyboard.press('Escape');
    await expect.poll(() => page.evaluate(() => document.activeElement?.classList.contains('nav-avatar'))).toBe(true);
    await page.close();
  });

  it('keeps the navigator’s disclosure marks and the tabs’ close marks at 24 px or more', async () => {
    const { page } = await openSampleCase(browser, base);
    await page.locator('.nav-disclosure').first().waitFor();
    const small = await page.$$eval('.nav-disclosure, .tab-close, .notice-dismiss', (marks) =>
      marks
        .map((mark) => ({ mark: mark.getAttribute('aria-label') ?? mark.className, box: mark.getBoundingClientRect() }))
        .filter(({ box }) => box.width < 24 || box.height < 24)
        .map(({ mark, box }) => `${mark}: ${box.width}×${box.height}`),
    );
    expect(small).toEqual([]);
    await page.close();
  });

  it('scrolls the Time report by keyboard at the smallest case window', async () => {
    const { page } = await openSampleCase(browser, base);
    await openArea(page, 'Time', 'Work');
    await page.getByRole('tab', { name: 'Report' }).click();
    const report = page.locator('.case-tab:visible .time-report');
    await report.waitFor();
    expect(await report.evaluate((element) => element.scrollHeight > element.clientHeight)).toBe(true);
    // Reached by Tab from the tab that shows it, and moved by the arrow and page keys.
    await page.getByRole('tab', { name: 'Report' }).focus();
    let reached = false;
    for (let press = 0; press < 20 && !reached; press += 1) {
      await page.keyboard.press('Tab');
      reached = await report.evaluate((element) => element === document.activeElement);
    }
    expect(reached).toBe(true);
    await page.keyboard.press('PageDown');
    await expect.poll(() => report.evaluate((element) => element.scrollTop)).toBeGreaterThan(0);
    await page.close();
  });

  const SCREENS: Array<{ screen: string; open: (page: Page) => Promise<void>; include: string[] }> = [
    { screen: 'the settings’ General pane', open: (page) => page.goto(base + 'index.html?view=prefs').then(() => undefined), include: ['.settings-body'] },
    { screen: 'the settings’ Security pane', open: (page) => page.goto(base + 'index.html?view=prefs&pane=security').then(() => undefined), include: ['.settings-body'] },
    {
      screen: 'the new case’s plain form',
      open: async (page) => {
        await page.goto(base + 'index.html?view=newcase');
        await page.click('button:text-is("Fill In by Hand")');
        await page.waitForSelector('h1:text-is("Case Details")');
      },
      include: ['.nc'],
    },
    {
      screen: 'the Time report',
      open: async (page) => {
        await page.goto(base + 'index.html?view=case&matter=sample-harlow-v-brightline');
        await page.setViewportSize({ width: 1040, height: 640 });
        await openArea(page, 'Time', 'Work');
        await page.getByRole('tab', { name: 'Report' }).click();
        await page.locator('.case-tab:visible .time-report').waitFor();
      },
      include: ['.case-tab:not([hidden]) .time-report'],
    },
  ];

  it.each(['light', 'dark'] as const)('leaves axe nothing to find on these screens, %s', async (theme) => {
    const page = await browser.context.newPage();
    const found: Record<string, unknown> = {};
    for (const { screen, open, include } of SCREENS) {
      await open(page);
      await useTheme(page, theme);
      await page.locator(include[0]!).first().waitFor();
      const violations = await axeViolations(page, { include });
      if (violations.length > 0) found[screen] = violations;
    }
    expect(found).toEqual({});
    await page.close();
  }, 180_000);
});
