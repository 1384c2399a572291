// Footnotes and citations: inline atoms whose whole meaning is in their attributes, edited only
// through their dialogs and pickers.
import { Node, mergeAttributes } from '@tiptap/core';
import { NodeKind } from '../../content/document';
import { choiceAttribute, jsonAttribute, numberAttribute, textAttribute } from '../attributes';

const ORIGINS = ['HUMAN', 'AI'] as const;
const FORMS = ['auto', 'full', 'short', 'id'] as const;
const none = (): null => null;

export const Footnote = Node.create({
  name: NodeKind.footnote,
  group: 'inline',
  inline: true,
  atom: true,
  selectable: true,
  addAttributes: () => ({
    id: textAttribute('id', 'data-id'),
    text: textAttribute('text', 'data-text', ''),
    evidenceId: textAttribute('evidenceId', 'data-evidence-id'),
    page: numberAttribute('page', 'data-page'),
    pinCite: textAttribute('pinCite', 'data-pin-cite'),
    quote: textAttribute('quote', 'data-quote'),
    snapshot: jsonAttribute('snapshot', 'data-snapshot', none),
    origin: choiceAttribute('origin', 'data-origin', ORIGINS, null),
  }),
  parseHTML: () => [{ tag: 'sup[data-footnote]' }],
  renderHTML: ({ HTMLAttributes }) => ['sup', mergeAttributes(HTMLAttributes, { 'data-footnote': '' })],
});

export const EvidenceCite = Node.create({
  name: NodeKind.evidenceCite,
  group: 'inline',
  inline: true,
  atom: true,
  selectable: true,
  addAttributes: () => ({
    id: textAttribute('id', 'data-id'),
    evidenceId: textAttribute('evidenceId', 'data-evidence-id'),
    page: numberAttribute('page', 'data-page'),
    pinCite: textAttribute('pinCite', 'data-pin-cite'),
    quote: textAttribute('quote', 'data-quote'),
    snapshot: jsonAttribute('snapshot', 'data-snapshot', none),
    origin: choiceAttribute('origin', 'data-origin', ORIGINS, 'HUMAN'),
  }),
  parseHTML: () => [{ tag: 'span[data-evidence-cite]' }],
  renderHTML: ({ HTMLAttributes }) => ['span', mergeAttributes(HTMLAttributes, { 'data-evidence-cite': '' })],
});

export const AuthorityCite = Node.create({
  name: NodeKind.authorityCite,
  group: 'inline',
  inline: true,
  atom: true,
  selectable: true,
  addAttributes: () => ({
    id: textAttribute('id', 'data-id'),
    authorityId: textAttribute('authorityId', 'data-authority-id'),
    opinionId: textAttribute('opinionId', 'data-opinion-id'),
    paragraph: numberAttribute('paragraph', 'data-paragraph'),
    pin: textAttribute('pin', 'data-pin'),
    quote: textAttribute('quote', 'data-quote'),
    parenthetical: textAttribute('parenthetical', 'data-parenthetical'),
    signal: textAttribute('signal', 'data-signal'),
    name: textAttribute('name', 'data-name'),
    form: choiceAttribute('form', 'data-form', FORMS, 'auto'),
    snapshot: jsonAttribute('snapshot', 'data-snapshot', none),
    origin: choiceAttribute('origin', 'data-origin', ORIGINS, 'HUMAN'),
  }),
  parseHTML: () => [{ tag: 'span[data-authority-cite]' }],
  renderHTML: ({ HTMLAttributes }) => ['span', mergeAttributes(HTMLAttributes, { 'data-authority-cite': '' })],
});

/** The inline kinds that carry an id of their own. */
export const ID_BEARING_INLINE_KINDS: ReadonlySet<string> = new Set([
  NodeKind.footnote, NodeKind.evidenceCite, NodeKind.authorityCite,
]);
