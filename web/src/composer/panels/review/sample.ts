// The comment threads of the sample documents, kept beside the documents themselves.
import { refusal, notFoundError } from '../../../shared/sample/refusals';
import { defineSampleTable, sampleTable } from '../../../shared/sample/registry';
import { isSampleCase, sampleMe } from '../../../shared/sample/world';
import { blockIdOf, isNumberedParagraph, plainText, type DocNode } from '../../content';
import '../../documents/sample';
import type { CommentThread, NewComment } from './types';

export const THREAD_GONE = 'That thread no longer exists.';

interface CommentStore {
  threads: Map<string, CommentThread[]>;
  next: number;
}

declare module '../../../shared/sample/registry' {
  interface SampleTables {
    composerComments: CommentStore;
  }
}

defineSampleTable('composerComments', () => ({ threads: new Map(), next: 1 }));

const AVERY = { id: 'u-sample-avery', name: 'Avery Reyes' };

/** The first sample document opens with one thread on its first numbered paragraph. */
function seedThreads(documentId: string): CommentThread[] {
  if (documentId !== 'doc-1') return [];
  const row = sampleTable('composerDocuments').find((candidate) => candidate.id === documentId);
  // A paragraph already written, not one still holding a drafting prompt.
  const written = (candidate: DocNode) => !plainText(candidate).includes('[') && plainText(candidate).trim().split(/\s+/).length >= 3;
  const blocks = row?.content.content ?? [];
  const block = blocks.find((candidate) => isNumberedParagraph(candidate) && written(candidate)) ?? blocks.find((candidate) => candidate.type === 'paragraph' && written(candidate));
  if (!block) return [];
  const quote = plainText(block).trim().split(/\s+/).slice(0, 3).join(' ');
  return [{
    id: 'c-seed-1',
    blockId: blockIdOf(block),
    quote,
    body: 'Can we tie this to the signed agreement?',
    author: AVERY,
    createdAt: '2024-09-12T16:02:00.000Z',
    resolvedAt: null,
    resolvedBy: null,
    replies: [],
  }];
}

function threadsOf(matterId: string, documentId: string): CommentThread[] {
  if (!isSampleCase(matterId)) throw notFoundError();
  if (!sampleTable('composerDocuments').some((row) => row.id === documentId)) throw notFoundError();
  const store = sampleTable('composerComments');
  let threads = store.threads.get(documentId);
  if (!threads) {
    threads = seedThreads(documentId);
    store.threads.set(documentId, threads);
  }
  return threads;
}

const gone = () => refusal(404, 'not_found', THREAD_GONE);

export function sampleComments(matterId: string, documentId: string): { comments: CommentThread[] } {
  return { comments: threadsOf(matterId, documentId) };
}

export function sampleAddComment(matterId: string, documentId: string, body: NewComment): { id: string } {
  const threads = threadsOf(matterId, documentId);
  const store = sampleTable('composerComments');
  const id = `c-${store.next}`;
  store.next += 1;
  const author = { id: sampleMe.id, name: sampleMe.name };
  const createdAt = new Date().toISOString();
  if (body.parentId !== null) {
    const parent = threads.find((thread) => thread.id === body.parentId);
    if (!parent) throw gone();
    parent.replies.push({ id, body: body.body, author, createdAt });
    return { id };
  }
  threads.push({ id, blockId: body.blockId, quote: body.quote, body: body.body, author, createdAt, resolvedAt: null, resolvedBy: null, replies: [] });
  return { id };
}

/** A thread goes with its replies; a reply goes alone. */
export function sampleDeleteComment(matterId: string, documentId: string, id: string): null {
  const threads = threadsOf(matterId, documentId);
  const at = threads.findIndex((thread) => thread.id === id);
  if (at >= 0) {
    threads.splice(at, 1);
    return null;
  }
  for (const thread of threads) {
    const reply = thread.replies.findIndex((candidate) => candidate.id === id);
    if (reply >= 0) {
      thread.replies.splice(reply, 1);
      return null;
    }
  }
  throw gone();
}

export function sampleResolveComment(matterId: string, documentId: string, id: string, resolved: boolean): CommentThread {
  const thread = threadsOf(matterId, documentId).find((candidate) => candidate.id === id);
  if (!thread) throw gone();
  thread.resolvedAt = resolved ? new Date().toISOString() : null;
  thread.resolvedBy = resolved ? sampleMe.name : null;
  return structuredClone(thread);
}
