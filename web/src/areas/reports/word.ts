// A report as a Word file made in the page, for when the service is not there to make it.
import {
  AlignmentType,
  Document,
  Footer,
  HeadingLevel,
  Packer,
  PageNumber,
  PageOrientation,
  Paragraph,
  ShadingType,
  Table,
  TableCell,
  TableRow,
  TextRun,
  WidthType,
} from 'docx';

import { cellText, EMPTY_TABLE_TEXT, isLandscape, WORK_PRODUCT_LINE, type Report, type ReportTable } from './model';

const INCH = 1440;
const LETTER = { width: 8.5 * INCH, height: 11 * INCH };
const MARGIN = 0.75 * INCH;
const MUTED = '5B6875';
const WORK_PRODUCT = '43307C';
const HEADER_FILL = 'EEF1F4';
/** Half-points. */
const CELL_SIZE = 17;
const CELL_MARGINS = { top: 40, bottom: 40, left: 70, right: 70 };

function cell(text: string, header: boolean): TableCell {
  return new TableCell({
    margins: CELL_MARGINS,
    ...(header ? { shading: { type: ShadingType.CLEAR, fill: HEADER_FILL, color: 'auto' } } : {}),
    children: [new Paragraph({ children: [new TextRun({ text, bold: header, size: CELL_SIZE })] })],
  });
}

function table(source: ReportTable): Array<Paragraph | Table> {
  const parts: Array<Paragraph | Table> = [];
  if (source.caption) {
    parts.push(new Paragraph({ text: source.caption, heading: HeadingLevel.HEADING_2, spacing: { before: 240, after: 120 } }));
  }
  if (source.rows.length === 0) {
    parts.push(new Paragraph({ children: [new TextRun({ text: EMPTY_TABLE_TEXT, italics: true })] }));
  } else {
    parts.push(
      new Table({
        width: { size: 100, type: WidthType.PERCENTAGE },
        rows: [
          new TableRow({ tableHeader: true, cantSplit: true, children: source.columns.map((column) => cell(column, true)) }),
          ...source.rows.map(
            (row) =>
              new TableRow({ cantSplit: true, children: source.columns.map((_, at) => cell(cellText(row[at]), false)) }),
          ),
        ],
      }),
    );
  }
  if (source.note) {
    parts.push(
      new Paragraph({
        spacing: { before: 100 },
        children: [new TextRun({ text: source.note, italics: true, size: CELL_SIZE, color: MUTED })],
      }),
    );
  }
  return parts;
}

function footer(title: string): Footer {
  const run = (options: { text?: string; children?: Array<(typeof PageNumber)[keyof typeof PageNumber]> }) =>
    new TextRun({ ...options, size: 16, color: MUTED });
  return new Footer({
    children: [
      new Paragraph({
        alignment: AlignmentType.RIGHT,
        children: [
          run({ text: `${title} · Page ` }),
          run({ children: [PageNumber.CURRENT] }),
          run({ text: ' of ' }),
          run({ children: [PageNumber.TOTAL_PAGES] }),
        ],
      }),
    ],
  });
}

export function reportDocument(report: Report, caption: string): Document {
  const children: Array<Paragraph | Table> = [
    new Paragraph({ children: [new TextRun({ text: caption, size: 18, color: MUTED })] }),
    new Paragraph({ text: report.title, heading: HeadingLevel.HEADING_1, spacing: { after: 120 } }),
  ];
  if (report.workProduct) {
    children.push(
      new Paragraph({
        spacing: { after: 200 },
        children: [new TextRun({ text: WORK_PRODUCT_LINE, bold: true, size: 18, color: WORK_PRODUCT })],
      }),
    );
  }
  for (const source of report.tables) children.push(...table(source));
  return new Document({
    creator: 'Quorvane',
    title: report.title,
    styles: { default: { document: { run: { font: 'Georgia', size: 20 } } } },
    sections: [
      {
        properties: {
          page: {
            size: {
              ...LETTER,
              orientation: isLandscape(report) ? PageOrientation.LANDSCAPE : PageOrientation.PORTRAIT,
            },
            margin: { top: MARGIN, right: MARGIN, bottom: MARGIN, left: MARGIN },
          },
        },
        footers: { default: footer(report.title) },
        children,
      },
    ],
  });
}

export async function reportDocx(report: Report, caption: string): Promise<Uint8Array> {
  return new Uint8Array(await Packer.toArrayBuffer(reportDocument(report, caption)));
}
