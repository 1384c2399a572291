// Runs in the form the docx writer prepares for its XML, made without its run objects. A long
// brief has thousands of runs, and each TextRun builds and then prepares a score of objects to
// say what a few bytes say; most runs share one of a handful of looks. So each look's run
// properties are prepared once, by the library itself, and shared, and a run is put together
// around them. prepared.test.ts holds every form here to the library's own output.
//
// Text is always written as text: the library reads a run child that is exactly "CURRENT",
// "SECTION", "TOTAL_PAGES" or "TOTAL_PAGES_IN_SECTION" as a page-number field, which a
// document's own words must never turn into.
import {
  Paragraph, ParagraphProperties, RunProperties, type IParagraphPropertiesOptions, type IRunOptions, type ParagraphChild,
} from 'docx';
import type { Revision } from './context';

/** The formatting of a run, as the export uses it. */
export interface RunFormat {
  bold?: boolean;
  italics?: boolean;
  underline?: boolean;
  strike?: boolean;
  /** Half points; the document's default size when absent. */
  size?: number;
  /** A character style, such as "FootnoteReference". */
  style?: string;
}

/** A tab inside a run. */
export const TAB = Symbol('tab');

/** What a run holds, in order: text and tabs, or a footnote reference by number. */
export type RunPiece = string | typeof TAB | { footnote: number };

/** A revision with its id, as a run carries it. */
export interface RunRevision extends Revision {
  id: number;
}

type Xmlable = Record<string, unknown>;

// The library prepares a component's XML with the stack of components around it; run
// properties, and paragraph properties without list numbering, read nothing else from it.
const PREPARE_CONTEXT = { stack: [] } as unknown as Parameters<RunProperties['prepForXml']>[0];

const BREAK: Xmlable = { 'w:br': {} };
const TAB_ELEMENT: Xmlable = { 'w:tab': {} };
const PRESERVE = { _attr: { 'xml:space': 'preserve' } };

const FIELD_SEPARATE: Xmlable = { 'w:fldChar': { _attr: { 'w:fldCharType': 'separate' } } };
const FIELD_END: Xmlable = { 'w:fldChar': { _attr: { 'w:fldCharType': 'end' } } };
// Marked dirty so that Word fills the page in when it opens the file.
const FIELD_BEGIN: Xmlable = { 'w:fldChar': { _attr: { 'w:fldCharType': 'begin', 'w:dirty': true } } };

const formats = new Map<string, Xmlable | undefined>();

// Almost every run has neither a size nor a style of its own: those looks are found by their
// four switches alone, without a key made and hashed for each run.
const switchedFormats = new Map<number, Xmlable | undefined>();

const switches = (format: RunFormat) =>
  (format.bold ? 1 : 0) | (format.italics ? 2 : 0) | (format.underline ? 4 : 0) | (format.strike ? 8 : 0);

function formatKey(format: RunFormat): string {
  return `${switches(format)}|${format.size ?? ''}|${format.style ?? ''}`;
}

/** The library's run options for a look. */
export function runOptions(format: RunFormat): IRunOptions {
  return {
    ...(format.style ? { style: format.style } : {}),
    ...(format.bold ? { bold: true } : {}),
    ...(format.italics ? { italics: true } : {}),
    ...(format.underline ? { underline: {} } : {}),
    ...(format.strike ? { strike: true } : {}),
    ...(format.size ? { size: format.size } : {}),
  };
}

/** A look's `w:rPr`, prepared by the library once; nothing for a plain run. */
function properties(format: RunFormat): Xmlable | undefined {
  if (!format.size && !format.style) return prepareOnce(switchedFormats, switches(format), format);
  return prepareOnce(formats, formatKey(format), format);
}

function prepareOnce<Key>(known: Map<Key, Xmlable | undefined>, key: Key, format: RunFormat): Xmlable | undefined {
  if (known.has(key)) return known.get(key);
  const prepared = new RunProperties(runOptions(format)).prepForXml(PREPARE_CONTEXT) as Xmlable | undefined;
  known.set(key, prepared);
  return prepared;
}

function element(name: string, children: unknown[]): Xmlable {
  return { [name]: children.length > 0 ? children : {} };
}

function run(format: RunFormat, pieces: readonly RunPiece[], breaks: number, deleted: boolean): Xmlable {
  const children: unknown[] = [];
  const rPr = properties(format);
  if (rPr !== undefined) children.push(rPr);
  for (let i = 0; i < breaks; i += 1) children.push(BREAK);
  const textName = deleted ? 'w:delText' : 'w:t';
  for (const piece of pieces) {
    if (piece === TAB) children.push(TAB_ELEMENT);
    else if (typeof piece === 'string') children.push({ [textName]: [PRESERVE, piece] });
    else children.push({ 'w:footnoteReference': { _attr: { 'w:id': piece.footnote } } });
  }
  return element('w:r', children);
}

/** One run, plain or inside an inserted or deleted revision. */
export function preparedRun(
  format: RunFormat,
  pieces: readonly RunPiece[],
  revision: RunRevision | null,
  breaks = 0,
): ParagraphChild {
  const deleted = revision?.kind === 'deletion';
  const written = run(format, pieces, breaks, deleted);
  if (revision === null) return written as unknown as ParagraphChild;
  const change = { _attr: { 'w:id': revision.id, 'w:author': revision.author, 'w:date': revision.date } };
  return { [deleted ? 'w:del' : 'w:ins']: [change, written] } as unknown as ParagraphChild;
}

const paragraphFormats = new Map<string, Xmlable | undefined>();

/**
 * A paragraph's `w:pPr`, prepared by the library once for each set of options and shared, to
 * stand as the first child of a paragraph given no options of its own. Not for list numbering
 * (prepared with its list), revisions (each has its own id), a section's last paragraph (the
 * library writes the section into the paragraph's own properties) or a table cell (a merged
 * cell copies its last paragraph's alignment from the paragraph's options).
 */
export function preparedParagraphProperties(options: IParagraphPropertiesOptions): ParagraphChild | undefined {
  const key = JSON.stringify(options);
  if (!paragraphFormats.has(key)) {
    paragraphFormats.set(key, new ParagraphProperties(options).prepForXml(PREPARE_CONTEXT) as Xmlable | undefined);
  }
  return paragraphFormats.get(key) as unknown as ParagraphChild | undefined;
}

/**
 * A bookmark around its runs, as the library writes one. The library numbers a document's
 * bookmarks in the order they start when it packs the file, so any id unique among the
 * bookmarks of the export serves.
 */
export function preparedBookmark(name: string, id: number, children: readonly ParagraphChild[]): ParagraphChild[] {
  const start = { 'w:bookmarkStart': { _attr: { 'w:name': name, 'w:id': id } } };
  const end = { 'w:bookmarkEnd': { _attr: { 'w:id': id } } };
  return [start as unknown as ParagraphChild, ...children, end as unknown as ParagraphChild];
}

const isPrepared = (child: unknown) => Object.getPrototypeOf(child) === Object.prototype;

/**
 * A paragraph of the body with the given properties: prepared whole when everything in it is
 * (a link is not: the library gives it its relationship as it writes the paragraph). It must not
 * end a section, which the library finds only among its own paragraphs.
 */
export function preparedParagraph(options: IParagraphPropertiesOptions, children: readonly ParagraphChild[]): Paragraph {
  const properties = preparedParagraphProperties(options);
  const content = properties === undefined ? [...children] : [properties, ...children];
  if (!children.every(isPrepared)) return new Paragraph({ children: content });
  return { 'w:p': content.length > 0 ? content : {} } as unknown as Paragraph;
}

/**
 * A note's paragraph of prepared runs. The library writes a note's own mark into the note's first
 * paragraph by preparing that paragraph itself, so the paragraph is given as a component whose
 * preparing gives what is already prepared.
 */
export function preparedNoteParagraph(children: readonly ParagraphChild[]): Paragraph {
  const written = { 'w:p': children.length > 0 ? [...children] : {} };
  return { prepForXml: () => written } as unknown as Paragraph;
}

/** A page-reference field to a bookmark, in one run, as the library writes one. */
export function preparedPageReference(bookmark: string): ParagraphChild {
  const instruction = { 'w:instrText': [PRESERVE, `PAGEREF ${bookmark}`] };
  return { 'w:r': [FIELD_BEGIN, instruction, FIELD_SEPARATE, FIELD_END] } as unknown as ParagraphChild;
}
