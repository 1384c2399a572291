// The settings window on the sample backend, in a plain browser.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';

const base = inject('baseUrl');
const SAMPLE_CASE = 'sample-harlow-v-brightline';
const SECOND_CASE = 'sample-okafor-v-meridian';

async function openSettings(browser: Browser, query: string) {
  const opened = await openPage(browser.context, `${base}index.html?view=prefs${query}`);
  opened.page.setDefaultTimeout(30_000);
  return opened;
}

async function notice(page: Page, text: string) {
  await page.waitForSelector(`.notice:has-text("${text}")`);
}

async function undoFromNotice(page: Page, text: string) {
  await page.locator('.notice', { hasText: text }).getByRole('button', { name: 'Undo' }).click();
}

const PANE_LABELS = [
  ['account', 'Account'],
  ['security', 'Security'],
  ['devices', 'Devices'],
  ['firm', 'Firm'],
  ['files', 'Files'],
  ['ai', 'AI'],
  ['connections', 'Connections'],
  ['general', 'General'],
] as const;

const section = (page: Page, heading: string) => page.locator('.settings-section', { has: page.locator('h2', { hasText: heading }) });

describe('the settings window in a browser', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('opens the Files pane with the given case highlighted', async () => {
    const { page, errors } = await openSettings(browser, `&pane=files&matter=${SECOND_CASE}`);
    await page.waitForSelector('.folder-case[aria-current="true"]');
    await expect.poll(() => page.textContent('.folder-case[aria-current="true"]')).toContain('Okafor v. Meridian');
    await expect.poll(() => page.locator('.folder-case[aria-current="true"]').count()).toBe(1);
    await expect.poll(() => page.title()).toBe('Files');
    await expect.poll(() => page.getAttribute('.settings-tab[data-pane="files"]', 'aria-pressed')).toBe('true');
    expect(errors).toEqual([]);
    await page.close();
  });

  it.each(['', '&pane=nonsense'])('opens on General for %j, updates disabled and the built-in version', async (query) => {
    const { page, errors } = await openSettings(browser, query);
    await page.waitForSelector('[data-testid="app-version"]');
    await expect.poll(() => page.textContent('.settings-title')).toBe('General');
    await expect.poll(() => page.title()).toBe('General');
    await expect.poll(() => page.textContent('[data-testid="app-version"]')).toBe('0.1.29');
    await expect.poll(() => page.getByRole('button', { name: 'Check for Updates' }).isDisabled()).toBe(true);
    await expect.poll(() => section(page, 'About').textContent()).toContain('Sample case');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('switches panes from the toolbar and names the window after the pane', async () => {
    const { page } = await openSettings(browser, '');
    await page.click('.settings-tab[data-pane="connections"]');
    await page.waitForSelector('.integration-row');
    await expect.poll(() => page.title()).toBe('Connections');
    await expect.poll(() => page.locator('.integration-row').count()).toBe(6);
    const smokeball = page.locator('.integration-row[data-integration="smokeball"]');
    await expect.poll(() => smokeball.textContent()).toContain('Not available yet');
    await expect.poll(() => smokeball.getByRole('button').isDisabled()).toBe(true);
    await page.close();
  });

  it('names the page and the desktop window after each pane in turn', async () => {
    const desktop = await launch({ desktop: true });
    try {
      const { page } = await openSettings(desktop, '');
      const titles = () =>
        page.evaluate(() => {
          const set = window.__fakeShell!.calls.filter((call) => call.cmd === 'plugin:window|set_title');
          return { document: document.title, window: (set.at(-1)?.args as { value?: string } | undefined)?.value };
        });
      for (const [key, label] of PANE_LABELS) {
        await page.click(`.settings-tab[data-pane="${key}"]`);
        await expect.poll(titles).toEqual({ document: label, window: label });
      }
      await page.close();
    } finally {
      await desktop.close();
    }
  });

  it('saves the bar number and undoes it', async () => {
    const { page, errors } = await openSettings(browser, '&pane=account');
    const bar = page.getByLabel('Bar number');
    const save = page.getByRole('button', { name: 'Save', exact: true });
    await bar.waitFor();
    await expect.poll(() => bar.inputValue()).toBe('54210');
    await bar.fill('  54210  ');
    await expect.poll(() => save.isDisabled()).toBe(true);
    await bar.fill('77031');
    await expect.poll(() => page.textContent('.signature-preview')).toContain('Dana Whitlock, #77031');
    // A double click sends one save.
    await save.dblclick();
    await notice(page, 'Saved signature details');
    await page.waitForFunction(() => document.querySelector<HTMLButtonElement>('.settings-actions .btn')?.disabled === true);
    await expect.poll(() => page.locator('.notice', { hasText: 'Saved signature details' }).count()).toBe(1);
    await undoFromNotice(page, 'Saved signature details');
    await notice(page, 'Undid saved signature details');
    await page.waitForFunction(() => (document.querySelector('input[aria-label="Bar number"]') as HTMLInputElement | null)?.value === '54210');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('signs out one device, then the others, leaving one that offers none', async () => {
    const { page, errors } = await openSettings(browser, '&pane=devices');
    const laptop = page.locator('.device-row', { hasText: 'Home laptop' });
    await laptop.getByRole('button', { name: 'Sign Out' }).click();
    const dialog = page.getByRole('dialog', { name: 'Sign out Home laptop?' });
    await dialog.getByRole('button', { name: 'Sign Out' }).dblclick();
    await notice(page, 'Signed out Home laptop');
    await laptop.waitFor({ state: 'detached' });
    await expect.poll(() => page.locator('.notice', { hasText: 'Signed out Home laptop' }).count()).toBe(1);
    await page.getByRole('button', { name: 'Sign Out All Other Devices' }).click();
    await page.getByRole('dialog', { name: 'Sign out 1 other device?' }).getByRole('button', { name: 'Sign Out' }).click();
    await notice(page, 'Signed out other devices');
    await page.waitForFunction(() => document.querySelectorAll('.device-row').length === 1);
    await expect.poll(() => page.getByRole('button', { name: 'Sign Out All Other Devices' }).count()).toBe(0);
    await expect.poll(() => page.locator('.device-row button').count()).toBe(0);
    await expect.poll(() => page.textContent('.settings-section h2')).toBe('Signed-in devices · 1');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('invites a person, changes a role and removes someone, the seats following', async () => {
    const { page, errors } = await openSettings(browser, `&pane=firm&matter=${SAMPLE_CASE}`);
    const people = page.getByRole('table', { name: 'People' });
    const seats = section(page, 'Seats and billing');
    await people.locator('tbody tr').nth(3).waitFor();
    await seats.getByText('2 × $495 = $990').waitFor();

    await page.getByRole('button', { name: 'Invite person…' }).click();
    const invite = page.getByRole('dialog', { name: 'Invite a person' });
    await invite.getByLabel(/^Name/).fill('Lee Park');
    await invite.getByLabel(/^Email/).fill('  Lee.Park@Example ');
    await expect.poll(() => invite.getByRole('button', { name: 'Send invitation' }).isDisabled()).toBe(true);
    await invite.getByLabel(/^Email/).fill('  Lee.Park@Firm.Example ');
    await expect.poll(() => invite.textContent()).toContain('Attorney seat · $495/month');
    await invite.getByRole('button', { name: 'Send invitation' }).click();
    await notice(page, 'Invited Lee Park');
    await invite.waitFor({ state: 'detached' });
    const lee = people.locator('tr', { hasText: 'Lee Park' });
    await expect.poll(() => lee.textContent()).toContain('Invited');
    await expect.poll(() => lee.textContent()).toContain('lee.park@firm.example');
    await seats.getByText('3 × $495 = $1,485').waitFor();

    // An address already in the firm is refused and the sheet keeps what was typed.
    await page.getByRole('button', { name: 'Invite person…' }).click();
    const again = page.getByRole('dialog', { name: 'Invite a person' });
    await again.getByLabel(/^Name/).fill('Someone');
    await again.getByLabel(/^Email/).fill('MARCUS.REYES@whitlock-reyes.example');
    await again.getByRole('button', { name: 'Send invitation' }).click();
    await notice(page, 'Someone already uses that address.');
    await expect.poll(() => again.getByLabel(/^Name/).inputValue()).toBe('Someone');
    await again.getByRole('button', { name: 'Cancel' }).click();

    await people.locator('tr', { hasText: 'Marcus Reyes' }).click();
    await page.getByRole('button', { name: 'Change role…' }).click();
    const role = page.getByRole('dialog', { name: 'Role for Marcus Reyes' });
    await role.getByRole('combobox').selectOption('PARALEGAL');
    await expect.poll(() => role.textContent()).toContain('Paralegal seat · $199/month');
    await role.getByRole('button', { name: 'Save' }).click();
    await notice(page, 'Made Marcus Reyes paralegal');
    await seats.getByText('2 × $199 = $398').waitFor();

    await people.locator('tr', { hasText: 'Owen Talbot' }).click({ button: 'right' });
    await page.getByRole('menuitem', { name: 'Remove from Firm…' }).click();
    const remove = page.getByRole('dialog', { name: 'Remove Owen Talbot from the firm?' });
    await expect.poll(() => remove.textContent()).toContain('No seat · free');
    await remove.getByRole('button', { name: 'Remove' }).click();
    await notice(page, 'Removed Owen Talbot');
    await people.locator('tr', { hasText: 'Owen Talbot' }).waitFor({ state: 'detached' });

    // The user's own row offers a role change but no removal.
    await people.locator('tr', { hasText: 'Dana Whitlock' }).click({ button: 'right' });
    const menu = page.getByRole('menu');
    await menu.waitFor();
    await expect.poll(() => menu.getByRole('menuitem').allTextContents()).toEqual(['Change Role…']);
    await page.keyboard.press('Escape');
    expect(errors).toEqual([]);
    await page.close();
  });

  it('sets an ethical wall and undoes it, lifting exactly that wall', async () => {
    const { page, errors } = await openSettings(browser, `&pane=firm&matter=${SAMPLE_CASE}`);
    const walls = page.getByRole('table', { name: 'Ethical walls' });
    await walls.locator('tbody tr').first().waitFor();
    await expect.poll(() => walls.locator('tbody tr').count()).toBe(1);
    await page.getByRole('button', { name: 'Screen someone…' }).click();
    const sheet = page.getByRole('dialog', { name: 'Screen someone' });
    const set = sheet.getByRole('button', { name: 'Set the screen' });
    await sheet.getByLabel(/^Who is screened/).selectOption({ label: 'Marcus Reyes · Attorney' });
    await sheet.getByLabel(/^Reason/).fill('Represented the carrier before joining.');
    await expect.poll(() => set.isDisabled()).toBe(true);
    const documentSelect = sheet.getByLabel(/^Document/);
    await page.waitForFunction(() => (document.querySelectorAll('[role="dialog"] select')[1]?.children.length ?? 0) > 1);
    const choice = await documentSelect.locator('option').nth(1).getAttribute('value');
    await documentSelect.selectOption(choice!);
    await set.click();
    await notice(page, 'Set an ethical wall');
    await walls.locator('tr', { hasText: 'Marcus Reyes' }).waitFor();
    await expect.poll(() => walls.locator('tbody tr').count()).toBe(2);
    await undoFromNotice(page, 'Set an ethical wall');
    await notice(page, 'Undid set an ethical wall');
    await walls.locator('tr', { hasText: 'Marcus Reyes' }).waitFor({ state: 'detached' });
    await expect.poll(() => walls.locator('tbody tr').count()).toBe(1);
    await expect.poll(() => walls.textContent()).toContain('Priya Nand');
    expect(errors).toEqual([]);
    await page.close();
  });
});
