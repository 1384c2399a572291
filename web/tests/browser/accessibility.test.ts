// Every screen a user meets, in light and in dark, under axe-core's WCAG 2.2 A and AA rules: the
// cases window, each area of the case window with its sub-tabs and an item of each list in a tab,
// the item windows, every settings pane, the new case's steps, the read-in, the composer's
// document window with each panel, and the dialogs. Then what a sheet shows the eye and tells a
// screen reader beyond axe's rules: where it stands against the page, a refusal, a choice's account.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { accessibleName, axeViolations, contrastOf, useTheme, type AxeException, type AxeViolation } from './accessibility';
import { launch, openPage, type Browser } from './browser';
import { openArea, SAMPLE_CASE } from './sampleCase';

const base = inject('baseUrl');
const MATTER = 'sample-harlow-v-brightline';

// A finding that is no fault, or that cannot be mended in the page, goes here with its rule, the
// elements it covers and why.
const EXCEPTED: AxeException[] = [
  {
    rule: 'label-content-name-mismatch',
    selector: '.au-map .au-node',
    why: 'a decision on the citation map shows its title cut to fit the drawing; its name is the whole title and year, which begins with the words shown, so a spoken label still finds it',
  },
];

type Findings = Record<string, Partial<Record<'light' | 'dark', AxeViolation[]>>>;

/**
 * Runs axe over the page as it stands, in each theme, and files what it finds under `what`: once
 * its reads are in, unless the screen is one that shows its work going on (a reading).
 */
async function check(page: Page, found: Findings, what: string, { settled = true } = {}) {
  if (settled) await expect.poll(() => page.locator('.spinner:visible, :text-is("Loading…"):visible').count()).toBe(0);
  for (const theme of ['light', 'dark'] as const) {
    await useTheme(page, theme);
    const violations = await axeViolations(page, { excepted: EXCEPTED });
    if (violations.length > 0) (found[what] ??= {})[theme] = violations;
  }
}

/** Each sub-tab of the strips `strip` finds, shown in turn and checked. */
async function eachSubTab(page: Page, found: Findings, what: string, strip: string) {
  const tabs = page.locator(`${strip} [role="tab"]`);
  const count = await tabs.count();
  for (let index = 0; index < count; index += 1) {
    const tab = tabs.nth(index);
    const label = ((await tab.textContent()) ?? '').trim();
    if ((await tab.getAttribute('aria-selected')) !== 'true') {
      await tab.click();
      await expect.poll(() => tab.getAttribute('aria-selected')).toBe('true');
    }
    await check(page, found, `${what} › ${label}`);
  }
}

const menu = (page: Page, id: string) => page.evaluate((menuId) => window.__fakeShell!.emit('menu', menuId), id);
const shownTab = '.case-tab:not([hidden])';

interface Screen {
  name: string;
  address: string;
  /** The program's stand-in shell under the page (for the menu's commands). */
  desktop?: boolean;
  size?: { width: number; height: number };
  /** The page's clock moves only as the test moves it (a reading plays out in steps). */
  clock?: boolean;
  /** Brings the page to the screen and checks it, and whatever it holds. */
  walk: (page: Page, found: Findings, name: string) => Promise<void>;
}

const caseWindow = { address: SAMPLE_CASE, desktop: true, size: { width: 1040, height: 640 } };

/** An area of the case window, each of its sub-tabs, and the first row of its list opened in a tab. */
function area(group: string, label: string): Screen {
  return {
    name: `the case window’s ${label}`,
    ...caseWindow,
    walk: async (page, found, name) => {
      const button = page.locator(`.nav-group[title="${group}"]`);
      if ((await button.getAttribute('aria-pressed')) !== 'true') await button.click();
      await page.click(`.nav-entry:has(.nav-label:text-is("${label}"))`);
      await page.locator(`.tabstrip [role="tab"][aria-selected="true"]:has-text("${label}")`).waitFor();
      await page.locator(`${shownTab} > *`).first().waitFor();
      await check(page, found, name);
      const strip = `${shownTab} .subtabs`;
      await eachSubTab(page, found, name, strip);
      // Back to the first sub-tab, whose rows are the area's own.
      if ((await page.locator(strip).count()) > 0) await page.locator(`${strip} [role="tab"]`).first().click();
      const row = page.locator(`${shownTab} [role="grid"] .grid-row`).first();
      if (!OPENS_ITEMS.has(label) || (await row.count()) === 0) return;
      const tabs = await page.locator('.tabstrip [role="tab"]').count();
      await row.click();
      await page.keyboard.press('Enter');
      await expect.poll(() => page.locator('.tabstrip [role="tab"]').count()).toBe(tabs + 1);
      const item = `${name}, an item in a tab`;
      await check(page, found, item);
      await eachSubTab(page, found, item, `${shownTab} .subtabs`);
    },
  };
}

function dialog(name: string, prepare: (page: Page) => Promise<void>): Screen {
  return {
    name,
    ...caseWindow,
    walk: async (page, found) => {
      await prepare(page);
      await page.locator('[aria-modal="true"]').waitFor();
      await check(page, found, name);
    },
  };
}

async function evidenceRow(page: Page) {
  await page.click('.tab:has-text("Evidence") .tab-title');
  await page.locator(`${shownTab} .grid-row`).first().click();
}

async function composerList(page: Page) {
  await openArea(page, 'Composer', 'Work');
  await page.locator('.cm-list .grid-row').first().click();
}

const AREAS: Array<[group: string, label: string]> = [
  ['Case', 'Overview'],
  ['Case', 'Counts'],
  ['Case', 'Facts'],
  ['Case', 'Issues'],
  ['Case', 'Contradictions'],
  ['Case', 'Review queue'],
  ['Proof', 'Evidence'],
  ['Proof', 'Witnesses'],
  ['Proof', 'People'],
  ['Proof', 'Affidavits'],
  ['Proof', 'Timeline'],
  ['Proof', 'Transactions'],
  ['Proof', 'Damages'],
  ['Proof', 'Case graph'],
  ['Discovery', 'Gaps'],
  ['Discovery', 'Requests'],
  ['Discovery', 'Disclosures'],
  ['Discovery', 'Productions'],
  ['Discovery', 'Pleadings'],
  ['Work', 'Composer'],
  ['Work', 'Authority'],
  ['Work', 'Time'],
];

/**
 * The areas whose list rows open an item in a tab: a gap opens none, a document its own window
 * (checked below); a time entry is left to the Time tests.
 */
const OPENS_ITEMS = new Set(AREAS.map(([, label]) => label).filter((label) => !['Gaps', 'Composer', 'Time'].includes(label)));

const SETTINGS_PANES = ['general', 'account', 'security', 'devices', 'firm', 'files', 'ai', 'connections'];

const ITEMS: Array<[kind: string, id: string]> = [
  ['count', '1'],
  ['witness', 'person-victor-amari'],
  ['person', 'p-3'],
  ['disclosure', 'disc-1'],
  ['request', 'set-1'],
  ['production', 'prod-vol-001'],
  ['evidence', 'hfi-0201'],
  ['fact', 'fact-1'],
];

const SCREENS: Screen[] = [
  {
    name: 'the cases window’s sign-in',
    address: 'index.html?stage=signin',
    walk: async (page, found, name) => {
      await page.locator('[data-screen="signin"]').waitFor();
      await check(page, found, name);
    },
  },
  {
    name: 'the cases window’s update screen',
    address: 'index.html?stage=update',
    walk: async (page, found, name) => {
      await page.locator('[data-screen="update"]').waitFor();
      await check(page, found, name);
    },
  },
  {
    name: 'the cases window’s list',
    address: 'index.html',
    walk: async (page, found, name) => {
      await page.locator('[data-screen="cases"] .cases-row').first().waitFor();
      await check(page, found, name);
    },
  },
  ...AREAS.map(([group, label]) => area(group, label)),
  ...ITEMS.map(([kind, id]): Screen => ({
    name: `the ${kind} window`,
    address: `index.html?view=item&matter=${MATTER}&kind=${kind}&id=${id}`,
    size: { width: 720, height: 480 },
    walk: async (page, found, name) => {
      await page.locator('.item-window > :not(.view-state)').first().waitFor();
      await check(page, found, name);
      await eachSubTab(page, found, name, '.item-window .subtabs');
    },
  })),
  {
    name: 'the settings window',
    address: `index.html?view=prefs&matter=${MATTER}`,
    walk: async (page, found, name) => {
      for (const pane of SETTINGS_PANES) {
        await page.click(`.settings-tab[data-pane="${pane}"]`);
        await page.locator(`.settings-body[data-pane="${pane}"]`).waitFor();
        await check(page, found, `${name} › ${pane}`);
      }
    },
  },
  {
    name: 'the new case’s steps',
    address: 'index.html?view=newcase',
    clock: true,
    size: { width: 940, height: 620 },
    walk: async (page, found, name) => {
      const foot = (label: string) => page.locator(`.nc-foot button:text-is("${label}")`);
      await page.waitForSelector('h1:text-is("Open a Case from a Pleading")');
      await check(page, found, `${name} › the pleading`);
      await page.click('button:text-is("Try the Sample Complaint")');
      await page.waitForSelector('h1:text-is("Case Details")');
      await check(page, found, `${name} › the details`);
      await foot('Continue').click();
      await page.waitForSelector('h1:text-is("Which Side Does the Firm Act For?")');
      await check(page, found, `${name} › the side`);
      await page.click('.nc-side:has-text("Plaintiff")');
      await foot('Read the Pleading').click();
      await page.waitForSelector('.nc-reading .ri-reading');
      await check(page, found, `${name} › the reading`, { settled: false });
      for (let spent = 0; (await page.locator('h1:text-is("Your Case")').count()) === 0; spent += 2_000) {
        expect(spent).toBeLessThan(120_000);
        await page.clock.runFor(2_000);
      }
      await page.waitForSelector('h2:has-text("Gaps in the Pleading")');
      await check(page, found, `${name} › the case`);
    },
  },
  {
    name: 'the new case’s plain form',
    address: 'index.html?view=newcase',
    size: { width: 940, height: 620 },
    walk: async (page, found, name) => {
      await page.click('button:text-is("Fill In by Hand")');
      await page.waitForSelector('h1:text-is("Case Details")');
      await check(page, found, name);
    },
  },
  {
    name: 'the read-in',
    ...caseWindow,
    clock: true,
    walk: async (page, found, name) => {
      const sheet = '[aria-modal="true"]';
      await menu(page, 'file.read_in');
      await page.waitForSelector(`${sheet} [role="option"]`);
      await check(page, found, `${name} › the choice`);
      await page.locator(`${sheet} [role="option"]`).nth(1).click();
      await page.keyboard.press('Enter');
      await page.waitForSelector(`${sheet} .ri-tag:text-is("Sample")`);
      await check(page, found, `${name} › the reading`, { settled: false });
      // The reading plays out as the clock moves; Review shows it as soon as it may.
      const review = page.locator(`${sheet} button:text-is("Review")`);
      for (let spent = 0; (await page.locator(`${sheet} button:text-is("Add to Case")`).count()) === 0; spent += 2_000) {
        expect(spent).toBeLessThan(120_000);
        if ((await review.count()) > 0 && (await review.isEnabled())) await review.click();
        else await page.clock.runFor(2_000);
      }
      await check(page, found, `${name} › the review`);
    },
  },
  {
    name: 'the composer’s document window',
    address: `index.html?view=item&matter=${MATTER}&kind=document&id=doc-3`,
    size: { width: 1040, height: 640 },
    walk: async (page, found, name) => {
      await page.locator('.cw-window .composer-doc[contenteditable="true"]').waitFor();
      await eachPanel(page, found, name, '.cw-window');
    },
  },
  dialog('Quick Look', async (page) => {
    await evidenceRow(page);
    await page.keyboard.press('Space');
  }),
  dialog('the find palette', async (page) => {
    await evidenceRow(page);
    await menu(page, 'edit.find');
  }),
  dialog('Switch Case', (page) => page.click('button.case-switch')),
  dialog('Reports', async (page) => {
    await evidenceRow(page);
    await menu(page, 'file.reports');
  }),
  dialog('Export Case', async (page) => {
    await evidenceRow(page);
    await menu(page, 'file.export_case');
  }),
  dialog('New Document', async (page) => {
    await composerList(page);
    await page.click('.cm-list button:has-text("New Document")');
  }),
  dialog('the delete confirmation', async (page) => {
    await composerList(page);
    await page.locator('.cm-list .grid-row:has-text("Plaintiff’s Initial Disclosures")').click({ button: 'right' });
    await page.click('[role="menu"] [role="menuitem"]:has-text("Delete…")');
  }),
  dialog('a form sheet', async (page) => {
    await openArea(page, 'Facts');
    await page.click(`${shownTab} .list-toolbar button:has-text("Add fact")`);
  }),
];

/** The composer with each of its panels shown in turn. */
async function eachPanel(page: Page, found: Findings, name: string, within: string) {
  const tabs = page.locator(`${within} .cw-panel-tab`);
  await tabs.first().waitFor();
  const count = await tabs.count();
  for (let index = 0; index < count; index += 1) {
    const label = ((await tabs.nth(index).textContent()) ?? '').trim();
    await tabs.nth(index).click();
    await page.waitForSelector(`${within} .cw-panel-body[aria-label="${label}"]`);
    await check(page, found, `${name} › ${label}`);
  }
}

describe('every screen under axe-core, light and dark', () => {
  let plain: Browser;
  let desktop: Browser;
  beforeAll(async () => {
    plain = await launch();
    desktop = await launch({ desktop: true });
  });
  afterAll(async () => {
    await plain.close();
    await desktop.close();
  });

  it('names every area of the navigator in its table', async () => {
    const { page } = await openPage(desktop.context, base + SAMPLE_CASE);
    const shown: Array<[string, string]> = [];
    for (const group of ['Case', 'Proof', 'Discovery', 'Work']) {
      const button = page.locator(`.nav-group[title="${group}"]`);
      if ((await button.getAttribute('aria-pressed')) !== 'true') await button.click();
      for (const label of await page.locator('.nav-entry .nav-label').allTextContents()) shown.push([group, label.trim()]);
    }
    expect(shown.map(([group, label]) => `${group}/${label}`)).toEqual(AREAS.map(([group, label]) => `${group}/${label}`));
    await page.close();
  });

  it.each(SCREENS)('leaves axe nothing to find in $name', async ({ address, desktop: inProgram, size, clock, walk, name }) => {
    const page = await (inProgram ? desktop : plain).context.newPage();
    const errors: string[] = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
    });
    page.setDefaultTimeout(30_000);
    if (clock) await page.clock.install();
    await page.goto(base + address);
    await page.waitForSelector('[data-view]');
    if (address === SAMPLE_CASE) await page.waitForSelector('.tabstrip [role="tab"]');
    if (size) await page.setViewportSize(size);
    const found: Findings = {};
    await walk(page, found, name);
    expect(found).toEqual({});
    expect(errors).toEqual([]);
    await page.close();
  }, 600_000);
});

/** The description the browser's accessibility tree gives the element `selector` finds. */
async function descriptionOf(page: Page, selector: string): Promise<string> {
  const cdp = await page.context().newCDPSession(page);
  const { root } = await cdp.send('DOM.getDocument', { depth: 0 });
  const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
  const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
  await cdp.detach();
  return String(nodes[0]?.description?.value ?? '');
}

/** `over` (a colour with its alpha, as computed) laid on the opaque `under`. */
function laidOver(over: string, under: string): string {
  const parse = (colour: string) => (/rgba?\(([^)]*)\)/.exec(colour)?.[1] ?? '').split(/[,\s/]+/).filter(Boolean).map(Number);
  const [r, g, b, alpha = 1] = parse(over);
  const base = parse(under);
  const mix = [r!, g!, b!].map((channel, index) => channel * alpha + base[index]! * (1 - alpha));
  return `rgb(${mix.join(', ')})`;
}

describe('what a sheet tells the eye and the ear', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch({ desktop: true });
  });
  afterAll(() => browser.close());

  // The eye finds a sheet at its rim against the page the veil dims: its edge or its own surface,
  // whichever stands out more, at 1.5:1 at least, in either theme.
  it.each(['light', 'dark'] as const)('sets a sheet apart from the dimmed page in the %s theme', async (theme) => {
    const { page } = await openPage(browser.context, base + SAMPLE_CASE);
    await page.waitForSelector('.tabstrip [role="tab"]');
    await useTheme(page, theme);
    for (const open of ['file.reports', 'edit.find']) {
      await menu(page, open);
      await page.locator('[aria-modal="true"]').waitFor();
      const drawn = await page.evaluate(() => {
        const veil = document.querySelector('.sheet-scrim, .dialog-scrim')!;
        const sheet = getComputedStyle(veil.firstElementChild!);
        return {
          veil: getComputedStyle(veil).backgroundColor,
          page: getComputedStyle(document.body).backgroundColor,
          surface: sheet.backgroundColor,
          rim: sheet.borderTopColor,
        };
      });
      const dimmed = laidOver(drawn.veil, drawn.page);
      const apart = Math.max(contrastOf(drawn.rim, dimmed), contrastOf(drawn.surface, dimmed));
      expect(apart, `${open}: ${JSON.stringify(drawn)}`).toBeGreaterThanOrEqual(1.5);
      await page.keyboard.press('Escape');
      await expect.poll(() => page.locator('[aria-modal="true"]').count()).toBe(0);
    }
    await page.close();
  });

  interface Told {
    what: string;
    open: (page: Page) => Promise<void>;
    /** The control, its name, and what describes it. */
    control: string;
    name: string;
    description: string;
    /** Text that shows the same account on screen. */
    shown: string;
  }

  const TOLD: Told[] = [
    {
      what: 'a refused field of a form sheet',
      open: async (page) => {
        await openArea(page, 'Time', 'Work');
        await page.getByRole('button', { name: 'Add entry' }).click();
        const form = page.locator('[role="dialog"]');
        await form.getByLabel('Activity', { exact: true }).fill('Too long');
        await form.getByPlaceholder('1.5').fill('16.5');
        await form.getByRole('button', { name: 'Add', exact: true }).click();
        await form.locator('.form-error').waitFor();
      },
      control: '[role="dialog"] [aria-invalid="true"]',
      name: 'Hours',
      description: '',
      shown: '[role="dialog"] .form-error',
    },
    {
      what: 'a document type of New Document',
      open: async (page) => {
        await composerList(page);
        await page.click('.cm-list button:has-text("New Document")');
        await page.locator('.cm-template input').first().check();
      },
      control: '.cm-template input:checked',
      name: 'Complaint',
      description: '',
      shown: '.cm-template-about',
    },
  ];

  it.each(TOLD)('names and describes $what as it shows it', async ({ open, control, name, description, shown }) => {
    const { page, errors } = await openPage(browser.context, base + SAMPLE_CASE);
    page.setDefaultTimeout(30_000);
    await page.waitForSelector('.tabstrip [role="tab"]');
    await page.setViewportSize({ width: 1040, height: 640 });
    await open(page);
    const onScreen = await page.locator(shown).first();
    await expect.poll(() => onScreen.isVisible()).toBe(true);
    const text = (await onScreen.evaluate((element) => getComputedStyle(element, '::before').content.replace(/^"|"$/g, '').replace(/^none$/, '') || element.textContent)) ?? '';
    expect(await accessibleName(page, control)).toBe(name);
    expect(await descriptionOf(page, control)).toContain(description || text);
    expect(errors).toEqual([]);
    await page.close();
  });
});
