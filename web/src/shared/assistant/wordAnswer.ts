// An answer kept as a Word file, made in the page: the question as the title, the segment
// headings, each paragraph with its chips in the citation colour, and the closing review line.
// The Word writer is loaded with the first file (see loadDocx), so it is handed to every builder.
import type { Document, Paragraph, TextRun } from 'docx';

import { loadDocx, type Docx } from '../docx/loadDocx';
import { answerBlocks, blockParagraphs, CLOSING_LINE, NOT_IN_RECORD, type AssistantAnswer, type Piece } from './answerText';

export const CHIP_COLOUR = '1F4E79';
export const CLOSING_COLOUR = '5B3FA8';

const BODY_SPACING = { after: 160, line: 300 };

function runsOf({ TextRun }: Docx, pieces: readonly Piece[]): TextRun[] {
  return pieces.map((piece) =>
    'chip' in piece ? new TextRun({ text: `[${piece.chip.label}]`, color: CHIP_COLOUR }) : new TextRun({ text: piece.text }),
  );
}

function bodyParagraph({ Paragraph }: Docx, runs: TextRun[]): Paragraph {
  return new Paragraph({ children: runs, spacing: BODY_SPACING });
}

export function answerDocument(docx: Docx, question: string, answer: AssistantAnswer): Document {
  const { Document, HeadingLevel, Paragraph, TextRun } = docx;
  const children: Paragraph[] = [new Paragraph({ text: question, heading: HeadingLevel.HEADING_1 })];
  for (const block of answerBlocks(answer)) {
    if (block.heading) children.push(new Paragraph({ text: block.heading, heading: HeadingLevel.HEADING_2 }));
    block.paragraphs.forEach((pieces, at) => {
      const runs = runsOf(docx, pieces);
      if (at === block.paragraphs.length - 1) {
        for (const chip of block.trailing) runs.push(new TextRun({ text: ' ' }), new TextRun({ text: `[${chip.label}]`, color: CHIP_COLOUR }));
      }
      children.push(bodyParagraph(docx, runs));
    });
    if (block.paragraphs.length === 0 && block.trailing.length > 0) {
      children.push(bodyParagraph(docx, [new TextRun({ text: blockParagraphs(block).join(' '), color: CHIP_COLOUR })]));
    }
  }
  if (answer.missing) {
    children.push(new Paragraph({ text: NOT_IN_RECORD, heading: HeadingLevel.HEADING_2 }));
    children.push(bodyParagraph(docx, [new TextRun({ text: answer.missing })]));
  }
  children.push(
    new Paragraph({
      spacing: { before: 240 },
      children: [new TextRun({ text: CLOSING_LINE, italics: true, color: CLOSING_COLOUR })],
    }),
  );
  return new Document({
    styles: { default: { document: { run: { font: 'Calibri', size: 22 } } } },
    sections: [{ children }],
  });
}

export async function answerDocx(question: string, answer: AssistantAnswer): Promise<Uint8Array> {
  const docx = await loadDocx();
  return new Uint8Array(await docx.Packer.toArrayBuffer(answerDocument(docx, question, answer)));
}
