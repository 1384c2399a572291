// Small builders for the documents the composer's tests read.
import type { ComposerDoc, DocMark, DocNode } from '../content/document';

export function doc(...content: DocNode[]): ComposerDoc {
  return { type: 'doc', content };
}

export function text(value: string, ...marks: DocMark[]): DocNode {
  return marks.length > 0 ? { type: 'text', text: value, marks } : { type: 'text', text: value };
}

export function para(blockId: string | null, ...content: DocNode[]): DocNode {
  return { type: 'paragraph', attrs: { blockId, numbered: false, indent: 0 }, content };
}

export function numberedPara(blockId: string, ...content: DocNode[]): DocNode {
  return { type: 'paragraph', attrs: { blockId, numbered: true, indent: 0 }, content };
}

export function head(blockId: string, level: number, value: string): DocNode {
  return { type: 'heading', attrs: { blockId, level }, content: [text(value)] };
}

export function ins(authorId: string, origin: 'HUMAN' | 'AI' = 'HUMAN'): DocMark {
  return { type: 'insertion', attrs: { authorId, author: authorId, at: '2026-01-05T10:00:00Z', origin } };
}

export function del(authorId: string): DocMark {
  return { type: 'deletion', attrs: { authorId, author: authorId, at: '2026-01-05T10:00:00Z', origin: 'HUMAN' } };
}

export function node(type: string, attrs: Record<string, unknown> = {}, content?: DocNode[], marks?: DocMark[]): DocNode {
  return { type, attrs, ...(content ? { content } : {}), ...(marks ? { marks } : {}) };
}
