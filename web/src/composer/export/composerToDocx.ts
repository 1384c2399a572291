// A composer document as a Word file, made in the page: sections with their page numbering,
// pleading paper and line numbers, footers, the document's properties, default font and
// footnotes, around the blocks the other files of this folder write.
import {
  AlignmentType, Document, Footer, LineNumberRestartFormat, NumberFormat, Packer, PageNumber, Paragraph, TextRun,
  type ISectionOptions,
} from 'docx';
import { citationSequence } from '../content/links';
import { NodeKind, type ComposerDoc, type DocNode } from '../content/document';
import { citeForms } from '../rules/authority';
import { BookmarkNames } from './bookmarks';
import { TOP, blockOf, type FileBlock } from './blocks';
import { captionBlocks, signatureBlocks } from './caption';
import { PLEADING_LINE, TWIPS_PER_INCH, wordTime, type ExportContext } from './context';
import type { DocxOptions } from './options';
import { preparedNoteParagraph, preparedRun } from './prepared';
import { authoritiesBlocks, contentsBlocks, tableEntries, type TableEntries } from './tables';
import { xmlSafe } from './xmlText';

const TABLE_KINDS: ReadonlySet<string> = new Set([NodeKind.tableOfContents, NodeKind.tableOfAuthorities]);

const twips = (inches: number) => Math.round(inches * TWIPS_PER_INCH);

function exhibitMap(exhibits: DocxOptions['exhibits']): Map<string, string> {
  if (!exhibits) return new Map();
  if (exhibits instanceof Map) return new Map(exhibits);
  return new Map(Object.entries(exhibits as Record<string, string>).filter(([, label]) => typeof label === 'string'));
}

function topLevel(node: DocNode, index: number, entries: TableEntries, context: ExportContext): FileBlock[] {
  switch (node.type) {
    case NodeKind.caption:
      return captionBlocks(node, context);
    case NodeKind.signatureBlock:
      return signatureBlocks(node, context);
    case NodeKind.tableOfContents:
      return contentsBlocks(entries, index === 0, context);
    case NodeKind.tableOfAuthorities:
      return authoritiesBlocks(entries, index === 0, context);
    default:
      return blockOf(node, TOP, context);
  }
}

function footer(format: DocxOptions['format']): Footer | null {
  if (format.pageNumbers === 'none') return null;
  return new Footer({
    children: [
      new Paragraph({
        alignment: format.pageNumbers === 'bottom-right' ? AlignmentType.RIGHT : AlignmentType.CENTER,
        suppressLineNumbers: true,
        children: [new TextRun({ children: [PageNumber.CURRENT] })],
      }),
    ],
  });
}

/** The bottom margin: on pleading paper, no less than leaves room for exactly its lines. */
export function bottomMargin(format: DocxOptions['format']): number {
  const bottom = twips(format.margins.bottomIn);
  if (!format.pleadingPaper) return bottom;
  const room = twips(format.page.heightIn - format.margins.topIn) - format.pleadingPaper.linesPerPage * PLEADING_LINE;
  return Math.max(bottom, room);
}

function section(
  children: FileBlock[],
  numbering: { format: (typeof NumberFormat)[keyof typeof NumberFormat]; restart: boolean },
  format: DocxOptions['format'],
): ISectionOptions {
  const pageFooter = footer(format);
  return {
    properties: {
      page: {
        size: { width: twips(format.page.widthIn), height: twips(format.page.heightIn) },
        margin: {
          top: twips(format.margins.topIn),
          right: twips(format.margins.rightIn),
          bottom: bottomMargin(format),
          left: twips(format.margins.leftIn),
        },
        pageNumbers: { formatType: numbering.format, ...(numbering.restart ? { start: 1 } : {}) },
      },
      ...(format.lineNumbers || format.pleadingPaper
        ? { lineNumbers: { countBy: 1, restart: LineNumberRestartFormat.NEW_PAGE, distance: 432 } }
        : {}),
    },
    ...(pageFooter ? { footers: { default: pageFooter } } : {}),
    children: children.length > 0 ? children : [new Paragraph({})],
  };
}

/** The document as a DOCX file. */
export async function composerToDocx(doc: ComposerDoc, options: DocxOptions): Promise<Uint8Array> {
  const { format } = options;
  const blocks = Array.isArray(doc.content) ? doc.content : [];
  const source: ComposerDoc = { type: 'doc', content: blocks };
  const lastTable = blocks.reduce((last, block, index) => (TABLE_KINDS.has(block.type) ? index : last), -1);
  const context: ExportContext = {
    format,
    caseData: options.caseData,
    title: options.title,
    exhibits: exhibitMap(options.exhibits),
    evidenceNow: options.evidenceNow ?? {},
    pages: options.pages ?? { kind: 'fields' },
    forms: citeForms(citationSequence(source)),
    hasTables: lastTable !== -1,
    bookmarks: new BookmarkNames(),
    footnotes: [],
    numbered: 0,
    revision: 0,
    now: wordTime(options.now ?? new Date()),
    revisions: new Map(),
    pleading: format.pleadingPaper !== null,
    textWidth: twips(format.page.widthIn - format.margins.leftIn - format.margins.rightIn),
  };
  const entries = tableEntries(source);
  const written = blocks.map((block, index) => topLevel(block, index, entries, context));
  const front = written.slice(0, lastTable + 1).flat();
  const body = written.slice(lastTable + 1).flat();

  const sections: ISectionOptions[] = [];
  if (lastTable !== -1) sections.push(section(front, { format: NumberFormat.LOWER_ROMAN, restart: true }, format));
  sections.push(section(body, { format: NumberFormat.DECIMAL, restart: lastTable !== -1 }, format));

  const halfPoints = Math.round(format.font.sizePt * 2);
  const font = xmlSafe(format.font.family);
  const headingRun = { size: halfPoints, bold: true, color: '000000', font };
  const footnoteSize = Math.round(format.footnoteSizePt * 2);
  const file = new Document({
    creator: 'Quorvane',
    lastModifiedBy: 'Quorvane',
    title: xmlSafe(options.title),
    ...(context.pages.kind === 'known' ? {} : { features: { updateFields: true } }),
    styles: {
      default: {
        document: { run: { font, size: halfPoints } },
        heading1: { run: headingRun },
        heading2: { run: headingRun },
        heading3: { run: headingRun },
      },
    },
    footnotes: Object.fromEntries(
      context.footnotes.map((text, index) => [
        index + 1,
        { children: [preparedNoteParagraph([preparedRun({ size: footnoteSize }, [xmlSafe(text)], null)])] },
      ]),
    ),
    sections,
  });
  return Packer.pack(file, 'uint8array');
}
