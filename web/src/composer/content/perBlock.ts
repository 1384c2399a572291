// What is read out of one top-level block, kept for as long as that block's object lives. The
// editor's copy of a document (editor/documentJson.ts) holds the very objects of the copy before
// for every block a change left alone, so a reading of the whole document taken block by block
// costs, after a key, what reading the changed block costs. The readings below treat a block as
// the value it is: nothing reads a block and then changes it.
import type { DocNode } from './document';

export function perBlock<T>(read: (block: DocNode) => T): (block: DocNode) => T {
  const kept = new WeakMap<DocNode, T>();
  return (block) => {
    if (kept.has(block)) return kept.get(block) as T;
    const value = read(block);
    kept.set(block, value);
    return value;
  };
}
