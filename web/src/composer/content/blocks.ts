// The building blocks the templates are made of. Every block gets a fresh block id when it is
// made, so two documents made from one template never share one.
import { newBlockId } from './blockId';
import type { TemplateCaseData } from './caseData';
import { NodeKind, type Alignment, type DocNode } from './document';

function textContent(text: string): DocNode[] | undefined {
  return text === '' ? undefined : [{ type: NodeKind.text, text }];
}

function withContent(node: DocNode, text: string): DocNode {
  const content = textContent(text);
  return content ? { ...node, content } : node;
}

export function heading(level: 1 | 2 | 3, text: string, alignment?: Alignment): DocNode {
  const textAlign = alignment ?? (level === 1 ? 'center' : 'left');
  return withContent({ type: NodeKind.heading, attrs: { blockId: newBlockId(), textAlign, level } }, text);
}

/** A level-2 heading set in the middle of the line. */
export function centred(text: string): DocNode {
  return heading(2, text, 'center');
}

export interface ParagraphOptions {
  numbered?: boolean;
  indent?: number;
  align?: Alignment;
}

export function paragraph(text: string, options: ParagraphOptions = {}): DocNode {
  const { numbered = false, indent = 0, align = 'left' } = options;
  return withContent(
    { type: NodeKind.paragraph, attrs: { blockId: newBlockId(), textAlign: align, numbered, indent } },
    text,
  );
}

export function numbered(text: string): DocNode {
  return paragraph(text, { numbered: true });
}

export function caption(): DocNode {
  return { type: NodeKind.caption, attrs: { blockId: newBlockId(), overrides: {} } };
}

export function signature(variant: 'full' | 'short' = 'full'): DocNode {
  return {
    type: NodeKind.signatureBlock,
    attrs: { blockId: newBlockId(), signerId: null, overrides: {}, variant, dated: variant === 'full' },
  };
}

export function tableOfContents(): DocNode {
  return { type: NodeKind.tableOfContents, attrs: { blockId: newBlockId() } };
}

export function tableOfAuthorities(): DocNode {
  return { type: NodeKind.tableOfAuthorities, attrs: { blockId: newBlockId() } };
}

export function certificateOfService(): DocNode[] {
  return [
    centred('CERTIFICATE OF SERVICE'),
    paragraph(
      'I hereby certify that on [date], I electronically filed the foregoing with the Clerk of Court using the CM/ECF system, which will send notification of such filing to all counsel of record.',
    ),
    signature('short'),
  ];
}

export function representing(data: TemplateCaseData, unknown: string): string {
  return data.representingSide ?? unknown;
}

export function juryDemand(data: TemplateCaseData): DocNode[] {
  if (!data.juryDemand) return [];
  return [
    centred('JURY DEMAND'),
    paragraph(`${representing(data, '[Party]')} demands a trial by jury on all issues so triable.`),
  ];
}

const NUMERALS = ['I', 'II', 'III', 'IV', 'V', 'VI', 'VII', 'VIII', 'IX', 'X', 'XI', 'XII', 'XIII', 'XIV', 'XV'];

/** Counts I to XV in Roman numerals; a pleading with more counts goes on in digits. */
export function countNumeral(n: number): string {
  return NUMERALS[n - 1] ?? String(n);
}

export function partiesWithRole(data: TemplateCaseData, role: string): string[] {
  return data.parties.filter((party) => party.role === role).map((party) => party.name);
}

/** How a side is named in running text: "Plaintiff", one name, or "<first>, et al.". */
export function partyName(data: TemplateCaseData, role: 'PLAINTIFF' | 'DEFENDANT'): string {
  const names = partiesWithRole(data, role);
  if (names.length === 0) return role === 'PLAINTIFF' ? 'Plaintiff' : 'Defendant';
  if (names.length === 1) return names[0]!;
  return `${names[0]}, et al.`;
}

/** The party on the other side from the firm's client. */
export function otherSide(data: TemplateCaseData): string {
  return partyName(data, data.representingSide === 'Plaintiff' ? 'DEFENDANT' : 'PLAINTIFF');
}

export function briefBody(introduction?: string): DocNode[] {
  const opening = introduction
    ? [
        heading(2, 'INTRODUCTION'),
        paragraph(introduction),
        heading(2, 'BACKGROUND'),
        paragraph('[State the facts the argument rests on, citing the record.]'),
      ]
    : [];
  return [
    ...opening,
    heading(2, 'LEGAL STANDARD'),
    paragraph('[State the standard the Court applies, with authority.]'),
    heading(2, 'ARGUMENT'),
    heading(3, 'A. [First argument heading]'),
    paragraph('[Argument.]'),
    heading(3, 'B. [Second argument heading]'),
    paragraph('[Argument.]'),
    heading(2, 'CONCLUSION'),
    paragraph('[State the relief requested.]'),
    signature('full'),
    ...certificateOfService(),
  ];
}

const ITEM_HEADINGS: Readonly<Record<string, string>> = {
  INTERROGATORY: 'INTERROGATORIES',
  'REQUEST FOR ADMISSION': 'REQUESTS FOR ADMISSION',
  'REQUEST FOR PRODUCTION': 'REQUESTS FOR PRODUCTION',
};

export function discoverySet(
  data: TemplateCaseData,
  rule: string,
  item: string,
  intro: string,
  count: number,
): DocNode[] {
  const other = otherSide(data);
  const items: DocNode[] = [];
  for (let i = 1; i <= count; i += 1) {
    items.push(heading(3, `${item} NO. ${i}:`), paragraph(`[${intro}]`));
  }
  return [
    paragraph(
      `${representing(data, '[Serving party]')}, under ${rule}, serves the following on ${other}, to be answered within thirty days of service.`,
    ),
    heading(2, 'DEFINITIONS'),
    numbered(`“You” and “Your” mean ${other} and anyone acting on their behalf.`),
    numbered('“Document” has the full meaning given in Federal Rule of Civil Procedure 34(a)(1)(A).'),
    numbered('[Define any other term used in these requests.]'),
    heading(2, 'INSTRUCTIONS'),
    numbered('[State the period covered, the form of production, and how a privilege claim is to be made.]'),
    heading(2, ITEM_HEADINGS[item] ?? `${item}S`),
    ...items,
    signature('full'),
    ...certificateOfService(),
  ];
}
