import { beforeEach, describe, expect, it } from 'vitest';
import { resetSampleData } from '../../../shared/sample/registry';
import { SAMPLE_MATTER_ID } from '../../../shared/sample/world';
import { sampleAddComment, sampleComments, sampleDeleteComment, sampleResolveComment, THREAD_GONE } from './sample';

const M = SAMPLE_MATTER_ID;

describe('the sample comment threads', () => {
  beforeEach(() => resetSampleData());

  it('seed one open thread on the first document, quoting its paragraph', () => {
    const [thread] = sampleComments(M, 'doc-1').comments;
    expect(thread).toMatchObject({ resolvedAt: null, replies: [] });
    expect(thread!.quote?.split(' ')).toHaveLength(3);
    expect(thread!.quote).not.toContain('[');
    expect(sampleComments(M, 'doc-3').comments).toEqual([]);
  });

  it('add, reply, resolve, reopen and delete', () => {
    const { id } = sampleAddComment(M, 'doc-3', { body: 'Check.', blockId: 'b1', quote: 'late', parentId: null });
    const reply = sampleAddComment(M, 'doc-3', { body: 'Done.', blockId: 'b1', quote: null, parentId: id });
    expect(sampleComments(M, 'doc-3').comments[0]!.replies.map((entry) => entry.body)).toEqual(['Done.']);
    expect(sampleResolveComment(M, 'doc-3', id, true).resolvedBy).not.toBeNull();
    expect(sampleResolveComment(M, 'doc-3', id, false)).toMatchObject({ resolvedAt: null, resolvedBy: null });
    sampleDeleteComment(M, 'doc-3', reply.id);
    expect(sampleComments(M, 'doc-3').comments[0]!.replies).toEqual([]);
    sampleDeleteComment(M, 'doc-3', id);
    expect(sampleComments(M, 'doc-3').comments).toEqual([]);
  });

  it.each([
    ['a reply to', () => sampleAddComment(M, 'doc-3', { body: 'x', blockId: null, quote: null, parentId: 'c-none' })],
    ['resolving', () => sampleResolveComment(M, 'doc-3', 'c-none', true)],
    ['deleting', () => sampleDeleteComment(M, 'doc-3', 'c-none')],
  ])('refuse %s a thread that is gone', (_name, write) => {
    expect(write).toThrow(expect.objectContaining({ status: 404, message: THREAD_GONE }));
  });

  it('refuse another case and an unknown document', () => {
    expect(() => sampleComments('other', 'doc-1')).toThrow(expect.objectContaining({ status: 404 }));
    expect(() => sampleComments(M, 'doc-9')).toThrow(expect.objectContaining({ status: 404 }));
  });
});
