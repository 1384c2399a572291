// The Review panel's comment threads: key, read and writes.
import { queryOptions } from '@tanstack/react-query';
import { matterPath, pathSegment } from '../../../service/paths';
import { queryClient } from '../../../service/queryClient';
import { serviceRead, serviceWrite } from '../../../service/request';
import { sampleAddComment, sampleComments, sampleDeleteComment, sampleResolveComment } from './sample';
import type { CommentAuthor, CommentReply, CommentThread, NewComment } from './types';

export const BODY_MAX = 5000;
export const QUOTE_MAX = 2000;
/** What "Comment" takes of the selection. */
export const SELECTION_MAX = 500;

export const commentKeys = {
  comments: (matterId: string, documentId: string) => ['composer', matterId, 'panels', 'comments', documentId] as const,
};

function base(matterId: string, documentId: string, suffix: string): string {
  return matterPath(matterId, `/composer/${pathSegment(documentId)}/comments${suffix}`);
}

export function cutPoints(text: string, max: number): string {
  const points = Array.from(text);
  return points.length <= max ? text : points.slice(0, max).join('');
}

type Loose = Record<string, unknown>;
const record = (value: unknown): Loose => (value && typeof value === 'object' && !Array.isArray(value) ? (value as Loose) : {});
const textOr = (value: unknown): string | null => (typeof value === 'string' ? value : null);

function authorOf(value: unknown): CommentAuthor {
  const entry = record(value);
  return { id: textOr(entry.id) ?? '', name: textOr(entry.name) ?? 'Someone' };
}

function replyOf(value: unknown): CommentReply {
  const entry = record(value);
  return { id: textOr(entry.id) ?? '', body: textOr(entry.body) ?? '', author: authorOf(entry.author), createdAt: textOr(entry.createdAt) ?? '' };
}

export function threadOf(value: unknown): CommentThread {
  const entry = record(value);
  return {
    id: textOr(entry.id) ?? '',
    blockId: textOr(entry.blockId),
    quote: textOr(entry.quote),
    body: textOr(entry.body) ?? '',
    author: authorOf(entry.author),
    createdAt: textOr(entry.createdAt) ?? '',
    resolvedAt: textOr(entry.resolvedAt),
    resolvedBy: textOr(entry.resolvedBy),
    replies: Array.isArray(entry.replies) ? entry.replies.map(replyOf) : [],
  };
}

export async function readComments(matterId: string, documentId: string): Promise<CommentThread[]> {
  const answer = record(await serviceRead(base(matterId, documentId, ''), () => sampleComments(matterId, documentId)));
  return Array.isArray(answer.comments) ? answer.comments.map(threadOf) : [];
}

export const commentQueries = {
  comments: (matterId: string, documentId: string) =>
    queryOptions({ queryKey: commentKeys.comments(matterId, documentId), queryFn: () => readComments(matterId, documentId) }),
};

export function refreshComments(matterId: string, documentId: string): Promise<void> {
  return queryClient.invalidateQueries({ queryKey: commentKeys.comments(matterId, documentId) });
}

/** The body trimmed and every text cut to what the service takes. */
export function commentBody(fields: NewComment): NewComment {
  return {
    body: cutPoints(fields.body.trim(), BODY_MAX),
    blockId: fields.blockId,
    quote: fields.quote === null ? null : cutPoints(fields.quote, QUOTE_MAX),
    parentId: fields.parentId,
  };
}

export async function addComment(matterId: string, documentId: string, fields: NewComment): Promise<string> {
  const body = commentBody(fields);
  const answer = record(await serviceWrite('POST', base(matterId, documentId, ''), body, () => sampleAddComment(matterId, documentId, body)));
  return textOr(answer.id) ?? '';
}

export async function deleteComment(matterId: string, documentId: string, id: string): Promise<void> {
  await serviceWrite('DELETE', base(matterId, documentId, `/${pathSegment(id)}`), {}, () => sampleDeleteComment(matterId, documentId, id));
}

export async function resolveComment(matterId: string, documentId: string, id: string, resolved: boolean): Promise<CommentThread> {
  return threadOf(await serviceWrite('PATCH', base(matterId, documentId, `/${pathSegment(id)}`), { resolved }, () =>
    sampleResolveComment(matterId, documentId, id, resolved),
  ));
}
