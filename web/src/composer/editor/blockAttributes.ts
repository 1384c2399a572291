// The attributes every kind of top-level block carries, and the paragraph's numbering and
// indent. The numbered-paragraph counter and the indent steps are drawn by the style sheet
// from the data attributes.
import { Extension } from '@tiptap/core';
import { BLOCK_ID_KINDS, NodeKind } from '../content/document';
import { textAttribute } from './attributes';

export const MAX_INDENT = 4;

export function clampIndent(value: unknown): number {
  const number = typeof value === 'number' ? value : Number(value);
  if (!Number.isFinite(number)) return 0;
  return Math.min(MAX_INDENT, Math.max(0, Math.trunc(number)));
}

export const BlockAttributes = Extension.create({
  name: 'composerBlockAttributes',

  addGlobalAttributes() {
    return [
      {
        types: [...BLOCK_ID_KINDS],
        attributes: { blockId: textAttribute('blockId', 'data-block-id') },
      },
      {
        types: [NodeKind.paragraph],
        attributes: {
          numbered: {
            default: false,
            parseHTML: (element) => element.getAttribute('data-numbered') === 'true',
            renderHTML: (attributes) => (attributes.numbered === true ? { 'data-numbered': 'true' } : {}),
          },
          indent: {
            default: 0,
            parseHTML: (element) => clampIndent(element.getAttribute('data-indent') ?? 0),
            renderHTML: (attributes) => {
              const indent = clampIndent(attributes.indent);
              return indent > 0 ? { 'data-indent': String(indent) } : {};
            },
          },
        },
      },
    ];
  },
});
