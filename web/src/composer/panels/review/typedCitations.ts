// Citations typed into the text rather than inserted from the library: nothing checks them, so
// the Review panel lists them with the blocks they stand in.
import { NodeKind, blockIdOf, blockText, type ComposerDoc } from '../../content';
import { perBlock } from '../../content/perBlock';

export type TypedCitationGroup = 'cases' | 'statutes' | 'rules';

export interface TypedCitation {
  group: TypedCitationGroup;
  text: string;
  blockIds: string[];
}

const GROUP_ORDER: readonly TypedCitationGroup[] = ['cases', 'statutes', 'rules'];

// Longer reporters first, so "F. Supp. 2d" is not read as "F." followed by noise.
const REPORTER = [
  String.raw`U\.\s?S\.`,
  String.raw`S\.\s?Ct\.`,
  String.raw`L\.\s?Ed\.(?:\s?2d)?`,
  String.raw`F\.\s?Supp\.(?:\s?(?:2d|3d))?`,
  String.raw`F\.\s?App[’']x`,
  String.raw`F\.(?:\s?(?:2d|3d|4th))?`,
  String.raw`P\.(?:\s?(?:2d|3d))?`,
  String.raw`Colo\.(?:\s?App\.)?`,
].join('|');

const CASE = new RegExp(
  String.raw`(?<![\p{L}\p{N}.])\d{1,4}\s+(?:${REPORTER})\s+\d{1,5}(?!\d)(?:,\s?\d+(?:[-–]\d+)?)?(?:\s?\([^()\n]{0,36}\d{4}\))?`,
  'gu',
);
const SECTION = String.raw`\d+[A-Za-z]?(?:[.\-]\d+[A-Za-z]?)*(?:\([0-9A-Za-z]{1,4}\))*`;
const STATUTE = new RegExp(String.raw`(?:C\.R\.S\.|(?<![\p{N}])\d{1,2}\s?U\.S\.C\.)\s?§§?\s?${SECTION}`, 'gu');
const RULE_BODY = [
  String.raw`C\.R\.C\.P\.`,
  String.raw`C\.R\.E\.`,
  String.raw`C\.A\.R\.`,
  String.raw`Fed\.\s?R\.\s?Civ\.\s?P\.`,
  String.raw`Fed\.\s?R\.\s?Evid\.`,
  String.raw`Fed\.\s?R\.\s?App\.\s?P\.`,
  String.raw`D\.C\.COLO\.LCivR`,
].join('|');
const RULE = new RegExp(
  String.raw`(?:${RULE_BODY})\s?\d+(?:\.\d+)*(?:\([0-9A-Za-z]{1,4}\))*(?: §\s?\d+(?:\.\d+)*)?`,
  'gu',
);

const PATTERNS: ReadonlyArray<[TypedCitationGroup, RegExp]> = [
  ['cases', CASE],
  ['statutes', STATUTE],
  ['rules', RULE],
];

const SKIPPED: ReadonlySet<string> = new Set([NodeKind.caption, NodeKind.signatureBlock]);
const collator = new Intl.Collator('en', { numeric: true, sensitivity: 'base' });

/** The typed citations of one text, in the order they stand. */
export function citationsInText(text: string): Array<{ group: TypedCitationGroup; text: string }> {
  return PATTERNS.flatMap(([group, pattern]) =>
    Array.from(text.matchAll(pattern), (match) => ({ group, text: match[0].replace(/\s+/g, ' ').trim(), at: match.index })),
  )
    .sort((a, b) => a.at - b.at)
    .map(({ group, text: found }) => ({ group, text: found }));
}

// The patterns are read over each block's text once; after a key, over the changed block's alone.
const blockCitations = perBlock((block) => citationsInText(blockText(block)));

export function typedCitations(doc: ComposerDoc): TypedCitation[] {
  const found = new Map<string, TypedCitation>();
  doc.content.forEach((block, index) => {
    if (SKIPPED.has(block.type)) return;
    const blockId = blockIdOf(block) ?? `#${index}`;
    for (const citation of blockCitations(block)) {
      const key = `${citation.group}\u0000${citation.text}`;
      const entry = found.get(key) ?? { ...citation, blockIds: [] };
      if (!entry.blockIds.includes(blockId)) entry.blockIds.push(blockId);
      found.set(key, entry);
    }
  });
  return [...found.values()].sort(
    (a, b) => GROUP_ORDER.indexOf(a.group) - GROUP_ORDER.indexOf(b.group) || collator.compare(a.text, b.text),
  );
}
