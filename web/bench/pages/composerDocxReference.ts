// The Word export's anchor: the same document as the docx library's own objects. The export's
// file is read back once, before any clock starts, and every paragraph, run, revision, footnote,
// bookmark and page reference in it becomes the library object that writes it (a Paragraph with
// its properties, a TextRun, an InsertedTextRun or DeletedTextRun, a FootnoteReferenceRun, a
// Bookmark, a PageReference), with the sections, footers, styles and footnotes around them. What
// is timed is the library building the document from those objects and packing it. Every part the
// library writes is then the export's own (the document's properties differ only in their times).
import {
  AlignmentType, Bookmark, DeletedTextRun, Document, FootnoteReferenceRun, Footer, HeadingLevel, InsertedTextRun,
  LineNumberRestartFormat, LineRuleType, NumberFormat, Packer, PageNumber, PageReference, Paragraph, Tab, TabStopType, TextRun,
  type IParagraphOptions, type IRunOptions, type ISectionOptions, type ParagraphChild,
} from 'docx';

import { all, openPackage, W_NS } from '../../src/composer/export/testPackage';

const HEADINGS: Record<string, (typeof HeadingLevel)[keyof typeof HeadingLevel]> = {
  Heading1: HeadingLevel.HEADING_1,
  Heading2: HeadingLevel.HEADING_2,
  Heading3: HeadingLevel.HEADING_3,
};

const ALIGNMENTS: Record<string, (typeof AlignmentType)[keyof typeof AlignmentType]> = {
  left: AlignmentType.LEFT,
  center: AlignmentType.CENTER,
  right: AlignmentType.RIGHT,
  both: AlignmentType.JUSTIFIED,
};

const R_NS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';

const w = (element: Element | null | undefined, name: string) => element?.getAttributeNS(W_NS, name) ?? null;
const number = (element: Element | null | undefined, name: string) => {
  const value = w(element, name);
  return value === null ? undefined : Number(value);
};
const child = (element: Element, name: string) =>
  Array.from(element.children).find((candidate) => candidate.namespaceURI === W_NS && candidate.localName === name) ?? null;
const elements = (element: Element) => Array.from(element.children).filter((candidate) => candidate.namespaceURI === W_NS);

/** A run's look and content as the library's run options. */
function runOptions(run: Element): IRunOptions {
  const look = child(run, 'rPr');
  const children: (string | Tab)[] = [];
  let breaks = 0;
  for (const part of elements(run)) {
    if (part.localName === 't' || part.localName === 'delText') children.push(part.textContent ?? '');
    else if (part.localName === 'tab') children.push(new Tab());
    else if (part.localName === 'br') breaks += 1;
  }
  const size = number(look && child(look, 'sz'), 'val');
  const style = w(look && child(look, 'rStyle'), 'val');
  return {
    ...(look && child(look, 'b') ? { bold: true } : {}),
    ...(look && child(look, 'i') ? { italics: true } : {}),
    ...(look && child(look, 'u') ? { underline: {} } : {}),
    ...(look && child(look, 'strike') ? { strike: true } : {}),
    ...(size !== undefined ? { size } : {}),
    ...(style ? { style } : {}),
    ...(breaks > 0 ? { break: breaks } : {}),
    children,
  };
}

function change(element: Element) {
  return { id: number(element, 'id') ?? 0, author: w(element, 'author') ?? '', date: w(element, 'date') ?? '' };
}

/** The library object that writes one run. */
function runObject(run: Element): ParagraphChild {
  const footnote = run.getElementsByTagNameNS(W_NS, 'footnoteReference')[0];
  if (footnote) return new FootnoteReferenceRun(number(footnote, 'id') ?? 0);
  const instruction = run.getElementsByTagNameNS(W_NS, 'instrText')[0];
  if (instruction) return new PageReference((instruction.textContent ?? '').replace(/^\s*PAGEREF\s+/, '').trim());
  return new TextRun(runOptions(run));
}

/** A paragraph's content, bookmarks holding what lies between their start and end. */
function paragraphChildren(paragraph: Element): ParagraphChild[] {
  const open: { name: string; id: string; children: ParagraphChild[] }[] = [];
  const top: ParagraphChild[] = [];
  const into = () => open.at(-1)?.children ?? top;
  for (const part of elements(paragraph)) {
    switch (part.localName) {
      case 'r':
        // A note's own mark, which the library puts in front of the note's first paragraph itself.
        if (child(part, 'footnoteRef')) break;
        into().push(runObject(part));
        break;
      case 'ins':
      case 'del':
        for (const run of elements(part).filter((inner) => inner.localName === 'r')) {
          const options = { ...runOptions(run), ...change(part) };
          into().push(part.localName === 'ins' ? new InsertedTextRun(options) : new DeletedTextRun(options));
        }
        break;
      case 'bookmarkStart':
        open.push({ name: w(part, 'name') ?? '', id: w(part, 'id') ?? '', children: [] });
        break;
      case 'bookmarkEnd': {
        const at = open.findIndex((bookmark) => bookmark.id === w(part, 'id'));
        if (at < 0) break;
        const [bookmark] = open.splice(at, 1);
        into().push(new Bookmark({ id: bookmark!.name, children: bookmark!.children }));
        break;
      }
      case 'hyperlink':
        for (const run of elements(part).filter((inner) => inner.localName === 'r')) into().push(runObject(run));
        break;
    }
  }
  return top;
}

/** A paragraph's properties as the library's paragraph options. */
function paragraphOptions(paragraph: Element): IParagraphOptions {
  const properties = child(paragraph, 'pPr');
  if (!properties) return {};
  const style = w(child(properties, 'pStyle'), 'val');
  const alignment = w(child(properties, 'jc'), 'val');
  const spacing = child(properties, 'spacing');
  const indent = child(properties, 'ind');
  const tabs = child(properties, 'tabs');
  return {
    ...(style && HEADINGS[style] ? { heading: HEADINGS[style] } : {}),
    ...(alignment && ALIGNMENTS[alignment] ? { alignment: ALIGNMENTS[alignment] } : {}),
    ...(child(properties, 'keepNext') ? { keepNext: true } : {}),
    ...(child(properties, 'suppressLineNumbers') ? { suppressLineNumbers: true } : {}),
    ...(child(properties, 'pageBreakBefore') ? { pageBreakBefore: true } : {}),
    ...(spacing
      ? {
          spacing: {
            line: number(spacing, 'line'),
            before: number(spacing, 'before'),
            after: number(spacing, 'after'),
            ...(w(spacing, 'lineRule') === 'exact' ? { lineRule: LineRuleType.EXACT } : w(spacing, 'lineRule') ? { lineRule: LineRuleType.AUTO } : {}),
          },
        }
      : {}),
    ...(indent
      ? {
          indent: {
            left: number(indent, 'left') ?? number(indent, 'start'),
            right: number(indent, 'right') ?? number(indent, 'end'),
            firstLine: number(indent, 'firstLine'),
            hanging: number(indent, 'hanging'),
          },
        }
      : {}),
    ...(tabs
      ? {
          tabStops: elements(tabs).map((tab) => ({
            type: w(tab, 'val') === 'right' ? TabStopType.RIGHT : TabStopType.LEFT,
            position: number(tab, 'pos') ?? 0,
            ...(w(tab, 'leader') === 'dot' ? { leader: 'dot' as const } : {}),
          })),
        }
      : {}),
  };
}

function paragraphObject(paragraph: Element): Paragraph {
  return new Paragraph({ ...paragraphOptions(paragraph), children: paragraphChildren(paragraph) });
}

/** A section's footer: its paragraphs' properties as written, around the page-number field. */
function footerObject(footer: Element): Footer {
  const paragraphs = all(footer, 'p').map((paragraph) => new Paragraph({
    ...paragraphOptions(paragraph),
    children: [new TextRun({ children: [PageNumber.CURRENT] })],
  }));
  return new Footer({ children: paragraphs });
}

type FooterOf = (properties: Element) => Footer | null;

function sectionOptions(children: Paragraph[], properties: Element | null, footerOf: FooterOf): ISectionOptions {
  const size = properties && child(properties, 'pgSz');
  const margin = properties && child(properties, 'pgMar');
  const numbering = properties && child(properties, 'pgNumType');
  const lines = properties && child(properties, 'lnNumType');
  const start = number(numbering, 'start');
  const footer = properties && footerOf(properties);
  return {
    properties: {
      page: {
        size: { width: number(size, 'w') ?? 12240, height: number(size, 'h') ?? 15840 },
        margin: { top: number(margin, 'top'), right: number(margin, 'right'), bottom: number(margin, 'bottom'), left: number(margin, 'left') },
        pageNumbers: {
          formatType: w(numbering, 'fmt') === 'lowerRoman' ? NumberFormat.LOWER_ROMAN : NumberFormat.DECIMAL,
          ...(start !== undefined ? { start } : {}),
        },
      },
      ...(lines
        ? {
            lineNumbers: {
              countBy: number(lines, 'countBy'),
              distance: number(lines, 'distance'),
              ...(w(lines, 'restart') === 'newPage' ? { restart: LineNumberRestartFormat.NEW_PAGE } : {}),
            },
          }
        : {}),
    },
    ...(footer ? { footers: { default: footer } } : {}),
    children,
  };
}

/** What the library is given: every object made, ready for `new Document`. */
export interface LibraryDocument {
  options: ConstructorParameters<typeof Document>[0];
}

/** The export's file as the library's own objects, read back from the file's parts. */
export function libraryDocument(exported: Uint8Array, title: string, font: string, halfPoints: number): LibraryDocument {
  const parts = openPackage(exported);
  const body = parts.xml('word/document.xml').getElementsByTagNameNS(W_NS, 'body')[0]!;
  const targets = new Map(
    Array.from(parts.xml('word/_rels/document.xml.rels').getElementsByTagName('Relationship')).map((relationship) => [
      relationship.getAttribute('Id') ?? '',
      relationship.getAttribute('Target') ?? '',
    ]),
  );
  const footerOf: FooterOf = (properties) => {
    const reference = elements(properties).find((part) => part.localName === 'footerReference' && w(part, 'type') === 'default');
    const target = reference && targets.get(reference.getAttributeNS(R_NS, 'id') ?? '');
    return target ? footerObject(parts.xml(`word/${target}`).documentElement) : null;
  };
  const sections: ISectionOptions[] = [];
  let paragraphs: Paragraph[] = [];
  for (const block of elements(body)) {
    if (block.localName === 'p') {
      paragraphs.push(paragraphObject(block));
      const ending = child(child(block, 'pPr') ?? block, 'sectPr');
      if (ending) {
        sections.push(sectionOptions(paragraphs, ending, footerOf));
        paragraphs = [];
      }
    } else if (block.localName === 'sectPr') {
      sections.push(sectionOptions(paragraphs, block, footerOf));
      paragraphs = [];
    }
  }
  const footnotes: Record<number, { children: Paragraph[] }> = {};
  for (const note of all(parts.xml('word/footnotes.xml'), 'footnote')) {
    const id = number(note, 'id') ?? 0;
    if (id > 0) footnotes[id] = { children: all(note, 'p').map(paragraphObject) };
  }
  const headingRun = { size: halfPoints, bold: true, color: '000000', font };
  return {
    options: {
      creator: 'Quorvane',
      lastModifiedBy: 'Quorvane',
      title,
      features: { updateFields: true },
      styles: {
        default: {
          document: { run: { font, size: halfPoints } },
          heading1: { run: headingRun },
          heading2: { run: headingRun },
          heading3: { run: headingRun },
        },
      },
      footnotes,
      sections,
    },
  };
}

/** The timed part of the anchor: the library builds the document from its objects and packs it. */
export function packLibraryDocument(prepared: LibraryDocument): Promise<Uint8Array> {
  return Packer.pack(new Document(prepared.options), 'uint8array');
}

const COUNTED = ['p', 'r', 'ins', 'del', 'bookmarkStart', 'instrText'] as const;

/** How many of each element the main part and the footnotes hold, to show the two files alike. */
export function elementCounts(bytes: Uint8Array): string {
  const parts = openPackage(bytes);
  const main = parts.xml('word/document.xml');
  const notes = all(parts.xml('word/footnotes.xml'), 'footnote').filter((note) => (number(note, 'id') ?? 0) > 0);
  const noteRuns = notes.reduce((sum, note) => sum + all(note, 'r').length, 0);
  return [...COUNTED.map((name) => `${all(main, name).length} ${name}`), `${notes.length} footnotes of ${noteRuns} r`].join(', ');
}
