// Inline content as Word runs: text with its marks, line breaks, footnote references, evidence
// and authority citations, links, and tracked changes as Word revisions.
import { ExternalHyperlink, type ParagraphChild } from 'docx';
import {
  MarkKind, NodeKind, attr, authoritySnapshotOf, evidenceSnapshotOf, hasMark, markOf, presentText, textAttr,
  type DocNode,
} from '../content/document';
import { RESTRICTED_SOURCE } from '../editor/citeDisplay';
import { applySignal, formatAuthority, type ResolvedForm } from '../rules/authority';
import { evidenceCitationText, exhibitCitationText, footnoteCitationText } from '../rules/evidence';
import { nextRevision, revisionOf, type ExportContext, type Revision } from './context';
import { TAB, preparedBookmark, preparedRun, type RunFormat, type RunPiece } from './prepared';
import { xmlSafe } from './xmlText';

/** The formatting a run takes from its marks and from the block it is in. */
export type RunLook = Omit<RunFormat, 'style'>;

function lookOf(node: DocNode, base: RunLook): RunLook {
  if (node.marks === undefined || node.marks.length === 0) return base;
  let { bold, italics, underline, strike } = base;
  for (const mark of node.marks) {
    if (mark.type === 'bold') bold = true;
    else if (mark.type === 'italic') italics = true;
    else if (mark.type === 'underline') underline = true;
    else if (mark.type === 'strike') strike = true;
  }
  return { ...base, bold: bold || undefined, italics: italics || undefined, underline: underline || undefined, strike: strike || undefined };
}

/** The change a node is part of; a node both inserted and deleted counts as deleted. */
export function changeOf(node: DocNode, context: ExportContext): Revision | null {
  const mark = markOf(node, MarkKind.deletion) ?? markOf(node, MarkKind.insertion);
  return mark ? revisionOf(mark, context) : null;
}

/** One run, plain or as an inserted or deleted revision with the next revision id. */
export function makeRun(
  look: RunFormat,
  pieces: readonly RunPiece[],
  change: Revision | null,
  context: ExportContext,
  breaks = 0,
): ParagraphChild {
  return preparedRun(look, pieces, change === null ? null : { ...change, id: nextRevision(context) }, breaks);
}

const LINE_BREAK = /\r\n|\r|\n/;
const SPLITS = /[\r\n\t]/;

/** Text with its tabs as Word tabs and its line breaks as breaks, onto `out`. */
function textRuns(text: string, look: RunLook, change: Revision | null, context: ExportContext, out: ParagraphChild[]): void {
  const safe = xmlSafe(text);
  if (!SPLITS.test(safe)) {
    out.push(makeRun(look, safe === '' ? [] : [safe], change, context));
    return;
  }
  safe.split(LINE_BREAK).forEach((line, index) => {
    const pieces: RunPiece[] = [];
    line.split('\t').forEach((piece, at) => {
      if (at > 0) pieces.push(TAB);
      if (piece !== '') pieces.push(piece);
    });
    out.push(makeRun(look, pieces, change, context, index > 0 ? 1 : 0));
  });
}

const LINK_SCHEMES = /^(https?:|mailto:)/i;

/** Only web and mail addresses become links; anything else a document holds stays text. */
export function linkTarget(href: string | null): string | null {
  if (href === null) return null;
  const trimmed = xmlSafe(href).trim();
  return LINK_SCHEMES.test(trimmed) ? trimmed : null;
}

function exhibitOf(context: ExportContext, evidenceId: string | null): string | null {
  return evidenceId === null ? null : (context.exhibits.get(evidenceId) ?? null);
}

function pageOf(node: DocNode): number | null {
  const page = attr(node, 'page');
  return typeof page === 'number' && Number.isFinite(page) ? page : null;
}

function restricted(context: ExportContext, evidenceId: string | null): boolean {
  return evidenceId !== null && context.evidenceNow[evidenceId]?.state === 'restricted';
}

/** What an evidence citation says in the file; empty when it has nothing to say. */
export function evidenceCiteText(node: DocNode, context: ExportContext): string {
  const evidenceId = presentText(node, 'evidenceId');
  if (restricted(context, evidenceId)) return RESTRICTED_SOURCE;
  const page = pageOf(node);
  const pin = presentText(node, 'pinCite');
  const exhibit = exhibitOf(context, evidenceId);
  if (exhibit !== null) return exhibitCitationText(exhibit, page, pin);
  const snapshot = evidenceSnapshotOf(node);
  return snapshot ? evidenceCitationText(snapshot, page, pin) : '';
}

const NO_SNAPSHOT = { code: null, title: null, batesBegin: null, batesEnd: null, privilege: null, confidentiality: null, date: null };

/** A footnote's text: a citation of evidence is written from the rules, whatever it stored. */
export function footnoteText(node: DocNode, context: ExportContext): string {
  const evidenceId = presentText(node, 'evidenceId');
  const stored = textAttr(node, 'text') ?? '';
  if (evidenceId === null) return stored;
  if (restricted(context, evidenceId)) return RESTRICTED_SOURCE;
  const snapshot = evidenceSnapshotOf(node);
  const exhibit = exhibitOf(context, evidenceId);
  if (!snapshot && exhibit === null) return stored;
  return footnoteCitationText(snapshot ?? NO_SNAPSHOT, pageOf(node), presentText(node, 'pinCite'), exhibit);
}

function citeForm(node: DocNode, context: ExportContext): ResolvedForm {
  const own = textAttr(node, 'form');
  if (own === 'full' || own === 'short' || own === 'id') return own;
  const id = textAttr(node, 'id');
  return (id ? context.forms.get(id) : undefined) ?? 'full';
}

/** An authority citation as italic and plain pieces. */
export function authorityPieces(node: DocNode, context: ExportContext): { text: string; italics: boolean }[] {
  const snapshot = authoritySnapshotOf(node);
  if (!snapshot) return [{ text: '[case citation]', italics: false }];
  const formatted = formatAuthority(snapshot, {
    form: citeForm(node, context),
    pin: textAttr(node, 'pin'),
    parenthetical: textAttr(node, 'parenthetical'),
    name: textAttr(node, 'name'),
  });
  const { text, italics } = applySignal(formatted, textAttr(node, 'signal'));
  const pieces: { text: string; italics: boolean }[] = [];
  let at = 0;
  for (const [start, end] of [...italics].sort((a, b) => a[0] - b[0])) {
    if (start > at) pieces.push({ text: text.slice(at, start), italics: false });
    if (end > Math.max(start, at)) pieces.push({ text: text.slice(Math.max(start, at), end), italics: true });
    at = Math.max(at, end);
  }
  if (at < text.length) pieces.push({ text: text.slice(at), italics: false });
  return pieces.filter((piece) => piece.text !== '');
}

// A paragraph's runs all go onto one list, without a list of its own for each inline node.
function inlineRuns(node: DocNode, base: RunLook, context: ExportContext, out: ParagraphChild[]): void {
  // Most text has no marks, and nothing of them to look for.
  const marked = node.marks !== undefined && node.marks.length > 0;
  const change = marked ? changeOf(node, context) : null;
  const look = lookOf(node, base);
  switch (node.type) {
    case NodeKind.text: {
      const linkMark = marked ? markOf(node, 'link') : undefined;
      const link = linkMark ? linkTarget(textAttr(linkMark, 'href')) : null;
      if (!link) {
        textRuns(node.text ?? '', look, change, context, out);
        return;
      }
      const runs: ParagraphChild[] = [];
      textRuns(node.text ?? '', look, change, context, runs);
      out.push(new ExternalHyperlink({ link, children: runs }));
      return;
    }
    case NodeKind.hardBreak:
      out.push(makeRun(look, [], change, context, 1));
      return;
    case NodeKind.footnote: {
      context.footnotes.push(footnoteText(node, context));
      const number = context.footnotes.length;
      out.push(makeRun({ style: 'FootnoteReference' }, [{ footnote: number }], change, context));
      return;
    }
    case NodeKind.evidenceCite: {
      const text = evidenceCiteText(node, context);
      if (text !== '') textRuns(text, look, change, context, out);
      return;
    }
    case NodeKind.authorityCite: {
      const runs: ParagraphChild[] = [];
      for (const piece of authorityPieces(node, context)) {
        textRuns(piece.text, piece.italics && !look.italics ? { ...look, italics: true } : look, change, context, runs);
      }
      const id = textAttr(node, 'id');
      const name = context.hasTables && id ? context.bookmarks.place(`a${id}`) : null;
      if (name) out.push(...preparedBookmark(name, context.bookmarks.nextId(), runs));
      else out.push(...runs);
      return;
    }
  }
}

/** The runs of a block's inline content, after any already in `into`. */
export function runsOf(
  nodes: readonly DocNode[] | undefined,
  base: RunLook,
  context: ExportContext,
  into: ParagraphChild[] = [],
): ParagraphChild[] {
  for (const node of nodes ?? []) inlineRuns(node, base, context, into);
  return into;
}

/** Plain runs for fixed text: caption and signature lines, titles, labels. */
export function plainRuns(text: string, look: RunLook, context: ExportContext): ParagraphChild[] {
  const out: ParagraphChild[] = [];
  textRuns(text, look, null, context, out);
  return out;
}

/** The change a whole paragraph is, when every piece of it is the same kind of change. */
export function wholeChange(block: DocNode, context: ExportContext): Revision | null {
  const content = block.content ?? [];
  if (content.length === 0) return null;
  const kind = content.every((node) => hasMark(node, MarkKind.deletion))
    ? MarkKind.deletion
    : content.every((node) => hasMark(node, MarkKind.insertion)) ? MarkKind.insertion : null;
  if (kind === null) return null;
  return revisionOf(markOf(content[0]!, kind)!, context);
}
