// A report as a Word file made in the page, for when the service is not there to make it. The
// Word writer is loaded with the first file (see loadDocx), so it is handed to every builder.
import type { Document, Footer, Paragraph, Table, TableCell } from 'docx';

import { loadDocx, type Docx } from '../../shared/docx/loadDocx';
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

function cell(docx: Docx, text: string, header: boolean): TableCell {
  const { Paragraph, ShadingType, TableCell, TextRun } = docx;
  return new TableCell({
    margins: CELL_MARGINS,
    ...(header ? { shading: { type: ShadingType.CLEAR, fill: HEADER_FILL, color: 'auto' } } : {}),
    children: [new Paragraph({ children: [new TextRun({ text, bold: header, size: CELL_SIZE })] })],
  });
}

function table(docx: Docx, source: ReportTable): Array<Paragraph | Table> {
  const { HeadingLevel, Paragraph, Table, TableRow, TextRun, WidthType } = docx;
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
          new TableRow({ tableHeader: true, cantSplit: true, children: source.columns.map((column) => cell(docx, column, true)) }),
          ...source.rows.map(
            (row) =>
              new TableRow({ cantSplit: true, children: source.columns.map((_, at) => cell(docx, cellText(row[at]), false)) }),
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

function footer(docx: Docx, title: string): Footer {
  const { AlignmentType, Footer, PageNumber, Paragraph, TextRun } = docx;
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

export function reportDocument(docx: Docx, report: Report, caption: string): Document {
  const { Document, HeadingLevel, PageOrientation, Paragraph, TextRun } = docx;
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
  for (const source of report.tables) children.push(...table(docx, source));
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
        footers: { default: footer(docx, report.title) },
        children,
      },
    ],
  });
}

export async function reportDocx(report: Report, caption: string): Promise<Uint8Array> {
  const docx = await loadDocx();
  return new Uint8Array(await docx.Packer.toArrayBuffer(reportDocument(docx, report, caption)));
}
