// Tracked insertions and deletions by author, and the text the AI wrote. None of them is
// inclusive: text typed at the edge of a change is a change of its own.
import { Mark, mergeAttributes } from '@tiptap/core';
import { MarkKind, type Origin } from '../content/document';
import { choiceAttribute, textAttribute } from './attributes';
import { authorHue } from './authorHue';

const ORIGINS: readonly Origin[] = ['HUMAN', 'AI'];
const AI_KINDS = ['writing', 'draft', 'inference'] as const;
// Ahead of strike, which would read a tracked deletion as struck-through text.
const OWN_RULE = 100;

/** The tooltip of a tracked change: "Inserted by Ada", "Deleted by someone (drafted by Quorvane)". */
export function trackTitle(kind: 'insertion' | 'deletion', author: unknown, origin: unknown): string {
  const verb = kind === 'insertion' ? 'Inserted' : 'Deleted';
  const who = typeof author === 'string' && author.trim() !== '' ? author : 'someone';
  return `${verb} by ${who}${origin === 'AI' ? ' (drafted by Quorvane)' : ''}`;
}

function trackAttributes() {
  return {
    authorId: textAttribute('authorId', 'data-author-id'),
    author: textAttribute('author', 'data-author'),
    at: textAttribute('at', 'data-at'),
    origin: choiceAttribute('origin', 'data-origin', ORIGINS, 'HUMAN'),
  };
}

function trackView(kind: 'insertion' | 'deletion', attributes: Record<string, unknown>): Record<string, string> {
  const view: Record<string, string> = {
    class: kind === 'insertion' ? 'composer-ins' : 'composer-del',
    title: trackTitle(kind, attributes.author, attributes.origin),
  };
  if (typeof attributes.authorId === 'string') view.style = `--track-hue: ${authorHue(attributes.authorId)}`;
  return view;
}

export const Insertion = Mark.create({
  name: MarkKind.insertion,
  inclusive: false,
  addAttributes: trackAttributes,
  parseHTML: () => [{ tag: 'ins.composer-ins', priority: OWN_RULE }, { tag: 'ins[data-author-id]', priority: OWN_RULE }],
  renderHTML: ({ HTMLAttributes, mark }) => ['ins', mergeAttributes(HTMLAttributes, trackView('insertion', mark.attrs)), 0],
});

export const Deletion = Mark.create({
  name: MarkKind.deletion,
  inclusive: false,
  addAttributes: trackAttributes,
  parseHTML: () => [{ tag: 'del.composer-del', priority: OWN_RULE }, { tag: 'del[data-author-id]', priority: OWN_RULE }],
  renderHTML: ({ HTMLAttributes, mark }) => ['del', mergeAttributes(HTMLAttributes, trackView('deletion', mark.attrs)), 0],
});

export const AiOrigin = Mark.create({
  name: MarkKind.aiOrigin,
  inclusive: false,
  addAttributes: () => ({
    actionId: textAttribute('actionId', 'data-ai-action'),
    kind: choiceAttribute('kind', 'data-ai-kind', AI_KINDS, 'writing'),
  }),
  parseHTML: () => [{ tag: 'span.composer-ai-text' }, { tag: 'span[data-ai-action]' }],
  renderHTML: ({ HTMLAttributes }) => ['span', mergeAttributes(HTMLAttributes, { class: 'composer-ai-text' }), 0],
});
