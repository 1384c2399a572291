import { describe, expect, it } from 'vitest';
import type { Capability } from '../../../shared/viewContext/capabilities';
import type { PanelHost } from '../host';
import { changeTitle } from './ChangesSection';
import { mayComment, shownThreads } from './CommentsSection';
import { commentBody, threadOf } from './data';

const thread = (id: string, resolved = false) => threadOf({ id, body: id, author: { id: 'u', name: 'U' }, createdAt: '2024-01-01T00:00:00Z', resolvedAt: resolved ? '2024-01-02T00:00:00Z' : null, replies: [] });

describe('the comment threads shown', () => {
  const threads = [thread('a'), thread('b', true), thread('c'), thread('d')];
  it.each([
    ['open', null, ['a', 'c', 'd']],
    ['open', 'd', ['d', 'a', 'c']],
    ['open', 'b', ['a', 'c', 'd']],
    ['resolved', 'b', ['b']],
  ] as const)('%s with %s focused', (shown, focused, ids) => {
    expect(shownThreads(threads, shown, focused).map((entry) => entry.id)).toEqual(ids);
  });

  it.each([
    [['composer.comment'], false, true],
    [['composer.review'], false, true],
    [['composer.read', 'composer.edit'], false, false],
    [['composer.comment'], true, false],
  ] as const)('with %j on a case read-only %s, commenting is %s', (capabilities, readOnly, allowed) => {
    const host = { ctx: { can: (capability: Capability) => (capabilities as readonly string[]).includes(capability), readOnly } } as unknown as PanelHost;
    expect(mayComment(host)).toBe(allowed);
  });
});

describe('what is sent and shown', () => {
  it('trims the body and cuts the quote', () => {
    expect(commentBody({ body: '  Check this.  ', blockId: 'b1', quote: 'q'.repeat(2500), parentId: null })).toEqual({
      body: 'Check this.', blockId: 'b1', quote: 'q'.repeat(2000), parentId: null,
    });
  });

  it('reads a thread whose fields are missing', () => {
    expect(threadOf({ id: 't1', replies: [{ id: 'r1' }] })).toEqual({
      id: 't1', blockId: null, quote: null, body: '', author: { id: '', name: 'Someone' }, createdAt: '', resolvedAt: null, resolvedBy: null,
      replies: [{ id: 'r1', body: '', author: { id: '', name: 'Someone' }, createdAt: '' }],
    });
  });

  it.each([
    ['insertion', 'short', 'Added “short”'],
    ['deletion', 'x'.repeat(95), `Deleted “${'x'.repeat(90)}…”`],
  ] as const)('a %s card', (kind, text, title) => {
    expect(changeTitle({ kind, text })).toBe(title);
  });
});
