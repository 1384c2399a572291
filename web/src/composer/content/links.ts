// The citations a document holds, as the panels, the storage and the citation rules read them.
import { cutText } from '../../service/contract';
import {
  MarkKind, NodeKind, attr, authoritySnapshotOf, blockIdOf, evidenceSnapshotOf, hasMark,
  presentText, textAttr, type AuthoritySnapshot, type ComposerDoc, type DocNode,
  type EvidenceSnapshot, type Origin,
} from './document';
import { perBlock } from './perBlock';

export interface EvidenceLink {
  linkId: string;
  blockId: string | null;
  kind: 'cite' | 'footnote';
  evidenceId: string | null;
  page: number | null;
  pinCite: string | null;
  quote: string | null;
  snapshot: EvidenceSnapshot | null;
  origin: Origin;
}

export interface AuthorityLink {
  linkId: string | null;
  blockId: string | null;
  authorityId: string | null;
  opinionId: string | null;
  paragraph: number | null;
  pin: string | null;
  quote: string | null;
  parenthetical: string | null;
  name: string | null;
  form: string;
  snapshot: AuthoritySnapshot | null;
}

export interface SequencedCitation {
  id: string | null;
  /** Null for a citation of evidence, which breaks a run of "Id." citations. */
  authorityId: string | null;
  /** The form the drafter chose ("auto" lets the rules decide); null for evidence. */
  fixed: string | null;
}

/** Calls `visit` for every node of a top-level block in document order, with whether deleted text holds it. */
function walk(block: DocNode, visit: (node: DocNode, deleted: boolean) => void): void {
  const inner = (node: DocNode, deleted: boolean) => {
    const isDeleted = deleted || hasMark(node, MarkKind.deletion);
    visit(node, isDeleted);
    for (const child of node.content ?? []) inner(child, isDeleted);
  };
  inner(block, false);
}

function pageOf(node: DocNode): number | null {
  const page = attr(node, 'page');
  return typeof page === 'number' && Number.isFinite(page) ? Math.trunc(page) : null;
}

function cut(node: DocNode, name: string, max: number): string | null {
  const value = textAttr(node, name);
  return value === null ? null : cutText(value, max);
}

function trimmedOrNull(node: DocNode, name: string): string | null {
  const value = textAttr(node, name);
  return value === null ? null : value.trim();
}

const blockEvidenceLinks = perBlock((block): readonly EvidenceLink[] => {
  const links: EvidenceLink[] = [];
  walk(block, (node) => {
    const isCite = node.type === NodeKind.evidenceCite;
    const isFootnote = node.type === NodeKind.footnote && presentText(node, 'evidenceId') !== null;
    const linkId = textAttr(node, 'id');
    if (!(isCite || isFootnote) || !linkId) return;
    links.push({
      linkId,
      blockId: blockIdOf(block),
      kind: isCite ? 'cite' : 'footnote',
      evidenceId: textAttr(node, 'evidenceId'),
      page: pageOf(node),
      pinCite: cut(node, 'pinCite', 80),
      quote: cut(node, 'quote', 2000),
      snapshot: evidenceSnapshotOf(node),
      origin: attr(node, 'origin') === 'AI' ? 'AI' : 'HUMAN',
    });
  });
  return links;
});

export function evidenceLinks(doc: ComposerDoc): EvidenceLink[] {
  return doc.content.flatMap(blockEvidenceLinks);
}

const blockAuthorityLinks = perBlock((block): readonly AuthorityLink[] => {
  const links: AuthorityLink[] = [];
  walk(block, (node) => {
    if (node.type !== NodeKind.authorityCite) return;
    const paragraph = attr(node, 'paragraph');
    const pin = trimmedOrNull(node, 'pin');
    links.push({
      linkId: textAttr(node, 'id'),
      blockId: blockIdOf(block),
      authorityId: textAttr(node, 'authorityId'),
      opinionId: textAttr(node, 'opinionId'),
      paragraph: typeof paragraph === 'number' && Number.isFinite(paragraph) ? paragraph : null,
      pin: pin === '' ? null : pin,
      quote: textAttr(node, 'quote'),
      parenthetical: trimmedOrNull(node, 'parenthetical'),
      name: trimmedOrNull(node, 'name'),
      form: textAttr(node, 'form') ?? 'auto',
      snapshot: authoritySnapshotOf(node),
    });
  });
  return links;
});

export function authorityLinks(doc: ComposerDoc): AuthorityLink[] {
  return doc.content.flatMap(blockAuthorityLinks);
}

const blockSequence = perBlock((block): readonly SequencedCitation[] => {
  const sequence: SequencedCitation[] = [];
  walk(block, (node, deleted) => {
    if (deleted) return;
    if (node.type === NodeKind.authorityCite) {
      sequence.push({
        id: textAttr(node, 'id'),
        authorityId: textAttr(node, 'authorityId'),
        fixed: textAttr(node, 'form') ?? 'auto',
      });
    } else if (
      node.type === NodeKind.evidenceCite ||
      (node.type === NodeKind.footnote && presentText(node, 'evidenceId') !== null)
    ) {
      sequence.push({ id: textAttr(node, 'id'), authorityId: null, fixed: null });
    }
  });
  return sequence;
});

export function citationSequence(doc: ComposerDoc): SequencedCitation[] {
  return doc.content.flatMap(blockSequence);
}
