// The document's blocks as Word paragraphs and tables: paragraphs (numbered, indented, quoted),
// headings, block quotes, lists, tables and page breaks. The caption, the signature block and
// the tables of contents and authorities have files of their own.
import {
  AlignmentType, HeadingLevel, PageBreak, Paragraph, Table, TableCell, TableRow, TabStopType,
  WidthType, type IParagraphOptions, type IParagraphPropertiesOptions, type ParagraphChild,
} from 'docx';
import { NodeKind, attr, blockIdOf, isNumberedParagraph, textAttr, type DocNode } from '../content/document';
import { HALF_INCH, nextRevision, spacing, type ExportContext, type Revision, type SpacingKind } from './context';
import { TAB, preparedBookmark, preparedParagraph } from './prepared';
import { makeRun, runsOf, wholeChange, type RunLook } from './runs';

export type FileBlock = Paragraph | Table;

/** Where a block stands: how deep in block quotes, and whether inside a table cell. */
export interface Place {
  quoteDepth: number;
  inCell: boolean;
  /** Header cells set their text as headings do. */
  header: boolean;
}

export const TOP: Place = { quoteDepth: 0, inCell: false, header: false };

const ALIGNMENTS: Record<string, (typeof AlignmentType)[keyof typeof AlignmentType]> = {
  left: AlignmentType.LEFT,
  center: AlignmentType.CENTER,
  right: AlignmentType.RIGHT,
  justify: AlignmentType.JUSTIFIED,
};

export function alignmentOf(node: DocNode): (typeof AlignmentType)[keyof typeof AlignmentType] | undefined {
  const align = textAttr(node, 'textAlign');
  return align ? ALIGNMENTS[align] : undefined;
}

export function blankParagraph(kind: SpacingKind, context: ExportContext): Paragraph {
  return new Paragraph({ spacing: spacing(kind, context) });
}

function clampIndent(node: DocNode): number {
  const indent = attr(node, 'indent');
  return typeof indent === 'number' && Number.isFinite(indent) ? Math.min(4, Math.max(0, Math.trunc(indent))) : 0;
}

/**
 * A paragraph inserted or deleted whole takes its paragraph mark, and any number or bullet in
 * front of it, into the same change: rejecting the insertion (or accepting the deletion) then
 * removes the paragraph itself, as it goes on screen, instead of leaving it empty or numbered.
 * A table cell's last paragraph mark cannot go, so cells keep theirs.
 */
function paragraphChange(node: DocNode, place: Place, context: ExportContext): Revision | null {
  return place.inCell ? null : wholeChange(node, context);
}

function markRevision(change: Revision | null, context: ExportContext): Pick<IParagraphOptions, 'run'> {
  if (change === null) return {};
  return { run: { [change.kind]: { id: nextRevision(context), author: change.author, date: change.date } } };
}

function prefixRun(prefix: string, change: Revision | null, context: ExportContext): ParagraphChild {
  return makeRun({}, [prefix, TAB], change, context);
}

function paragraph(node: DocNode, place: Place, context: ExportContext): Paragraph {
  const change = paragraphChange(node, place, context);
  const look: RunLook = place.header ? { bold: true } : {};
  const left = (clampIndent(node) + place.quoteDepth) * HALF_INCH;
  const kind: SpacingKind = place.quoteDepth > 0 || place.inCell ? 'single' : 'body';
  const alignment = alignmentOf(node);
  const base = { ...(alignment ? { alignment } : {}), spacing: spacing(kind, context) };
  // Cells and changed paragraph marks keep properties of their own (see preparedParagraphProperties).
  const shared = change === null && !place.inCell;
  const write = (options: IParagraphPropertiesOptions, children: () => ParagraphChild[]) => {
    if (shared) return preparedParagraph(options, children());
    const mark = markRevision(change, context);
    return new Paragraph({ ...options, ...mark, children: children() });
  };
  if (isNumberedParagraph(node)) {
    context.numbered += 1;
    const prefix = prefixRun(`${context.numbered}.`, change, context);
    return write(
      { ...base, indent: { left, firstLine: HALF_INCH }, tabStops: [{ type: TabStopType.LEFT, position: left + 2 * HALF_INCH }] },
      () => runsOf(node.content, look, context, [prefix]),
    );
  }
  return write({ ...base, indent: { left, right: place.quoteDepth * HALF_INCH } }, () => runsOf(node.content, look, context));
}

const HEADINGS = [HeadingLevel.HEADING_1, HeadingLevel.HEADING_2, HeadingLevel.HEADING_3] as const;

function heading(node: DocNode, place: Place, context: ExportContext): Paragraph {
  const raw = attr(node, 'level');
  const level = raw === 2 || raw === 3 ? raw : 1;
  const change = paragraphChange(node, place, context);
  const runs = runsOf(node.content, { bold: true, underline: level === 3 }, context);
  const blockId = blockIdOf(node);
  const name = context.hasTables && blockId ? context.bookmarks.place(`h${blockId}`) : null;
  const alignment = alignmentOf(node);
  return new Paragraph({
    heading: HEADINGS[level - 1],
    ...(alignment ? { alignment } : {}),
    keepNext: true,
    spacing: spacing('heading', context),
    ...markRevision(change, context),
    children: name ? preparedBookmark(name, context.bookmarks.nextId(), runs) : runs,
  });
}

const LISTS: ReadonlySet<string> = new Set([NodeKind.bulletList, NodeKind.orderedList]);

/** A list item by item; a list inside an item goes one level deeper, item by item. */
function list(node: DocNode, depth: number, place: Place, context: ExportContext): Paragraph[] {
  const bullet = node.type === NodeKind.bulletList;
  const out: Paragraph[] = [];
  (node.content ?? []).forEach((item, index) => {
    let prefix: string | null = bullet ? '•' : `${index + 1}.`;
    for (const child of item.content ?? []) {
      if (LISTS.has(child.type)) {
        out.push(...list(child, depth + 1, place, context));
        continue;
      }
      // A numbered paragraph inside a list keeps the document's running count in step.
      if (isNumberedParagraph(child)) context.numbered += 1;
      const change = paragraphChange(child, place, context);
      const alignment = alignmentOf(child);
      const lead = prefix === null ? [] : [prefixRun(prefix, change, context)];
      out.push(
        new Paragraph({
          ...(alignment ? { alignment } : {}),
          spacing: spacing('single', context),
          indent: { left: (depth + 1) * HALF_INCH, hanging: HALF_INCH / 2 },
          ...markRevision(change, context),
          children: runsOf(child.content, place.header ? { bold: true } : {}, context, lead),
        }),
      );
      prefix = null;
    }
  });
  return out;
}

function cellSpan(node: DocNode, name: string): number {
  const value = attr(node, name);
  return typeof value === 'number' && Number.isInteger(value) && value > 1 ? value : 1;
}

function table(node: DocNode, place: Place, context: ExportContext): Table {
  const rows = (node.content ?? []).filter((row) => row.type === NodeKind.tableRow);
  const columns = Math.max(1, ...rows.map((row) => (row.content ?? []).reduce((sum, cell) => sum + cellSpan(cell, 'colspan'), 0)));
  const width = Math.floor(context.textWidth / columns);
  return new Table({
    width: { size: 100, type: WidthType.PERCENTAGE },
    columnWidths: Array.from({ length: columns }, () => width),
    rows: (rows.length > 0 ? rows : [{ type: NodeKind.tableRow, content: [] }]).map(
      (row) =>
        new TableRow({
          children: ((row.content ?? []).length > 0 ? row.content! : [{ type: NodeKind.tableCell, content: [] }]).map((cell) => {
            const inner: Place = { quoteDepth: 0, inCell: true, header: cell.type === NodeKind.tableHeader || place.header };
            const children = (cell.content ?? []).flatMap((child) => blockOf(child, inner, context));
            return new TableCell({
              columnSpan: cellSpan(cell, 'colspan'),
              rowSpan: cellSpan(cell, 'rowspan'),
              children: children.length > 0 ? children : [blankParagraph('single', context)],
            });
          }),
        }),
    ),
  });
}

/** The Word form of one block of the body (caption, signature and tables come from the caller). */
export function blockOf(node: DocNode, place: Place, context: ExportContext): FileBlock[] {
  switch (node.type) {
    case NodeKind.paragraph:
      return [paragraph(node, place, context)];
    case NodeKind.heading:
      return [heading(node, place, context)];
    case NodeKind.pageBreak:
      return [new Paragraph({ children: [new PageBreak()] })];
    case NodeKind.blockquote: {
      const inner: Place = { ...place, quoteDepth: place.quoteDepth + 1 };
      return [...(node.content ?? []).flatMap((child) => blockOf(child, inner, context)), blankParagraph(place.inCell ? 'single' : 'body', context)];
    }
    case NodeKind.bulletList:
    case NodeKind.orderedList:
      return [...list(node, 0, place, context), blankParagraph(place.inCell ? 'single' : 'body', context)];
    case NodeKind.table:
      return [table(node, place, context), blankParagraph(place.inCell ? 'single' : 'body', context)];
    default:
      return [];
  }
}

