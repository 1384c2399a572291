// What the citation and footnote views share: what the opened quick look or reader may do to the
// node it was opened from.
import type { NodeViewProps } from '@tiptap/react';
import type { CiteCallbacks } from './context';

export function citeCallbacks(props: Pick<NodeViewProps, 'updateAttributes' | 'deleteNode'>, editable: boolean): CiteCallbacks | null {
  if (!editable) return null;
  return { update: (attrs) => props.updateAttributes(attrs), remove: () => props.deleteNode() };
}
