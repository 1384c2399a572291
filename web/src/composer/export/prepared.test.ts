// @vitest-environment jsdom
import {
  AlignmentType, Bookmark, DeletedTextRun, Document, ExternalHyperlink, FootnoteReference, FootnoteReferenceRun, InsertedTextRun, PageReference, Paragraph, Tab,
  TabStopType,
  Packer, TextRun, type IParagraphPropertiesOptions, type IRunOptions,
} from 'docx';
import { describe, expect, it } from 'vitest';
import { doc, para, text } from '../testing/nodes';
import { composerToDocx } from './composerToDocx';
import { optionsFor } from './fixtures';
import {
  TAB, preparedBookmark, preparedNoteParagraph, preparedPageReference, preparedParagraph, preparedParagraphProperties, preparedRun, runOptions, type RunFormat,
  type RunPiece,
} from './prepared';
import { all, openPackage, paragraphText } from './testPackage';

type Prepared = { prepForXml(context: unknown): unknown };
const CONTEXT = { stack: [] };
const prepared = (component: unknown) => (component as Prepared).prepForXml(CONTEXT);

/** The library's own form of what preparedRun writes. */
function libraryRun(format: RunFormat, pieces: RunPiece[], revision: { kind: 'insertion' | 'deletion'; id: number } | null, breaks: number) {
  const options: IRunOptions = {
    ...runOptions(format),
    ...(breaks > 0 ? { break: breaks } : {}),
    children: pieces.map((piece) => (piece === TAB ? new Tab() : typeof piece === 'string' ? piece : new FootnoteReference(piece.footnote))),
  };
  if (revision === null) return new TextRun(options);
  const change = { id: revision.id, author: 'Dana & Sam <x>', date: '2026-01-05T10:00:00Z' };
  return revision.kind === 'insertion' ? new InsertedTextRun({ ...options, ...change }) : new DeletedTextRun({ ...options, ...change });
}

const FORMATS: RunFormat[] = [
  {}, { bold: true }, { italics: true }, { underline: true }, { strike: true }, { size: 24 },
  { bold: true, italics: true, underline: true, strike: true, size: 28 }, { style: 'FootnoteReference' },
];
const PIECES: RunPiece[][] = [[], ['plain'], ['a & <b>', TAB, 'c'], [TAB], ['21.', TAB], [{ footnote: 3 }]];

describe('prepared runs', () => {
  it('are the library’s own runs, in every look, with tabs, breaks and revisions', () => {
    for (const format of FORMATS) {
      for (const pieces of PIECES) {
        for (const revision of [null, { kind: 'insertion' as const, id: 7 }, { kind: 'deletion' as const, id: 8 }]) {
          for (const breaks of [0, 1]) {
            const ours = preparedRun(format, pieces, revision && { ...revision, author: 'Dana & Sam <x>', date: '2026-01-05T10:00:00Z' }, breaks);
            expect(ours, JSON.stringify({ format, pieces: pieces.map(String), revision, breaks })).toEqual(
              prepared(libraryRun(format, pieces, revision, breaks)),
            );
          }
        }
      }
    }
  });

  it('reference a footnote as the library’s footnote reference run does', () => {
    expect(preparedRun({ style: 'FootnoteReference' }, [{ footnote: 12 }], null)).toEqual(prepared(new FootnoteReferenceRun(12)));
  });

  it('write a page-reference field as the library does', () => {
    expect(preparedPageReference('ac1_2')).toEqual(prepared(new PageReference('ac1_2')));
  });

  it.each<[string, IParagraphPropertiesOptions]>([
    ['numbered', { spacing: { line: 480, after: 0 }, indent: { left: 0, firstLine: 720 }, tabStops: [{ type: TabStopType.LEFT, position: 1440 }] }],
    ['quoted and centred', { alignment: AlignmentType.CENTER, spacing: { line: 240, after: 0 }, indent: { left: 720, right: 720 } }],
    ['without properties', {}],
  ])('make the library’s own paragraph, with a bookmark in it: %s', (_, options) => {
    const runs = () => [preparedRun({}, ['See '], null), preparedRun({ italics: true }, ['Twombly'], null)];
    const ours = preparedParagraph(options, [...preparedBookmark('ac1', 41, runs()), preparedRun({}, ['.'], null)]);
    const library = prepared(new Paragraph({ ...options, children: [new Bookmark({ id: 'ac1', children: runs() }), preparedRun({}, ['.'], null)] }));
    // The library numbers bookmarks from its own counter, and renumbers them all as it packs the file.
    const unnumbered = (value: unknown) => JSON.stringify(value).replace(/"w:id":\d+/g, '"w:id":0');
    expect(unnumbered(ours)).toBe(unnumbered(library));
  });

  it('leave a paragraph with a link to the library, which gives the link its relationship', () => {
    const link = new ExternalHyperlink({ link: 'https://example.com', children: [preparedRun({}, ['web'], null)] });
    expect(preparedParagraph({}, [link])).toBeInstanceOf(Paragraph);
  });

  it('make a note’s paragraphs as the library’s own, its mark in front of the first', async () => {
    const notes = async (paragraph: (runs: ReturnType<typeof preparedRun>[]) => Paragraph) => {
      const runs = () => [preparedRun({ size: 20 }, ['Ex. A & B, at 2.'], null), preparedRun({ italics: true }, ['Id.'], null)];
      const file = new Document({
        footnotes: { 1: { children: [paragraph(runs())] }, 2: { children: [paragraph(runs()), paragraph([])] } },
        sections: [{ children: [new Paragraph({ children: [new FootnoteReferenceRun(1), new FootnoteReferenceRun(2)] })] }],
      });
      return openPackage(await Packer.pack(file, 'uint8array')).text('word/footnotes.xml');
    };
    expect(await notes((children) => preparedNoteParagraph(children))).toBe(await notes((children) => new Paragraph({ children })));
  });

  it('share the properties of paragraphs that have the same ones', () => {
    const options = { spacing: { line: 480, after: 0 }, indent: { left: 0, firstLine: 720 } };
    expect(preparedParagraphProperties({ ...options })).toBe(preparedParagraphProperties({ ...options }));
  });
});

describe('text the library would read as a field', () => {
  it('is written as the document’s own words', async () => {
    const words = ['CURRENT', 'SECTION', 'TOTAL_PAGES', 'TOTAL_PAGES_IN_SECTION'];
    const pkg = openPackage(await composerToDocx(doc(...words.map((word, i) => para(`b${i}`, text(word)))), optionsFor()));
    const body = pkg.xml('word/document.xml');
    expect(all(body, 'p').map(paragraphText)).toEqual(words);
    expect(all(body, 'fldChar')).toHaveLength(0);
  });
});
