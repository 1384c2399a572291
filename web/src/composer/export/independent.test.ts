// The Word files checked by programs other than ours: python-docx and the package's XML read by
// Python, LibreOffice converting them to PDF (read back with pdfinfo and pdftotext), and
// LibreOffice accepting and rejecting every tracked change through its UNO interface.
import { execFile, spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { resolveChanges } from '../content/changes';
import type { ComposerDoc } from '../content/document';
import { composerToDocx } from './composerToDocx';
import { FORMATS, brief, everything, optionsFor, pleading } from './fixtures';
import type { DocxOptions } from './options';

const run = promisify(execFile);
const PYTHON = '/usr/bin/python3';
const CHECKS = join(import.meta.dirname, 'checks');
// LibreOffice's first start on a loaded two-core machine can take a while; every wait ends.
const OFFICE_DEADLINE_S = 150;
const SETUP_MS = (OFFICE_DEADLINE_S + 30) * 1000;

interface ReadDocx {
  unreadableParts: string[];
  paragraphs: { text: string; style: string | null }[];
  styles: string[];
  sections: {
    width: number; height: number; top: number; bottom: number; left: number; right: number;
    pageNumberFormat: string | null; pageNumberStart: string | null; lineNumbers: Record<string, string> | null;
  }[];
  footnotes: string[];
  insertions: { author: string; date: string; text: string }[];
  deletions: { author: string; date: string; text: string }[];
  paragraphMarks: { kind: string; author: string }[];
  core: { title: string; creator: string };
}

interface Resolved {
  asIs: string[];
  accept: string[];
  reject: string[];
}

const FIXTURES: Record<string, [ComposerDoc, DocxOptions]> = {
  brief: [brief(), optionsFor()],
  pleading: [pleading(), optionsFor(FORMATS.pleading)],
  changes: [everything(), optionsFor(FORMATS.stacked)],
  lines: [pleading(), optionsFor(FORMATS.lineNumbers)],
  accepted: [resolveChanges(everything(), 'accept'), optionsFor(FORMATS.stacked)],
  rejected: [resolveChanges(everything(), 'reject'), optionsFor(FORMATS.stacked)],
};

let dir = '';
const file = (name: string) => join(dir, `${name}.docx`);
let read: Record<string, ReadDocx> = {};
const pages: Record<string, { info: string; pages: string[] }> = {};
let resolved: Record<string, Resolved> = {};

/**
 * Runs LibreOffice (or anything that starts helpers of its own) in a process group of its own,
 * so that at the deadline the whole group is stopped, not only the first process.
 */
function runGroup(command: string, args: string[], seconds: number): Promise<string> {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { detached: true, stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    let err = '';
    child.stdout.on('data', (chunk: Buffer) => (out += chunk.toString()));
    child.stderr.on('data', (chunk: Buffer) => (err += chunk.toString()));
    const timer = setTimeout(() => {
      try {
        process.kill(-child.pid!, 'SIGKILL');
      } catch {
        // already gone
      }
    }, seconds * 1000);
    child.on('error', reject);
    child.on('close', (code, signal) => {
      clearTimeout(timer);
      if (code === 0) resolve(out);
      else reject(new Error(`${command} ended with ${code ?? signal}: ${err}`));
    });
  });
}

async function convertToPdf(names: string[]): Promise<void> {
  await runGroup(
    'soffice',
    [`-env:UserInstallation=file://${join(dir, 'profile-pdf')}`, '--headless', '--norestore', '--convert-to', 'pdf', '--outdir', join(dir, 'pdf'), ...names.map(file)],
    OFFICE_DEADLINE_S,
  );
  for (const name of names) {
    const pdf = join(dir, 'pdf', `${name}.pdf`);
    const info = (await run('pdfinfo', [pdf], { timeout: 30_000 })).stdout;
    const text = (await run('pdftotext', ['-layout', pdf, '-'], { timeout: 30_000 })).stdout;
    pages[name] = { info, pages: text.split('\f').slice(0, -1) };
  }
}

beforeAll(async () => {
  dir = mkdtempSync(join(tmpdir(), 'qv-docx-'));
  for (const [name, [value, options]] of Object.entries(FIXTURES)) writeFileSync(file(name), await composerToDocx(value, options));
  const names = Object.keys(FIXTURES);
  const [docx, , changes] = await Promise.all([
    run(PYTHON, [join(CHECKS, 'read_docx.py'), ...names.map(file)], { timeout: 60_000, maxBuffer: 16 << 20 }),
    convertToPdf(['brief', 'pleading', 'changes', 'lines']),
    runGroup(PYTHON, [join(CHECKS, 'lo_changes.py'), join(dir, 'profile-uno'), String(OFFICE_DEADLINE_S), file('changes'), file('accepted'), file('rejected')], OFFICE_DEADLINE_S + 10),
  ]);
  const byName = <T>(json: Record<string, T>) => Object.fromEntries(names.filter((n) => file(n) in json).map((n) => [n, json[file(n)]!]));
  read = byName(JSON.parse(docx.stdout) as Record<string, ReadDocx>);
  resolved = byName(JSON.parse(changes) as Record<string, Resolved>);
}, SETUP_MS);

afterAll(() => {
  if (dir) rmSync(dir, { recursive: true, force: true });
});

const footerLine = (page: string) => page.trim().split('\n').at(-1)!.trim();
// The file holds each number as fixed text, so numbers after a removed paragraph differ.
const withoutNumbers = (lines: string[]) => lines.map((line) => line.replace(/^\d+\.\t/, ''));

describe('python-docx and the package’s XML', () => {
  it('read every part of every file as XML', () => {
    for (const name of Object.keys(FIXTURES)) expect(read[name]!.unreadableParts, name).toEqual([]);
  });

  it('find the paragraphs, heading styles, footnotes and properties', () => {
    const { paragraphs, styles, footnotes, core } = read.brief!;
    expect(paragraphs.find((p) => p.text === 'INTRODUCTION')?.style).toBe('Heading 1');
    expect(paragraphs.find((p) => p.text === 'A. The claim fails')?.style).toBe('Heading 3');
    expect(paragraphs.map((p) => p.text)).toContain('2.\tIt said so itself.');
    expect(styles).toEqual(expect.arrayContaining(['Normal', 'Heading 1', 'Heading 2', 'Heading 3']));
    expect(footnotes).toEqual(['Ex. A (Carriage contract), at 2.']);
    expect(core).toEqual({ title: 'Motion to dismiss', creator: 'Quorvane' });
  });

  it('find the sections: Roman front matter, decimal body from 1, pleading paper’s margin and line numbers', () => {
    expect(read.brief!.sections.map((s) => [s.pageNumberFormat, s.pageNumberStart])).toEqual([['lowerRoman', '1'], ['decimal', '1']]);
    expect(read.changes!.sections.map((s) => [s.pageNumberFormat, s.pageNumberStart])).toEqual([['decimal', null]]);
    const [paper] = read.pleading!.sections;
    expect(paper).toMatchObject({ width: 12240, height: 15840, top: 1440, bottom: 1440, left: 1440, right: 720 });
    expect(paper!.lineNumbers).toEqual({ countBy: '1', restart: 'newPage', distance: '432' });
    expect(read.lines!.sections[0]!.lineNumbers).toEqual({ countBy: '1', restart: 'newPage', distance: '432' });
    expect(read.brief!.sections[0]!.lineNumbers).toBeNull();
  });

  it('find the insertions and deletions with their authors and dates', () => {
    const { insertions, deletions, paragraphMarks } = read.changes!;
    expect(insertions).toEqual(expect.arrayContaining([
      { author: 'Dana Whitlock', date: '2026-01-05T10:00:00Z', text: 'inserted words' },
      { author: 'Morgan Lee', date: '2026-02-01T09:30:00Z', text: 'Drafted by the assistant.' },
    ]));
    expect(deletions.map((d) => [d.author, d.text])).toEqual(expect.arrayContaining([
      ['Sam Ortiz', 'deleted words'],
      ['Sam Ortiz', 'Bell Atlantic Corp. v. Twombly'],
    ]));
    expect(paragraphMarks).toEqual([
      { kind: 'ins', author: 'Dana Whitlock' },
      { kind: 'del', author: 'Sam Ortiz' },
      { kind: 'ins', author: 'Morgan Lee' },
    ]);
    expect(read.accepted!.insertions).toEqual([]);
  });
});

describe('LibreOffice', () => {
  it('lays the brief out on letter paper, pages i, ii, then 1, 2', () => {
    const { info, pages: brief } = pages.brief!;
    expect(info).toMatch(/Page size:\s+612 x 792 pts/);
    expect(info).toMatch(/Pages:\s+4\n/);
    expect(brief.map(footerLine)).toEqual(['i', 'ii', '1', '2']);
    expect(brief[0]).toContain('TABLE OF CONTENTS');
    expect(brief[1]).toContain('TABLE OF AUTHORITIES');
    expect(brief[2]).toMatch(/1\.\s+The carrier delivered late\./);
    expect(brief[2]).toContain('Ex. A (Carriage contract), at 2.');
  });

  it('numbers the pleading’s lines down the margin, from 1 on every page', () => {
    const { info, pages: paper } = pages.pleading!;
    expect(info).toMatch(/Page size:\s+612 x 792 pts/);
    for (const page of paper) {
      const numbers = [...page.matchAll(/^\s{0,4}(\d{1,2})(?:\s|$)/gm)].map((m) => Number(m[1]));
      expect(numbers[0]).toBe(1);
      expect(numbers).toEqual(numbers.map((_, i) => i + 1));
      // 480-twip lines in nine inches: 27 of them.
      expect(numbers.length).toBeLessThanOrEqual(27);
    }
    expect(paper.map(footerLine)).toEqual(paper.map((_, i) => String(i + 1)));
    expect(paper.join('')).toContain('Allegation 12: the carrier');
  });

  it('numbers the lines of a format that asks for them', () => {
    const page = pages.lines!.pages.at(-1)!;
    expect(page).toMatch(/^\s{0,4}1\s{2,}\S/m);
  });

  it('shows restricted evidence only as "[restricted source]"', () => {
    const text = pages.changes!.pages.join('\n');
    expect(text).toContain('[restricted source]');
    expect(text).not.toContain('HAR000120');
  });

  it.each(['accept', 'reject'] as const)('%s all changes gives the paragraphs of resolving them on screen', (how) => {
    const expected = resolved[how === 'accept' ? 'accepted' : 'rejected']!.asIs;
    expect(withoutNumbers(resolved.changes![how])).toEqual(withoutNumbers(expected));
  });

  it('keeps the changes when neither is chosen', () => {
    const asIs = resolved.changes!.asIs;
    expect(asIs).toContain('A whole paragraph struck by the partner.');
    expect(asIs).toContain('2.\tA whole numbered paragraph the associate added.');
    expect(resolved.changes!.reject).not.toContain('2.\tA whole numbered paragraph the associate added.');
  });
});
