// A document whose blocks count how often what is inside them is read: each top-level block and
// every node below it is a stand-in that notes each read of its content or its text, so a test
// can tell which blocks a reading walked.
import type { ComposerDoc, DocNode } from '../content/document';

export interface CountedDoc {
  doc: ComposerDoc;
  /** The blocks whose insides were read since the last `reset`, by their place in the document. */
  walked(): number[];
  reset(): void;
}

const INSIDE: ReadonlySet<PropertyKey> = new Set(['content', 'text']);

export function countedDoc(source: ComposerDoc): CountedDoc {
  const walked = new Set<number>();
  const watch = (node: DocNode, block: number): DocNode => {
    const content = node.content?.map((child) => watch(child, block));
    const copy: DocNode = content ? { ...node, content } : { ...node };
    return new Proxy(copy, {
      get(target, key, receiver) {
        if (INSIDE.has(key)) walked.add(block);
        return Reflect.get(target, key, receiver);
      },
    });
  };
  return {
    doc: { ...source, content: source.content.map((block, at) => watch(block, at)) },
    walked: () => [...walked].sort((a, b) => a - b),
    reset: () => walked.clear(),
  };
}

/** The document with the block at `at` replaced, every other block the same object. */
export function withBlock(source: ComposerDoc, at: number, block: DocNode): ComposerDoc {
  return { ...source, content: source.content.map((old, index) => (index === at ? block : old)) };
}
