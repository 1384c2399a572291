// The tables of contents and authorities: a title, then one entry a line with a dot leader to
// its page part, which is a page-reference field, a probe around one, or a known page text.
import { AlignmentType, Paragraph, TabStopType, TextRun, type ParagraphChild } from 'docx';
import type { ComposerDoc } from '../content/document';
import {
  AUTHORITY_GROUPS, AUTHORITY_GROUP_LABELS, pageList, tableOfAuthorities, tableOfContents,
  type AuthoritiesEntry, type ContentsEntry,
} from '../rules/tables';
import type { ExportContext } from './context';
import { TAB, preparedPageReference, preparedRun } from './prepared';
import { plainRuns } from './runs';

const ENTRY_INDENT = 360;

export interface TableEntries {
  contents: ContentsEntry[];
  authorities: AuthoritiesEntry[];
}

export function tableEntries(doc: ComposerDoc): TableEntries {
  return { contents: tableOfContents(doc), authorities: tableOfAuthorities(doc) };
}

function title(text: string, first: boolean): Paragraph {
  return new Paragraph({
    alignment: AlignmentType.CENTER,
    spacing: { after: 240 },
    pageBreakBefore: !first,
    children: [new TextRun({ text, bold: true })],
  });
}

// An authority cited on every page has hundreds of these.
function fields(names: string[]): ParagraphChild[] {
  const out: ParagraphChild[] = [];
  names.forEach((name, index) => {
    if (index > 0) out.push(preparedRun({}, [', '], null));
    out.push(preparedPageReference(name));
  });
  return out;
}

/** The page part of entry `index` (contents first, then authorities) in the export's page mode. */
function pagePart(index: number, bookmarks: string[], known: string, context: ExportContext): ParagraphChild[] {
  switch (context.pages.kind) {
    case 'known':
      return plainRuns(known, {}, context);
    case 'probe':
      return [preparedRun({}, [`@@T${index}@@`], null), ...fields(bookmarks), preparedRun({}, ['@@'], null)];
    default:
      return fields(bookmarks);
  }
}

function entry(children: ParagraphChild[], indent: { left: number; hanging?: number }, context: ExportContext): Paragraph {
  return new Paragraph({
    spacing: { line: 240, after: 120 },
    indent: { ...indent, right: 720 },
    tabStops: [{ type: TabStopType.RIGHT, position: context.textWidth, leader: 'dot' }],
    children,
  });
}

export function contentsBlocks(entries: TableEntries, first: boolean, context: ExportContext): Paragraph[] {
  const known = context.pages.kind === 'known' ? context.pages.toc : {};
  return [
    title('TABLE OF CONTENTS', first),
    ...entries.contents.map((item, index) =>
      entry(
        [
          ...plainRuns(item.text, {}, context),
          preparedRun({}, [TAB], null),
          ...pagePart(index, [context.bookmarks.name(`h${item.blockId}`)], known[item.blockId] ?? '', context),
        ],
        { left: (Math.max(1, item.level) - 1) * ENTRY_INDENT },
        context,
      ),
    ),
  ];
}

function authorityLabel(item: AuthoritiesEntry, context: ExportContext): ParagraphChild[] {
  if (!item.nameRange) return plainRuns(item.label, {}, context);
  const [start, end] = item.nameRange;
  return [
    ...plainRuns(item.label.slice(0, start), {}, context),
    ...plainRuns(item.label.slice(start, end), { italics: true }, context),
    ...plainRuns(item.label.slice(end), {}, context),
  ];
}

export function authoritiesBlocks(entries: TableEntries, first: boolean, context: ExportContext): Paragraph[] {
  const known = context.pages.kind === 'known' ? context.pages.toa : {};
  const out: Paragraph[] = [title('TABLE OF AUTHORITIES', first)];
  for (const group of AUTHORITY_GROUPS) {
    const items = entries.authorities.filter((item) => item.group === group);
    if (items.length === 0) continue;
    out.push(
      new Paragraph({
        keepNext: true,
        spacing: { before: 120, after: 120 },
        children: [new TextRun({ text: AUTHORITY_GROUP_LABELS[group], bold: true })],
      }),
    );
    for (const item of items) {
      const index = entries.contents.length + entries.authorities.indexOf(item);
      const bookmarks = item.citationIds.map((id) => context.bookmarks.name(`a${id}`));
      out.push(
        entry(
          [
            ...authorityLabel(item, context),
            preparedRun({}, [TAB], null),
            ...pagePart(index, bookmarks, pageList(known[item.key] ?? []), context),
          ],
          { left: ENTRY_INDENT, hanging: ENTRY_INDENT },
          context,
        ),
      );
    }
  }
  return out;
}
