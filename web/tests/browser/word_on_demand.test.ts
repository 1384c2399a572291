// The Word writer comes with the first Word file, not with the window: a report window runs
// without it until "Word" is pressed, then fetches it and saves a file that python-docx
// (Debian's python3-docx) reads.
import { execFileSync } from 'node:child_process';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it, inject } from 'vitest';

import { launch, type Browser } from './browser';

const base = inject('baseUrl');
const MATTER = 'sample-harlow-v-brightline';
/** Texts only the Word writer's code holds: its page-size and repeated-header elements. */
const WRITER_MARKS = ['w:pgSz', 'w:tblHeader'];

/** Every script the page fetches, each with whether it holds the writer. */
function watchScripts(page: Page): Array<Promise<boolean>> {
  const scripts: Array<Promise<boolean>> = [];
  page.on('response', (response) => {
    if (response.request().resourceType() !== 'script') return;
    scripts.push(response.text().then((code) => WRITER_MARKS.every((mark) => code.includes(mark))));
  });
  return scripts;
}

const writerFetched = async (scripts: Array<Promise<boolean>>) => (await Promise.all(scripts)).some(Boolean);

function docxParagraphs(path: string): string[] {
  const script = 'import sys, json, docx\nprint(json.dumps([p.text for p in docx.Document(sys.argv[1]).paragraphs]))';
  return JSON.parse(execFileSync('/usr/bin/python3', ['-c', script, path]).toString()) as string[];
}

describe('the Word writer in a browser', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launch();
  });
  afterAll(() => browser.close());

  it('is fetched with the first Word file and not before', async () => {
    const page = await browser.context.newPage();
    const errors: string[] = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const scripts = watchScripts(page);
    await page.goto(`${base}index.html?view=item&matter=${MATTER}&kind=report&id=witness-directory`);
    await page.waitForSelector('.rp-pages .rp-page');
    expect(scripts.length).toBeGreaterThan(0);
    expect(await writerFetched(scripts)).toBe(false);

    const [file] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Word', exact: true }).click()]);
    expect(file.suggestedFilename()).toBe('harlow-foods-v.-brightline-logistics-witness-directory.docx');
    await expect.poll(() => writerFetched(scripts)).toBe(true);
    expect(docxParagraphs((await file.path())!)).toContain('Witness directory');
    expect(errors).toEqual([]);
    await page.close();
  });
});
