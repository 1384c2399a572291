// The composer's editor in chromium on its test page: tracked typing, indents, the paragraph
// styles, footnotes, the caption dialog, find and replace, undo and the read-only toolbar.
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import type { DocNode } from '../../src/composer/content/document';
import { launch, openPage, type Browser } from './browser';
import { serveComposerPage } from './composerPage';

let browser: Browser;
let server: Awaited<ReturnType<typeof serveComposerPage>>;

beforeAll(async () => {
  server = await serveComposerPage();
  browser = await launch();
});
afterAll(async () => {
  await browser?.close();
  await server?.close();
});

async function open(query = '') {
  const opened = await openPage(browser.context, server.url + query);
  opened.page.setDefaultTimeout(30_000);
  await opened.page.setViewportSize({ width: 1100, height: 800 });
  await opened.page.waitForSelector('.composer-doc');
  return opened;
}

/** Puts the caret at the end (or start) of the block with this id. */
async function caretIn(page: Page, blockId: string, at: 'start' | 'end' = 'end') {
  await page.evaluate(([id, where]) => {
    const editor = window.composerEditor!;
    let target = -1;
    editor.state.doc.descendants((node, pos) => {
      if (target >= 0) return false;
      if (node.attrs.blockId === id) {
        target = where === 'start' ? pos + 1 : pos + node.nodeSize - 1;
        return false;
      }
      return true;
    });
    editor.chain().focus().setTextSelection(target).run();
  }, [blockId, at] as const);
  // The editor takes the focus a frame later: keys pressed before then would go elsewhere.
  await page.waitForFunction(() => window.composerEditor!.isFocused && document.activeElement?.closest('.ProseMirror') !== null);
}

function blockJson(page: Page, blockId: string): Promise<DocNode | null> {
  return page.evaluate((id) => {
    const found = window.composerEditor!.getJSON().content!.find((block) => block.attrs?.blockId === id);
    return (found ?? null) as DocNode | null;
  }, blockId);
}

/** Waits until the block's text reads `text`. */
async function blockText(page: Page, blockId: string, text: string) {
  await page.waitForFunction(([id, wanted]) => {
    let found = '';
    window.composerEditor!.state.doc.forEach((block) => {
      if (block.attrs.blockId === id) found = block.textContent;
    });
    return found === wanted;
  }, [blockId, text] as const);
}

describe('the composer editor', () => {
  it('draws the sample with its views and no script error', async () => {
    const { page, errors } = await open();
    await page.waitForSelector('.composer-caption');
    await expect.poll(() => page.locator('sup.composer-footnote').first().textContent()).toBe('1');
    const cite = page.locator('.composer-cite[data-drift="high"]');
    await expect.poll(() => cite.count()).toBe(1);
    await expect.poll(() => page.locator('.composer-authority-cite i').first().textContent()).toBe('Ortega v. Summit Refrigerated Carriers');
    await expect.poll(() => page.textContent('.composer-caption')).toContain('JURY TRIAL DEMANDED');
    await expect.poll(() => page.textContent('.composer-table-list')).toContain('TABLE OF AUTHORITIES');
    expect(errors).toEqual([]);
  });

  it('tracks typing and Backspace, the caret landing before the restored text', async () => {
    const { page, errors } = await open('?track');
    await caretIn(page, 'b-type');
    await page.keyboard.type(' Now');
    await page.waitForFunction(() => [...document.querySelectorAll('.composer-ins')].map((ins) => ins.textContent).join('') === ' Now');
    // Backspace over the new text removes it: it is the user's own insertion.
    for (let i = 0; i < 4; i += 1) await page.keyboard.press('Backspace');
    await page.waitForFunction(() => document.querySelectorAll('.composer-ins').length === 0);
    // Backspace over the original text marks it deleted and steps the caret back over it.
    await caretIn(page, 'b-type');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await page.waitForSelector('.composer-del');
    await expect.poll(async () => (await page.locator('.composer-del').allTextContents()).join('')).toBe('e.');
    await page.keyboard.type('X');
    await blockText(page, 'b-type', 'Typing happens herXe.');
    const block = await blockJson(page, 'b-type');
    // Each key is its own change in time; runs of one kind read as one.
    const texts: { text: string; marks: string[] }[] = [];
    for (const node of block!.content ?? []) {
      const marks = (node.marks ?? []).map((mark) => mark.type);
      const last = texts[texts.length - 1];
      if (last && last.marks.join() === marks.join()) last.text += node.text ?? '';
      else texts.push({ text: node.text ?? '', marks });
    }
    expect(texts).toEqual([
      { text: 'Typing happens her', marks: [] },
      { text: 'X', marks: ['insertion'] },
      { text: 'e.', marks: ['deletion'] },
    ]);
    expect(errors).toEqual([]);
  });

  it('indents with Tab and Shift-Tab, leaving list items to the list', async () => {
    const { page } = await open();
    await caretIn(page, 'b-quote');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await expect.poll(async () => (await blockJson(page, 'b-quote'))!.attrs!.indent).toBe(2);
    await page.keyboard.press('Shift+Tab');
    await expect.poll(async () => (await blockJson(page, 'b-quote'))!.attrs!.indent).toBe(1);
    await expect.poll(() => page.locator('p[data-indent="1"]:has-text("Quoted passage")').count()).toBe(1);
    // In the second list item Tab nests it under the first.
    await page.locator('li:has-text("Second item") p').click();
    await page.keyboard.press('End');
    await page.keyboard.press('Tab');
    await page.waitForSelector('li li:has-text("Second item")');
  });

  it('sets paragraph styles, into and out of a block quote', async () => {
    const { page } = await open();
    const select = page.locator('select[aria-label="Paragraph style"]');
    await caretIn(page, 'b-quote');
    await expect.poll(() => select.inputValue()).toBe('body');
    await select.selectOption({ label: 'Block quote' });
    await page.waitForSelector('blockquote p:has-text("Quoted passage")');
    await expect.poll(() => select.inputValue()).toBe('quote');
    await select.selectOption({ label: 'Heading 2' });
    await page.waitForSelector('h2:has-text("Quoted passage")');
    await expect.poll(() => page.locator('blockquote').count()).toBe(0);
    await select.selectOption({ label: 'Numbered paragraph' });
    await page.waitForSelector('p[data-numbered="true"]:has-text("Quoted passage")');
    await expect.poll(() => select.inputValue()).toBe('numbered');
    await select.selectOption({ label: 'Body text' });
    await page.waitForSelector('p:not([data-numbered]):has-text("Quoted passage")');
  });

  it('inserts a footnote, opens its dialog at once and saves the trimmed text', async () => {
    const { page } = await open();
    await caretIn(page, 'b-find', 'start');
    await page.click('button[aria-label="Footnote"]');
    const dialog = page.locator('[role="dialog"]');
    await dialog.waitFor();
    // It comes before the sample's footnote, which is now the second.
    await expect.poll(() => dialog.locator('h2').textContent()).toBe('Footnote 1');
    await expect.poll(() => page.locator('sup.composer-footnote').allTextContents()).toEqual(['1', '2']);
    const area = dialog.locator('textarea[placeholder="Footnote text"]');
    await area.fill('  A new note.  ');
    await dialog.locator('button:has-text("Save footnote")').click();
    await dialog.waitFor({ state: 'detached' });
    await expect.poll(() => page.locator('sup.composer-footnote').first().getAttribute('title')).toBe('A new note.');
    // Opening the old one shows its text and number; Remove footnote drops it.
    await page.locator('sup.composer-footnote').nth(1).click();
    await dialog.waitFor();
    await expect.poll(() => dialog.locator('h2').textContent()).toBe('Footnote 2');
    await expect.poll(() => dialog.locator('textarea').inputValue()).toBe('See the dispatch log for the hour.');
    await dialog.locator('button:has-text("Remove footnote")').click();
    await dialog.waitFor({ state: 'detached' });
    await expect.poll(() => page.locator('sup.composer-footnote').count()).toBe(1);
  });

  it('edits the caption for this document, a line set back to the matter being no override', async () => {
    const { page } = await open();
    await page.click('.composer-caption button:has-text("Caption")');
    const dialog = page.locator('[role="dialog"][aria-labelledby]');
    await dialog.waitFor();
    await expect.poll(() => dialog.locator('h2').textContent()).toBe('Caption');
    const judge = dialog.locator('.composer-override-field:has(label:text-is("Judge"))');
    await expect.poll(() => judge.locator('.composer-override-source').textContent()).toBe('From the matter');
    await judge.locator('input').fill('Nina Y. Wang');
    await expect.poll(() => judge.locator('.composer-override-source').textContent()).toBe('Changed for this document · use the matter’s value');
    const magistrate = dialog.locator('.composer-override-field:has(label:text-is("Magistrate judge")) input');
    await expect.poll(() => magistrate.getAttribute('placeholder')).toBe('Not recorded on the matter');
    await dialog.locator('select').selectOption({ label: 'Do not show' });
    await dialog.locator('button:has-text("Apply to this document")').click();
    await dialog.waitFor({ state: 'detached' });
    await expect.poll(() => page.textContent('.composer-caption')).toContain('Judge Nina Y. Wang');
    await expect.poll(() => page.textContent('.composer-caption')).not.toContain('JURY TRIAL DEMANDED');
    const overrides = await page.evaluate(() => window.composerEditor!.getJSON().content![0]!.attrs!.overrides);
    expect(overrides).toEqual({ judge: 'Nina Y. Wang', juryDemand: 'no' });

    // Typed back to the matter's value, the judge follows the matter again.
    await page.click('.composer-caption button:has-text("Caption")');
    await dialog.waitFor();
    await judge.locator('input').fill('Regina M. Rodriguez');
    await expect.poll(() => judge.locator('.composer-override-source').textContent()).toBe('From the matter');
    await dialog.locator('button:has-text("Apply to this document")').click();
    await dialog.waitFor({ state: 'detached' });
    await expect.poll(() => page.evaluate(() => window.composerEditor!.getJSON().content![0]!.attrs!.overrides)).toEqual({ juryDemand: 'no' });
  });

  it('finds with Enter and Shift+Enter and replaces', async () => {
    const { page } = await open();
    await caretIn(page, 'b-find', 'start');
    await page.keyboard.press('Control+f');
    const find = page.locator('input[aria-label="Find"]');
    await find.waitFor();
    await find.fill('alpha');
    const count = page.locator('.composer-find-count');
    await page.waitForFunction(() => document.querySelector('.composer-find-count')?.textContent?.endsWith('of 3'));
    await find.press('Enter');
    await expect.poll(() => count.textContent()).toBe('1 of 3');
    await find.press('Enter');
    await expect.poll(() => count.textContent()).toBe('2 of 3');
    await find.press('Shift+Enter');
    await expect.poll(() => count.textContent()).toBe('1 of 3');
    await expect.poll(() => page.locator('.composer-match-current').textContent()).toBe('Alpha');
    const replace = page.locator('input[aria-label="Replace with"]');
    await replace.fill('Omega');
    await replace.press('Enter');
    await page.waitForFunction(() => document.querySelector('.composer-find-count')?.textContent === '1 of 2');
    await expect.poll(() => page.locator('.composer-match-current').textContent()).toBe('alpha');
    await page.click('button:has-text("Replace All")');
    await count.filter({ hasText: 'None' }).waitFor();
    await expect.poll(async () => (await blockJson(page, 'b-find'))!.content![0]!.text).toBe('Omega beta Omega gamma Omega.');
    await find.press('Escape');
    await find.waitFor({ state: 'detached' });
    await expect.poll(() => page.evaluate(() => window.composerEditor!.isFocused)).toBe(true);
  });

  it('takes Ctrl+Z in the editor', async () => {
    const { page } = await open();
    await page.evaluate(() => {
      window.addEventListener('keydown', (event) => {
        if (event.key === 'z') document.body.dataset.undoPrevented = String(event.defaultPrevented);
      });
    });
    await caretIn(page, 'b-type');
    await page.keyboard.type('!');
    await blockText(page, 'b-type', 'Typing happens here.!');
    await page.keyboard.press('Control+z');
    await page.waitForFunction(() => document.body.dataset.undoPrevented !== undefined);
    await expect.poll(() => page.evaluate(() => document.body.dataset.undoPrevented)).toBe('true');
    await blockText(page, 'b-type', 'Typing happens here.');
  });

  it('turns every editing button off while read-only', async () => {
    const { page } = await open('?readonly');
    const toolbar = page.locator('[role="toolbar"][aria-label="Formatting"]');
    const enabled = await toolbar.locator('button:not([disabled])').evaluateAll((buttons) => buttons.map((b) => b.getAttribute('aria-label')));
    expect(enabled).toEqual(['Find and replace']);
    await expect.poll(() => toolbar.locator('select[aria-label="Paragraph style"]').isDisabled()).toBe(true);
    await expect.poll(() => page.locator('.composer-caption button').count()).toBe(0);
    await expect.poll(() => toolbar.locator('[aria-label="Bold"]').getAttribute('title')).toBe('Bold (Ctrl+B)');
    await expect.poll(() => toolbar.locator('[aria-label="Font"]').getAttribute('title')).toBe('Set by the court format: Federal district court (general)');
    // A footnote's dialog opens read-only, with nothing to change.
    await page.locator('sup.composer-footnote').first().click();
    const dialog = page.locator('[role="dialog"]');
    await dialog.waitFor();
    await expect.poll(() => dialog.locator('textarea').getAttribute('readonly')).not.toBeNull();
    await expect.poll(() => dialog.locator('button:has-text("Save footnote")').count()).toBe(0);
  });

  it('shows the authority card on a resting pointer, inside the window, and opens the reader', async () => {
    const { page } = await open();
    const cite = page.locator('.composer-authority-cite');
    await cite.hover();
    const card = page.locator('.composer-authority-card');
    await card.waitFor();
    await expect.poll(() => card.locator('.composer-card-title i').textContent()).toBe('Ortega v. Summit Refrigerated Carriers');
    await expect.poll(() => card.textContent()).toContain('Data of March 2, 2026');
    const box = (await card.boundingBox())!;
    expect(box.width).toBe(340);
    expect(box.x).toBeGreaterThanOrEqual(8);
    expect(box.x + box.width).toBeLessThanOrEqual(1100 - 8);
    await page.mouse.move(5, 5);
    await card.waitFor({ state: 'detached' });
    await cite.click();
    await expect.poll(() => page.evaluate(() => window.composerOpened)).toEqual(['authority:auth-ortega']);
  });

  it('opens cited evidence on a click and on Enter over the selected citation', async () => {
    const { page } = await open();
    await page.locator('.composer-cite[data-drift="high"]').click();
    await page.evaluate(() => {
      const editor = window.composerEditor!;
      let at = -1;
      editor.state.doc.descendants((node, pos) => {
        if (node.type.name === 'evidenceCite') at = pos;
      });
      editor.chain().focus().setNodeSelection(at).run();
    });
    await page.keyboard.press('Enter');
    await expect.poll(() => page.evaluate(() => window.composerOpened)).toEqual(['evidence:ev-deleted', 'evidence:ev-deleted']);
    // Enter opened the citation; it did not split the paragraph.
    await blockText(page, 'b-cites', 'The dispatch log shows the delay and the record  agrees; see .');
  });

  it('sets the signature block\'s lines for this document', async () => {
    const { page } = await open();
    const block = page.locator('.composer-signature').first();
    await expect.poll(() => block.textContent()).toContain('Bar No. 41872');
    await block.locator('button:has-text("Signature block")').click();
    const dialog = page.locator('[role="dialog"]');
    await dialog.waitFor();
    await expect.poll(() => dialog.locator('h2').textContent()).toBe('Signature block');
    await dialog.locator('select').selectOption({ label: 'Irene Castellano Ruiz' });
    const bar = dialog.locator('.composer-override-field:has(label:text-is("Bar number")) input');
    await expect.poll(() => bar.getAttribute('placeholder')).toBe('Not recorded');
    await bar.fill('55001');
    await dialog.locator('text=Include a “Dated” line').click();
    await dialog.locator('button:has-text("Apply to this document")').click();
    await dialog.waitFor({ state: 'detached' });
    const text = await block.textContent();
    expect(text).toContain('s/ Irene Castellano Ruiz');
    expect(text).toContain('Bar No. 55001');
    expect(text).not.toContain('Dated:');
  });
});

describe('the composer editor in each theme', () => {
  it.each(['light', 'dark', 'system'])('draws in the %s theme at a small window', async (theme) => {
    const { page, errors } = await open(`?theme=${theme}&track`);
    await page.setViewportSize({ width: 800, height: 600 });
    await caretIn(page, 'b-type');
    await page.keyboard.type(' New');
    await page.keyboard.press('Control+f');
    await page.locator('input[aria-label="Find"]').fill('alpha');
    await page.screenshot({ path: `${process.env.QV_SHOTS ?? '/tmp'}/composer-editor-${theme}.png` });
    // Every toolbar control stays on screen when the window is small.
    const outside = await page.locator('[role="toolbar"] button, [role="toolbar"] select').evaluateAll((controls) =>
      controls.filter((control) => control.getBoundingClientRect().right > window.innerWidth).length);
    expect(outside).toBe(0);
    expect(errors).toEqual([]);
  });
});
