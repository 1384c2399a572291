// The program's block kinds: atoms that the caption, signature and table dialogs edit, and the
// page break. Their text is drawn by their views from the case and the document.
import { Node, mergeAttributes } from '@tiptap/core';
import { NodeKind } from '../../content/document';
import { booleanAttribute, choiceAttribute, jsonAttribute, textAttribute } from '../attributes';

const emptyOverrides = (): Record<string, string> => ({});

export const PageBreak = Node.create({
  name: NodeKind.pageBreak,
  group: 'block',
  atom: true,
  selectable: true,
  parseHTML: () => [{ tag: 'div[data-page-break]' }],
  renderHTML: ({ HTMLAttributes }) => [
    'div',
    mergeAttributes(HTMLAttributes, {
      'data-page-break': '',
      class: 'composer-page-break',
      contenteditable: 'false',
    }),
    'Page break',
  ],
});

export const Caption = Node.create({
  name: NodeKind.caption,
  group: 'block',
  atom: true,
  draggable: false,
  addAttributes: () => ({ overrides: jsonAttribute('overrides', 'data-overrides', emptyOverrides) }),
  parseHTML: () => [{ tag: 'div[data-caption]' }],
  renderHTML: ({ HTMLAttributes }) => ['div', mergeAttributes(HTMLAttributes, { 'data-caption': '' })],
});

export const SignatureBlock = Node.create({
  name: NodeKind.signatureBlock,
  group: 'block',
  atom: true,
  addAttributes: () => ({
    signerId: textAttribute('signerId', 'data-signer-id'),
    overrides: jsonAttribute('overrides', 'data-overrides', emptyOverrides),
    variant: choiceAttribute('variant', 'data-variant', ['full', 'short'], 'full'),
    dated: booleanAttribute('dated', 'data-dated', true),
  }),
  parseHTML: () => [{ tag: 'div[data-signature]' }],
  renderHTML: ({ HTMLAttributes }) => ['div', mergeAttributes(HTMLAttributes, { 'data-signature': '' })],
});

export const TableOfContents = Node.create({
  name: NodeKind.tableOfContents,
  group: 'block',
  atom: true,
  parseHTML: () => [{ tag: 'div[data-toc]' }],
  renderHTML: ({ HTMLAttributes }) => ['div', mergeAttributes(HTMLAttributes, { 'data-toc': '' })],
});

export const TableOfAuthorities = Node.create({
  name: NodeKind.tableOfAuthorities,
  group: 'block',
  atom: true,
  parseHTML: () => [{ tag: 'div[data-toa]' }],
  renderHTML: ({ HTMLAttributes }) => ['div', mergeAttributes(HTMLAttributes, { 'data-toa': '' })],
});
