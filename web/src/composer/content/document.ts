// The composer document as the editor stores it: a tree of plain JSON nodes. The editor, the
// storage, the Word export and the panels all read and write this one shape, so the kinds and
// attributes the program adds to the editor's standard set are named here once.
//
// A stored document comes back from the service or a case folder, so the readers below never
// trust an attribute to have its declared type: they read through the small helpers at the end.

/** A mark on an inline node: bold, link, tracked insertion or deletion, AI origin, … */
export interface DocMark {
  type: string;
  attrs?: Record<string, unknown>;
}

/** Any node of the document: {type, attrs, content, marks, text}. */
export interface DocNode {
  type: string;
  attrs?: Record<string, unknown>;
  content?: DocNode[];
  marks?: DocMark[];
  text?: string;
}

/** A whole document: the top-level blocks under one "doc" node. */
export interface ComposerDoc {
  type: 'doc';
  content: DocNode[];
}

/** The node kinds the document uses: the editor toolkit's own and the program's. */
export const NodeKind = {
  doc: 'doc',
  paragraph: 'paragraph',
  heading: 'heading',
  text: 'text',
  hardBreak: 'hardBreak',
  blockquote: 'blockquote',
  bulletList: 'bulletList',
  orderedList: 'orderedList',
  listItem: 'listItem',
  table: 'table',
  tableRow: 'tableRow',
  tableHeader: 'tableHeader',
  tableCell: 'tableCell',
  pageBreak: 'pageBreak',
  caption: 'caption',
  signatureBlock: 'signatureBlock',
  tableOfContents: 'tableOfContents',
  tableOfAuthorities: 'tableOfAuthorities',
  footnote: 'footnote',
  evidenceCite: 'evidenceCite',
  authorityCite: 'authorityCite',
} as const;
export type NodeKind = (typeof NodeKind)[keyof typeof NodeKind];

/** The mark kinds the program adds to bold, italic, underline, strike and link. */
export const MarkKind = {
  insertion: 'insertion',
  deletion: 'deletion',
  aiOrigin: 'aiOrigin',
} as const;
export type MarkKind = (typeof MarkKind)[keyof typeof MarkKind];

/** The top-level kinds that carry a `blockId`. */
export const BLOCK_ID_KINDS: ReadonlySet<string> = new Set([
  NodeKind.paragraph, NodeKind.heading, NodeKind.caption, NodeKind.signatureBlock,
  NodeKind.pageBreak, NodeKind.blockquote, NodeKind.bulletList, NodeKind.orderedList,
  NodeKind.table, NodeKind.tableOfContents, NodeKind.tableOfAuthorities,
]);

/** The inline nodes a tracked change can hold. */
export const INLINE_KINDS: ReadonlySet<string> = new Set([
  NodeKind.text, NodeKind.hardBreak, NodeKind.footnote, NodeKind.evidenceCite,
  NodeKind.authorityCite,
]);

export type Origin = 'HUMAN' | 'AI';
export type Alignment = 'left' | 'center' | 'right' | 'justify';
export type CiteForm = 'auto' | 'full' | 'short' | 'id';

/** What an evidence citation recorded of its document when it was made. */
export interface EvidenceSnapshot {
  code: string | null;
  title: string | null;
  batesBegin: string | null;
  batesEnd: string | null;
  privilege: string | null;
  confidentiality: string | null;
  /** The document's creation date, YYYY-MM-DD. */
  date: string | null;
}

/** One reporter citation of a case: volume, reporter, first page and the reporter's type. */
export interface ReporterCitation {
  volume: string;
  reporter: string;
  page: string;
  type: number;
}

/** What an authority citation recorded of its case, statute or rule. */
export interface AuthoritySnapshot {
  title: string | null;
  shortTitle: string | null;
  citations: ReporterCitation[];
  courtId: string | null;
  courtCitation: string | null;
  /** YYYY-MM-DD. */
  decidedAt: string | null;
  dateApproximate: boolean;
  docketNumber: string | null;
  precedential: boolean | null;
  /** Null for a case; the full and short cite of a statute, rule or constitutional provision. */
  code: { cite: string; short: string } | null;
}

export interface ParagraphAttrs {
  blockId: string | null;
  textAlign?: Alignment;
  numbered: boolean;
  indent: number;
}

export interface HeadingAttrs {
  blockId: string | null;
  textAlign?: Alignment;
  level: 1 | 2 | 3;
}

export interface CaptionAttrs {
  blockId: string | null;
  overrides: Record<string, string>;
}

export interface SignatureAttrs {
  blockId: string | null;
  signerId: string | null;
  overrides: Record<string, string>;
  variant: 'full' | 'short';
  dated: boolean;
}

export interface FootnoteAttrs {
  id: string | null;
  text: string;
  evidenceId: string | null;
  page: number | null;
  pinCite: string | null;
  quote: string | null;
  snapshot: EvidenceSnapshot | null;
  origin: Origin | null;
}

export interface EvidenceCiteAttrs {
  id: string | null;
  evidenceId: string | null;
  page: number | null;
  pinCite: string | null;
  quote: string | null;
  snapshot: EvidenceSnapshot | null;
  origin: Origin;
}

export interface AuthorityCiteAttrs {
  id: string | null;
  authorityId: string | null;
  opinionId: string | null;
  paragraph: number | null;
  pin: string | null;
  quote: string | null;
  parenthetical: string | null;
  signal: string | null;
  name: string | null;
  form: CiteForm;
  snapshot: AuthoritySnapshot | null;
  origin: Origin;
}

/** The attributes of an insertion or deletion mark. */
export interface TrackAttrs {
  authorId: string | null;
  author: string | null;
  /** ISO time. */
  at: string | null;
  origin: Origin;
}

export interface AiOriginAttrs {
  actionId: string | null;
  kind: 'writing' | 'draft' | 'inference';
}

// Readers of untrusted attributes.

export function attr(node: DocNode | DocMark, name: string): unknown {
  return node.attrs?.[name];
}

/** A text attribute; anything else (absent, null, a number) is null. */
export function textAttr(node: DocNode | DocMark, name: string): string | null {
  const value = attr(node, name);
  return typeof value === 'string' ? value : null;
}

/** A text attribute that holds something besides white space. */
export function presentText(node: DocNode | DocMark, name: string): string | null {
  const value = textAttr(node, name);
  return value !== null && value.trim() !== '' ? value : null;
}

export function hasMark(node: DocNode, kind: string): boolean {
  return (node.marks ?? []).some((mark) => mark.type === kind);
}

export function markOf(node: DocNode, kind: string): DocMark | undefined {
  return (node.marks ?? []).find((mark) => mark.type === kind);
}

export function blockIdOf(node: DocNode): string | null {
  return textAttr(node, 'blockId');
}

export function isNumberedParagraph(node: DocNode): boolean {
  return node.type === NodeKind.paragraph && attr(node, 'numbered') === true;
}

/** The snapshot of an evidence citation or footnote when it has the shape of one. */
export function evidenceSnapshotOf(node: DocNode): EvidenceSnapshot | null {
  const value = attr(node, 'snapshot');
  return value !== null && typeof value === 'object' && !Array.isArray(value)
    ? (value as EvidenceSnapshot)
    : null;
}

/** The snapshot of an authority citation when it has the shape of one. */
export function authoritySnapshotOf(node: DocNode): AuthoritySnapshot | null {
  const value = attr(node, 'snapshot');
  return value !== null && typeof value === 'object' && !Array.isArray(value)
    ? (value as AuthoritySnapshot)
    : null;
}

/** `node` and every node below it, in document order. */
export function nodesIn(node: DocNode): DocNode[] {
  const found: DocNode[] = [];
  const add = (at: DocNode) => {
    found.push(at);
    for (const child of at.content ?? []) add(child);
  };
  add(node);
  return found;
}
