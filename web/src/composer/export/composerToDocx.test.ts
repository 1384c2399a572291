// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import type { ComposerDoc } from '../content/document';
import { FALLBACK_FORMAT, type CourtFormat } from '../formats/courtFormat';
import { doc, head, ins, numberedPara, para, text, node } from '../testing/nodes';
import { composerToDocx } from './composerToDocx';
import {
  CONTRACT, FORMATS, LOG, RULE_12, TWOMBLY, authority, brief, everything, evidence, footnote, marked, optionsFor, pleading,
} from './fixtures';
import type { DocxOptions } from './options';
import { all, openPackage, paragraphText, wAttr, type WordPackage } from './testPackage';

async function write(value: ComposerDoc, options: DocxOptions = optionsFor()): Promise<WordPackage> {
  return openPackage(await composerToDocx(value, options));
}

const body = (pkg: WordPackage) => pkg.xml('word/document.xml');
const paragraphs = (pkg: WordPackage) => all(body(pkg), 'p');
const texts = (pkg: WordPackage) => paragraphs(pkg).map(paragraphText);
const paragraphWith = (pkg: WordPackage, needle: string) => {
  const found = paragraphs(pkg).find((p) => paragraphText(p).includes(needle));
  if (!found) throw new Error(`no paragraph with ${needle}`);
  return found;
};
const sections = (pkg: WordPackage) => all(body(pkg), 'sectPr');

describe('the Word file', () => {
  it('is a package of well-formed parts with the document’s properties, font and footnote size', async () => {
    const pkg = await write(brief(), optionsFor(FORMATS.lineNumbers, { title: 'Brief & reply' }));
    for (const name of pkg.names.filter((n) => /\.(xml|rels)$/.test(n))) expect(() => pkg.xml(name)).not.toThrow();
    const core = pkg.text('docProps/core.xml');
    expect(core).toContain('<dc:creator>Quorvane</dc:creator>');
    expect(core).toContain('<dc:title>Brief &amp; reply</dc:title>');
    const defaults = all(pkg.xml('word/styles.xml'), 'rPrDefault')[0]!;
    expect(wAttr(all(defaults, 'rFonts')[0], 'ascii')).toBe('Times New Roman');
    expect(wAttr(all(defaults, 'sz')[0], 'val')).toBe('28');
    const note = all(pkg.xml('word/footnotes.xml'), 'footnote').find((f) => wAttr(f, 'id') === '1')!;
    expect(all(note, 'p')).toHaveLength(1);
    expect(wAttr(all(note, 'sz')[0], 'val')).toBe('28');
  });

  it('without tables of contents or authorities has one decimal section and no bookmarks', async () => {
    const pkg = await write(pleading());
    expect(sections(pkg)).toHaveLength(1);
    expect(wAttr(all(sections(pkg)[0]!, 'pgNumType')[0], 'fmt')).toBe('decimal');
    expect(wAttr(all(sections(pkg)[0]!, 'pgNumType')[0], 'start')).toBeNull();
    expect(all(body(pkg), 'bookmarkStart')).toHaveLength(0);
    expect(pkg.text('word/settings.xml')).toContain('<w:updateFields/>');
  });

  it('numbers front matter i, ii… and the body from 1; only the later table starts a new page', async () => {
    const pkg = await write(brief());
    const [front, rest] = sections(pkg);
    expect([wAttr(all(front!, 'pgNumType')[0], 'fmt'), wAttr(all(front!, 'pgNumType')[0], 'start')]).toEqual(['lowerRoman', '1']);
    expect([wAttr(all(rest!, 'pgNumType')[0], 'fmt'), wAttr(all(rest!, 'pgNumType')[0], 'start')]).toEqual(['decimal', '1']);
    // The front matter's section ends with its last paragraph, the authorities.
    expect(paragraphText(front!.parentElement!.parentElement!)).toContain('Fed. R. Civ. P. 12(b)(6)');
    expect(all(paragraphWith(pkg, 'TABLE OF CONTENTS'), 'pageBreakBefore')).toHaveLength(0);
    expect(all(paragraphWith(pkg, 'TABLE OF AUTHORITIES'), 'pageBreakBefore')).toHaveLength(1);
  });

  it('points each table entry at its heading or citations through bookmarks and page fields', async () => {
    const pkg = await write(brief());
    const names = all(body(pkg), 'bookmarkStart').map((b) => wAttr(b, 'name'));
    expect(names).toEqual(['hbh100000000000', 'ac1', 'hbh200000000000', 'ac2', 'ac3', 'hbh300000000000']);
    expect(paragraphText(paragraphWith(pkg, 'INTRODUCTION\t'))).toBe('INTRODUCTION\tPAGEREF hbh100000000000');
    expect(paragraphText(paragraphWith(pkg, 'Bell Atlantic Corp. v. Twombly, 550 U.S. 544 (2007)\t'))).toBe(
      'Bell Atlantic Corp. v. Twombly, 550 U.S. 544 (2007)\tPAGEREF ac1, PAGEREF ac2',
    );
    const entry = paragraphWith(pkg, 'A. The claim fails\t');
    expect(wAttr(all(entry, 'ind')[0], 'left')).toBe('720');
    expect(wAttr(all(entry, 'ind')[0], 'right')).toBe('720');
    expect([wAttr(all(entry, 'tab')[0], 'val'), wAttr(all(entry, 'tab')[0], 'pos'), wAttr(all(entry, 'tab')[0], 'leader')]).toEqual(['right', '9360', 'dot']);
    // The case name is set in italics, the rest of the label plain.
    const runs = all(paragraphWith(pkg, 'Bell Atlantic Corp. v. Twombly, 550 U.S. 544 (2007)\t'), 'r');
    expect(runs.filter((r) => all(r, 'i').length > 0).map((r) => r.textContent)).toEqual(['Bell Atlantic Corp. v. Twombly']);
  });

  it('writes probe markers around the fields, or known pages without fields', async () => {
    const probe = await write(brief(), optionsFor(FALLBACK_FORMAT, { pages: { kind: 'probe' } }));
    expect(paragraphText(paragraphWith(probe, 'INTRODUCTION\t'))).toBe('INTRODUCTION\t@@T0@@PAGEREF hbh100000000000@@');
    expect(paragraphText(paragraphWith(probe, 'Rule'))).toBe('Rules');
    expect(paragraphText(paragraphWith(probe, 'Fed. R. Civ. P. 12(b)(6)\t'))).toBe('Fed. R. Civ. P. 12(b)(6)\t@@T4@@PAGEREF ac3@@');
    expect(probe.text('word/settings.xml')).toContain('<w:updateFields/>');

    const known = await write(brief(), optionsFor(FALLBACK_FORMAT, {
      pages: { kind: 'known', toc: { bh100000000000: '1', bh200000000000: '2' }, toa: { twombly: [2, 1, 2], rule12: [1, 2, 3, 4, 5] } },
    }));
    expect(paragraphText(paragraphWith(known, 'ARGUMENT\t'))).toBe('ARGUMENT\t2');
    expect(paragraphText(paragraphWith(known, 'A. The claim fails\t'))).toBe('A. The claim fails\t');
    expect(paragraphText(paragraphWith(known, '(2007)\t'))).toBe('Bell Atlantic Corp. v. Twombly, 550 U.S. 544 (2007)\t1, 2');
    expect(paragraphText(paragraphWith(known, 'Fed. R. Civ. P. 12(b)(6)\t'))).toBe('Fed. R. Civ. P. 12(b)(6)\tpassim');
    expect(all(body(known), 'instrText')).toHaveLength(0);
    expect(known.text('word/settings.xml')).not.toContain('updateFields');
  });

  it.each<[string, CourtFormat, string]>([
    ['28-line pleading paper on letter paper with 1-inch margins', FORMATS.pleading, '1440'],
    ['28-line pleading paper on legal paper', { ...FORMATS.pleading, page: { widthIn: 8.5, heightIn: 14 } }, '5280'],
    ['no pleading paper', FORMATS.federal, '1440'],
  ])('keeps the bottom margin for %s', async (_, format, bottom) => {
    const pkg = await write(pleading(), optionsFor(format));
    expect(wAttr(all(sections(pkg)[0]!, 'pgMar')[0], 'bottom')).toBe(bottom);
  });

  it('lays pleading paper on exact 480-twip lines with line numbers restarting each page', async () => {
    const pkg = await write(pleading(), optionsFor(FORMATS.pleading));
    const numbered = paragraphWith(pkg, 'Allegation 1:');
    expect([wAttr(all(numbered, 'spacing')[0], 'line'), wAttr(all(numbered, 'spacing')[0], 'lineRule')]).toEqual(['480', 'exact']);
    const lines = all(sections(pkg)[0]!, 'lnNumType')[0];
    expect([wAttr(lines, 'countBy'), wAttr(lines, 'restart'), wAttr(lines, 'distance')]).toEqual(['1', 'newPage', '432']);
    expect(wAttr(all(sections(pkg)[0]!, 'pgSz')[0], 'w')).toBe('12240');
    // The footer's page number stays out of the count.
    expect(all(pkg.xml('word/footer1.xml'), 'suppressLineNumbers')).toHaveLength(1);
    expect(texts(pkg)).toContain('Dana Whitlock');
  });

  it.each<[string, string, string | null]>([
    ['bottom-center', 'center', 'PAGE'],
    ['bottom-right', 'right', 'PAGE'],
    ['none', '', null],
  ])('puts page numbers %s', async (pageNumbers, alignment, field) => {
    const pkg = await write(pleading(), optionsFor({ ...FALLBACK_FORMAT, pageNumbers }));
    const footer = pkg.names.find((name) => name.startsWith('word/footer'));
    if (field === null) {
      expect(footer).toBeUndefined();
      return;
    }
    const part = pkg.xml(footer!);
    expect(wAttr(all(part, 'jc')[0], 'val')).toBe(alignment);
    expect(all(part, 'instrText')[0]!.textContent).toContain(field);
  });

  it('numbers paragraphs through the document with "<n>." and a tab on a half-inch first line', async () => {
    const pkg = await write(brief());
    const second = paragraphWith(pkg, 'It said so itself.');
    expect(paragraphText(second)).toBe('2.\tIt said so itself.');
    expect([wAttr(all(second, 'ind')[0], 'left'), wAttr(all(second, 'ind')[0], 'firstLine')]).toEqual(['0', '720']);
    expect(wAttr(all(second, 'tab')[0], 'pos')).toBe('1440');
    expect([wAttr(all(second, 'spacing')[0], 'line'), wAttr(all(second, 'spacing')[0], 'after')]).toEqual(['480', '0']);
  });

  it('writes an exhibit footnote from the rules whatever it stored', async () => {
    const pkg = await write(brief());
    expect(all(pkg.xml('word/footnotes.xml'), 'footnote').map((f) => f.textContent)).toContain('Ex. A (Carriage contract), at 2.');
    expect(pkg.text('word/footnotes.xml')).not.toContain('stale text');
  });

  it('writes citation forms: full, then short after another authority, signals in italics', async () => {
    const pkg = await write(brief());
    expect(paragraphText(paragraphWith(pkg, 'The carrier delivered late.'))).toBe('1.\tThe carrier delivered late. Bell Atlantic Corp. v. Twombly, 550 U.S. 544, 555 (2007).');
    const argument = paragraphWith(pkg, 'Twombly, 550 U.S. at 570');
    expect(paragraphText(argument)).toBe('Twombly, 550 U.S. at 570 See Fed. R. Civ. P. 12(b)(6)');
    expect(all(argument, 'r').filter((r) => all(r, 'i').length > 0).map((r) => r.textContent)).toEqual(['Twombly', 'See']);
  });

  it('writes tracked changes as revisions by their authors, AI text under its recorded author', async () => {
    const pkg = await write(everything(), optionsFor(FORMATS.stacked));
    const revisions = [...all(body(pkg), 'ins'), ...all(body(pkg), 'del')].filter((r) => r.parentElement?.localName !== 'rPr');
    const by = (needle: string) => revisions.find((r) => r.textContent === needle);
    expect([wAttr(by('inserted words'), 'author'), wAttr(by('inserted words'), 'date')]).toEqual(['Dana Whitlock', '2026-01-05T10:00:00Z']);
    expect(by('deleted words')?.localName).toBe('del');
    expect(wAttr(by('Drafted by the assistant.'), 'author')).toBe('Morgan Lee');
    const ids = [...all(body(pkg), 'ins'), ...all(body(pkg), 'del')].map((r) => Number(wAttr(r, 'id')));
    expect(new Set(ids).size).toBe(ids.length);
    expect(Math.min(...ids)).toBe(1);
  });

  it('names "Quorvane" and the export’s time when a change records neither', async () => {
    const bare = { type: 'insertion', attrs: {} };
    const pkg = await write(doc(para('b1', text('kept '), marked(text('added'), bare))));
    const revision = all(body(pkg), 'ins')[0]!;
    expect([wAttr(revision, 'author'), wAttr(revision, 'date')]).toEqual(['Quorvane', '2026-03-01T12:00:00Z']);
  });

  it('keeps a deleted citation in the file inside a deletion', async () => {
    const pkg = await write(everything(), optionsFor(FORMATS.stacked));
    const deleted = all(paragraphWith(pkg, 'Deleted citation:'), 'del').map((d) => d.textContent).join('');
    expect(deleted).toBe('Bell Atlantic Corp. v. Twombly, 550 U.S. 544 (2007)');
  });

  it('puts a whole inserted or deleted paragraph’s mark and number inside its revision', async () => {
    const pkg = await write(everything(), optionsFor(FORMATS.stacked));
    const added = paragraphWith(pkg, 'A whole numbered paragraph');
    const mark = all(all(added, 'pPr')[0]!, 'ins')[0];
    expect(wAttr(mark, 'author')).toBe('Dana Whitlock');
    expect(all(added, 'ins').filter((r) => r.parentElement?.localName === 'p').map((r) => paragraphText(r))).toEqual([
      '2.\t', 'A whole numbered paragraph the associate added.',
    ]);
    const struck = paragraphWith(pkg, 'A whole paragraph struck');
    expect(wAttr(all(all(struck, 'pPr')[0]!, 'del')[0], 'author')).toBe('Sam Ortiz');
    // A paragraph only partly changed keeps its mark.
    expect(all(all(paragraphWith(pkg, 'Kept paragraph'), 'pPr')[0]!, 'ins')).toHaveLength(0);
  });

  it('writes restricted evidence as "[restricted source]" and nothing of its snapshot', async () => {
    const pkg = await write(everything(), optionsFor(FORMATS.stacked));
    expect(paragraphText(paragraphWith(pkg, 'Restricted:'))).toBe('Restricted: [restricted source] and exhibit (Ex. A at 3)');
    const notes = all(pkg.xml('word/footnotes.xml'), 'footnote').map((f) => f.textContent);
    expect(notes).toContain('[restricted source]');
    const everythingWritten = pkg.names.map((name) => pkg.text(name)).join('\n');
    for (const secret of ['HAR000120', 'Dispatch log', 'Secret memo', 'HAR-0031']) expect(everythingWritten).not.toContain(secret);
  });

  it('makes links only of web and mail addresses', async () => {
    const pkg = await write(everything(), optionsFor(FORMATS.stacked));
    const links = all(body(pkg), 'hyperlink').map((link) => link.textContent);
    expect(links).toEqual(['web', 'mail']);
    const rels = pkg.text('word/_rels/document.xml.rels');
    expect(rels).toContain('Target="https://example.com/a?b=1&amp;c=2"');
    expect(rels).toContain('Target="mailto:dana@castellano.example"');
    expect(rels).not.toContain('javascript');
    expect(texts(pkg)).toContain('web script mail');
  });

  it('gives bookmarks Word’s kind of name, unique in the file, and the fields the same names', async () => {
    const long = 'x'.repeat(60);
    const value = doc(
      node('tableOfContents', { blockId: 't' }),
      head(`9-${long}`, 1, 'First'),
      head(`9_${long}`, 1, 'Second'),
      head('dup', 1, 'Third'),
      head('dup', 1, 'Fourth'),
      para('p', authority('c-1', 'twombly', TWOMBLY), authority('c-1', 'twombly', TWOMBLY), authority('ü.2', 'rule12', RULE_12)),
    );
    const pkg = await write(value);
    const names = all(body(pkg), 'bookmarkStart').map((b) => wAttr(b, 'name')!);
    for (const name of names) expect(name).toMatch(/^[A-Za-z][A-Za-z0-9_]{0,39}$/);
    expect(new Set(names.map((n) => n.toLowerCase())).size).toBe(names.length);
    const fields = all(body(pkg), 'instrText').map((f) => f.textContent!.replace('PAGEREF ', '').trim());
    for (const field of fields) expect(names).toContain(field);
  });

  it('leaves out characters XML cannot carry', async () => {
    const pkg = await write(everything(), optionsFor(FORMATS.stacked));
    expect(texts(pkg)).toContain('Pasted text with controls kept clean.Second line.');
    const xml = pkg.text('word/document.xml');
    // eslint-disable-next-line no-control-regex -- the control characters are what it looks for
    expect(xml).not.toMatch(/[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]/);
    expect(xml).not.toMatch(/\uFFFD/);
    const title = await write(doc(para('b', text('x'))), optionsFor(FALLBACK_FORMAT, { title: 'Bad\u0002 title\uDC00' }));
    expect(title.text('docProps/core.xml')).toContain('<dc:title>Bad title</dc:title>');
  });

  it('sets a boxed caption in a borderless fixed table as wide as the text', async () => {
    const pkg = await write(pleading());
    const table = all(body(pkg), 'tbl')[0]!;
    expect(all(table, 'gridCol').map((c) => wAttr(c, 'w'))).toEqual(['5148', '360', '3852']);
    expect(wAttr(all(table, 'tblLayout')[0], 'type')).toBe('fixed');
    const [parties, parens, right] = all(table, 'tc');
    expect(all(parties!, 'p').map(paragraphText)).toEqual([
      'Harlow Logistics, LLC,', '', '          Plaintiff,', '', 'v.', '', 'Brightline Freight, Inc.,', 'Carver Transport Co.,', '', '          Defendants.',
    ]);
    expect(all(parens!, 'p').map(paragraphText)).toEqual(Array(10).fill(')'));
    expect(all(right!, 'p').map(paragraphText)).toEqual(['Case No. 1:25-cv-01234', '', 'Judge Regina M. Rodriguez', '', 'JURY TRIAL DEMANDED']);
    expect(texts(pkg).slice(0, 3)).toEqual(['IN THE UNITED STATES DISTRICT COURT', 'FOR THE DISTRICT OF COLORADO', 'DENVER DIVISION']);
  });

  it('sets a stacked caption with its rule, the filer block, and "IN THE [COURT]" for an empty court', async () => {
    const format = { ...FORMATS.stacked, filerBlock: true };
    const options = optionsFor(format, { caseData: { ...optionsFor().caseData, court: null, attorneys: [], firm: { name: null, address: [], phone: null }, representing: null } });
    const pkg = await write(doc(node('caption', { blockId: 'c', overrides: { judge: 'Ann Ray' } })), options);
    const all_ = texts(pkg);
    expect(all_.slice(0, 3)).toEqual(['[Attorney name, bar number, address, telephone, email, and party]', '', 'IN THE [COURT]']);
    expect(all_).toContain('Judge Ann Ray');
    const rule = paragraphs(pkg).find((p) => all(p, 'pBdr').length > 0)!;
    const bottom = all(rule, 'bottom')[0];
    expect([wAttr(bottom, 'val'), wAttr(bottom, 'sz'), wAttr(bottom, 'space')]).toEqual(['single', '6', '1']);
    expect([wAttr(all(rule, 'spacing')[0], 'before'), wAttr(all(rule, 'spacing')[0], 'after')]).toEqual(['120', '240']);
    expect(all_).toContain('MOTION TO DISMISS');
  });

  it('writes the signature block four inches in, full and short', async () => {
    const pkg = await write(doc(
      node('signatureBlock', { blockId: 's', signerId: null, overrides: {}, variant: 'full', dated: false }),
      node('signatureBlock', { blockId: 't', signerId: null, overrides: { name: '' }, variant: 'short', dated: true }),
    ));
    expect(texts(pkg)).toEqual([
      '', 'Respectfully submitted,', '', 's/ Dana Whitlock', 'Dana Whitlock', 'Bar No. 48213', 'Castellano & Bell LLP', '1700 Lincoln Street',
      'Denver, CO 80203', 'Telephone: 303-555-0142', 'Email: dana@castellano.example', '', 'Attorneys for Plaintiff Harlow Logistics, LLC', '',
      '', 's/ [Attorney]', '',
    ]);
    expect(wAttr(all(paragraphWith(pkg, 'Respectfully'), 'ind')[0], 'left')).toBe('4320');
  });

  it('writes lists item by item, a nested list one level deeper, and quotes indented and single-spaced', async () => {
    const pkg = await write(everything(), optionsFor(FORMATS.stacked));
    const nested = paragraphWith(pkg, 'Nested point');
    expect([wAttr(all(nested, 'ind')[0], 'left'), wAttr(all(nested, 'ind')[0], 'hanging')]).toEqual(['1440', '360']);
    expect(paragraphText(paragraphWith(pkg, 'Step two'))).toBe('2.\tStep two');
    const quote = paragraphWith(pkg, 'Quoted words');
    expect([wAttr(all(quote, 'ind')[0], 'left'), wAttr(all(quote, 'ind')[0], 'right')]).toEqual(['720', '720']);
    expect(wAttr(all(quote, 'spacing')[0], 'line')).toBe('240');
    const header = paragraphWith(pkg, 'Date');
    expect(all(header, 'b').length).toBeGreaterThan(0);
    expect(wAttr(all(all(body(pkg), 'tbl')[0]!, 'tblW')[0], 'type')).toBe('pct');
  });

  it('writes headings bold, kept with the next paragraph, the third level underlined', async () => {
    const pkg = await write(brief());
    const third = paragraphWith(pkg, 'A. The claim fails');
    const heading = paragraphs(pkg).filter((p) => paragraphText(p) === 'A. The claim fails').at(-1)!;
    expect(third).toBeDefined();
    expect(all(heading, 'keepNext')).toHaveLength(1);
    expect(all(heading, 'u')).toHaveLength(1);
    expect(wAttr(all(heading, 'pStyle')[0], 'val')).toBe('Heading3');
    expect([wAttr(all(heading, 'spacing')[0], 'before'), wAttr(all(heading, 'spacing')[0], 'after')]).toEqual(['240', '120']);
  });

  it('writes evidence citations as exhibits, Bates ranges or nothing', async () => {
    const pkg = await write(doc(para('p',
      evidence('a', 'ev-contract', CONTRACT, { pinCite: '4' }), text('|'),
      evidence('b', 'ev-log', LOG, { page: 3 }), text('|'),
      evidence('c', 'ev-none', null), text('|'),
      footnote('f', { text: 'Free text.' }),
      marked(footnote('g', { text: 'Inserted note.' }), ins('u-dana')),
    )));
    expect(paragraphText(paragraphWith(pkg, '|'))).toBe('(Ex. A at 4)|(HAR000122)||');
    const notes = all(pkg.xml('word/footnotes.xml'), 'footnote').filter((f) => Number(wAttr(f, 'id')) > 0);
    expect(notes.map((f) => f.textContent)).toEqual(['Free text.', 'Inserted note.']);
    expect(all(all(body(pkg), 'ins')[0]!, 'footnoteReference').map((r) => wAttr(r, 'id'))).toEqual(['2']);
  });
});

describe('an empty or odd document', () => {
  it('still makes a file', async () => {
    const pkg = await write({ type: 'doc', content: [] });
    expect(sections(pkg)).toHaveLength(1);
    const odd = await write(doc(node('mystery', {}, [text('ignored')]), numberedPara('n', text('One'))));
    expect(texts(odd)).toEqual(['1.\tOne']);
  });
});
