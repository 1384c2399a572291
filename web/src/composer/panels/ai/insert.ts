// Putting an AI reply into the document: always as a tracked change by Quorvane, marked as
// AI-drafted, whatever the document's own tracking switch says, and in one step the tracker
// leaves alone (it would otherwise mark the text again as the user's own).
import type { Editor } from '@tiptap/core';
import { Fragment, type Mark, type Node as PmNode, type Schema } from '@tiptap/pm/model';
import { newBlockId } from '../../content/blockId';
import { MarkKind, NodeKind } from '../../content/document';
import { evidenceCitationText } from '../../rules/evidence';
import { AI_META, TRACKER_META } from '../../editor/tracker';
import type { MappedTarget } from './target';
import { CITE_MARKER, type AiCommandReply, type AiSegment } from './reply';

export interface AiAuthor {
  id: string;
  name: string;
}

/** The user the tracker knows, else the stand-in the service also uses. */
export function aiAuthor(editor: Editor): AiAuthor {
  const storage = (editor.storage as unknown as Record<string, { user?: AiAuthor | null } | undefined>).composerTrackChanges;
  const user = storage?.user;
  return { id: user?.id || 'u-me', name: user?.name || 'Me' };
}

interface Marks {
  insertion(kind: 'draft' | 'inference'): readonly Mark[];
  deletion: readonly Mark[];
}

function marksFor(schema: Schema, reply: AiCommandReply, author: AiAuthor, at: string): Marks {
  const track = { authorId: author.id, author: author.name, at, origin: 'AI' };
  const insertion = schema.marks[MarkKind.insertion]!;
  const deletion = schema.marks[MarkKind.deletion]!;
  const ai = schema.marks[MarkKind.aiOrigin]!;
  return {
    insertion: (kind) => [insertion.create(track), ai.create({ actionId: reply.actionId, kind })],
    deletion: [deletion.create(track), ai.create({ actionId: reply.actionId, kind: 'draft' })],
  };
}

const kindOf = (segment: AiSegment): 'draft' | 'inference' => (segment.inference ? 'inference' : 'draft');

function text(schema: Schema, value: string, marks: readonly Mark[]): PmNode[] {
  return value === '' ? [] : [schema.text(value, marks)];
}

function stripMarkers(value: string): string {
  return value.replace(CITE_MARKER, '').replace(/ {2,}/g, ' ').trim();
}

/** A draft passage's inline content: its text, then its evidence and pleading citations. */
function draftInline(schema: Schema, segment: AiSegment, reply: AiCommandReply, marks: readonly Mark[]): PmNode[] {
  const nodes = text(schema, stripMarkers(segment.text), marks);
  const cite = schema.nodes[NodeKind.evidenceCite]!;
  for (const citation of segment.citations) {
    if (citation.kind === 'EVIDENCE') {
      const snapshot = reply.evidence[citation.id];
      if (!snapshot) continue;
      nodes.push(...text(schema, ' ', marks));
      nodes.push(cite.create({ id: newBlockId(), evidenceId: citation.id, page: citation.page, snapshot, origin: 'AI' }, null, marks));
    } else if (citation.kind === 'PLEADING') {
      nodes.push(...text(schema, ` (${citation.label})`, marks));
    }
  }
  return nodes;
}

function joined(schema: Schema, parts: PmNode[][], marks: (i: number) => readonly Mark[]): PmNode[] {
  const nodes: PmNode[] = [];
  parts.forEach((part, i) => {
    if (part.length === 0) return;
    if (nodes.length > 0) nodes.push(...text(schema, ' ', marks(i)));
    nodes.push(...part);
  });
  return nodes;
}

function draftBlocks(schema: Schema, reply: AiCommandReply, segments: readonly AiSegment[], numbered: boolean, marks: Marks): PmNode[] {
  const groups: AiSegment[][] = [];
  segments.forEach((segment, i) => {
    if (i === 0 || segment.newParagraph) groups.push([]);
    groups[groups.length - 1]!.push(segment);
  });
  const paragraph = schema.nodes[NodeKind.paragraph]!;
  return groups.map((group) => {
    const parts = group.map((segment) => draftInline(schema, segment, reply, marks.insertion(kindOf(segment))));
    const content = joined(schema, parts, (i) => marks.insertion(kindOf(group[i]!)));
    return paragraph.create({ blockId: newBlockId(), numbered, indent: 0 }, content);
  });
}

function footnoteText(segment: AiSegment, reply: AiCommandReply): string {
  const body = stripMarkers(segment.text);
  const cites = segment.citations
    .filter((citation) => citation.kind === 'EVIDENCE' && reply.evidence[citation.id])
    .map((citation) => evidenceCitationText(reply.evidence[citation.id]!, citation.page).replace(/^\(|\)$/g, ''));
  return cites.length > 0 ? `${body} (${cites.join('; ')}).` : body;
}

/** The n-th kept citation as it goes back in: a new id, and marked as part of the suggestion. */
function keptNode(schema: Schema, target: MappedTarget, n: number, marks: readonly Mark[]): PmNode | null {
  const kept = target.kept[n - 1];
  if (!kept) return null;
  const node = schema.nodeFromJSON(kept.json);
  return node.type.create({ ...node.attrs, id: newBlockId() }, null, marks);
}

function rewriteInline(schema: Schema, segments: readonly AiSegment[], target: MappedTarget, marks: Marks): PmNode[] {
  const used = new Set<number>();
  const parts = segments.map((segment) => {
    const own = marks.insertion(kindOf(segment));
    const nodes: PmNode[] = [];
    let at = 0;
    for (const match of segment.text.matchAll(CITE_MARKER)) {
      nodes.push(...text(schema, segment.text.slice(at, match.index), own));
      at = match.index + match[0].length;
      const n = Number(match[1]);
      if (used.has(n)) continue;
      const node = keptNode(schema, target, n, own);
      if (node) {
        used.add(n);
        nodes.push(node);
      }
    }
    nodes.push(...text(schema, segment.text.slice(at), own));
    return nodes;
  });
  const nodes = joined(schema, parts, (i) => marks.insertion(kindOf(segments[i]!)));
  const tail = marks.insertion('draft');
  target.kept.forEach((_, i) => {
    if (used.has(i + 1)) return;
    const node = keptNode(schema, target, i + 1, tail);
    if (!node) return;
    nodes.push(...text(schema, ' ', tail), node);
  });
  return nodes;
}

/** Puts the passages into the document as one step; the target must have been checked. */
export function insertReply(
  editor: Editor,
  reply: AiCommandReply,
  segments: readonly AiSegment[],
  target: MappedTarget,
  now: Date = new Date(),
): void {
  const { schema } = editor.state;
  const marks = marksFor(schema, reply, aiAuthor(editor), now.toISOString());
  const tr = editor.state.tr;
  if (reply.command === 'draft') {
    tr.insert(target.after, Fragment.fromArray(draftBlocks(schema, reply, segments, target.numbered, marks)));
  } else if (reply.command === 'footnote') {
    const value = segments.map((segment) => footnoteText(segment, reply)).filter((part) => part !== '').join(' ');
    const footnote = schema.nodes[NodeKind.footnote]!.create({ id: newBlockId(), text: value, origin: 'AI' }, null, marks.insertion('draft'));
    tr.insert(target.to, footnote);
  } else {
    for (const mark of marks.deletion) tr.addMark(target.from, target.to, mark);
    tr.insert(target.to, Fragment.fromArray(rewriteInline(schema, segments, target, marks)));
  }
  tr.setMeta(TRACKER_META, true).setMeta(AI_META, true);
  editor.view.dispatch(tr);
}
