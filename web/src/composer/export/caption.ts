// The caption (stacked, or the boxed table) and the signature block, from the case's data with
// the document's own overrides.
import {
  AlignmentType, BorderStyle, Paragraph, Table, TableBorders, TableCell, TableLayoutType, TableRow, WidthType,
} from 'docx';
import { attr, textAttr, type DocNode } from '../content/document';
import { captionFields, caseNumberLine, courtHeadingLines, partyRoleLine } from '../rules/caption';
import { splitLines } from '../rules/caseData';
import { signatureFields } from '../rules/signature';
import { blankParagraph, type FileBlock } from './blocks';
import { spacing, type ExportContext } from './context';
import { plainRuns } from './runs';

const FILER_PLACEHOLDER = '[Attorney name, bar number, address, telephone, email, and party]';
const ROLE_INDENT = ' '.repeat(10);
const SIGNATURE_INDENT = 4320;

function overridesOf(node: DocNode): Record<string, unknown> {
  const value = attr(node, 'overrides');
  return value !== null && typeof value === 'object' && !Array.isArray(value) ? (value as Record<string, unknown>) : {};
}

function line(text: string, context: ExportContext, options: { bold?: boolean; center?: boolean } = {}): Paragraph {
  return new Paragraph({
    ...(options.center ? { alignment: AlignmentType.CENTER } : {}),
    spacing: spacing('single', context),
    children: plainRuns(text, options.bold ? { bold: true } : {}, context),
  });
}

function partyColumn(plaintiffs: string[], defendants: string[]): string[] {
  const names = (list: string[], blank: string) => (list.length > 0 ? list : [blank]).map((name) => `${name},`);
  return [
    ...names(plaintiffs, '[PLAINTIFF]'),
    '',
    ROLE_INDENT + partyRoleLine('plaintiffs', plaintiffs.length),
    '',
    'v.',
    '',
    ...names(defendants, '[DEFENDANT]'),
    '',
    ROLE_INDENT + partyRoleLine('defendants', defendants.length),
  ];
}

function cell(lines: string[], width: number, context: ExportContext): TableCell {
  return new TableCell({
    width: { size: width, type: WidthType.DXA },
    children: lines.length > 0 ? lines.map((text) => line(text, context)) : [blankParagraph('single', context)],
  });
}

export function captionBlocks(node: DocNode, context: ExportContext): FileBlock[] {
  const { format } = context;
  const fields = captionFields(context.caseData, overridesOf(node), context.title);
  const out: FileBlock[] = [];

  if (format.filerBlock) {
    const filer = splitLines(fields.filer.value);
    out.push(...(filer.length > 0 ? filer : [FILER_PLACEHOLDER]).map((text) => line(text, context)));
    out.push(blankParagraph('single', context));
  }

  let court = courtHeadingLines(format, fields.court);
  if (fields.court.missing && !(format.courtHeading && format.courtHeading.length > 0 && !fields.court.overridden)) {
    court = ['IN THE [COURT]'];
  }
  out.push(...court.map((text) => line(text, context, { bold: true, center: true })));
  if (!fields.division.missing) out.push(line(fields.division.value.trim().toUpperCase(), context, { bold: true, center: true }));
  out.push(blankParagraph('single', context));

  const parties = partyColumn(splitLines(fields.plaintiffs.value), splitLines(fields.defendants.value));
  const caseLines = [caseNumberLine(format, fields.caseNumber)];
  const judges = [
    ...(fields.judge.missing ? [] : [`Judge ${fields.judge.value.trim()}`]),
    ...(fields.magistrate.missing ? [] : [`Magistrate Judge ${fields.magistrate.value.trim()}`]),
  ];

  if (format.caption === 'stacked') {
    out.push(...[...caseLines, ...judges].map((text) => line(text, context)));
    out.push(blankParagraph('single', context));
    out.push(...parties.map((text) => line(text, context)));
    out.push(
      new Paragraph({
        spacing: context.pleading ? spacing('single', context) : { before: 120, after: 240 },
        border: { bottom: { style: BorderStyle.SINGLE, size: 6, space: 1, color: '000000' } },
      }),
    );
  } else {
    const right = [...caseLines, '', ...judges, ...(fields.juryDemand.value === 'yes' ? ['', 'JURY TRIAL DEMANDED'] : [])];
    const first = Math.round(context.textWidth * 0.55);
    const middle = 360;
    const last = context.textWidth - first - middle;
    const rows = Math.max(parties.length, right.length);
    out.push(
      new Table({
        width: { size: context.textWidth, type: WidthType.DXA },
        layout: TableLayoutType.FIXED,
        borders: TableBorders.NONE,
        columnWidths: [first, middle, last],
        rows: [
          new TableRow({
            children: [
              cell(parties, first, context),
              cell(Array.from({ length: rows }, () => ')'), middle, context),
              cell(right, last, context),
            ],
          }),
        ],
      }),
    );
    out.push(blankParagraph('single', context));
  }

  out.push(line(fields.title.value.trim().toUpperCase() || '[TITLE]', context, { bold: true, center: true }));
  out.push(blankParagraph('single', context));
  return out;
}

export function signatureLines(node: DocNode, context: ExportContext): string[] {
  const fields = signatureFields(context.caseData, textAttr(node, 'signerId'), overridesOf(node));
  const value = (field: { value: string; missing: boolean }, placeholder: string) =>
    field.missing ? placeholder : field.value.trim();
  const name = value(fields.name, '[Attorney]');
  if (attr(node, 'variant') === 'short') return [`s/ ${name}`];
  const lines: string[] = [];
  if (attr(node, 'dated') !== false) lines.push('Dated: [date]', '');
  lines.push('Respectfully submitted,', '', `s/ ${name}`, name);
  lines.push(fields.barNumber.missing ? '[Bar number]' : `Bar No. ${fields.barNumber.value.trim()}`);
  lines.push(value(fields.firm, '[Firm]'));
  const address = splitLines(fields.address.value);
  lines.push(...(address.length > 0 ? address : ['[Address]']));
  if (!fields.phone.missing) lines.push(`Telephone: ${fields.phone.value.trim()}`);
  if (!fields.email.missing) lines.push(`Email: ${fields.email.value.trim()}`);
  lines.push('', `Attorneys for ${value(fields.representing, '[Party]')}`);
  return lines;
}

export function signatureBlocks(node: DocNode, context: ExportContext): FileBlock[] {
  const lines = signatureLines(node, context).map(
    (text) =>
      new Paragraph({
        spacing: spacing('single', context),
        indent: { left: SIGNATURE_INDENT },
        children: plainRuns(text, {}, context),
      }),
  );
  return [blankParagraph('single', context), ...lines, blankParagraph('single', context)];
}
