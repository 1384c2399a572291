import { describe, expect, it } from 'vitest';
import { del, doc, head, ins, node, numberedPara, para, text } from '../testing/nodes';
import { authorityLinks, citationSequence, evidenceLinks } from './links';
import { assistantText, draftingPrompts, footnotes, outline, plainText, wordCount } from './text';

const snapshot = { code: 'EV-7', title: 'Haulage agreement', batesBegin: 'HFL-0001', batesEnd: 'HFL-0004', privilege: 'NON_PRIVILEGED', confidentiality: 'PUBLIC', date: null };
const caseSnapshot = { title: 'Bell Atlantic Corp. v. Twombly', shortTitle: null, citations: [], courtId: 'scotus', courtCitation: null, decidedAt: '2007-05-21', dateApproximate: false, docketNumber: null, precedential: true, code: null };

const evidenceCite = (id: string, extra: Record<string, unknown> = {}) =>
  node('evidenceCite', { id, evidenceId: 'ev7', page: null, pinCite: null, quote: null, snapshot, origin: 'HUMAN', ...extra });
const authorityCite = (id: string, authorityId: string, extra: Record<string, unknown> = {}) =>
  node('authorityCite', { id, authorityId, opinionId: null, paragraph: null, pin: null, quote: null, parenthetical: null, signal: null, name: null, form: 'auto', snapshot: caseSnapshot, origin: 'HUMAN', ...extra });
const footnote = (id: string, extra: Record<string, unknown> = {}) =>
  node('footnote', { id, text: '', evidenceId: null, page: null, pinCite: null, quote: null, snapshot: null, origin: null, ...extra });

const cell = (value: string) => node('tableCell', {}, [para(null, text(value))]);
const item = (value: string) => node('listItem', {}, [para(null, text(value))]);

describe('plainText', () => {
  it.each([
    ['a table, row by row and cell by cell', node('table', { blockId: 'bt' }, [node('tableRow', {}, [cell('A1'), cell('B1')]), node('tableRow', {}, [cell('A2'), cell('B2')])]), 'A1\nB1\nA2\nB2'],
    ['a bulleted list', node('bulletList', { blockId: 'bl' }, [item('one'), item('two')]), 'one\ntwo'],
    ['an ordered list', node('orderedList', { blockId: 'ol' }, [item('first'), item('second')]), 'first\nsecond'],
    ['a block quote', node('blockquote', { blockId: 'bq' }, [para(null, text('quoted')), para(null, text('more'))]), 'quoted\nmore'],
    ['a paragraph with marks, a hard break and a footnote', para('p', text('Bold', { type: 'bold' }), text(' line'), node('hardBreak'), text('next'), footnote('f1', { text: 'ignored' })), 'Bold line\nnext'],
    ['citations, which are atoms', para('p', text('See '), evidenceCite('c1'), text('.')), 'See .'],
  ])('reads %s', (_what, value, expected) => {
    expect(plainText(value)).toBe(expected);
  });
});

describe('wordCount', () => {
  it('counts words over every text node, deleted text included', () => {
    const value = doc(
      head('h', 1, 'Two words'),
      para('p', text('  kept text '), text('gone words', del('u1')), text(' added', ins('u2'))),
      node('bulletList', { blockId: 'l' }, [item('list item here')]),
      para('e'),
    );
    expect(wordCount(value)).toBe(10);
    expect(wordCount(doc())).toBe(0);
  });

  it('splits words where a regular expression sees space, and nowhere else', () => {
    const samples = [
      'tab\tnew\nline\r\nfeed\fvertical\vend', 'no\u00a0break', 'em\u2003space thin\u2009space', 'ideographic\u3000space',
      'zero\u200bwidth joins', 'bom\ufeffsplits', 'narrow\u202fno-break', '\u{1F600} emoji\u{1F600}pair', '   ', '',
    ];
    for (const sample of samples) {
      const expected = sample.split(/\s+/).filter((piece) => piece !== '').length;
      expect(wordCount(doc(para('p', text(sample)))), sample).toBe(expected);
    }
  });
});

describe('draftingPrompts', () => {
  const prompt = (length: number) => `[${'x'.repeat(length)}]`;
  it.each([
    ['a prompt of 3 characters', prompt(3), true],
    ['a prompt of 160 characters', prompt(160), true],
    ['a prompt of 161 characters', prompt(161), false],
    ['a prompt of 2 characters', prompt(2), false],
  ])('finds %s: %#', (_what, value, found) => {
    const prompts = draftingPrompts(doc(para('b1', text(`Before ${value} after`))));
    expect(prompts).toEqual(found ? [{ blockId: 'b1', text: value }] : []);
  });

  it('does not find a prompt across a line break, and finds prompts across text nodes of one block', () => {
    const broken = doc(para('b1', text('[Begin here'), node('hardBreak'), text('and end here]')));
    expect(draftingPrompts(broken)).toEqual([]);
    const split = doc(para('b2', text('[State the '), text('facts', { type: 'bold' }), text('.] and [Then more.]')), head('h', 2, 'A. [Argument heading]'));
    expect(draftingPrompts(split)).toEqual([
      { blockId: 'b2', text: '[State the facts.]' },
      { blockId: 'b2', text: '[Then more.]' },
      { blockId: 'h', text: '[Argument heading]' },
    ]);
  });
});

describe('outline', () => {
  it('gives every top-level block its section and numbered paragraphs their running number', () => {
    const value = doc(
      node('caption', { blockId: 'cap', overrides: {} }),
      head('h1', 2, '  FACTS '),
      numberedPara('n1', text('First fact.')),
      node('blockquote', { blockId: 'q' }, [numberedPara('nq', text('Quoted numbered.'))]),
      numberedPara('n2', text('Second fact.')),
      head('h2', 3, 'A. Detail'),
      para('p', text(' plain ')),
    );
    expect(outline(value)).toEqual([
      { blockId: 'cap', ordinal: 1, kind: 'caption', level: null, section: null, number: null, text: '' },
      { blockId: 'h1', ordinal: 2, kind: 'heading', level: 2, section: 'FACTS', number: null, text: 'FACTS' },
      { blockId: 'n1', ordinal: 3, kind: 'numbered', level: null, section: 'FACTS', number: '1', text: 'First fact.' },
      { blockId: 'q', ordinal: 4, kind: 'blockquote', level: null, section: 'FACTS', number: null, text: 'Quoted numbered.' },
      { blockId: 'n2', ordinal: 5, kind: 'numbered', level: null, section: 'FACTS', number: '3', text: 'Second fact.' },
      { blockId: 'h2', ordinal: 6, kind: 'heading', level: 3, section: 'A. Detail', number: null, text: 'A. Detail' },
      { blockId: 'p', ordinal: 7, kind: 'paragraph', level: null, section: 'A. Detail', number: null, text: 'plain' },
    ]);
  });
});

describe('footnotes', () => {
  it('numbers every footnote in document order, nested ones included', () => {
    const value = doc(
      para('a', text('One'), footnote('f1', { text: 'First note.' })),
      node('bulletList', { blockId: 'l' }, [node('listItem', {}, [para(null, footnote('f2', { text: 'In a list.' }))])]),
      para('b', footnote('f3', { evidenceId: 'ev7', snapshot })),
    );
    expect(footnotes(value)).toEqual([
      { id: 'f1', text: 'First note.', number: 1 },
      { id: 'f2', text: 'In a list.', number: 2 },
      { id: 'f3', text: '', number: 3 },
    ]);
  });
});

describe('the citation links', () => {
  const value = doc(
    para('b1',
      text('Under '), authorityCite('a1', 'auth1', { pin: ' 556 ', parenthetical: ' (plausibility) ', name: ' Twombly ' }),
      text(' the record shows '), evidenceCite('c1', { page: 2.7, pinCite: 'p'.repeat(90), quote: 'q'.repeat(2100), origin: 'AI' }),
      footnote('f1', { evidenceId: 'ev7', snapshot, page: 'two' }),
      footnote('f2', { text: 'free text' }),
      evidenceCite('', {}),
    ),
    node('blockquote', { blockId: 'b2' }, [para(null, evidenceCite('c2', { page: Number.NaN }))]),
    para('b3', authorityCite('a2', 'auth1', { pin: '   ' })),
    para('b4', text('struck ', del('u1')), authorityCite('a3', 'auth1'), evidenceCite('c3')),
  );
  // The fourth block's authority citation sits in deleted text.
  value.content[3]!.content![1]!.marks = [del('u1')];

  it('lists evidence citations and footnotes that cite evidence', () => {
    const links = evidenceLinks(value);
    expect(links.map((link) => [link.linkId, link.blockId, link.kind, link.page, link.origin])).toEqual([
      ['c1', 'b1', 'cite', 2, 'AI'],
      ['f1', 'b1', 'footnote', null, 'HUMAN'],
      ['c2', 'b2', 'cite', null, 'HUMAN'],
      ['c3', 'b4', 'cite', null, 'HUMAN'],
    ]);
    expect(links[0]!.pinCite).toHaveLength(80);
    expect(links[0]!.quote).toHaveLength(2000);
    expect(links[0]!.snapshot).toEqual(snapshot);
  });

  it('lists authority citations with their texts trimmed', () => {
    const links = authorityLinks(value);
    expect(links.map((link) => [link.linkId, link.blockId, link.pin, link.parenthetical, link.name, link.form])).toEqual([
      ['a1', 'b1', '556', '(plausibility)', 'Twombly', 'auto'],
      ['a2', 'b3', null, null, null, 'auto'],
      ['a3', 'b4', null, null, null, 'auto'],
    ]);
  });

  it('sequences the citations outside deleted text', () => {
    expect(citationSequence(value)).toEqual([
      { id: 'a1', authorityId: 'auth1', fixed: 'auto' },
      { id: 'c1', authorityId: null, fixed: null },
      { id: 'f1', authorityId: null, fixed: null },
      { id: '', authorityId: null, fixed: null },
      { id: 'c2', authorityId: null, fixed: null },
      { id: 'a2', authorityId: 'auth1', fixed: 'auto' },
      { id: 'c3', authorityId: null, fixed: null },
    ]);
  });
});

describe('assistantText', () => {
  it('leaves out deleted text and says what each citation cites', () => {
    const noCode = { ...snapshot, code: null };
    const value = para('p',
      text('Kept '), text('struck ', del('u1')), text('added', ins('u2')),
      evidenceCite('c1'), evidenceCite('c2', { page: 4, snapshot: noCode }),
      footnote('f1', { evidenceId: 'ev7', snapshot }), footnote('f2', { text: 'A note.' }),
      authorityCite('a1', 'x'), authorityCite('a2', 'x', { pin: '556', snapshot: { ...caseSnapshot, title: null } }),
      evidenceCite('c3', { marks: undefined }),
    );
    value.content!.at(-1)!.marks = [del('u1')];
    expect(assistantText(value)).toBe(
      'Kept added [cites EV-7] [cites a document at 4] [footnote: cites EV-7] [footnote: A note.] [authority: Bell Atlantic Corp. v. Twombly] [authority: a case at 556]',
    );
    expect(assistantText(node('blockquote', {}, [para(null, text('one')), para(null, text('two'))]))).toBe('one\ntwo');
  });
});
