// The editor's document as the stored JSON (what `getJSON` answers), built a top-level block at a
// time: a block that the changes since the last copy left alone is the very object it was in that
// copy. A change replaces only the blocks it touched (ProseMirror keeps every other node as it
// was), so a copy after a key costs what that block's JSON costs, and whatever is read from the
// copy a block at a time (content/perBlock.ts) is read again only for that block.
import { Fragment, type Node as PmNode } from '@tiptap/pm/model';

import type { ComposerDoc, DocNode } from '../content/document';

const copies = new WeakMap<PmNode, DocNode>();

function blockJson(block: PmNode): DocNode {
  let json = copies.get(block);
  if (json === undefined) {
    json = block.toJSON() as DocNode;
    copies.set(block, json);
  }
  return json;
}

export function documentJson(doc: PmNode): ComposerDoc {
  // The document's own type and attributes, as its JSON gives them, without its content.
  const own = doc.copy(Fragment.empty).toJSON() as ComposerDoc;
  if (doc.content.size === 0) return own;
  const content: DocNode[] = [];
  doc.forEach((block) => content.push(blockJson(block)));
  return { ...own, content };
}
