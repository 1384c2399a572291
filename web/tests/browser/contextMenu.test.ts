import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, openPage, type Browser } from './browser';

const base = inject('baseUrl');

describe('the browser’s context menu', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('opens only in fields and selectable text', async () => {
    const { page } = await openPage(browser.context, base);
    await page.evaluate(() => {
      const add = (html: { tag: string; id: string; className?: string; parent?: string }) => {
        const element = document.createElement(html.tag);
        element.id = html.id;
        element.textContent = html.tag === 'input' ? '' : html.id;
        if (html.className) element.className = html.className;
        (html.parent ? document.getElementById(html.parent)! : document.body).append(element);
      };
      add({ tag: 'input', id: 'field' });
      add({ tag: 'textarea', id: 'notes' });
      add({ tag: 'div', id: 'quote', className: 'selectable' });
      add({ tag: 'span', id: 'inside-quote', parent: 'quote' });
      add({ tag: 'div', id: 'row', className: 'row' });
      add({ tag: 'span', id: 'inside-row', parent: 'row' });
      const seen: Record<string, boolean> = {};
      (window as unknown as { seen: typeof seen }).seen = seen;
      window.addEventListener('contextmenu', (event) => {
        seen[(event.target as Element).id] = !event.defaultPrevented;
      });
    });
    for (const id of ['field', 'notes', 'inside-quote', 'row', 'inside-row']) {
      await page.click('#' + id, { button: 'right' });
      await page.keyboard.press('Escape');
    }
    const seen = await page.evaluate(() => (window as unknown as { seen: Record<string, boolean> }).seen);
    expect(seen).toEqual({ field: true, notes: true, 'inside-quote': true, row: false, 'inside-row': false });
  });
});
